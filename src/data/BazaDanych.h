#pragma once

#include "data/FiltrRecept.h"
#include "data/ListaPacjentow.h"
#include "data/Listy.h"
#include "data/Slownik.h"
#include "platform/DatabaseConnection.h"

#include <QDateTime>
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
    // The drug files are the user's, put in place or replaced while the
    // program runs: a drug file not open is looked for again under the name
    // it was given, and one changed since it was opened is opened anew. The
    // drug base window calls it each time it opens, and tells a file still
    // missing itself.
    void OdswiezPlikiLekow();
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

    // The rows of the prescription number pools are data/WierszePul's: it
    // runs its statements on the shared query and tells its failures here.
    friend class WierszePul;

    // Lets go of the rows a read left on the shared query: a transaction
    // cannot commit while a statement of its connection is still open.
    void ZwolnijZapytanie();

private:
    void zwolnijZapytania(const DatabaseConnection& polaczenie);
    bool polaczTylkoDoOdczytu(DatabaseConnection& polaczenie, const QString& plik);
    // What tells a drug file replaced since it was opened.
    struct WersjaPliku {
        QDateTime zmieniony;
        qint64 rozmiar = -1;
        bool operator==(const WersjaPliku&) const = default;
    };
    static WersjaPliku wersjaPliku(const QString& plik);
    WersjaPliku& wersjaOtwarta(const DatabaseConnection& polaczenie);

    // record store
    bool przeczytano();
    bool zapiszRecepteILeki(int idPacjenta, const _ReceptaInfo& recepta, qint64& idr,
                            QList<int>& idLekow);

    void oznaczUszkodzona(const QString& techniczny);
    bool odmowaZapisu(const class ZgodaNaZapis& zgoda);

    QString m_ostatniBlad;
    WersjaPliku m_wersjaLekow;
    WersjaPliku m_wersjaRefundacji;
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
