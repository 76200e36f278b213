// The CSV import on arbitrary bytes: the files come from other programs'
// exports, in any code page, with any quoting.

#include "FuzzApplication.h"

#include "data/BazaDanych.h"
#include "data/Schemat.h"
#include "patients/CzytnikCSV.h"
#include "patients/ImportPacjentow.h"
#include "platform/DatabaseConnection.h"
#include "platform/Text.h"

#include <QBuffer>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstddef>
#include <cstdint>

namespace
{

QSqlDatabase& dataFile()
{
    static QSqlDatabase db;
    return db;
}

// A data file in memory with the program's schema, made once: the import
// really stores its rows, and each input starts from an empty patient table.
void openDataFile()
{
    QSqlDatabase& db = dataFile();
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    QString error;
    FUZZ_CHECK(db.open());
    FUZZ_CHECK(registerPolishText(db));
    FUZZ_CHECK(AktualizujSchemat(db, &error));
}

int countPatients()
{
    QSqlQuery q(dataFile());
    FUZZ_CHECK(q.exec(QStringLiteral("select count(*) from D_PACJENT")) && q.next());
    return q.value(0).toInt();
}

bool isTrimmed(const QString& text)
{
    return text.isEmpty() || (text.front() > u' ' && text.back() > u' ');
}

// Two ways a user maps the columns: in the file's order, every field whole,
// PESEL deciding; and backwards, with the fields split at their first blank
// and patients without PESEL let in.
ImportPacjentow settings(QChar separator, bool backwards)
{
    ImportPacjentow import;
    import.separator = separator;
    for (int i = 0; i < ImportPacjentow::LiczbaPol; ++i)
        import.kolumny[i] = backwards ? ImportPacjentow::LiczbaPol - 1 - i : i;
    if (backwards) {
        import.tryby[ImportPacjentow::PoleImie] = ImportPacjentow::PrzedSpacja;
        import.tryby[ImportPacjentow::PoleNazwisko] = ImportPacjentow::PoSpacji;
        import.tryby[ImportPacjentow::PoleKod] = ImportPacjentow::PrzedSpacja;
        import.tryby[ImportPacjentow::PoleMiejscowosc] = ImportPacjentow::PoSpacji;
        import.unikatowosc = ImportPacjentow::WgPeselLubDanych;
    }
    return import;
}

void checkLines(const QStringList& lines, QChar separator)
{
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.contains(u'\n') && !line.contains(u'\r'));
        QStringList fields;
        TDataModuleFak::PodzielLinieCSV(line, separator, fields);
        FUZZ_CHECK(!fields.isEmpty());
        // Without quotes a line is its fields and their separators, nothing
        // lost or added.
        if (!line.contains(u'"'))
            FUZZ_CHECK(fields.join(separator) == trimText(line));
    }
}

// The preview and the import see the same records, and the import accounts
// for every one of them: stored, refused as already there, or failed.
ImportPacjentow::Wynik checkImport(const ImportPacjentow& import, const QStringList& lines)
{
    int previewed = 0;
    import.Podglad(lines, [&](const QString& text) {
        FUZZ_CHECK(!text.isEmpty());
    ++previewed;
    return true;
});
for (qsizetype i = 1; i < lines.size(); ++i) {
    QStringList fields;
    TDataModuleFak::PodzielLinieCSV(lines.at(i), import.separator, fields);
    const _PacjentInfo r = import.MapujPola(fields);
    for (const QString* value : {&r.imie, &r.nazwisko, &r.pesel, &r.kod, &r.miejscowosc, &r.ulica,
                                 &r.numerDomu, &r.mumerMieszkania, &r.telefon, &r.oddzialNFZ})
        FUZZ_CHECK(isTrimmed(*value));
}

const ImportPacjentow::Wynik result = import.Importuj(lines, dataFile());
FUZZ_CHECK(result.rekordy == previewed);
FUZZ_CHECK(result.bledy == 0);
FUZZ_CHECK(result.wstawiono + result.odrzucono == result.rekordy);
FUZZ_CHECK(countPatients() == result.wstawiono);
FUZZ_CHECK(!ImportPacjentow::Podsumowanie(result).isEmpty());

QSqlQuery q(dataFile());
FUZZ_CHECK(q.exec(QStringLiteral("delete from D_PACJENT")));
return result;
} // namespace

// The file read as it goes by, as the window reads it, gives what its
// records read at once give, unless the check before the work refuses it.
void checkStreamedImport(const ImportPacjentow& import, const QByteArray& bytes,
                         const ImportPacjentow::Wynik& whole)
{
    QBuffer buffer;
    buffer.setData(bytes);
    FUZZ_CHECK(buffer.open(QIODevice::ReadOnly));
    CzytnikCSV reader(buffer, import.separator);
    const QString refusal = import.Sprawdz(reader);
    if (!refusal.isEmpty())
        return;
    int previewed = 0;
    import.Podglad(reader, [&](const QString&) {
        ++previewed;
    return true;
});
FUZZ_CHECK(previewed == whole.rekordy);
const ImportPacjentow::Wynik streamed = import.Importuj(reader, dataFile());
FUZZ_CHECK(streamed.rekordy == whole.rekordy);
FUZZ_CHECK(streamed.wstawiono == whole.wstawiono);
FUZZ_CHECK(streamed.odrzucono == whole.odrzucono);
FUZZ_CHECK(streamed.bezZera == whole.bezZera);
FUZZ_CHECK(streamed.bladOdczytu.isEmpty());
QSqlQuery q(dataFile());
FUZZ_CHECK(q.exec(QStringLiteral("delete from D_PACJENT")));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication();
    openDataFile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QChar separator : {QChar(u';'), QChar(u',')}) {
        // Quoted line breaks are told by the separator.
        const QStringList lines = ImportPacjentow::CzytajLinie(bytes, separator);
        checkLines(lines, separator);
        const ImportPacjentow import = settings(separator, separator == u',');
        checkStreamedImport(import, bytes, checkImport(import, lines));
    }
    return 0;
}
