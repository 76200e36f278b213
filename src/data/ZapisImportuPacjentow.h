#pragma once

#include "data/TransakcjaZapisu.h"
#include "platform/InstrukcjaSqlite.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringView>

#include <optional>

// The storing side of a patient import: the statements of one import on
// D_PACJENT, prepared once, its write transactions and the rows stored so
// far. The rows come as views, so that a file of a hundred thousand lines is
// stored without a string made for every value.
class ZapisImportuPacjentow
{
public:
    // One patient as the import stores it; every value a view that must live
    // until zapisz returns. The rest of the row (uprawnienia) stays empty.
    struct Wiersz {
        QStringView pesel;
        QStringView imie;
        QStringView nazwisko;
        QStringView data_ur;
        QStringView miejscowosc;
        QStringView kod;
        QStringView ulica;
        QStringView numerDomu;
        QStringView mumerMieszkania;
        QStringView oddzialNFZ;
        QStringView telefon;
    };

    struct Wynik {
        int wstawiono = 0;
        int odrzucono = 0;
        int bledy = 0; // rows not stored because the database refused them
        QString pierwszyBlad;
        // The error that found the file damaged (invalid when none did): the
        // data module is to mark the file with it, as after a failed save.
        QSqlError uszkodzenie;
    };

    // Rows are stored in batches, one write transaction each, ended by
    // whichever limit comes first; between two batches the import pauses for
    // przerwaMs, so that another copy of the program gets its turn.
    ZapisImportuPacjentow(const QSqlDatabase& baza, int wierszyWTransakcji, int czasTransakcjiMs,
                          int przerwaMs);
    // Commits the open batch and gives the connection its page cache back.
    ~ZapisImportuPacjentow();
    ZapisImportuPacjentow(const ZapisImportuPacjentow&) = delete;
    ZapisImportuPacjentow& operator=(const ZapisImportuPacjentow&) = delete;

    // False when a statement could not be prepared: nothing can be stored
    // (the reason is the result's first error).
    bool gotowe() const;

    // Looks the row up (by PESEL, or with wgPesel false by name, street and
    // town) and stores it when it is new, inside the current batch (begun
    // here when none is open). False when the file could not be had for
    // writing, or was found damaged: nothing more can be stored.
    bool zapisz(const Wiersz& r, bool wgPesel);

    // Commits the open batch: its rows count as inserted, or, when the
    // commit fails, as not stored.
    void zatwierdz();

    const Wynik& wynik() const { return m_wynik; }

private:
    bool rozpocznij();
    int jestWBazie(const Wiersz& r, bool wgPesel);
    void wstaw(const Wiersz& r);
    void blad(const InstrukcjaSqlite& instrukcja);
    void zapamietajBlad(const QString& tekst);
    void zapamietajBlad(const QSqlError& bladSql);
    void ustawPamiec(int rozmiar);

    QSqlDatabase m_bazaQt;
    sqlite3* m_baza;
    int m_wierszyWTransakcji;
    int m_czasTransakcjiMs;
    int m_przerwaMs;
    Wynik m_wynik;
    InstrukcjaSqlite m_wgPesel;
    InstrukcjaSqlite m_wgDanych;
    InstrukcjaSqlite m_wstaw;
    int m_rozmiarPamieci = 0;
    std::optional<TransakcjaZapisu> m_transakcja;
    QElapsedTimer m_zegar;
    bool m_poPierwszej = false;
    int m_oczekujace = 0;
    // The key of the open batch's first row (0 before it): a look-up that
    // finds this key or a later one found a row of the batch itself.
    qint64 m_pierwszyWPartii = 0;
    qint64 m_znaleziony = 0; // the key of the row the last look-up found
    // Rows rejected as repeats of the open batch's own rows: they are in the
    // file only once the batch is.
    int m_odrzuconeWPartii = 0;
};
