#pragma once

#include <QAbstractTableModel>
#include <QCache>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

#include <vector>

// The data module's patient query behind the patient base: the rows of
// D_PACJENT a filter lets through, in a given order. It holds only the
// ordered ids and the rows near those shown: a row's columns are read, a page
// at a time, when the grid asks for them, and only a few pages are kept. The
// first ids come at once; the others with fetchMore(), in one short read, so
// no read is left open to keep another copy of the program from saving.
// That read goes on from the last id already listed (by the order's key),
// unless the file has changed in between: then the whole list is read anew.
class ListaPacjentow : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The order of the name index: surname, then first name, in Polish order.
    static constexpr const char* PorzadekDomyslny = " order by kluczSortowania, idp";
    static constexpr int WierszyNaStronie = 100;
    static constexpr int StronWPamieci = 40;
    // Ids read before the first rows show; the rest follow with fetchMore().
    // An order that sorts every row anyway is read whole at once.
    static constexpr int PierwszychWierszy = 500;

    explicit ListaPacjentow(QObject* parent = nullptr);

    // Lists the rows for which warunek (an SQL condition on D_PACJENT, its
    // values bound in order) holds, ordered by porzadek (an ORDER BY
    // clause). False on a database error (lastError()); the list is then
    // empty.
    [[nodiscard]] bool ustaw(QSqlDatabase db, const QString& warunek, const QVariantList& wartosci,
                             const QString& porzadek);
    void clear();
    QSqlError lastError() const { return m_blad; }
    // The statement that lists the ids, and its values.
    QString instrukcja() const { return m_sql; }
    QVariantList wartosci() const { return m_wartosci; }

    // The columns (every column of D_PACJENT but the sort key).
    QSqlRecord record() const { return m_kolumny; }
    // A row's values; an empty record outside the list.
    QSqlRecord record(int wiersz) const;
    // The idp of a row, -1 outside the list.
    int idp(int wiersz) const;
    // The row of a patient, or -1 when the list does not hold it.
    int wierszPacjenta(int idp);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex& parent = QModelIndex()) override;

Q_SIGNALS:
    // A read after ustaw() failed (the rest of the ids, or a page of rows),
    // so the list may show fewer patients or blank rows. Sent once a
    // failure: again only after a read has gone through or the list was
    // set anew. It may come while the grid paints: show nothing from it
    // directly.
    void bladOdczytu(const QSqlError& blad);

private:
    using Strona = std::vector<QVariantList>; // the rows of one page, in list order

    // Reads the ordered ids; at most limit of them when limit > 0.
    bool czytajIdentyfikatory(int limit, std::vector<qint64>& ids, bool& wszystkie);
    // Appends the ids of sql (its values bound in order) to ids, at most
    // limit of them when limit > 0, remembering the key of the last one;
    // wynik is SQLITE_ROW when more rows were left.
    bool czytaj(const QString& sql, const QVariantList& wartosci, int limit,
                std::vector<qint64>& ids, int& wynik);
    // The ids after the last one listed, when the file is as it was: 1
    // when read, 0 when the list must be read anew, -1 on an error.
    int czytajDalej(std::vector<qint64>& ids);
    void ustawKontynuacje(const QString& warunek, const QString& porzadek);
    bool plikBezZmian() const;
    bool sortujeWszystko() const;
    const QVariantList* wiersz(int wiersz) const;
    bool czytajStrone(int strona, Strona& wynik) const;
    // After a read past ustaw(): a failure sends bladOdczytu unless this
    // failure was already told; a read that went through ends it.
    void odczytNieudany() const;
    void odczytUdany() const { m_bladZgloszony = false; }
    void wstrzymajOdczyt() const;

    QSqlDatabase m_baza;
    QString m_sql;
    QVariantList m_wartosci;
    QSqlRecord m_kolumny;
    QString m_listaKolumn;
    std::vector<qint64> m_ids;
    bool m_wszystkie = true;
    // Going on where the first read stopped: the order's key before idp
    // (empty for an order of idp alone), its direction, the key and id of
    // the last row read, and the state of the file then.
    struct Kontynuacja {
        bool mozliwa = false;
        QString warunek;
        QString porzadek;
        QString klucz;
        bool malejaco = false;
        QVariant ostatniKlucz;
        qint64 ostatnieId = 0;
        qint64 wersjaDanych = -1;
        qint64 zmiany = -1;
    } m_dalej;
    mutable QSqlError m_blad;
    mutable bool m_bladZgloszony = false;
    // A page read has just failed: until the event loop turns, the other
    // rows are not read, each would wait out the busy timeout again.
    mutable bool m_odczytWstrzymany = false;
    QHash<int, QVariant> m_naglowki;
    mutable QCache<int, Strona> m_strony{StronWPamieci};
};
