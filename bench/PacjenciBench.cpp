// The patient base on practices of 100,000 and 1,000,000 patients (with 3
// and 1 examinations a patient): opening the data file and the window, filter
// changes, header clicks, scrolling through the whole list (with the memory it
// takes), the Polish LIKE and order beside SQLite's own, and the CSV import.
// The data files are made once and kept in a cache folder
// (KESTRIN_BENCH_CACHE, else ~/.cache/kestrin-bench).

#include "Cele.h"
#include "WspolneBench.h"

#include "data/BazaDanych.h"
#include "data/KluczSortowania.h"
#include "patients/ImportCSV.h"
#include "patients/PacjenciLista.h"
#include "platform/DatabaseConnection.h"
#include "platform/PolishText.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace
{

// The two practice sizes each benchmark is run at.
constexpr int MalaPraktyka = 100000;
constexpr int DuzaPraktyka = 1000000;
// Rows of the generated CSV; the import checks expect this many new patients on top of the small
// practice.
constexpr int LiczbaWierszyCSV = 100000;
// Raised whenever the generated files change.
constexpr int WersjaDanych = 2;

// 40 surname stems with Polish letters, combined with 6 endings (one empty) into at most 240
// surnames; "Ćwik" with "czyk" gives the rare surname the LIKE benchmark searches for.
const QStringList Rdzenie = {
    "Kowal",   "Nowak",    "Wiśniew", "Wójcik",   "Kamiń",  "Lewandow",   "Zieliń",   "Szymań",
    "Woźniak", "Dąbrow",   "Kozłow",  "Jankow",   "Mazur",  "Wojciechow", "Kwiatkow", "Krawczyk",
    "Kaczmar", "Piotrow",  "Grabow",  "Łukasiew", "Żuraw",  "Śliw",       "Pawł",     "Michal",
    "Król",    "Wieczor",  "Jabłoń",  "Wróbl",    "Majew",  "Olszew",     "Stęp",     "Malinow",
    "Jawor",   "Adamczyk", "Dud",     "Nowick",   "Pawlak", "Gór",        "Witkow",   "Ćwik"};
const QStringList Koncowki = {"ski", "ska", "czyk", "ek", "ak", ""};
const QStringList Imiona = {"Anna",      "Jan",       "Piotr", "Maria", "Łukasz",
                            "Żaneta",    "Katarzyna", "Ewa",   "Zofia", "Andrzej",
                            "Agnieszka", "Tomasz",    "Ślęzak"};
const QStringList Miasta = {"Łódź", "Kraków", "Warszawa", "Gdańsk", "Poznań", "Wrocław", "Zamość"};

// PESEL check digit: weights 1, 3, 7, 9 repeated over the first ten digits, then (10 - sum mod 10)
// mod 10; the outer mod turns 10 into 0. For 4405140135 the sum is 101, giving 9. The text must
// have ten digit characters.
QString cyfraKontrolna(const QString& dziesiec)
{
    static constexpr std::array<int, 10> Wagi = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += Wagi[i] * (dziesiec.at(i).unicode() - u'0');
    return QString::number((10 - suma % 10) % 10);
}

QString pesel(const QDate& data, int seria)
{
    // Years from 2000 on have 20 added to the month, so month 5 of such a year is written as 25.
    const int miesiac = data.month() + (data.year() >= 2000 ? 20 : 0);
    // Two-digit year, month and day, then the series zero-padded to four digits: ten digits before
    // the check digit.
    const QString dziesiec = QStringLiteral("%1%2%3%4")
                                 .arg(data.year() % 100, 2, 10, QChar(u'0'))
                                 .arg(miesiac, 2, 10, QChar(u'0'))
                                 .arg(data.day(), 2, 10, QChar(u'0'))
                                 .arg(seria, 4, 10, QChar(u'0'));
    return dziesiec + cyfraKontrolna(dziesiec);
}

QString nazwisko(QRandomGenerator& los)
{
    return Rdzenie[los.bounded(Rdzenie.size())] + Koncowki[los.bounded(Koncowki.size())];
}

// A uniformly drawn element; the list must not be empty.
template <typename T> const T& jeden(QRandomGenerator& los, const QList<T>& lista)
{
    return lista[los.bounded(lista.size())];
}

// 3 examinations a patient up to the small practice, 1 above it: 300,000 at 100,000 patients,
// 1,000,000 at 1,000,000.
int liczbaBadan(int pacjentow)
{
    return pacjentow <= MalaPraktyka ? 3 * pacjentow : pacjentow;
}

// The practice data files, made once and kept between runs.
QString folderDanych()
{
    // KESTRIN_BENCH_CACHE overrides the location; mkpath creates the folder or leaves an existing
    // one as it is.
    const QString z = qEnvironmentVariable("KESTRIN_BENCH_CACHE");
    const QString folder =
        z.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                          QStringLiteral("/kestrin-bench")
                    : z;
    QDir().mkpath(folder);
    return folder;
}

// The best run of each import, for the side-by-side figure printed at the end.
constexpr double Brak = std::numeric_limits<double>::infinity();
// Infinity means no run has recorded a time yet; each run keeps the smaller of its time and the
// stored one.
double najlepszyImport = Brak;
double szczytImportu = 0;
double najlepszySqlite3 = Brak;

void wypelnijBaze(TDataModuleFak& baza, int pacjentow)
{
    QSqlDatabase db = baza.ADOBaza.database();
    // A fixed seed, so a file generated again holds the same patients.
    QRandomGenerator los(1985);
    // All inserts in one transaction, committed at the end.
    db.transaction();
    QSqlQuery p(db);
    // The sort keys are computed in SQL by klucz_polski, the sort key from surname and first name
    // together, the other three from one column each.
    p.prepare(QStringLiteral("insert into D_PACJENT (pesel, imie, nazwisko, data_ur, miejscowosc, "
                             "ulica, telefon, kluczSortowania, kluczImienia, "
                             "kluczMiejscowosci, kluczTelefonu) values (?,?,?,?,?,?,?,"
                             "klucz_polski(?,?),klucz_polski(?),klucz_polski(?),"
                             "klucz_polski(?))"));
    for (int i = 0; i < pacjentow; ++i) {
        // Birth dates from the start of 1930 to 32,000 days later; series stay below 5000, which
        // the CSV's series of 5000 and up never meet.
        const QDate ur = QDate(1930, 1, 1).addDays(los.bounded(32000));
        const QString imie = jeden(los, Imiona);
        const QString nazw = nazwisko(los);
        const QString pes = pesel(ur, los.bounded(5000));
        const QString miasto = jeden(los, Miasta);
        // 600000000 plus the row index, so every patient's phone is different.
        const QString telefon = QString::number(600000000 + i);
        // Twelve values in the placeholders' order: seven columns, then surname and first name for
        // the combined key, then first name, town and phone for the single keys.
        for (const QString& w :
             {pes, imie, nazw, ur.toString(QStringLiteral("dd-MM-yyyy")), miasto,
              QStringLiteral("Długa"), telefon, nazw, imie, imie, miasto, telefon})
            p.addBindValue(w);
        // A failed insert ends the whole program with status 1; the file is still under its work
        // name, so it is never taken for finished.
        if (!p.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(p.lastError().text()));
            std::exit(1);
        }
    }
    QSqlQuery b(db);
    b.prepare(QStringLiteral("insert into D_BADANIA (id_pacjent, data, nazwa) values (?,?,?)"));
    // Patient ids are drawn from 1 to pacjentow; dates lie within 3650 days of the start of 2015,
    // times within ten hours after 8:00.
    for (int i = 0; i < liczbaBadan(pacjentow); ++i) {
        const QDateTime kiedy(QDate(2015, 1, 1).addDays(los.bounded(3650)),
                              QTime(8, 0).addSecs(los.bounded(36000)));
        b.addBindValue(1 + los.bounded(pacjentow));
        b.addBindValue(kiedy.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        b.addBindValue(QStringLiteral("Badanie"));
        b.exec();
    }
    db.commit();
}

// The data file of a practice, made when the cache has none.
QString plikPraktyki(int pacjentow)
{
    // The count and WersjaDanych are in the name, for example pacjenci-100000-v2.kvz, so raising
    // the version makes fresh files instead of reusing old ones.
    const QString plik =
        folderDanych() + QStringLiteral("/pacjenci-%1-v%2.kvz").arg(pacjentow).arg(WersjaDanych);
    if (QFile::exists(plik))
        return plik;
    std::fprintf(stderr, "Tworzę %s ...\n", qPrintable(plik));
    // Built under a work name and renamed only when complete, so an interrupted build never leaves
    // a file that the exists check above would accept; a leftover work file is removed first.
    const QString robocze = plik + QStringLiteral(".tworzony");
    QFile::remove(robocze);
    QFile(robocze).open(QIODevice::WriteOnly);
    {
        // The block scope destroys the module, and with it the connection, before the rename.
        TDataModuleFak baza;
        if (!baza.PolaczBaze(robocze)) {
            std::fprintf(stderr, "%s\n", qPrintable(baza.OstatniBlad()));
            std::exit(1);
        }
        wypelnijBaze(baza, pacjentow);
        // analyze stores table statistics in the file for SQLite's query planner.
        QSqlQuery(baza.ADOBaza.database()).exec(QStringLiteral("analyze"));
    }
    QFile::rename(robocze, plik);
    return plik;
}

// Shared by every benchmark: the temporary folder with the CSV and import copies, and per practice
// size its data module (opened on first use) and file path.
struct Dane {
    QTemporaryDir folder;
    QString plikCSV;
    std::map<int, std::unique_ptr<TDataModuleFak>> bazy;
    std::map<int, QString> pliki;
};

// Created in przygotuj and deleted in main after all runs.
Dane* dane = nullptr;

// Makes the practice's data module the program's one.
TDataModuleFak& praktyka(int pacjentow)
{
    // operator[] inserts an empty pointer on a size's first use, which is the signal to make the
    // file and open the module.
    auto& baza = dane->bazy[pacjentow];
    if (!baza) {
        dane->pliki[pacjentow] = plikPraktyki(pacjentow);
        baza = std::make_unique<TDataModuleFak>();
        if (!baza->PolaczBaze(dane->pliki[pacjentow])) {
            std::fprintf(stderr, "%s\n", qPrintable(baza->OstatniBlad()));
            std::exit(1);
        }
    }
    // Set on every call, so any code reading DataModuleFak sees the practice of the benchmark
    // currently running.
    DataModuleFak = baza.get();
    return *baza;
}

// New patients only: their series (5000-9999) never occur in the file.
void zapiszCSV(const QString& plik)
{
    QRandomGenerator los(2024);
    QByteArray tekst = "imie;nazwisko;pesel;kod;miasto;ulica;dom;lok;telefon;nfz\r\n";
    for (int i = 0; i < LiczbaWierszyCSV; ++i) {
        // Birth day i / 500 and series 5000 + i % 500: 500 rows per day over 200 days, so no two
        // rows share a PESEL.
        const QDate ur = QDate(1950, 1, 1).addDays(i / 500);
        // The surname is quoted so the quote stripping is exercised; house number runs 1 to 90,
        // flat 0 to 29, phone from 500000000 up, lines end in CR LF.
        tekst += QStringLiteral("%1;\"%2\";%3;00-950;%4;Krótka;%5;%6;%7;07\r\n")
                     .arg(jeden(los, Imiona), nazwisko(los), pesel(ur, 5000 + i % 500),
                          jeden(los, Miasta))
                     .arg(i % 90 + 1)
                     .arg(i % 30)
                     .arg(500000000 + i)
                     .toUtf8();
    }
    QFile f(plik);
    f.open(QIODevice::WriteOnly);
    f.write(tekst);
}

void przygotuj()
{
    dane = new Dane;
    bezKomunikatow();
    dane->plikCSV = dane->folder.filePath(QStringLiteral("pacjenci.csv"));
    zapiszCSV(dane->plikCSV);
}

double milisekundy(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Memory of the process (Linux): now, and the peak since the last reset.
double pamiecMB(const char* pole)
{
    // A line looks like "VmRSS:    524288 kB": the first word after the label is in kB, divided by
    // 1024 to give MB (512 here); an unreadable file or missing label gives 0.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linia : f.readAll().split('\n'))
        if (linia.startsWith(pole))
            return linia.mid(int(qstrlen(pole))).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

void zerujSzczytPamieci()
{
    // On Linux, writing 5 to clear_refs resets the peak (VmHWM) to the current size; if the file
    // cannot be opened, the peak runs from process start.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

QTableView& siatka(QWidget& okno)
{
    return *okno.findChild<QTableView*>(QStringLiteral("DBAdvGridNabywcy"));
}

// Shown and painted, without giving the event loop a turn: what the user
// sees first.
void pokazPierwszeWiersze(QWidget& okno)
{
    okno.show();
    // repaint() paints at once, without the event loop, so the timing stops at the first painted
    // screen.
    siatka(okno).viewport()->repaint();
}

// Until the whole list is known (the ids of every row read).
void doczytajListe(TDataModuleFak& baza)
{
    // The list reads further ids while events are processed; the loop turns the event loop until
    // it reports nothing more to fetch.
    QApplication::processEvents();
    while (baza.ADOQueryPacjenci.canFetchMore())
        QApplication::processEvents();
}

// The bare work of a list: SQLite stepping through the ids of the list's own
// statement once, at most limit of them (0: all), on the same connection.
double odczytSQLite(TDataModuleFak& baza, int limit = 0)
{
    const ListaPacjentow& lista = baza.ADOQueryPacjenci;
    sqlite3* uchwyt = sqliteHandle(baza.ADOBaza.database());
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* s = nullptr;
    // The list's own statement and values, so SQLite does exactly the query the list ran; every
    // value is bound as text.
    sqlite3_prepare_v2(uchwyt, lista.instrukcja().toUtf8().constData(), -1, &s, nullptr);
    const QVariantList wartosci = lista.wartosci();
    QList<QByteArray> teksty;
    for (int i = 0; i < wartosci.size(); ++i) {
        teksty << wartosci[i].toString().toUtf8();
        // SQLITE_STATIC needs the bytes to stay put until finalize; teksty keeps each converted
        // array alive until then.
        sqlite3_bind_text(s, i + 1, teksty.back().constData(), int(teksty.back().size()),
                          SQLITE_STATIC);
    }
    int ile = 0;
    // The clock covers preparing, binding and stepping; only column 0, the id, is read from each
    // row.
    while ((limit == 0 || ile < limit) && sqlite3_step(s) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_int64(s, 0));
        ++ile;
    }
    sqlite3_finalize(s);
    return milisekundy(t);
}

void rozmiar(benchmark::State& stan)
{
    stan.SetLabel(QStringLiteral("%1 pacjentów").arg(stan.range(0)).toStdString());
}

void BM_OtwarciePliku(benchmark::State& stan)
{
    rozmiar(stan);
    // Makes or opens the practice before the loop, so generating a missing file is never timed.
    praktyka(int(stan.range(0)));
    const QString plik = dane->pliki[int(stan.range(0))];
    for (auto _ : stan) {
        // A fresh module per iteration opens the file and the patient list, and closes them when
        // it goes out of scope.
        TDataModuleFak baza;
        if (!baza.PolaczBaze(plik) || !baza.OtworzListePacjentow())
            stan.SkipWithError("nie otwarto pliku");
    }
}
BENCHMARK(BM_OtwarciePliku)
    ->Arg(MalaPraktyka)
    ->Arg(DuzaPraktyka)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// "Baza pacjentów" opened until the first rows are painted; the whole list
// (every id read) follows while the window is idle.
void BM_OtwarcieBazyPacjentow(benchmark::State& stan)
{
    rozmiar(stan);
    TDataModuleFak& baza = praktyka(int(stan.range(0)));
    double calaLista = 0;
    for (auto _ : stan) {
        auto okno = std::make_unique<TFormBazaPacjentow>();
        QElapsedTimer t;
        // The window is constructed before the clock starts, so only showing and the first paint
        // are timed.
        t.start();
        pokazPierwszeWiersze(*okno);
        // The reported time stops at the first painted rows; reading the rest only feeds
        // cala_lista_ms.
        stan.SetIterationTime(t.nsecsElapsed() / 1e9);
        doczytajListe(baza);
        calaLista += milisekundy(t);
        stan.PauseTiming();
        // Destroying the window is paused out.
        okno.reset();
        stan.ResumeTiming();
    }
    stan.counters["cala_lista_ms"] = calaLista / double(stan.iterations());
    // One SQLite reading after the loop, of the statement the list holds after the last iteration.
    stan.counters["sqlite_ms"] = odczytSQLite(baza);
}
BENCHMARK(BM_OtwarcieBazyPacjentow)
    ->Arg(MalaPraktyka)
    ->Arg(DuzaPraktyka)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Filter texts: frequent and rare surname fragments, PESEL prefixes.
struct Filtr {
    // Object name of the line edit the text is typed into.
    const char* edycja;
    const char* tekst;
};
// Three surname fragments (common, rarer, none) and three PESEL prefixes; "99999" can match
// nothing, since its month digits 99 are never generated (months are 1–12 or 21–32).
const std::array<Filtr, 6> Filtry = {{{"AdvOfficeComboBoxNazwa", "kowal"},
                                      {"AdvOfficeComboBoxNazwa", "źniak"},
                                      {"AdvOfficeComboBoxNazwa", "brak-takiego"},
                                      {"AdvOfficeComboBoxKod", "85"},
                                      {"AdvOfficeComboBoxKod", "8512"},
                                      {"AdvOfficeComboBoxKod", "99999"}}};

// A filter applied until its first rows are painted; the whole filtered list
// (every id read) as a counter.
void BM_ZmianaFiltru(benchmark::State& stan)
{
    // range(1) indexes Filtry; the label says PESEL or nazwisko by which edit the filter types
    // into.
    const Filtr& f = Filtry[stan.range(1)];
    stan.SetLabel(QStringLiteral("%1 pacjentów, %2 \"%3\"")
                      .arg(stan.range(0))
                      .arg(QLatin1String(f.edycja) == QLatin1String("AdvOfficeComboBoxKod")
                               ? QStringLiteral("PESEL")
                               : QStringLiteral("nazwisko"),
                           QString::fromUtf8(f.tekst))
                      .toStdString());
    TDataModuleFak& baza = praktyka(int(stan.range(0)));
    TFormBazaPacjentow okno;
    pokazPierwszeWiersze(okno);
    doczytajListe(baza);
    auto* edycja = okno.findChild<QLineEdit*>(QLatin1String(f.edycja));
    // The text is typed once; each iteration applies the same filter again through ZmianaFiltru.
    edycja->setText(QString::fromUtf8(f.tekst));
    std::vector<double> calaLista;
    std::vector<double> sqlite;
    for (auto _ : stan) {
        QElapsedTimer t;
        t.start();
        okno.ZmianaFiltru();
        siatka(okno).viewport()->repaint();
        // Reported time ends at the first repaint; reading every id after it counts only in
        // cala_lista_ms.
        stan.SetIterationTime(t.nsecsElapsed() / 1e9);
        doczytajListe(baza);
        calaLista.push_back(milisekundy(t));
        stan.PauseTiming();
        // The SQLite reading of the same statement is paused out of the run's time.
        sqlite.push_back(odczytSQLite(baza));
        stan.ResumeTiming();
    }
    stan.counters["cala_lista_ms"] = mediana(calaLista);
    stan.counters["sqlite_ms"] = mediana(sqlite);
    // Rows of the list after the last iteration, that is the rows the filter matches.
    stan.counters["wiersze"] = baza.ADOQueryPacjenci.rowCount();
}
// 2 sizes x 6 filters = 12 runs.
BENCHMARK(BM_ZmianaFiltru)
    ->ArgsProduct({{MalaPraktyka, DuzaPraktyka},
                   benchmark::CreateDenseRange(0, int(Filtry.size()) - 1, 1)})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The patient list of each filter read whole (its first part, then the
// rest), without a window, beside SQLite reading the same statement once:
// the list reads its ids once, not its first part twice.
void BM_CalaLista(benchmark::State& stan)
{
    // Index 6, one past the last filter, means no filter; the dense range 0..6 below makes seven
    // cases per size.
    const bool bezFiltru = stan.range(1) == int(Filtry.size());
    // When there is no filter, Filtry[0] is only a placeholder reference and its text is not used.
    const Filtr& f = Filtry[bezFiltru ? 0 : size_t(stan.range(1))];
    const bool pesel = QLatin1String(f.edycja) == QLatin1String("AdvOfficeComboBoxKod");
    const QString tekst = QString::fromUtf8(f.tekst);
    // The condition the window's filter fields give.
    QString warunek = QStringLiteral("(1=1) ");
    QVariantList wartosci;
    if (bezFiltru) {
    } else if (pesel) {
        // A PESEL prefix becomes a half-open text range by raising its last character: "8512"
        // gives >= "8512" and < "8513"; "99999" gives an upper bound of "9999:", since ':' follows
        // '9'.
        QString granica = tekst;
        granica.back() = QChar(granica.back().unicode() + 1);
        warunek += QStringLiteral(" and pesel >= ? and pesel < ?");
        wartosci << tekst << granica;
    } else {
        warunek += QStringLiteral(" and nazwisko like ?");
        // Surname containing the text anywhere.
        wartosci << QString(u'%' + tekst + u'%');
    }
    const std::string opis = bezFiltru ? std::string("bez filtru")
                                       : std::string(pesel ? "PESEL " : "nazwisko ") + f.tekst;
    stan.SetLabel(QStringLiteral("%1 pacjentów, ").arg(stan.range(0)).toStdString() + opis);
    TDataModuleFak& baza = praktyka(int(stan.range(0)));
    std::vector<double> lista;
    std::vector<double> sqlite;
    int wiersze = 0;
    for (auto _ : stan) {
        // A new list per iteration, without a window, so nothing is cached from the previous one.
        ListaPacjentow l;
        QElapsedTimer t;
        t.start();
        if (!l.ustaw(baza.ADOBaza.database(), warunek, wartosci,
                     QLatin1String(ListaPacjentow::PorzadekDomyslny))) {
            stan.SkipWithError("the patient list could not be read");
            return;
        }
        // Fetches until the whole list has been read.
        while (l.canFetchMore())
            l.fetchMore();
        lista.push_back(milisekundy(t));
        stan.SetIterationTime(lista.back() / 1000);
        wiersze = l.rowCount();
        // The same statement, read once by SQLite itself.
        sqlite3* uchwyt = sqliteHandle(baza.ADOBaza.database());
        QElapsedTimer s;
        s.start();
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(uchwyt, l.instrukcja().toUtf8().constData(), -1, &q, nullptr);
        QList<QByteArray> teksty;
        for (const QVariant& w : wartosci) {
            teksty << w.toString().toUtf8();
            // teksty.size() after the append is the 1-based position of the value just added.
            sqlite3_bind_text(q, int(teksty.size()), teksty.back().constData(),
                              int(teksty.back().size()), SQLITE_STATIC);
        }
        while (sqlite3_step(q) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_int64(q, 0));
        sqlite3_finalize(q);
        sqlite.push_back(milisekundy(s));
    }
    stan.counters["sqlite_ms"] = mediana(sqlite);
    // Ratio of medians, list over SQLite.
    stan.counters["stosunek"] = mediana(lista) / mediana(sqlite);
    stan.counters["wiersze"] = wiersze;
    // A target only at 1,000,000 patients and only when the list needed more than its first part.
    if (stan.range(0) == DuzaPraktyka && wiersze > ListaPacjentow::PierwszychWierszy)
        dodajCel({"cała lista, " + opis + " (1 000 000)", mediana(lista), mediana(sqlite),
                  "SQLite czyta raz tę samą instrukcję", 1.5, 0});
}
// 2 sizes x 7 cases (6 filters and none) = 14 runs.
BENCHMARK(BM_CalaLista)
    ->ArgsProduct({{MalaPraktyka, DuzaPraktyka},
                   benchmark::CreateDenseRange(0, int(Filtry.size()), 1)})
    ->MinTime(0.5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A header click until the first rows are painted; the whole list (every id
// read) as a counter, and SQLite reading the first ids of the same statement
// as the bare work.
const std::array<const char*, 6> Sortowane = {"data_ur", "imie",     "miejscowosc",
                                              "telefon", "nazwisko", "pesel"};

void BM_SortowanieKolumny(benchmark::State& stan)
{
    const char* pole = Sortowane[size_t(stan.range(1))];
    stan.SetLabel(QStringLiteral("%1 pacjentów, %2")
                      .arg(stan.range(0))
                      .arg(QLatin1String(pole))
                      .toStdString());
    TDataModuleFak& baza = praktyka(int(stan.range(0)));
    TFormBazaPacjentow okno;
    pokazPierwszeWiersze(okno);
    doczytajListe(baza);
    // The column of the field in the list's record, found by name; indexOf gives -1 for a name the
    // record lacks.
    const int kolumna = baza.ADOQueryPacjenci.record().indexOf(QLatin1String(pole));
    std::vector<double> pierwsze;
    std::vector<double> sqlite;
    double calaLista = 0;
    for (auto _ : stan) {
        QElapsedTimer t;
        t.start();
        okno.DBAdvGridNabywcyClickSort(kolumna);
        siatka(okno).viewport()->repaint();
        pierwsze.push_back(milisekundy(t));
        // With manual time only this first-rows time counts, so reading the rest and the SQLite
        // pass after it need no pausing.
        stan.SetIterationTime(pierwsze.back() / 1000);
        doczytajListe(baza);
        calaLista += milisekundy(t);
        // SQLite reads at most PierwszychWierszy ids, the same part the first paint needs.
        sqlite.push_back(odczytSQLite(baza, ListaPacjentow::PierwszychWierszy));
    }
    stan.counters["cala_lista_ms"] = calaLista / double(stan.iterations());
    stan.counters["sqlite_pierwsze_ms"] = mediana(sqlite);
    // At 1,000,000 patients the first rows after a click must take under 150 ms; no ratio is set.
    if (stan.range(0) == DuzaPraktyka)
        dodajCel({std::string("sortowanie ") + pole + ", pierwsze wiersze (1 000 000)",
                  mediana(pierwsze), mediana(sqlite), "SQLite czyta pierwsze identyfikatory", 0,
                  150});
}
// 2 sizes x 6 columns = 12 runs.
BENCHMARK(BM_SortowanieKolumny)
    ->ArgsProduct({{MalaPraktyka, DuzaPraktyka}, {0, 1, 2, 3, 4, 5}})
    ->MinTime(0.5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The whole list scrolled through a page of the list at a time, every row's
// shown cells read as painting reads them (a painted screenful costs about 5
// ms of the offscreen painter, so every tenth step is painted); the memory of
// the process afterwards and at its peak meanwhile. Another copy of the
// program saves at the end, without waiting.
void BM_PrzewijanieCalejListy(benchmark::State& stan)
{
    rozmiar(stan);
    TDataModuleFak& baza = praktyka(int(stan.range(0)));
    // Reset once before the loop, so szczyt_MB covers the window's creation, the full read and the
    // scrolling.
    zerujSzczytPamieci();
    for (auto _ : stan) {
        TFormBazaPacjentow okno;
        pokazPierwszeWiersze(okno);
        doczytajListe(baza);
        QTableView& s = siatka(okno);
        const ListaPacjentow& lista = baza.ADOQueryPacjenci;
        QList<int> kolumny;
        // Only columns the header shows are read, as painting reads them.
        for (int c = 0; c < lista.columnCount(); ++c)
            if (!s.horizontalHeader()->isSectionHidden(c))
                kolumny << c;
        QScrollBar* pasek = s.verticalScrollBar();
        const int krok = ListaPacjentow::WierszyNaStronie;
        // One page per step; n counts steps so that steps 0, 10, 20 and so on are painted.
        for (int w = 0, n = 0; w < lista.rowCount(); w += krok, ++n) {
            pasek->setValue(w);
            for (int r = w; r < qMin(w + krok, lista.rowCount()); ++r)
                for (int c : kolumny)
                    benchmark::DoNotOptimize(lista.data(lista.index(r, c)));
            if (n % 10 == 0)
                s.viewport()->repaint();
        }
        // Resident memory right after the scroll, while the window still exists.
        stan.counters["RSS_MB"] = pamiecMB("VmRSS:");
    }
    stan.counters["szczyt_MB"] = pamiecMB("VmHWM:");
    // A second connection to the same file; a busy timeout of 0 makes the write below fail at once
    // if the file is still locked.
    QSqlDatabase druga = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "druga");
    druga.setDatabaseName(dane->pliki[int(stan.range(0))]);
    druga.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    druga.open();
    {
        QSqlQuery q(druga);
        // Sets PASS to its own value: a write that changes no data; any error is reported as the
        // run's error.
        if (!q.exec(QStringLiteral("update D_SWIAD set PASS=PASS")))
            stan.SkipWithError(qPrintable(q.lastError().text()));
    }
    // Closed, the handle dropped and the inner query gone before removeDatabase, which Qt
    // otherwise warns about as a connection still in use.
    druga.close();
    druga = QSqlDatabase();
    QSqlDatabase::removeDatabase("druga");
}
BENCHMARK(BM_PrzewijanieCalejListy)
    ->Arg(MalaPraktyka)
    ->Arg(DuzaPraktyka)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The patient filter's Polish LIKE, with the escape character the filter
// gives, beside SQLite's built-in one (ASCII case only) on the same rows: a
// plain connection without the program's functions runs the same statement.
// A rare surname, a common one and one of no patient, at both sizes.
void BM_LikeWzgledemSQLite(benchmark::State& stan)
{
    // Lower-case patterns: the data has "Ćwik" with a capital, which SQLite's built-in LIKE (ASCII
    // case only) does not fold, so wiersze and wiersze_sqlite can differ.
    static const std::array<const char*, 3> Wzorce = {"%ćwikczyk%", "%kowal%", "%brak-takiego%"};
    const int pacjentow = int(stan.range(0));
    const char* wzor = Wzorce[size_t(stan.range(1))];
    const QString wzorzec = QString::fromUtf8(wzor);
    stan.SetLabel(QStringLiteral("nazwisko like '%1' escape '\\', %2 pacjentów")
                      .arg(wzorzec)
                      .arg(pacjentow)
                      .toStdString());
    TDataModuleFak& baza = praktyka(pacjentow);
    // A read-only plain connection without the program's functions, so the same SQL runs with
    // SQLite's built-in LIKE.
    QSqlDatabase zwykla = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "zwykla");
    zwykla.setDatabaseName(dane->pliki[pacjentow]);
    zwykla.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    zwykla.open();
    const QString sql =
        QStringLiteral("select count(*) from D_PACJENT where nazwisko like ? escape '\\'");
    // The clock starts after preparing and binding and stops after the count is read.
    auto zmierz = [&](QSqlDatabase db, int& wynik) {
        QSqlQuery q(db);
        q.prepare(sql);
        q.addBindValue(wzorzec);
        QElapsedTimer t;
        t.start();
        q.exec();
        q.next();
        wynik = q.value(0).toInt();
        return double(t.nsecsElapsed()) / 1e6;
    };
    std::vector<double> polski;
    std::vector<double> wbudowany;
    int znalezione = 0;
    int znalezioneSQLite = 0;
    for (auto _ : stan) {
        // Both run each iteration, built-in first; only the Polish time is reported.
        wbudowany.push_back(zmierz(zwykla, znalezioneSQLite));
        polski.push_back(zmierz(baza.ADOBaza.database(), znalezione));
        stan.SetIterationTime(polski.back() / 1000);
    }
    stan.counters["sqlite_LIKE_ms"] = mediana(wbudowany);
    stan.counters["stosunek"] = mediana(polski) / mediana(wbudowany);
    stan.counters["wiersze"] = znalezione;
    stan.counters["wiersze_sqlite"] = znalezioneSQLite;
    zwykla.close();
    zwykla = QSqlDatabase();
    QSqlDatabase::removeDatabase("zwykla");
    // A target of 1.5 times the built-in LIKE for every pattern and both sizes.
    dodajCel({std::string("nazwisko like '") + wzor + "' escape, " +
                  (pacjentow == DuzaPraktyka ? "1 000 000" : "100 000") + " pacjentów",
              mediana(polski), mediana(wbudowany), "wbudowany LIKE SQLite", 1.5, 0});
}
BENCHMARK(BM_LikeWzgledemSQLite)
    ->ArgsProduct({{MalaPraktyka, DuzaPraktyka}, {0, 1, 2}})
    ->MinTime(0.5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The whole list in Polish order of first names beside SQLite's plain
// (byte) order of the same column.
void BM_PorzadekWzgledemSQLite(benchmark::State& stan)
{
    // Run at the small practice only.
    stan.SetLabel(QStringLiteral("imie, %1 pacjentów").arg(MalaPraktyka).toStdString());
    TDataModuleFak& baza = praktyka(MalaPraktyka);
    auto zmierz = [&](const QString& sql) {
        QSqlQuery q(baza.ADOBaza.database());
        // Forward-only, so Qt does not keep the rows it has passed.
        q.setForwardOnly(true);
        QElapsedTimer t;
        t.start();
        // Timing covers exec and the first row only.
        q.exec(sql);
        q.next();
        return double(t.nsecsElapsed()) / 1e6;
    };
    double polski = 0;
    double bajtowy = 0;
    for (auto _ : stan) {
        bajtowy += zmierz(QStringLiteral("select idp from D_PACJENT order by imie"));
        const double ms =
            zmierz(QStringLiteral("select idp from D_PACJENT order by klucz_polski(imie)"));
        polski += ms;
        stan.SetIterationTime(ms / 1000);
    }
    stan.counters["sqlite_order_ms"] = bajtowy / double(stan.iterations());
    // Ratio of the sums, which equals the ratio of the averages.
    stan.counters["stosunek"] = polski / bajtowy;
}
BENCHMARK(BM_PorzadekWzgledemSQLite)->UseManualTime()->Unit(benchmark::kMillisecond);

void mapuj(TFormImportCSV& okno, const char* lista, int kolumna)
{
    // Combo item kolumna + 1 selects CSV column kolumna: column 0 is item 1.
    okno.findChild<QComboBox*>(QLatin1String(lista))->setCurrentIndex(kolumna + 1);
}

void BM_ImportCSV(benchmark::State& stan)
{
    // Makes sure the small practice file exists before it is copied.
    praktyka(MalaPraktyka);
    const QString kopia = dane->folder.filePath(QStringLiteral("import.kvz"));
    for (auto _ : stan) {
        // Copying and opening are paused out; each iteration imports into a fresh copy, so every
        // CSV row is new to it.
        stan.PauseTiming();
        QFile::remove(kopia);
        QFile::copy(dane->pliki[MalaPraktyka], kopia);
        TDataModuleFak baza;
        if (!baza.PolaczBaze(kopia)) {
            stan.SkipWithError(qPrintable(baza.OstatniBlad()));
            break;
        }
        TFormImportCSV okno;
        okno.Przygotuj(baza.ADOBaza.database());
        okno.findChild<QLineEdit*>(QStringLiteral("CSVFileName"))->setText(dane->plikCSV);
        stan.ResumeTiming();

        okno.Button2Click();
        // Indices follow the CSV header: imie;nazwisko;pesel;kod;miasto;ulica;dom;lok;telefon;nfz.
        mapuj(okno, "AdvComboBoxPoleImie", 0);
        mapuj(okno, "AdvComboBoxPoleNazwisko", 1);
        mapuj(okno, "AdvComboBoxPolePESEL", 2);
        mapuj(okno, "AdvComboBoxPoleKod", 3);
        mapuj(okno, "AdvComboBoxPoleMiejscowosc", 4);
        mapuj(okno, "AdvComboBoxPoleUlica", 5);
        mapuj(okno, "AdvComboBoxPoleNumerDomu", 6);
        mapuj(okno, "AdvComboBoxPoleNumerMiesykania", 7);
        mapuj(okno, "AdvComboBoxTelefon", 8);
        mapuj(okno, "AdvComboBoxOdzial", 9);
        // What the import takes above what the process held before it: the
        // file is read as it goes by, so this does not grow with the file.
        const double przed = pamiecMB("VmRSS:");
        zerujSzczytPamieci();
        QElapsedTimer zegar;
        zegar.start();
        okno.ImportujDane();
        // Only ImportujDane is timed here; the best of the iterations is kept.
        najlepszyImport = qMin(najlepszyImport, zegar.nsecsElapsed() / 1e6);
        szczytImportu = qMax(szczytImportu, pamiecMB("VmHWM:") - przed);

        stan.PauseTiming();
        QSqlQuery q(baza.ADOBaza.database());
        q.exec(QStringLiteral("select count(*) from D_PACJENT"));
        q.next();
        // 100,000 patients already in the copy plus 100,000 new ones.
        if (q.value(0).toInt() != MalaPraktyka + LiczbaWierszyCSV)
            stan.SkipWithError("nie wszystkie wiersze zostały zapisane");
        // The query is released before the module goes at the end of the iteration.
        q = QSqlQuery();
        stan.ResumeTiming();
    }
    // kIsIterationInvariantRate multiplies 100,000 by the iteration count and divides by the time,
    // giving rows a second.
    stan.counters["wiersze/s"] =
        benchmark::Counter(LiczbaWierszyCSV, benchmark::Counter::kIsIterationInvariantRate);
    stan.counters["plik_MB"] = double(QFileInfo(dane->plikCSV).size()) / (1024 * 1024);
    stan.counters["szczyt_ponad_MB"] = szczytImportu;
}
BENCHMARK(BM_ImportCSV)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same rows through the sqlite3 shell's own .import, into a table of the
// file's columns in a copy of the same data file: the floor the import is
// measured against.
void BM_ImportSqlite3(benchmark::State& stan)
{
    praktyka(MalaPraktyka);
    const QString kopia = dane->folder.filePath(QStringLiteral("import-sqlite3.kvz"));
    // Script for the sqlite3 shell: create the table, CSV mode with ';' as separator, stop on the
    // first error, import skipping the header row; the path is quoted in single quotes.
    const QByteArray polecenia =
        "create table IMPORT_CSV (imie TEXT, nazwisko TEXT, pesel TEXT, kod TEXT, miasto TEXT, "
        "ulica TEXT, dom TEXT, lok TEXT, telefon TEXT, nfz TEXT);\n"
        ".mode csv\n.separator \";\"\n.bail on\n.import --skip 1 '" +
        dane->plikCSV.toUtf8() + "' IMPORT_CSV\n";
    for (auto _ : stan) {
        stan.PauseTiming();
        QFile::remove(kopia);
        QFile::copy(dane->pliki[MalaPraktyka], kopia);
        QProcess sqlite3;
        stan.ResumeTiming();

        QElapsedTimer zegar;
        zegar.start();
        // Runs the sqlite3 found on PATH; process start-up is inside the measured time.
        sqlite3.start(QStringLiteral("sqlite3"), {kopia});
        sqlite3.write(polecenia);
        sqlite3.closeWriteChannel();
        // Waits without a time limit; a run counts as good only on exit code 0.
        const bool ok = sqlite3.waitForFinished(-1) && sqlite3.exitCode() == 0;
        najlepszySqlite3 = qMin(najlepszySqlite3, zegar.nsecsElapsed() / 1e6);

        stan.PauseTiming();
        if (!ok) {
            const QByteArray blad = "sqlite3 .import: " + sqlite3.readAllStandardError();
            stan.SkipWithError(blad.constData());
            // A failure sets the best time to 0, which keeps the comparison line from being
            // printed.
            najlepszySqlite3 = 0;
        }
        stan.ResumeTiming();
    }
    stan.counters["wiersze/s"] =
        benchmark::Counter(LiczbaWierszyCSV, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ImportSqlite3)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// The import's work as a plain C loop on SQLite: the same file read and
// split, the same PESEL look-up, birth date and Polish keys, the same rows
// inserted into a copy of the same data file in batches of the same size.
double petlaC(const QString& plikDanych)
{
    sqlite3* db = nullptr;
    // -1 signals the caller that a file could not be opened.
    if (sqlite3_open(plikDanych.toUtf8().constData(), &db) != SQLITE_OK)
        return -1;
    // A negative cache_size is in KiB: 32768 KiB is a 32 MiB page cache.
    sqlite3_exec(db, "pragma cache_size=-32768", nullptr, nullptr, nullptr);
    QElapsedTimer zegar;
    // The clock starts after the database is open.
    zegar.start();
    FILE* f = std::fopen(dane->plikCSV.toUtf8().constData(), "rb");
    if (!f)
        return -1;
    sqlite3_stmt* szukaj = nullptr;
    sqlite3_stmt* wstaw = nullptr;
    sqlite3_prepare_v2(db, "select idp from D_PACJENT where pesel=? limit 1", -1, &szukaj, nullptr);
    // Twelve text values and four key blobs in the column order below.
    sqlite3_prepare_v2(db,
                       "insert into D_PACJENT (pesel, imie, nazwisko, data_ur, miejscowosc, kod, "
                       "ulica, numerDomu, mumerMieszkania, uprawnienia, oddzialNFZ, telefon, "
                       "kluczSortowania, kluczImienia, kluczMiejscowosci, kluczTelefonu) values "
                       "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &wstaw, nullptr);
    // fgets reads one line at a time into this buffer.
    char linia[4096];
    std::fgets(linia, sizeof linia, f); // the header
    std::string klucze[4];
    int wBatchu = 0;
    QElapsedTimer batch;
    bool otwarta = false;
    while (std::fgets(linia, sizeof linia, f)) {
        std::string_view pola[10];
        char* p = linia;
        // Ten fields split on ';' or the line end; once the line ends, p stays at the terminator,
        // so the remaining fields are empty.
        for (int i = 0; i < 10; ++i) {
            char* koniec = std::strpbrk(p, ";\r\n");
            if (!koniec)
                koniec = p + std::strlen(p);
            std::string_view v(p, size_t(koniec - p));
            // Surrounding quotes are removed: "\"Nowak\"" becomes Nowak.
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
                v = v.substr(1, v.size() - 2);
            pola[i] = v;
            p = *koniec == ';' ? koniec + 1 : koniec;
        }
        const std::string_view pesel = pola[2];
        // Rows without an 11-character PESEL are skipped.
        if (pesel.size() != 11)
            continue;
        // The transaction opens at the first row of a batch; begin immediate takes the write lock
        // at once.
        if (!otwarta) {
            sqlite3_exec(db, "begin immediate", nullptr, nullptr, nullptr);
            otwarta = true;
            batch.start();
        }
        sqlite3_bind_text(szukaj, 1, pesel.data(), int(pesel.size()), SQLITE_STATIC);
        // A PESEL already in the file is not inserted again; the row still lets the batch reach
        // its time limit.
        const bool jest = sqlite3_step(szukaj) == SQLITE_ROW;
        sqlite3_reset(szukaj);
        if (!jest) {
            // Birth date from the PESEL: for 44051401359, rr is 44 and mm is 5, so rok is 1944 and
            // data is "14-05-1944", the same format as data_ur in the generated file.
            const int rr = (pesel[0] - '0') * 10 + (pesel[1] - '0');
            int mm = (pesel[2] - '0') * 10 + (pesel[3] - '0');
            const int rok = mm > 20 ? 2000 + rr : 1900 + rr;
            mm = mm > 20 ? mm - 20 : mm;
            char data[16];
            std::snprintf(data, sizeof data, "%.2s-%02d-%04d", pesel.data() + 4, mm, rok);
            // Key buffers are cleared and reused rather than made anew for each row.
            for (std::string& k : klucze)
                k.clear();
            // Surname then first name, the order klucz_polski gets them in when the file is made.
            appendPolishSortKeyUtf8(klucze[0], pola[1]);
            appendPolishSortKeyUtf8(klucze[0], pola[0]);
            appendPolishSortKeyUtf8(klucze[1], pola[0]);
            appendPolishSortKeyUtf8(klucze[2], pola[4]);
            appendPolishSortKeyUtf8(klucze[3], pola[8]);
            // In the insert's column order: pesel, imie, nazwisko, data_ur, miejscowosc, kod,
            // ulica, numerDomu, mumerMieszkania, uprawnienia (empty), oddzialNFZ, telefon.
            const std::string_view kolumny[12] = {pesel,   pola[0], pola[1], data,
                                                  pola[4], pola[3], pola[5], pola[6],
                                                  pola[7], "",      pola[9], pola[8]};
            for (int i = 0; i < 12; ++i)
                sqlite3_bind_text(wstaw, i + 1, kolumny[i].data(), int(kolumny[i].size()),
                                  SQLITE_STATIC);
            for (int i = 0; i < 4; ++i)
                sqlite3_bind_blob(wstaw, 13 + i, klucze[i].data(), int(klucze[i].size()),
                                  SQLITE_STATIC);
            sqlite3_step(wstaw);
            sqlite3_reset(wstaw);
            ++wBatchu;
        }
        // A batch ends at the same row count or elapsed time the program's import uses.
        if (wBatchu >= ImportPacjentow::WierszyWTransakcji ||
            batch.elapsed() >= ImportPacjentow::CzasTransakcjiMs) {
            sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
            otwarta = false;
            wBatchu = 0;
        }
    }
    // Commits the last, partial batch.
    if (otwarta)
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    std::fclose(f);
    sqlite3_finalize(szukaj);
    sqlite3_finalize(wstaw);
    // Read before sqlite3_close, so closing is not timed.
    const double ms = milisekundy(zegar);
    sqlite3_close(db);
    return ms;
}

double najlepszaPetla = Brak;

void BM_ImportPetlaC(benchmark::State& stan)
{
    praktyka(MalaPraktyka);
    const QString kopia = dane->folder.filePath(QStringLiteral("import-c.kvz"));
    for (auto _ : stan) {
        QFile::remove(kopia);
        QFile::copy(dane->pliki[MalaPraktyka], kopia);
        // -1 means a file could not be opened.
        const double ms = petlaC(kopia);
        if (ms < 0) {
            stan.SkipWithError("pętla C nie otworzyła plików");
            return;
        }
        // The reported time is the loop's own clock, leaving out the copy and the row check below.
        stan.SetIterationTime(ms / 1000);
        najlepszaPetla = qMin(najlepszaPetla, ms);
        sqlite3* db = nullptr;
        sqlite3_open(kopia.toUtf8().constData(), &db);
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, "select count(*) from D_PACJENT", -1, &q, nullptr);
        sqlite3_step(q);
        // The same 200,000-row check as the program's import.
        if (sqlite3_column_int(q, 0) != MalaPraktyka + LiczbaWierszyCSV)
            stan.SkipWithError("pętla C nie zapisała wszystkich wierszy");
        sqlite3_finalize(q);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_ImportPetlaC)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void wypiszPorownanieImportu()
{
    // The import against the C loop with a target of 1.5; added only when both have run.
    if (najlepszyImport != Brak && najlepszaPetla != Brak)
        dodajCel({"import CSV 100 000 wierszy (najlepszy z 5)", najlepszyImport, najlepszaPetla,
                  "pętla C: te same wstawienia, wyszukania i klucze", 1.5, 0});
    // The sqlite3 line is printed only when sqlite3 ran and none of its runs failed.
    if (najlepszyImport == Brak || najlepszySqlite3 == Brak || najlepszySqlite3 <= 0)
        return;
    std::printf("Import CSV (%d wierszy, najlepszy przebieg): program %.0f ms, sqlite3 .import "
                "%.0f ms, stosunek %.2f; szczyt pamięci ponad stan sprzed importu %.0f MB przy "
                "pliku %.1f MB\n",
                LiczbaWierszyCSV, najlepszyImport, najlepszySqlite3,
                najlepszyImport / najlepszySqlite3, szczytImportu,
                double(QFileInfo(dane->plikCSV).size()) / (1024 * 1024));
}

} // namespace

int main(int argc, char** argv)
{
    bezEkranu();
    QApplication app(argc, argv);
    const int wynik = pomiaryZCelami(argc, argv, przygotuj, wypiszPorownanieImportu);
    // Cleared first, so the global never points at a module destroyed below.
    DataModuleFak = nullptr;
    // The modules close while the temporary folder still exists; the folder goes with dane after
    // them.
    if (dane)
        dane->bazy.clear();
    delete dane;
    return wynik;
}
