// Start-up: the program until its main window shows with its data file open
// and the profiles listed, beside a Qt hello-world showing one window, both
// as whole processes on the same display, started in turns (paired runs).
// The target is measured on a display (the X server of DISPLAY; scripts/bench
// starts Xvfb for it when there is none), as a user starts the program. The
// same pairs are run without a display (Qt's offscreen platform) as well:
// that figure leaves out what both pay to the window system, so it shows the
// program's own work against the hello-world's more sharply.

#include "Cele.h"
#include "WspolneBench.h"

#include "data/BazaDanych.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

struct Srodowisko {
    QTemporaryDir folder;
    QProcessEnvironment zmienne = QProcessEnvironment::systemEnvironment();
};
Srodowisko* srodowisko = nullptr;

// A practice's data file (three profiles, 10,000 patients) and the settings
// that name it, in a home folder of the benchmark's own.
void przygotuj()
{
    srodowisko = new Srodowisko;
    const QString dom = srodowisko->folder.path();
    const QString dane = dom + QStringLiteral("/share");
    const QString plik = dom + QStringLiteral("/kestrin.kvz");
    QFile(plik).open(QIODevice::WriteOnly);
    {
        TDataModuleFak baza;
        if (!baza.PolaczBaze(plik)) {
            std::fprintf(stderr, "%s\n", qPrintable(baza.OstatniBlad()));
            std::exit(1);
        }
        QSqlQuery q(baza.ADOBaza.database());
        q.exec(QStringLiteral("begin"));
        for (const char* nazwa : {"Gabinet", "Poradnia", "USG"})
            q.exec(QStringLiteral("insert into D_SWIAD (PROFIL_NAZWA) values ('%1')")
                       .arg(QLatin1String(nazwa)));
        q.prepare(QStringLiteral("insert into D_PACJENT (nazwisko, imie, pesel) values (?,?,?)"));
        for (int i = 0; i < 10000; ++i) {
            q.addBindValue(QStringLiteral("Nowak %1").arg(i));
            q.addBindValue(QStringLiteral("Jan"));
            q.addBindValue(QString::number(85010100000LL + i));
            q.exec();
        }
        q.exec(QStringLiteral("commit"));
    }
    const QString folderUstawien = dane + QStringLiteral("/Trevalo/wendora");
    QDir().mkpath(folderUstawien);
    QFile ini(folderUstawien + QStringLiteral("/config.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[BazaDanych]\r\nDataFile=" + plik.toUtf8() +
              "\r\n[Ustawienia]\r\ngWlaczRecepty=0\r\nNowaWersjaCheck=0\r\ngEwusAktive=0\r\n");
    ini.close();
    srodowisko->zmienne.insert(QStringLiteral("HOME"), dom);
    srodowisko->zmienne.insert(QStringLiteral("XDG_DATA_HOME"), dane);
    srodowisko->zmienne.insert(QStringLiteral("XDG_CONFIG_HOME"), dom + QStringLiteral("/config"));
}

bool jestEkran()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

// Milliseconds from starting the program until it says "gotowe"; -1 when
// it does not.
double uruchom(const char* nazwa, bool naEkranie)
{
    QProcess p;
    QProcessEnvironment zmienne = srodowisko->zmienne;
    zmienne.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   naEkranie ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
    p.setProcessEnvironment(zmienne);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer zegar;
    zegar.start();
    p.start(QCoreApplication::applicationDirPath() + u'/' + QLatin1String(nazwa), {});
    QByteArray wyjscie;
    while (!wyjscie.contains('\n') && zegar.elapsed() < 30000) {
        if (!p.waitForReadyRead(30000))
            break;
        wyjscie += p.readAllStandardOutput();
    }
    const double ms = zegar.nsecsElapsed() / 1e6;
    p.waitForFinished(5000);
    if (p.state() != QProcess::NotRunning)
        p.kill();
    p.waitForFinished();
    return wyjscie.startsWith("gotowe") ? ms : -1;
}

void zmierzStart(benchmark::State& stan, bool naEkranie)
{
    if (naEkranie && !jestEkran()) {
        stan.SkipWithError("brak ekranu (DISPLAY): scripts/bench uruchamia ten pomiar w Xvfb");
        return;
    }
    std::vector<double> program;
    std::vector<double> witaj;
    for (auto _ : stan) {
        const double w = uruchom("kestrin_bench_witaj", naEkranie);
        const double p = uruchom("kestrin_bench_program", naEkranie);
        if (w < 0 || p < 0) {
            stan.SkipWithError("program nie doszedł do okna");
            return;
        }
        witaj.push_back(w);
        program.push_back(p);
        stan.SetIterationTime(p / 1000);
    }
    stan.counters["witaj_ms"] = mediana(witaj);
    stan.counters["stosunek"] = mediana(program) / mediana(witaj);
    if (naEkranie)
        dodajCel({"start do okna głównego z plikiem danych, na ekranie", mediana(program),
                  mediana(witaj), "Qt hello-world z jednym oknem", 1.5, 0});
    else
        dodajCel({"to samo bez ekranu (offscreen), dla porównania", mediana(program),
                  mediana(witaj), "Qt hello-world z jednym oknem", 0, 0});
}

void BM_StartNaEkranie(benchmark::State& stan)
{
    zmierzStart(stan, true);
}
BENCHMARK(BM_StartNaEkranie)->Iterations(41)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartBezEkranu(benchmark::State& stan)
{
    zmierzStart(stan, false);
}
BENCHMARK(BM_StartBezEkranu)->Iterations(41)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bezEkranu();
    QApplication app(argc, argv);
    bezKomunikatow();
    const int wynik = pomiaryZCelami(argc, argv, przygotuj);
    delete srodowisko;
    return wynik;
}
