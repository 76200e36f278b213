#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDataModuleFak;

// The rows of prescription number pools in the practice data file, each
// statement on them one function. The rows are taken as the file holds them:
// numbers unchecked, with whatever check digit was stored, and the number
// list as one text; what the numbers mean is the business of the pool
// classes, which prescriptions/PuleWBazie makes from these rows.
//
// The statements run on the data module's shared query and leave nothing
// open. A failure is told as the data module tells it: false (or -1), with
// OstatniBlad() saying why. Inside a TransakcjaZapisu they are part of it.
class WierszePul
{
public:
    // One pool's row; NULL reads as empty text or 0.
    struct Wiersz {
        int idpuli = -1;
        int id_profil = -1;
        QString numerP;
        QString numerO;
        // The number handed out last; stored as empty text, never NULL.
        QString numerB;
        // The listed numbers as the stored text, empty for a range pool.
        QString REC_LISTA;
        bool aktywna = true;
        // When the pool was entered, as DataWstawienia() gives it.
        QString data;
        // Only from WczytajWszystkieZWlascicielem: the owning profile's name,
        // or "nr <id_profil>" when it has none.
        QString wlasciciel;
    };

    explicit WierszePul(TDataModuleFak& modul);

    // Now, as the date column of a new pool holds it.
    static QString DataWstawienia();

    // The active pools of every profile, or of one, in row order.
    [[nodiscard]] bool WczytajAktywne(QList<Wiersz>& wiersze);
    [[nodiscard]] bool WczytajAktywneProfilu(int idProfilu, QList<Wiersz>& wiersze);
    // Every pool of the profile, active or not, newest first.
    [[nodiscard]] bool WczytajProfilu(int idProfilu, QList<Wiersz>& wiersze);
    // Every pool with the name of the profile that holds it, in row order.
    [[nodiscard]] bool WczytajWszystkieZWlascicielem(QList<Wiersz>& wiersze);
    // The pools other than idpuli that have handed out a number.
    [[nodiscard]] bool WczytajInneZNumerem(int idpuli, QList<Wiersz>& wiersze);
    // One pool; jest tells whether the row is there.
    [[nodiscard]] bool Wczytaj(int idpuli, Wiersz& wiersz, bool& jest);

    // Inserts the row (its idpuli is not used) and gives the new idpuli, or -1.
    [[nodiscard]] qint64 Dodaj(const Wiersz& wiersz);
    [[nodiscard]] bool Usun(int idpuli);
    // False also when the row is gone.
    [[nodiscard]] bool ZapiszAktywna(int idpuli, bool aktywna);
    // Stores the number handed out last; false also when the row is gone.
    [[nodiscard]] bool ZapiszNumer(int idpuli, const QString& numer);
    // Stores the number only while the row still holds poprzedni: an empty
    // poprzedni matches an empty or NULL number; with bezOstatniegoZnaku a
    // stored number of the same length matches when all but its last
    // character (a check digit) agree. 1 stored, 0 the row holds another
    // number or is gone (nothing stored), -1 a database error.
    [[nodiscard]] int ZamienNumer(int idpuli, const QString& numer, const QString& poprzedni,
                                  bool bezOstatniegoZnaku);

    // Whether some prescription of the file carries the number.
    [[nodiscard]] bool NumerNaRecepcie(const QString& numer, bool& jest);
    // The numbers on prescriptions from od to doNumeru, compared as texts.
    [[nodiscard]] bool NumeryNaReceptach(const QString& od, const QString& doNumeru,
                                         QStringList& numery);

private:
    // Runs a select and reads every row it gives; zWlascicielem fills
    // wlasciciel from the select's nazwaProfilu column. On failure the list
    // is empty.
    bool wczytajWiersze(const QString& sql, const QVariantList& wartosci, QList<Wiersz>& wiersze,
                        bool zWlascicielem = false);
    // Whether the rows were read to the end without an error; the shared
    // query is released either way.
    bool zakonczOdczyt();

    TDataModuleFak& m_modul;
};
