// The patient base on a practice of 100,000 patients and 300,000
// examinations: opening the window, filter changes (until the first rows are
// painted) and the CSV import.

#include "data/BazaDanych.h"
#include "patients/ImportCSV.h"
#include "patients/PacjenciLista.h"
#include "platform/DialogService.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>

namespace
{

constexpr int LiczbaPacjentow = 100000;
constexpr int LiczbaBadan = 300000;
constexpr int LiczbaWierszyCSV = 100000;

// Messages of the program are not the benchmark's business.
class CichyDialog final : public DialogService
{
public:
    void message(const QString&) override {}
    Answer question(const QString&) override { return Answer::Cancel; }
    Answer taskQuestion(const QString&, bool) override { return Answer::Cancel; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString folderName(const QString&, const QString&) override { return {}; }
    bool openExternal(const QString&) override { return false; }
    bool printerSetup(QPrinter&) override { return false; }
};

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
    const int miesiac = data.month() + (data.year() >= 2000 ? 20 : 0);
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

template <typename T> const T& jeden(QRandomGenerator& los, const QList<T>& lista)
{
    return lista[los.bounded(lista.size())];
}

// The practice's data file, made once for all benchmarks.
struct Dane {
    QTemporaryDir folder;
    QString plikBazy;
    QString plikCSV;
    CichyDialog dialog;
    std::unique_ptr<TDataModuleFak> baza;
};

Dane* dane = nullptr;

void wypelnijBaze(TDataModuleFak& baza)
{
    QSqlDatabase db = baza.ADOBaza.database();
    QRandomGenerator los(1985);
    db.transaction();
    QSqlQuery p(db);
    p.prepare(QStringLiteral("insert into D_PACJENT (pesel, imie, nazwisko, data_ur, miejscowosc, "
                             "ulica, telefon) values (?,?,?,?,?,?,?)"));
    for (int i = 0; i < LiczbaPacjentow; ++i) {
        const QDate ur = QDate(1930, 1, 1).addDays(los.bounded(32000));
        p.addBindValue(pesel(ur, los.bounded(5000)));
        p.addBindValue(jeden(los, Imiona));
        p.addBindValue(nazwisko(los));
        p.addBindValue(ur.toString(QStringLiteral("dd-MM-yyyy")));
        p.addBindValue(jeden(los, Miasta));
        p.addBindValue(QStringLiteral("Długa"));
        p.addBindValue(QString::number(600000000 + i));
        p.exec();
    }
    QSqlQuery b(db);
    b.prepare(QStringLiteral("insert into D_BADANIA (id_pacjent, data, nazwa) values (?,?,?)"));
    for (int i = 0; i < LiczbaBadan; ++i) {
        const QDateTime kiedy(QDate(2015, 1, 1).addDays(los.bounded(3650)),
                              QTime(8, 0).addSecs(los.bounded(36000)));
        b.addBindValue(1 + los.bounded(LiczbaPacjentow));
        b.addBindValue(kiedy.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        b.addBindValue(QStringLiteral("Badanie"));
        b.exec();
    }
    db.commit();
}

// New patients only: their series (5000-9999) never occur in the file.
void zapiszCSV(const QString& plik)
{
    QRandomGenerator los(2024);
    QByteArray tekst = "imie;nazwisko;pesel;kod;miasto;ulica;dom;lok;telefon;nfz\r\n";
    for (int i = 0; i < LiczbaWierszyCSV; ++i) {
        const QDate ur = QDate(1950, 1, 1).addDays(i / 500);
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
    setDialogService(&dane->dialog);
    dane->plikBazy = dane->folder.filePath(QStringLiteral("kestrin.kvz"));
    dane->plikCSV = dane->folder.filePath(QStringLiteral("pacjenci.csv"));
    QFile(dane->plikBazy).open(QIODevice::WriteOnly);
    dane->baza = std::make_unique<TDataModuleFak>();
    if (!dane->baza->PolaczBaze(dane->plikBazy)) {
        std::fprintf(stderr, "%s\n", qPrintable(dane->baza->OstatniBlad()));
        std::exit(1);
    }
    wypelnijBaze(*dane->baza);
    zapiszCSV(dane->plikCSV);
    DataModuleFak = dane->baza.get();
}

void pokazDoKonca(QWidget& okno)
{
    okno.show();
    QApplication::processEvents();
}

void BM_OtwarcieBazyPacjentow(benchmark::State& stan)
{
    for (auto _ : stan) {
        auto okno = std::make_unique<TFormBazaPacjentow>();
        pokazDoKonca(*okno);
        stan.PauseTiming();
        okno.reset();
        stan.ResumeTiming();
    }
}
BENCHMARK(BM_OtwarcieBazyPacjentow)->UseRealTime()->Unit(benchmark::kMillisecond);

// Filter texts: frequent and rare surname fragments, PESEL prefixes.
struct Filtr {
    const char* edycja;
    const char* tekst;
};
const std::array<Filtr, 6> Filtry = {{{"AdvOfficeComboBoxNazwa", "kowal"},
                                      {"AdvOfficeComboBoxNazwa", "źniak"},
                                      {"AdvOfficeComboBoxNazwa", "brak-takiego"},
                                      {"AdvOfficeComboBoxKod", "85"},
                                      {"AdvOfficeComboBoxKod", "8512"},
                                      {"AdvOfficeComboBoxKod", "99999"}}};

void BM_ZmianaFiltru(benchmark::State& stan)
{
    const Filtr& f = Filtry[stan.range(0)];
    stan.SetLabel(QStringLiteral("%1 \"%2\"")
                      .arg(QLatin1String(f.edycja) == QLatin1String("AdvOfficeComboBoxKod")
                               ? QStringLiteral("PESEL")
                               : QStringLiteral("nazwisko"),
                           QString::fromUtf8(f.tekst))
                      .toStdString());
    TFormBazaPacjentow okno;
    pokazDoKonca(okno);
    auto* edycja = okno.findChild<QLineEdit*>(QLatin1String(f.edycja));
    edycja->setText(QString::fromUtf8(f.tekst));
    for (auto _ : stan) {
        okno.ZmianaFiltru();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ZmianaFiltru)
    ->DenseRange(0, int(Filtry.size()) - 1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A header click: the whole list sorted anew (only the name has an index).
void BM_SortowanieKolumny(benchmark::State& stan)
{
    const char* pole = stan.range(0) == 0 ? "data_ur" : "imie";
    stan.SetLabel(pole);
    TFormBazaPacjentow okno;
    pokazDoKonca(okno);
    const int kolumna = DataModuleFak->ADOQueryPacjenci.record().indexOf(QLatin1String(pole));
    for (auto _ : stan) {
        okno.DBAdvGridNabywcyClickSort(kolumna);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SortowanieKolumny)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);

void mapuj(TFormImportCSV& okno, const char* lista, int kolumna)
{
    okno.findChild<QComboBox*>(QLatin1String(lista))->setCurrentIndex(kolumna + 1);
}

void BM_ImportCSV(benchmark::State& stan)
{
    const QString kopia = dane->folder.filePath(QStringLiteral("import.kvz"));
    for (auto _ : stan) {
        stan.PauseTiming();
        QFile::remove(kopia);
        QFile::copy(dane->plikBazy, kopia);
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
        okno.ImportujDane();

        stan.PauseTiming();
        QSqlQuery q(baza.ADOBaza.database());
        q.exec(QStringLiteral("select count(*) from D_PACJENT"));
        q.next();
        if (q.value(0).toInt() != LiczbaPacjentow + LiczbaWierszyCSV)
            stan.SkipWithError("nie wszystkie wiersze zostały zapisane");
        q = QSqlQuery();
        stan.ResumeTiming();
    }
    stan.counters["wiersze/s"] =
        benchmark::Counter(LiczbaWierszyCSV, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ImportCSV)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    przygotuj();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DataModuleFak = nullptr;
    setDialogService(nullptr);
    delete dane;
    return 0;
}
