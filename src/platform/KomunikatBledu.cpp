/*
 * Turns database and file failures into messages for the user: a Polish sentence, chosen by the
 * caller or by SQLite's result code, then the trimmed technical text in brackets after a blank
 * line. Every overload ends in the two-string KomunikatBledu, and KodBleduSQLite reduces a
 * QSqlError's native code to the primary code that both the sentence choice and
 * JestUszkodzeniemBazy read.
 */
#include "platform/KomunikatBledu.h"

#include <QFileDevice>
#include <QSqlError>

#include <sqlite3.h>

namespace
{

// Expects a primary code; 0, from an error without a numeric code, and any code not listed get the
// general sentence.
QString zdanieDlaKoduSQLite(int kod)
{
    switch (kod) {
    case SQLITE_READONLY:
        return QStringLiteral("Plik bazy danych jest tylko do odczytu: zmian nie można w nim "
                              "zapisać.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Plik bazy danych jest zajęty przez inną kopię programu. Spróbuj "
                              "ponownie za chwilę.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("Plik bazy danych jest uszkodzony albo nie jest plikiem bazy danych. "
                              "Przywróć go z kopii zapasowej.");
    case SQLITE_FULL:
        return QStringLiteral("Brak miejsca na dysku: zmian nie zapisano.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Nie można otworzyć pliku bazy danych ani utworzyć pliku "
                              "pomocniczego obok niego. Sprawdź, czy folder istnieje i czy "
                              "można w nim zapisywać.");
    case SQLITE_IOERR:
        return QStringLiteral("Błąd odczytu lub zapisu pliku bazy danych na dysku.");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("Brak uprawnień do pliku bazy danych.");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("Zmiana naruszyłaby powiązania danych w bazie i nie została "
                              "zapisana.");
    case SQLITE_NOMEM:
        return QStringLiteral("Zabrakło pamięci.");
    default:
        return QStringLiteral("Baza danych zgłosiła błąd.");
    }
}

} // namespace

QString KomunikatBledu(const QString& zdanie, const QString& techniczny)
{
    // Text that is only whitespace counts as none, so no empty brackets are added: ("Zdanie", "
    // disk full ") gives "Zdanie\n\n(disk full)".
    const QString tekst = techniczny.trimmed();
    if (tekst.isEmpty())
        return zdanie;
    return zdanie + QLatin1String("\n\n(") + tekst + u')';
}

QString KomunikatBledu(const QString& zdanie, const QFileDevice& plik)
{
    return KomunikatBledu(zdanie, plik.errorString());
}

int KodBleduSQLite(const QSqlError& blad)
{
    bool ok = false;
    // An empty or non-numeric native code gives 0; the extended SQLITE_IOERR_READ, 266 or 0x10A,
    // gives 10, which is SQLITE_IOERR.
    const int kod = blad.nativeErrorCode().toInt(&ok);
    // Extended codes keep the primary one in their low byte.
    return ok ? (kod & 0xff) : 0;
}

QString KomunikatBledu(const QSqlError& blad)
{
    return KomunikatBledu(zdanieDlaKoduSQLite(KodBleduSQLite(blad)), blad.text());
}

bool JestUszkodzeniemBazy(const QSqlError& blad)
{
    const int kod = KodBleduSQLite(blad);
    // These are the same two codes that choose the damaged-file sentence, so this test and the
    // message agree.
    return kod == SQLITE_CORRUPT || kod == SQLITE_NOTADB;
}
