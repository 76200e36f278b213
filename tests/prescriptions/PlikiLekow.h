/*
 * Builds SQLite files for tests through Qt's SQL module. zbuduj opens a private named connection,
 * runs a fill callback inside one transaction, then removes the connection. BazaLekow and
 * Refundacja pass callbacks that create the tables and insert the static example rows plus any
 * rows the caller adds. The example lists are function-local statics that are built once and
 * returned by reference. wykonaj is the shared step that prepares a statement and binds its values
 * by position. Every builder returns false at the first step that fails, so a test can assert on
 * one boolean.
 */
#pragma once

// Drug files of the tests' own, with the tables and columns the program
// reads: the outside register (BazylOK) and a reimbursed-drug list (A1, A2,
// A3). Realistic rows with Polish letters, forms, strengths and packages.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantList>

#include <functional>

namespace PlikiLekow
{

// One BazylOK row. dodajBazyl binds the fields in declaration order to NAZWA, POSTAC, DAWKA,
// OPAKOWANIE and KL_ATCWHO, and the brace lists in PrzykladyBazyl rely on that same order.
struct WierszBazyl {
    QString nazwa, postac, dawka, opakowanie, atc;
};

// One row of an A1, A2 or A3 table. The brace initialisers fill the six strings first, then the
// four prices, in declaration order, so reordering the members would shift values into other
// columns. A price that is left out stays 0.
struct WierszRefundacji {
    QString sc, nazwa, opakowanie, grupa, zakres, odplatnosc;
    double doplata = 0, cenaDetaliczna = 0, cenaZbytu = 0, limit = 0;
};

inline const QList<WierszBazyl>& PrzykladyBazyl()
{
    // Built on the first call and shared by every caller. The rows include Polish letters, an
    // apostrophe in a name and a percent sign in a strength.
    static const QList<WierszBazyl> wiersze = {
        {"Paracetamol Biofarm", "tabl.", "500 mg", "20 szt.", "N02BE01"},
        {"Paracetamol Accord", "tabl. powl.", "1 g", "10 szt.", "N02BE01"},
        {"Pyralgina", "tabl.", "500 mg", "12 szt.", "N02BB02"},
        {"Łódzki syrop prawoślazowy", "syrop", "1,5 g/5 ml", "125 ml", "R05CA"},
        {"Żurawinex", "kaps. twarde", "200 mg", "30 szt.", "G04BX"},
        {"O'Brien Ointment", "maść", "5%", "30 g", "D04AA"},
        {"Amotaks", "kaps.", "500 mg", "16 szt.", "J01CA04"},
        {"Immunoglobulinum humanum", "roztw. do wstrz.", "100 mg/ml", "1 fiol. 10 ml", "J06BA02"},
        {"Ścinaczek maść", "maść", "10 mg/g", "15 g", "D07AB"},
    };
    return wiersze;
}

inline const QList<WierszRefundacji>& PrzykladyRefundacji()
{
    // Built once. Zoloft has no comma-separated form or strength, and the Abasaglar name carries a
    // fourth part, ", 3 ml", so not every name follows the plain "name, form, strength" shape.
    static const QList<WierszRefundacji> wiersze = {
        {"Amoxicillinum", "Amotaks, kaps., 500 mg", "16 szt.", "107.0, Antybiotyki beta-laktamowe",
         "We wszystkich zarejestrowanych wskazaniach", "30%", 5.12, 12.40, 9.10, 8.20},
        {"Metforminum", "Siofor 500, tabl. powl., 500 mg", "60 szt.",
         "18.0, Leki przeciwcukrzycowe - biguanidy", "Cukrzyca", "ryczałt", 3.20, 7.90, 5.60, 5.10},
        {"Insulinum glargine", "Abasaglar, roztwór do wstrzykiwań, 100 j./ml, 3 ml", "5 wkł. 3 ml",
         "9.1, Hormony trzustki - długodziałające analogi insulin", "Cukrzyca typu 1", "bezpłatny",
         0, 134.20, 118.30, 134.20},
        {"Levothyroxinum natricum", "Łetrox 50, tabl., 50 µg", "50 szt.", "44.0, Hormony tarczycy",
         "Niedoczynność tarczycy", "50%", 2.10, 6.80, 4.50, 4.60},
        {"Sertralinum", "Zoloft", "28 szt.", "174.0, Leki przeciwdepresyjne", "Depresja", "30%",
         4.00, 11.50, 8.00, 7.50},
    };
    return wiersze;
}

// Prepares sql on db and binds each value by position, so the list order must match the ?
// placeholders. With an empty list the statement runs unbound. Returns false if prepare or exec
// fails; the error stays on the local query and is dropped.
inline bool wykonaj(QSqlDatabase& db, const QString& sql, const QVariantList& wartosci = {})
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        return false;
    for (const QVariant& w : wartosci)
        q.addBindValue(w);
    return q.exec();
}

// Builds an SQLite file with a table through a connection of its own, then
// lets the connection go so the program can open the file.
inline bool zbuduj(const QString& plik, const std::function<bool(QSqlDatabase&)>& wypelnij)
{
    // A fresh UUID gives the connection a name that no other connection uses, so the default
    // connection and any others stay untouched.
    const QString nazwa = QUuid::createUuid().toString();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nazwa);
        db.setDatabaseName(plik);
        // Short-circuits: if open, starting the transaction or the callback fails, commit is never
        // called and ok stays false.
        ok = db.open() && db.transaction() && wypelnij(db) && db.commit();
        db.close();
    }
    // This runs only after the inner scope has destroyed db. Qt warns when a connection is removed
    // while a QSqlDatabase handle still refers to it.
    QSqlDatabase::removeDatabase(nazwa);
    return ok;
}

inline bool dodajBazyl(QSqlDatabase& db, const WierszBazyl& w)
{
    return wykonaj(db,
                   QStringLiteral("insert into BazylOK (NAZWA, POSTAC, DAWKA, OPAKOWANIE, "
                                  "KL_ATCWHO) values (?,?,?,?,?)"),
                   {w.nazwa, w.postac, w.dawka, w.opakowanie, w.atc});
}

inline bool utworzBazyl(QSqlDatabase& db)
{
    // ID is an integer primary key, so SQLite assigns it when an insert leaves it out.
    return wykonaj(db, QStringLiteral("create table BazylOK (ID integer primary key, NAZWA text, "
                                      "POSTAC text, DAWKA text, OPAKOWANIE text, KL_ATCWHO text)"));
}

// BazaLekow.mdb with the example rows and, when given, more of its own.
inline bool BazaLekow(const QString& plik, const QList<WierszBazyl>& dodatkowe = {})
{
    // The lambda captures dodatkowe by reference. zbuduj calls it before returning, so the
    // reference is still valid.
    return zbuduj(plik, [&](QSqlDatabase& db) {
        if (!utworzBazyl(db))
            return false;
        // Example rows come first, then the extras. With 9 examples, the first extra row gets ID
        // 10.
        for (const WierszBazyl& w : PrzykladyBazyl() + dodatkowe)
            if (!dodajBazyl(db, w))
                return false;
        return true;
    });
}

inline bool dodajRefundacje(QSqlDatabase& db, const QString& tabela, const WierszRefundacji& w)
{
    // The table name is spliced in with arg because identifiers cannot be bound as values. limit
    // is quoted because it is an SQL keyword.
    return wykonaj(db,
                   QStringLiteral("insert into %1 (sc, nazwa, opakowanie, grupa, zakres, "
                                  "odplatnosc, doplata, cenadetaliczna, cenazbytu, \"limit\") "
                                  "values (?,?,?,?,?,?,?,?,?,?)")
                       .arg(tabela),
                   {w.sc, w.nazwa, w.opakowanie, w.grupa, w.zakres, w.odplatnosc, w.doplata,
                    w.cenaDetaliczna, w.cenaZbytu, w.limit});
}

inline bool utworzRefundacje(QSqlDatabase& db, const QString& tabela)
{
    // All three reimbursement tables share this one schema, so dodajRefundacje works on any of
    // them.
    return wykonaj(db, QStringLiteral("create table %1 (id integer primary key, sc text, nazwa "
                                      "text, opakowanie text, grupa text, zakres text, "
                                      "odplatnosc text, doplata real, cenadetaliczna real, "
                                      "cenazbytu real, \"limit\" real)")
                           .arg(tabela));
}

// Refundacja_YYYY_MM.mdb: the example rows in A1, a foodstuff in A2 and a
// medical device in A3; more A1 rows when given.
inline bool Refundacja(const QString& plik, const QList<WierszRefundacji>& dodatkowe = {})
{
    return zbuduj(plik, [&](QSqlDatabase& db) {
        // All three tables are created before any insert, so A2 and A3 exist even if an A1 insert
        // later fails.
        for (const char* t : {"A1", "A2", "A3"})
            if (!utworzRefundacje(db, QLatin1String(t)))
                return false;
        // Examples and extras all go to A1. With no extras, A1 holds 5 rows.
        for (const WierszRefundacji& w : PrzykladyRefundacji() + dodatkowe)
            if (!dodajRefundacje(db, QStringLiteral("A1"), w))
                return false;
        // A2 gets one row and A3 gets two. The && chain stops at the first failed insert, and its
        // result becomes the callback's result.
        return dodajRefundacje(db, QStringLiteral("A2"),
                               {"Preparat mlekozastępczy", "Bebilon pepti 1, proszek, 400 g",
                                "1 puszka", "214.1, Środki spożywcze - hydrolizaty",
                                "Alergia na białka mleka krowiego", "30%", 20.1, 58.0, 45.0,
                                40.0}) &&
               dodajRefundacje(db, QStringLiteral("A3"),
                               {"Pasek testowy", "Accu-Chek Active, paski, 50 szt.", "50 szt.",
                                "215.0, Wyroby medyczne - ortopedyczne i testy", "Cukrzyca", "30%",
                                9.5, 32.0, 27.0, 22.5}) &&
               dodajRefundacje(db, QStringLiteral("A3"),
                               {"Opaska uciskowa", "Ortomed, opaska, rozm. M", "1 szt.",
                                "216.0, Wyroby ortopedyczne", "Urazy", "50%", 15.0, 40.0, 33.0,
                                25.0});
    });
}

} // namespace PlikiLekow
