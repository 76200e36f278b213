#pragma once

#include "data/FiltrRecept.h"
#include "data/ListaPacjentow.h"
#include "data/Listy.h"
#include "data/Slownik.h"
#include "platform/DatabaseConnection.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStringList>
#include <QVariant>

// The data module: the three database connections, the one shared query every
// composed statement runs on, the list queries behind the grids, and the
// loaders and savers of every table. Created once at start, right after the
// main window; lives until the program ends.
//
// Every operation reports a failure one way: it returns false (ZapiszWiersz:
// -1 instead of a key) and OstatniBlad() says why in the user's words, a
// Polish sentence with the technical text after it (see KomunikatBledu). The
// caller decides what to tell the user. The module itself shows only notices
// that are no failure of the call at hand: that an old file is being
// upgraded, that the file can only be read, and -- once -- that the open file
// was found damaged.
class TDataModuleFak : public QObject
{
    Q_OBJECT

public:
    // The old database passwords. SQLite files have none; kept for the record.
    static constexpr const char* HasloBazy = "pluto";
    static constexpr const char* HasloBazyLekow = "%^&rtyfghVBN";

    // In the order of the name index (the sort keys are filled at opening
    // and before the patient list is read).
    static constexpr const char* SqlPacjenci =
        "select * from D_PACJENT order by kluczSortowania, idp";

    explicit TDataModuleFak(QObject* parent = nullptr);
    ~TDataModuleFak() override;

    DatabaseConnection ADOBaza{QStringLiteral("ADOBaza"), false};
    DatabaseConnection ADOLeki{QStringLiteral("ADOLeki"), true};
    DatabaseConnection ADOLekiRefundacja{QStringLiteral("ADOLekiRefundacja"), true};

    // The shared query on ADOBaza. After WykonajSQL with the open flag the
    // caller reads its rows (next(), value("kolumna")) before anything else
    // runs a statement.
    QSqlQuery ADOQuery;

    ListaPacjentow ADOQueryPacjenci;   // on ADOBaza
    QSqlQueryModel ADOQueryLekiWlasne; // on ADOBaza
    QSqlQueryModel ADOQueryLekiBazyl;  // on ADOLeki
    QSqlQueryModel ADOQueryLekiRef;    // on ADOLekiRefundacja

    // Opens the practice data file and brings it to the current schema. False
    // (with OstatniBlad()) when the file is missing, is not a database, is
    // damaged or could not be upgraded; the file is then left as it was. A
    // file that can only be read is opened, and the user is told that changes
    // cannot be saved.
    [[nodiscard]] bool PolaczBaze(const QString& plik);
    // Opens a drug database read-only. False when missing or not a database.
    [[nodiscard]] bool PolaczBazeLekow(const QString& plik);
    [[nodiscard]] bool PolaczBazeRefundacji(const QString& plik);
    // Closes all three connections and everything that reads from them.
    void RozlaczWszystko();
    void RozlaczRefundacje();

    // Makes sure the patient list can be read (filling the missing sort keys
    // first); nothing is left open.
    [[nodiscard]] bool OtworzListePacjentow();

    // Runs one statement on the shared query with its values bound in order.
    // With otworz set the rows are left on ADOQuery for the caller. False when
    // the database reports an error (the text is kept in OstatniBlad()).
    [[nodiscard]] bool WykonajSQL(const QString& sql, bool otworz,
                                  const QVariantList& wartosci = {});

    using Wartosci = QList<QPair<QString, QVariant>>;
    // Inserts a row (id < 0) or updates the row with that key, and gives back
    // its key; -1 on failure. An update that finds no row -- another copy of
    // the program deleted it -- is a failure.
    [[nodiscard]] qint64 ZapiszWiersz(const QString& tabela, const QString& kolumnaKlucza,
                                      qint64 id, const Wartosci& wartosci);

    // The "Uwaga" task dialog with "Tak", "Nie", "Anuluj"; domyslny 1 makes
    // "Nie" the default. True only for "Tak".
    bool PytanieTakNie(const QString& pytanie, int domyslny);

    // The last failure: a Polish sentence, the technical text after it.
    QString OstatniBlad() const { return m_ostatniBlad; }

    // Turns an error of the practice data file into the user's message (kept
    // as OstatniBlad()). When SQLite finds the file damaged, the user is told
    // once and nothing more is written into the file on this connection.
    QString OpiszBlad(const QSqlError& blad);
    // True once SQLite has reported the open data file damaged.
    bool PlikUszkodzony() const { return m_uszkodzona; }

    // Splits one CSV line at the separator (the list is cleared first). A field
    // may be enclosed in double quotes, inside which the separator is an
    // ordinary character and "" stands for one double quote.
    static void PodzielLinieCSV(const QString& linia, QChar separator, QStringList& pola);

    // Run after every connect of ADOBaza: a file without the newest column is
    // upgraded after the message "Aktualizacja bazy danych...".
    [[nodiscard]] bool ADOBazaAfterConnect();
    [[nodiscard]] bool UtworzTabele();

    // ---- record store (BazaDanychRekordy.cpp) ----
    // Move the shared records between the data file and memory, all on the
    // shared query. A false result means a database error (OstatniBlad());
    // a row that is not found is not an error.

    // Loads profile ids. With dodaj set and no such row, a profile named after
    // the record's PROFIL_NAZWA is inserted and loaded with its new ids. A
    // profile not found leaves the record as it was, with ids -1.
    [[nodiscard]] bool WczytajProfil(_ReceptaWystawcaInfo& profil, int ids, bool dodaj);
    // The profile's number pools go with it; its templates stay.
    [[nodiscard]] bool UsunProfil(int ids);
    // The columns of a profile the profile window writes: those of its
    // letterhead page (name, password, footer, doctor and title) or those of
    // its prescription page (the stamp; the doctor goes into every profile).
    enum class CzescProfilu { Dane, Recepty };
    // Stores that part of an existing profile row, the other columns as the
    // record holds them. With Recepty the row and the doctor of every
    // profile are written in one transaction, together or not at all.
    [[nodiscard]] bool ZapiszProfil(const _ReceptaWystawcaInfo& profil, CzescProfilu czesc);
    // Stores the profile's three quick-button template ids; false also when
    // the row is gone.
    [[nodiscard]] bool ZapiszSzybkieBadania(const _ReceptaWystawcaInfo& profil);
    // Every profile in row order as the main window lists them: names, stamp
    // lines, doctor and quick-button templates; password, logo, footer and
    // the doctor's numbers are left out. On failure the list is empty.
    [[nodiscard]] bool WczytajProfile(_WystawcyLista& lista);

    // Loads the patient by idp, or by PESEL with poPeselu and a PESEL given.
    // Not found: a record with a PESEL is stored as a new patient and gets its
    // idp; one without is reset (idp -1).
    [[nodiscard]] bool WczytajPacjenta(_PacjentInfo& pacjent, bool poPeselu);
    // Inserts (idp -1; the record gets its new idp) or updates the row, in one
    // statement: a failure leaves no part of the row written.
    [[nodiscard]] bool ZapiszPacjenta(_PacjentInfo& pacjent);
    // The patient's examinations and prescriptions (with their drug lines) go
    // with it through the file's cascading keys.
    [[nodiscard]] bool UsunPacjenta(int idp);
    // The oldest patient with that PESEL; idp -1 when there is none.
    [[nodiscard]] bool IdPacjentaZPeselem(const QString& pesel, int& idp);

    // The templates of one profile, or of all profiles with wszystkie, by name.
    // Loads the template's row for the template editor; a template not
    // found (-1: a new template) leaves typ as a new one, with idbadtyp -1.
    [[nodiscard]] bool WczytajTypBadania(int idbadtyp, _BadaniaTyp& typ);
    // The doctor is the same in every profile: writes the doctor's data into
    // every profile row.
    [[nodiscard]] bool ZapiszLekarzaWszedzie(const QVariant& imie, const QVariant& nazwisko,
                                             const QVariant& specjalizacja, const QVariant& pwz,
                                             const QVariant& telefon);
    [[nodiscard]] bool WczytajTypyBadan(int idProfilu, _BadaniaTypyLista& lista, bool wszystkie);
    // Inserts (idbadtyp -1: owned by id_profil; the record gets its new
    // idbadtyp) or updates the row, in one statement; an update keeps the
    // owner. Texts are stored as empty text, never as NULL.
    [[nodiscard]] bool ZapiszTypBadania(_BadaniaTyp& typ);
    // Deletes the template unless an examination uses it; zachowany tells
    // whether the row is still there afterwards.
    [[nodiscard]] bool UsunNieuzywanyTypBadania(int idbadtyp, bool& zachowany);
    // Inserts (idbl -1; the record gets its new idbl) or updates a drug of
    // the practice's own list, every field as the record holds it
    // (data/LekWlasnyInfo.h).
    [[nodiscard]] bool ZapiszLekWlasny(class _LekWlasnyInfo& lek);
    // Deletes a drug of the practice's own list.
    [[nodiscard]] bool UsunLekWlasny(int idbl);

    // A patient's examinations, newest first.
    [[nodiscard]] bool WczytajBadania(int idPacjenta, _ReceptyLista& lista);
    // Inserts (id -1; the record gets its new idbad) or updates the row.
    // False on failure, also when the row no longer exists; nothing is shown.
    [[nodiscard]] bool ZapiszBadanie(int idPacjenta, _ReceptaInfo& badanie);
    [[nodiscard]] bool UsunBadanie(int idbad);

    // A patient's prescriptions with their drug lines, newest first.
    [[nodiscard]] bool WczytajRecepty(int idPacjenta, _ReceptyLista& lista, FiltrRecept filtr);
    // Stores the prescription with its drug lines in one transaction: rows of
    // lines the record no longer has are deleted. On success the record and
    // its new lines carry their new ids; on failure nothing is stored and the
    // record is left as it was.
    [[nodiscard]] bool ZapiszRecepte(int idPacjenta, _ReceptaInfo& recepta);
    // The drug lines go with it.
    [[nodiscard]] bool UsunRecepte(int idr);
    [[nodiscard]] bool OznaczReceptyWydrukowane(int idPacjenta);
    // Marks exactly these prescriptions printed, all or none.
    [[nodiscard]] bool OznaczWydrukowane(const QList<int>& idRecept);

    // Phrase dictionaries: WczytajSlownik fills gSlownik; the others mark it
    // for reloading.
    [[nodiscard]] bool WczytajSlownik(const QString& typ);
    [[nodiscard]] bool ZapiszPozycjeSlownika(SL_Item pozycja, int idRodzica);
    [[nodiscard]] bool UsunPozycjeSlownika(int id);
    [[nodiscard]] bool UsunSlownik(const QString& typ);

    // ---- prescription number pools (prescriptions/PuleWBazie.cpp) ----
    // The pool and number-file types are named here without their headers
    // (prescriptions/PulaNumerow.h, prescriptions/Wniosek.h). The statements
    // on their rows are data/WierszePul's, which runs them on this module's
    // query and tells its failures through it.
    friend class WierszePul;

    // The active pools the profile may take numbers from (of every profile
    // when gWspolnePuleRecept is on), in row order, with corrected check
    // digits; pools whose numbers are malformed are left out.
    [[nodiscard]] bool WczytajPuleNumerow(int idProfilu, class _PulaNumerowLista& lista);
    // Every pool of one profile for its pool list, newest first (active or
    // not); dataPul gets each pool's "data" text in the same order. Malformed
    // pools are left out, the others have their check digits corrected.
    [[nodiscard]] bool WczytajPuleProfilu(int idProfilu, QList<class _PulaNumerow>& pule,
                                          QStringList& dataPul);
    // Loads the pool's row for the pool dialog: its numbers as stored, its
    // list, and the date it was entered. A pool not found (-1: a new pool)
    // leaves pula new, with idpuli -1.
    [[nodiscard]] bool WczytajPule(int idpuli, class _PulaNumerow& pula, QString& data);
    [[nodiscard]] bool UsunPule(int idpuli);
    // Stores the pool's current number; nothing with NadrukRecept on.
    [[nodiscard]] bool ZapiszNumerPuli(int idpuli, const QString& numer);
    // Stores the number only while the file still holds poprzedni as the
    // pool's current number: 1 stored, 0 another copy of the program moved it
    // first (nothing stored), -1 a database error.
    [[nodiscard]] int ZamienNumerPuli(int idpuli, const QString& numer, const QString& poprzedni);
    // Stores what the pool dialog changed, in one transaction: the active flag,
    // and the current number only when it differs from the one the dialog
    // opened with (numerBPoczatkowy) and only while no other copy of the
    // program has moved it since: writing an older number back would hand out
    // used numbers again. "" when stored, else the message to show.
    [[nodiscard]] QString ZapiszZmianyPuli(int idpuli, const QString& numerB,
                                           const QString& numerBPoczatkowy, bool aktywna);
    // Stores a new pool of the profile, entered now with no number list.
    // False on a database error, or when the pool shares a number with a
    // stored pool of any profile (OstatniBlad()).
    [[nodiscard]] bool DodajPule(int idProfilu, const QString& numerP, const QString& numerO,
                                 const QString& numerB, bool aktywna);
    // Take the next number as the list operations of the same names do and
    // store it at once with ZamienNumerPuli: a pool another copy of the
    // program moved meanwhile is read again and its next free number taken.
    // Inside an open transaction they join it, otherwise they run in their
    // own. On failure the pools in memory are as they were; a caller whose
    // own transaction later rolls back restores them with ZachowanePule.
    [[nodiscard]] bool PobierzNumerRecepty(class _PulaNumerowLista& pule, const QString& typ,
                                           QString& numer, int& idPuli, QString& komunikat);
    [[nodiscard]] bool PobierzNumerZPuli(class _PulaNumerowLista& pule, int idPuli, QString& numer,
                                         QString& komunikat);
    // Whether the number is on a prescription of the file already, or was
    // handed out by a pool other than idPuli (the same pad stored twice).
    [[nodiscard]] bool NumerWykorzystany(const QString& numer, int idPuli, bool& wykorzystany);
    // For each pad of a number file, the name of the profile whose pool
    // already has the first and last number it would get, or "".
    // wspolne, when given, gets for every other pad why it shares numbers
    // with a stored pool, or "".
    [[nodiscard]] bool ZaimportowaneBloczki(const class _Wniosek& wniosek, QStringList& czyje,
                                            QStringList* wspolne = nullptr);
    // Stores the chosen pads (indexes into wniosek.bloczki) as pools of the
    // profile, all or none; pads stored already under any profile, pads that
    // share numbers with a stored pool, and pads that are not prescription
    // numbers, are skipped. dodane gives how many pools were added,
    // niezapisane (when given) a line for each pad skipped: its name and why.
    [[nodiscard]] bool ZapiszBloczki(int idProfilu, const class _Wniosek& wniosek,
                                     const QList<int>& wybrane, int& dodane,
                                     QStringList* niezapisane = nullptr);

private:
    void zwolnijZapytania(const DatabaseConnection& polaczenie);
    bool polaczTylkoDoOdczytu(DatabaseConnection& polaczenie, const QString& plik);

    // record store
    bool przeczytano();
    bool zapiszRecepteILeki(int idPacjenta, const _ReceptaInfo& recepta, qint64& idr,
                            QList<int>& idLekow);

    void oznaczUszkodzona(const QString& techniczny);
    bool odmowaZapisu(const class ZgodaNaZapis& zgoda);

    QString m_ostatniBlad;
    bool m_uszkodzona = false;
    bool m_laczenie = false;
    QString m_uszkodzenieOtwarcia; // what the check at opening found wrong
    QVariant m_ostatnieId;
    int m_zmienioneWiersze = 0;
};

// The one data module of the program (owned by main()).
extern TDataModuleFak* DataModuleFak;

// The record in the list (or line in the prescription) with that id, or nullptr.
_ReceptaInfo* ZnajdzRecepte(_ReceptyLista& lista, int id);
const _ReceptaInfo* ZnajdzRecepte(const _ReceptyLista& lista, int id);
_LekInfo* ZnajdzLek(_ReceptaInfo& recepta, int idl);
const _LekInfo* ZnajdzLek(const _ReceptaInfo& recepta, int idl);
