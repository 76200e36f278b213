#pragma once

#include "data/ZapytaniaLekow.h"
#include "prescriptions/PolaLeku.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlDatabase;
class QSqlQueryModel;
class QSqlRecord;

// The five sources the drug base window picks a drug from, what it asks each
// of them and what a picked row gives the prescription's drug fields. The
// outside register and the reimbursed lists are files the user supplies,
// opened read-only; the practice's own drugs live in the data file.
class ZrodlaLekow
{
public:
    // In the order of the list "Rodzaj bazy".
    enum Rodzaj {
        Bazyl = ZapytaniaLekow::Bazyl,
        Wlasna = ZapytaniaLekow::Wlasna,
        RefundacjaLeki = ZapytaniaLekow::RefundacjaLeki,
        RefundacjaSrodki = ZapytaniaLekow::RefundacjaSrodki,
        RefundacjaWyroby = ZapytaniaLekow::RefundacjaWyroby
    };

    // The outside register is large: only this many rows are shown.
    static constexpr int LimitBazyl = ZapytaniaLekow::LimitBazyl;

    using Filtr = ZapytaniaLekow::Filtr;
    using Zapytanie = ZapytaniaLekow::Zapytanie;
    using Kolumna = ZapytaniaLekow::Kolumna;

    static bool JestRefundacja(int rodzaj) { return ZapytaniaLekow::JestRefundacja(rodzaj); }
    static bool JestCena(const QString& pole) { return ZapytaniaLekow::JestCena(pole); }
    static const QStringList& NazwyRodzajow();
    static const QList<Kolumna>& Kolumny(int rodzaj);

    // The statement of the filter step. Every text is a bound value matched
    // with the Polish LIKE: name, payment level and substance from the start
    // of the value, group and range anywhere in it; a name typed with a
    // leading "%" matches anywhere.
    static Zapytanie ZbudujZapytanie(int rodzaj, const Filtr& filtr, const QString& sortowanie);

    // " order by <field> asc|desc" for a column the source's grid shows;
    // empty for anything else (the default order then holds).
    static QString Sortowanie(int rodzaj, const QString& pole, bool malejaco);

    // How long a statement on a drug file the user supplies may run: a
    // real one answers in well under a second.
    static constexpr int LimitCzasuMs = 5000;

    // Runs the statement into the grid's model. On failure the model is left
    // without rows and blad says why, in Polish. On the outside files the
    // statement is stopped once it has run longer than limitCzasuMs.
    static bool Uruchom(QSqlQueryModel& model, const QSqlDatabase& baza, const Zapytanie& zapytanie,
                        int rodzaj, QString& blad, int limitCzasuMs = LimitCzasuMs);

    // Why an outside drug file (the register or the reimbursed lists) is not
    // open, naming the file and saying it is looked for again each time the
    // drug base window opens; powod is the technical reason.
    static QString BrakPliku(int rodzaj, const QString& plik, const QString& powod);

    // What a picked row gives the drug fields; the fields the source does not
    // set keep the values in poprzednie.
    static PolaLeku ZBazyl(const QSqlRecord& wiersz, const PolaLeku& poprzednie);
    static PolaLeku ZWlasnej(const QSqlRecord& wiersz, const PolaLeku& poprzednie);
    static PolaLeku ZRefundacji(const QSqlRecord& wiersz, const PolaLeku& poprzednie);

    // The reimbursed lists write name, form and strength in one text joined by
    // ", ": "Abc, tabl., 10 mg, 5 ml" gives "Abc", "tabl." and "10 mg,5 ml".
    // With fewer than three parts the whole text is the name.
    static void PodzielNazwe(const QString& tekst, QString& nazwa, QString& postac, QString& dawka);
    // "b" "B", "r" "R", "3" "30%", "5" "50%", anything else "100%".
    static QString OdplatnoscRefundacji(const QString& tekst);
};
