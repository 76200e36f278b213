#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

class QSqlDatabase;

// The statements on the five sources of drugs: the outside register and the
// reimbursed lists, files the user supplies, and the practice's own list in
// the data file. What each source's grid shows and the statement of its
// filter step are built here from the source's columns.
class ZapytaniaLekow
{
public:
    // In the order of the list "Rodzaj bazy".
    enum Rodzaj {
        Bazyl = 0,
        Wlasna = 1,
        RefundacjaLeki = 2,
        RefundacjaSrodki = 3,
        RefundacjaWyroby = 4
    };

    // The outside register is large: only this many rows are shown.
    static constexpr int LimitBazyl = 2000;

    struct Filtr {
        QString nazwa;
        QString substancja; // the reimbursed lists only, as are the three below
        QString grupa;
        QString zakres;
        QString odplatnosc;
    };

    struct Zapytanie {
        QString sql;
        QVariantList wartosci;
    };

    // One column of a source's grid: the field as the query gives it and its
    // header; an empty header marks a column kept for picking, not shown.
    struct Kolumna {
        QString pole;
        QString naglowek;
    };

    static bool JestRefundacja(int rodzaj) { return rodzaj >= RefundacjaLeki; }
    // The price columns of the reimbursed lists, shown with two decimals and
    // sorted as numbers.
    static bool JestCena(const QString& pole);
    static const QList<Kolumna>& Kolumny(int rodzaj);
    // The table the source's rows are read from.
    static QString Tabela(int rodzaj);

    // The statement of the filter step. Every text is a bound value matched
    // with the Polish LIKE: name, payment level and substance from the start
    // of the value, group and range anywhere in it; a name typed with a
    // leading "%" matches anywhere.
    static Zapytanie ZbudujZapytanie(int rodzaj, const Filtr& filtr, const QString& sortowanie);

    // " order by <field> asc|desc" for a column the source's grid shows;
    // empty for anything else (the default order then holds).
    static QString Sortowanie(int rodzaj, const QString& pole, bool malejaco);

    // The first column the statement reads that the source's table lacks;
    // empty when the table has them all (or cannot be asked).
    static QString BrakujacaKolumna(const QSqlDatabase& baza, int rodzaj);
};
