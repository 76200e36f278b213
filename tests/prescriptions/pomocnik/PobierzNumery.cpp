// A second workstation for the tests: takes prescription numbers one by one
// from the active pools of a profile in a data file, each stored at once, and
// writes every number it got on its own line. "BRAK" ends the list when no
// number is left; a database failure exits with 2.
//
//   kestrin_pobierz_numery <data file> <profile id> <how many>

#include "data/BazaDanych.h"
#include "prescriptions/PulaNumerow.h"
#include "prescriptions/PuleWBazie.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumenty = app.arguments();
    if (argumenty.size() != 4)
        return 1;
    QTextStream wyjscie(stdout);
    TDataModuleFak baza;
    if (!baza.PolaczBaze(argumenty.at(1))) {
        wyjscie << "BLAD: " << baza.OstatniBlad() << Qt::endl;
        return 2;
    }
    _PulaNumerowLista pule;
    PuleWBazie bazaPul(baza);
    if (!bazaPul.WczytajPuleNumerow(argumenty.at(2).toInt(), pule)) {
        wyjscie << "BLAD: " << bazaPul.OstatniBlad() << Qt::endl;
        return 2;
    }
    const int ile = argumenty.at(3).toInt();
    for (int i = 0; i < ile; ++i) {
        QString numer;
        int idPuli = -1;
        if (!bazaPul.PobierzNumerRecepty(pule, QStringLiteral("Rp"), numer, idPuli)) {
            const QString komunikat = bazaPul.OstatniBlad();
            const bool brak = komunikat.startsWith(QStringLiteral("W żadnej aktywnej puli"));
            wyjscie << (brak ? QStringLiteral("BRAK") : QStringLiteral("BLAD: ") + komunikat)
                    << Qt::endl;
            return brak ? 0 : 2;
        }
        wyjscie << numer << '\n';
    }
    wyjscie.flush();
    return 0;
}
