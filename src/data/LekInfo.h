#pragma once

#include <QString>

// One drug line of a prescription (a D_LEKI row). A new line holds a sample
// drug so that a fresh prescription shows how a line reads.
class _LekInfo
{
public:
    int idl = -1;
    bool receptura = false; // compounded drug: trescRecptury replaces form and strength
    QString nazwa = QStringLiteral("Xylometazolin WZF 0,1%");
    QString Dawakowanie = QStringLiteral("1x1x1");
    QString Postac = QStringLiteral("krople");
    QString Dawka = QStringLiteral("0,08 g/0,8 ml");
    QString IloscWOpakowaniu = QStringLiteral("15 ml");
    QString JednostkaMiary;
    QString Ilosc = QStringLiteral("1");
    bool cCito = false;
    bool NieZamieniac = false;
    QString trescRecptury;
    QString odplatnosc = QStringLiteral("100%");
    bool psychotrop = false;
    QString calkowitaIloscSubstT;
    QString DawkaJednorazowa;
    QString DawkaDobowa;

    // "krople 0,08 g/0,8 ml"
    QString OpisKrotki() const;
    // "(15 ml w op) 1 op"; without a pack size the text starts with a blank,
    // which the drug-line texts rely on to keep their spacing.
    QString OpisOpakowania() const;
};
