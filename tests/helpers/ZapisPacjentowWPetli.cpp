// Another copy of the program on the same data file, for the tests that run
// something against it: saves new patients one by one, a few hundred a second
// (far more than anyone at a keyboard), until the file named as the second
// argument appears, then prints how many saves succeeded and
// how many failed (with the first failure). The first save is caught in the
// middle: "gotowy" is printed while its transaction still holds the file's
// write lock, which it keeps for half a second, so whatever the test starts
// then meets a copy that is writing.
//
//   zapis_pacjentow_w_petli <data file> <stop file>

#include "data/BazaDanych.h"
#include "data/PacjentInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "użycie: %s <plik bazy> <plik zatrzymania>\n", argv[0]);
        return 2;
    }
    const QString stop = QString::fromLocal8Bit(argv[2]);
    TDataModuleFak baza;
    if (!baza.PolaczBaze(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "%s\n", qPrintable(baza.OstatniBlad()));
        return 1;
    }
    // A test that died leaves no loop running for long.
    constexpr qint64 NajdluzejMs = 120000;
    QElapsedTimer zegar;
    zegar.start();
    _PacjentInfo pierwszy;
    pierwszy.nazwisko = QStringLiteral("Drugi");
    if (!baza.WykonajSQL(QStringLiteral("begin immediate"), false) ||
        !baza.ZapiszPacjenta(pierwszy)) {
        std::fprintf(stderr, "%s\n", qPrintable(baza.OstatniBlad()));
        return 1;
    }
    std::printf("gotowy\n");
    std::fflush(stdout);
    QThread::msleep(500);
    if (!baza.WykonajSQL(QStringLiteral("commit"), false)) {
        std::fprintf(stderr, "%s\n", qPrintable(baza.OstatniBlad()));
        return 1;
    }

    int zapisane = 1;
    int bledy = 0;
    QString pierwszyBlad;
    while (!QFile::exists(stop) && zegar.elapsed() < NajdluzejMs) {
        _PacjentInfo pacjent;
        pacjent.nazwisko = QStringLiteral("Drugi");
        pacjent.imie = QString::number(zapisane + bledy);
        if (baza.ZapiszPacjenta(pacjent))
            ++zapisane;
        else if (++bledy == 1)
            pierwszyBlad = baza.OstatniBlad();
        QThread::msleep(2);
    }
    std::printf("zapisane %d bledy %d %s\n", zapisane, bledy, qPrintable(pierwszyBlad));
    return 0;
}
