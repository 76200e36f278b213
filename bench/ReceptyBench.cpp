// Prescriptions on data of a national register's size: the drug base
// window's filter re-run per keystroke over a BazylOK of 30,000 rows and an
// A1 of 6,000 rows, and the issuing window opened for a patient with 500
// prescriptions.

#include "PlikiLekow.h"

#include "data/BazaDanych.h"
#include "platform/DialogService.h"
#include "prescriptions/LekiLista.h"
#include "prescriptions/RovantaFormularz.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// The data every measurement runs on: without it there is nothing to measure.
void wymagaj(bool ok)
{
    if (!ok && DataModuleFak)
        std::fprintf(stderr, "%s\n", qPrintable(DataModuleFak->OstatniBlad()));
    if (!ok)
        std::abort();
}

constexpr int WierszyBazyl = 30000;
constexpr int WierszyA1 = 6000;
constexpr int Recept = 500;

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

const QStringList Rdzenie = {"Para",   "Ibu",    "Amo",   "Metfor", "Łeko",  "Żura",  "Ściń",
                             "Keto",   "Diclo",  "Nimes", "Ator",   "Rosu",  "Biso",  "Pola",
                             "Sertra", "Escita", "Levo",  "Omep",   "Panto", "Klaro", "Acyc"};
const QStringList Koncowki = {"cetamol", "prom", "ksyl", "mina", "fen", "statyna",
                              "pril",    "lol",  "zol",  "cyna", "wir", "dron"};
const QStringList Firmy = {"Polfa", "Biofarm",  "Accord",  "Teva",   "Sandoz", "Adamed", "Krka",
                           "Hasco", "Aflofarm", "Zentiva", "Gedeon", "Mylan",  "Ranbaxy"};
const QStringList Postacie = {"tabl.", "tabl. powl.",    "kaps. twarde",     "syrop",
                              "maść",  "krople do oczu", "roztw. do wstrz.", "czopki"};
const QStringList Dawki = {"5 mg", "10 mg", "20 mg", "40 mg", "100 mg", "250 mg", "500 mg", "1 g"};
const QStringList Opakowania = {"10 szt.", "20 szt.", "28 szt.", "30 szt.", "60 szt.", "100 ml"};

QString nazwa(int i)
{
    return Rdzenie.at(i % Rdzenie.size()) + Koncowki.at((i / 7) % Koncowki.size()) +
           QStringLiteral(" %1").arg(Firmy.at((i / 3) % Firmy.size()));
}

struct Dane {
    QTemporaryDir folder;
    TDataModuleFak modul;
    CichyDialog cichy;
    int idPacjenta = -1;
    int idProfilu = -1;

    Dane()
    {
        setDialogService(&cichy);
        QList<PlikiLekow::WierszBazyl> bazyl;
        for (int i = 0; i < WierszyBazyl; ++i)
            bazyl.append({nazwa(i), Postacie.at(i % Postacie.size()), Dawki.at(i % Dawki.size()),
                          Opakowania.at(i % Opakowania.size()), QStringLiteral("N02BE01")});
        QList<PlikiLekow::WierszRefundacji> a1;
        for (int i = 0; i < WierszyA1; ++i)
            a1.append({QStringLiteral("Substancja %1").arg(i % 900),
                       nazwa(i) + ", " + Postacie.at(i % Postacie.size()) + ", " +
                           Dawki.at(i % Dawki.size()),
                       Opakowania.at(i % Opakowania.size()),
                       QStringLiteral("%1.0, Grupa limitowa %1").arg(i % 300),
                       QStringLiteral("We wszystkich zarejestrowanych wskazaniach"),
                       QStringList({"bezpłatny", "ryczałt", "30%", "50%", "100%"}).at(i % 5), 1.5,
                       12.0, 9.0, 8.0});
        PlikiLekow::BazaLekow(folder.filePath("BazaLekow.mdb"), bazyl);
        PlikiLekow::Refundacja(folder.filePath("Refundacja_2024_05.mdb"), a1);
        QFile(folder.filePath("kestrin.kvz")).open(QIODevice::WriteOnly);
        wymagaj(modul.PolaczBaze(folder.filePath("kestrin.kvz")));
        wymagaj(modul.PolaczBazeLekow(folder.filePath("BazaLekow.mdb")));
        wymagaj(modul.PolaczBazeRefundacji(folder.filePath("Refundacja_2024_05.mdb")));
        DataModuleFak = &modul;

        _ReceptaWystawcaInfo profil;
        profil.PROFIL_NAZWA = QStringLiteral("Poradnia");
        wymagaj(modul.WczytajProfil(profil, -1, true));
        idProfilu = profil.ids;
        _PacjentInfo p;
        p.nazwisko = QStringLiteral("Kowalski");
        p.pesel = QStringLiteral("80051212345");
        wymagaj(modul.ZapiszPacjenta(p));
        idPacjenta = p.idp;
        wymagaj(modul.WykonajSQL(QStringLiteral("BEGIN"), false));
        for (int i = 0; i < Recept; ++i) {
            _ReceptaInfo r;
            r.typRecepty = QStringLiteral("Rp");
            r.data = QDate::currentDate().addDays(-i);
            r.numer = QStringLiteral("0123456700000000%1").arg(i, 4, 10, QChar('0'));
            for (int l = 0; l < 3; ++l) {
                _LekInfo lek;
                lek.nazwa = nazwa(i * 3 + l);
                r.DodajLek(lek);
            }
            wymagaj(modul.ZapiszRecepte(idPacjenta, r));
        }
        wymagaj(modul.WykonajSQL(QStringLiteral("COMMIT"), false));
    }
};

Dane& dane()
{
    static Dane d;
    return d;
}

// The filter step with the first n letters of "paracet" in "Nazwa": typing
// the name runs it once for each length.
void filtr(benchmark::State& stan, int rodzaj)
{
    dane();
    TFormBazaLekow okno;
    okno.findChild<QComboBox*>(QStringLiteral("ComboBoxRodzaj"))->setCurrentIndex(rodzaj);
    okno.findChild<QComboBox*>(QStringLiteral("AdvComboBoxNazwa"))
        ->setEditText(QStringLiteral("paracet").left(int(stan.range(0))));
    for (auto _ : stan)
        okno.ZmianaFiltru();
}

void BM_FiltrBazyl(benchmark::State& stan)
{
    filtr(stan, 0);
}

void BM_FiltrRefundacjaA1(benchmark::State& stan)
{
    filtr(stan, 2);
}

void BM_OtwarcieOknaRecept500(benchmark::State& stan)
{
    Dane& d = dane();
    TFormWystawRecepte okno;
    for (auto _ : stan) {
        okno.pacjent.idp = d.idPacjenta;
        okno.idProfilu = d.idProfilu;
        okno.PrzygotujOkno(-1);
        benchmark::DoNotOptimize(okno.recepty.Ilosc());
    }
}

BENCHMARK(BM_FiltrBazyl)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltrRefundacjaA1)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OtwarcieOknaRecept500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
