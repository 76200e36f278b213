/*
 * Keeps the edition code in gEdycja and maps setting keys to that edition's texts. UstalEdycje
 * sets the code from the executable name. ProgramStala reads gEdycja on every call, so its answers
 * follow any later UstalEdycje or resetEdition.
 */
#include "settings/Edycja.h"

#include <QFileInfo>

QString gEdycja = QStringLiteral("WN");

void resetEdition()
{
    gEdycja = QStringLiteral("WN");
}

void UstalEdycje(const QString& sciezkaProgramu)
{
    // For example, "C:/x/Halvik.exe" becomes "HALVIK.EXE", then "HALVIK", then "HV", while
    // "halvik2.exe" gives "WN".
    QString nazwa = QFileInfo(sciezkaProgramu).fileName().toUpper();
    if (nazwa.endsWith(QLatin1String(".EXE")))
        nazwa.chop(4);
    gEdycja = nazwa == QLatin1String("HALVIK") ? QStringLiteral("HV") : QStringLiteral("WN");
}

QString ProgramStala(const QString& klucz)
{
    const bool halvik = gEdycja == QLatin1String("HV");
    if (klucz == QLatin1String("PROGRAM_NAME"))
        return halvik ? QStringLiteral("Halvik") : QStringLiteral("Wendora");
    if (klucz == QLatin1String("PROGRAM_USER_PATH"))
        return halvik ? QStringLiteral("Halvik") : QStringLiteral("wendora");
    if (klucz == QLatin1String("PROGRAM_DOCUMENT_PATH"))
        return halvik ? QStringLiteral("Halvik") : QStringLiteral("Wendora");
    // The version is the same for both editions.
    if (klucz == QLatin1String("PROGRAM_VERSION"))
        return QStringLiteral("1.5.6.0");
    if (klucz == QLatin1String("PROGRAM_DBNAME"))
        return halvik ? QStringLiteral("tempdb_hlv") : QStringLiteral("tempdb");
    return QString();
}
