#pragma once

#include <QByteArray>

#include <functional>

class QNetworkReply;

// Reads a network answer as it arrives and stops it past a limit of bytes, so
// that an answer that never ends, or one far larger than any real one, costs
// bounded memory. Each part read goes to the writer given; a writer that
// cannot take a part stops the answer too. An answer whose announced length
// is over the limit is stopped before its first byte.
class OdczytOgraniczony
{
public:
    using Zapis = std::function<bool(const QByteArray& czesc)>;

    OdczytOgraniczony(QNetworkReply* odpowiedz, qint64 limit, Zapis zapis);

    // Takes what has arrived; call it once more when the answer has finished.
    void czytaj();

    bool zaDuzo() const { return m_zaDuzo; }

private:
    void przerwij();

    QNetworkReply* m_odpowiedz;
    qint64 m_limit;
    Zapis m_zapis;
    qint64 m_przeczytane = 0;
    bool m_zaDuzo = false;
    bool m_przerwanyZapis = false;
};
