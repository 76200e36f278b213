#pragma once

#include <QString>

class QSqlRecord;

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

    // A row of the own list as its query gives it; the payment level as
    // stored, a field the row lacks as a null text.
    static _LekWlasnyInfo ZWiersza(const QSqlRecord& wiersz);
    // Only the row's key, for a scan of the whole grid; 0 when it has none.
    static int KluczWiersza(const QSqlRecord& wiersz);
};
