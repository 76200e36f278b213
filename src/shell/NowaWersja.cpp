/*
 * Builds the two server addresses and runs the version query. JestNowaWersja borrows the caller's
 * HttpClient: it narrows the client's byte limit and total timeout for this one request and then
 * puts the caller's values back. It accepts only an answer starting with "OK:" and compares the
 * rest with the running version. When the two differ, it writes a day number a week ahead into the
 * ini file.
 */
#include "shell/NowaWersja.h"

#include "platform/IniFile.h"
#include "settings/Ustawienia.h"

#include <QCryptographicHash>
#include <QDate>
#include <QSysInfo>

QString AdresZapytaniaOWersje(const QString& serwer, const QString& edycja, const QString& wersja)
{
    // The parts are joined as given, with no encoding, so the server must accept edycja and wersja
    // exactly as passed.
    return serwer + QLatin1String("/akt.php?akc=check&id=") + edycja + QLatin1String("&ver=") +
           wersja;
}

QString AdresStronyAktualizacji(const QString& serwer, const QString& wersja)
{
    // The installation is told apart without sending anything readable about
    // the machine.
    const QByteArray maszyna = QSysInfo::machineUniqueId();
    // SHA-1 of the machine id, or of the host name when no id is available, cut to its first 16
    // hex characters. The same machine gives the same id on every run.
    const QString id = QString::fromLatin1(
        QCryptographicHash::hash(maszyna.isEmpty() ? QSysInfo::machineHostName().toUtf8() : maszyna,
                                 QCryptographicHash::Sha1)
            .toHex()
            .left(16));
    return serwer + QLatin1String("/update.php?id=") + id + QLatin1String("&ver=") + wersja;
}

bool JestNowaWersja(const QString& serwer, const QString& edycja, const QString& wersja,
                    const QString& plikIni, HttpClient& klient, int limitCzasuMs)
{
    const qint64 limit = klient.maxBytes;
    const int czas = klient.totalTimeoutMs;
    klient.maxBytes = MaksOdpowiedziOWersji;
    klient.totalTimeoutMs = limitCzasuMs;
    const HttpClient::Result wynik =
        klient.get(QUrl(AdresZapytaniaOWersje(serwer, edycja, wersja)));
    // The caller's limits are restored before the result is checked, so they come back on failure
    // too.
    klient.maxBytes = limit;
    klient.totalTimeoutMs = czas;
    if (!wynik.ok)
        return false;
    const QString odpowiedz = QString::fromUtf8(wynik.body);
    // "OK:" with nothing after it is rejected. For "OK:2.4\n", mid(3, 100) gives "2.4\n", and
    // trimming leaves "2.4".
    if (odpowiedz.size() <= 3 || !odpowiedz.startsWith(QLatin1String("OK:")))
        return false;
    // A line break after the version is not another version.
    const QString wersjaSerwera = odpowiedz.mid(3, 100).trimmed();
    // Plain string comparison: any difference counts as a new version, including a server version
    // that is lower than ours.
    if (wersjaSerwera == wersja)
        return false;
    writeIniValue(plikIni, QStringLiteral("Aktualizacja"), QStringLiteral("Sprawdz"),
                  QString::number(NumerDnia(QDate::currentDate()) + 7));
    return true;
}
