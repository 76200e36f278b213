#pragma once

#include <QString>

// One drug of the practice's own list (a D_LEKI_BAZA row).
class _LekWlasnyInfo
{
public:
    int idbl = -1; // -1: not stored yet
    bool receptura = false;
    QString nazwa;
    QString Dawakowanie;
    QString Postac;
    QString Dawka;
    QString IloscWOpakowaniu;
    QString JednostkaMiary;
    QString Ilosc;
    QString Tresc;
    QString odplatnosc = QStringLiteral("100%");
};
