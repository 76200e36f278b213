/*
 * Reads a network reply piece by piece, counting bytes and handing each piece to the given writer.
 * It aborts the reply when the announced length or the running count passes the limit, or when the
 * writer refuses a piece. The constructor ties the reply's header and data signals to these
 * checks.
 */
#include "platform/siec/OdczytOgraniczony.h"

#include <QNetworkReply>

namespace
{

// Bytes Qt may hold between two reads of ours.
constexpr qint64 BuforOdczytu = 256 * 1024;

} // namespace

OdczytOgraniczony::OdczytOgraniczony(QNetworkReply* odpowiedz, qint64 limit, Zapis zapis)
    : m_odpowiedz(odpowiedz), m_limit(limit), m_zapis(std::move(zapis))
{
    odpowiedz->setReadBufferSize(BuforOdczytu);
    QObject::connect(odpowiedz, &QNetworkReply::metaDataChanged, odpowiedz, [this] {
        const QVariant dlugosc = m_odpowiedz->header(QNetworkRequest::ContentLengthHeader);
        if (dlugosc.isValid() && dlugosc.toLongLong() > m_limit) {
            m_zaDuzo = true;
            przerwij();
        }
    });
    QObject::connect(odpowiedz, &QNetworkReply::readyRead, odpowiedz, [this] { czytaj(); });
}

void OdczytOgraniczony::czytaj()
{
    while (!m_zaDuzo && !m_przerwanyZapis && m_odpowiedz->bytesAvailable() > 0) {
        // One byte past the limit is enough to know.
        const QByteArray czesc =
            m_odpowiedz->read(qMin(m_odpowiedz->bytesAvailable(), m_limit - m_przeczytane + 1));
        m_przeczytane += czesc.size();
        if (m_przeczytane > m_limit) {
            m_zaDuzo = true;
            przerwij();
        } else if (!m_zapis(czesc)) {
            m_przerwanyZapis = true;
            przerwij();
        }
    }
}

void OdczytOgraniczony::przerwij()
{
    m_odpowiedz->abort();
}
