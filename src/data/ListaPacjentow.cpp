/*
 * Serves the patient grid from ordered D_PACJENT ids read by ustaw(), reading row columns a page
 * of ids at a time through an IN query and keeping pages in a bounded cache. ustaw() builds the id
 * statement from the filter and the order, reads the first ids, and records the continuation state
 * with the file's version counters. fetchMore() then either goes on from the last key and id with
 * index-range reads or, when the file changed or the order cannot be continued, rereads every id.
 * Read failures after ustaw() go out through bladOdczytu, once until a read succeeds.
 */
#include "data/ListaPacjentow.h"

#include "data/KluczSortowania.h"
#include "platform/DatabaseConnection.h"
#include "platform/InstrukcjaSqlite.h"

#include <QSqlField>
#include <QStringList>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace
{

// Turns the current row's column into a QVariant by its SQLite storage type: integers as qint64,
// text decoded from UTF-8 with its byte length, blobs copied. NULL gives an invalid QVariant,
// which the go-on reads treat as a NULL key.
QVariant wartoscKolumny(sqlite3_stmt* s, int kolumna)
{
    switch (sqlite3_column_type(s, kolumna)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(s, kolumna)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, kolumna));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, kolumna)),
                              sqlite3_column_bytes(s, kolumna)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, kolumna)),
                                   sqlite3_column_bytes(s, kolumna)));
    default:
        return QVariant();
    }
}

} // namespace

ListaPacjentow::ListaPacjentow(QObject* parent) : QAbstractTableModel(parent) {}

bool ListaPacjentow::ustaw(QSqlDatabase db, const QString& warunek, const QVariantList& wartosci,
                           const QString& porzadek)
{
    // Everything is reset inside one model reset, so the grid never sees a half-set list; the
    // error flags are cleared so a new failure is reported again.
    beginResetModel();
    m_strony.clear();
    m_ids.clear();
    m_wszystkie = true;
    m_blad = QSqlError();
    m_bladZgloszony = false;
    m_odczytWstrzymany = false;
    m_baza = db;
    // Header texts from setHeaderData belong to column positions; they are kept only when the
    // column count stays the same.
    const int bylo = m_kolumny.count();
    m_kolumny = QSqlRecord();
    QSqlRecord tabela = db.record(QStringLiteral("D_PACJENT"));
    QStringList nazwy;
    const QStringList klucze = KolumnyKluczyPacjenta();
    // Stored key columns are left out of the grid's columns and of the column list the page reads
    // select; the comparison ignores case, as SQLite names do.
    for (int i = 0; i < tabela.count(); ++i) {
        if (klucze.contains(tabela.fieldName(i), Qt::CaseInsensitive))
            continue;
        m_kolumny.append(tabela.field(i));
        nazwy << u'"' + tabela.fieldName(i) + u'"';
    }
    m_listaKolumn = nazwy.join(u',');
    if (m_kolumny.count() != bylo)
        m_naglowki.clear();
    QString kolejnosc = porzadek;
    // Rows another tool wrote get their keys now; where they cannot (a
    // read-only file), the order is computed from the names instead.
    if (!UzupelnijKluczePacjentow(db))
        for (const QString& klucz : klucze)
            kolejnosc.replace(klucz, WyrazenieKlucza(klucz));
    // The continuation is worked out from the order actually used, so with computed keys the key
    // term is the klucz_polski expression and the go-on reads compare against that.
    ustawKontynuacje(warunek, kolejnosc);
    // The id statement selects idp and, when the order can be continued with a key, that key too,
    // so czytaj can remember the last row's key. Example: PorzadekDomyslny with warunek "1" gives
    // select idp, kluczSortowania from D_PACJENT where 1 order by kluczSortowania, idp.
    m_sql = QStringLiteral("select idp") +
            (m_dalej.klucz.isEmpty() ? QString() : QStringLiteral(", ") + m_dalej.klucz) +
            QStringLiteral(" from D_PACJENT where ") + warunek + kolejnosc;
    m_wartosci = wartosci;
    // A table with no columns read counts as an error carrying the connection's last error. An
    // order that sorts every row is read whole (limit 0); otherwise the first PierwszychWierszy
    // ids are read, and m_wszystkie tells whether more are left.
    bool ok = !m_kolumny.isEmpty();
    if (!ok)
        m_blad = db.lastError();
    else
        ok = czytajIdentyfikatory(sortujeWszystko() ? 0 : PierwszychWierszy, m_ids, m_wszystkie);
    if (ok && !m_wszystkie && m_dalej.mozliwa) {
        InstrukcjaSqlite wersja(sqliteHandle(db), QStringLiteral("pragma data_version"));
        if (wersja && sqlite3_step(*wersja) == SQLITE_ROW)
            m_dalej.wersjaDanych = sqlite3_column_int64(*wersja, 0);
        m_dalej.zmiany = sqlite3_total_changes64(sqliteHandle(db));
    }
    // On failure the list is left empty and complete, so canFetchMore offers nothing more.
    if (!ok) {
        m_ids.clear();
        m_wszystkie = true;
    }
    endResetModel();
    return ok;
}

// Also drops the connection, statement and header texts; rowCount and columnCount become 0.
void ListaPacjentow::clear()
{
    beginResetModel();
    m_strony.clear();
    m_ids.clear();
    m_wszystkie = true;
    m_blad = QSqlError();
    m_bladZgloszony = false;
    m_odczytWstrzymany = false;
    m_baza = QSqlDatabase();
    m_kolumny = QSqlRecord();
    m_naglowki.clear();
    m_sql.clear();
    m_wartosci.clear();
    endResetModel();
}

// Reads from the start of m_sql into a cleared ids; wszystkie is true when SQLite reported the
// end, false when the read stopped at limit with a row still waiting.
bool ListaPacjentow::czytajIdentyfikatory(int limit, std::vector<qint64>& ids, bool& wszystkie)
{
    ids.clear();
    int wynik = SQLITE_DONE;
    if (!czytaj(m_sql, m_wartosci, limit, ids, wynik))
        return false;
    wszystkie = wynik == SQLITE_DONE;
    return true;
}

// Values are bound in order from position 1. A second result column means the statement carries
// the order's key.
bool ListaPacjentow::czytaj(const QString& sql, const QVariantList& wartosci, int limit,
                            std::vector<qint64>& ids, int& wynik)
{
    InstrukcjaSqlite s(sqliteHandle(m_baza), sql);
    if (!s) {
        m_blad = s.bladSql();
        return false;
    }
    for (int i = 0; i < wartosci.size(); ++i)
        s.wiaz(i + 1, wartosci.at(i));
    const bool zKluczem = sqlite3_column_count(*s) > 1;
    const size_t bylo = ids.size();
    // The limit is checked on the row after the last wanted one, so stopping with SQLITE_ROW
    // proves at least one more row exists. Example: limit 500 takes rows 1 to 500; row 501 breaks
    // out with wynik SQLITE_ROW.
    while ((wynik = sqlite3_step(*s)) == SQLITE_ROW) {
        if (limit > 0 && ids.size() - bylo >= size_t(limit))
            break; // one row more: the list goes on
        ids.push_back(sqlite3_column_int64(*s, 0));
        // Only a read that stops at the limit is ever gone on from: the key
        // of that last row is all it needs.
        if (limit > 0 && zKluczem && ids.size() - bylo == size_t(limit))
            m_dalej.ostatniKlucz = wartoscKolumny(*s, 1);
    }
    if (wynik != SQLITE_ROW && wynik != SQLITE_DONE) {
        m_blad = s.bladSql();
        return false;
    }
    // Only limited reads set the go-on position; the unlimited reads of czytajDalej and fetchMore
    // leave ostatnieId and the key as they were.
    if (limit > 0 && ids.size() > bylo) {
        m_dalej.ostatnieId = ids.back();
        if (!zKluczem)
            m_dalej.ostatniKlucz = QVariant();
    }
    return true;
}

// Decides whether a later read can go on from the last row instead of rereading: the order must be
// one key then idp, or idp alone, both in one direction. Example: " order by kluczSortowania, idp"
// gives key kluczSortowania, ascending; "order by nazwisko, imie, idp" has three terms and cannot
// be continued.
void ListaPacjentow::ustawKontynuacje(const QString& warunek, const QString& porzadek)
{
    m_dalej = Kontynuacja();
    QString tekst = porzadek.trimmed();
    const QLatin1String orderBy("order by ");
    if (!tekst.startsWith(orderBy, Qt::CaseInsensitive))
        return;
    // Parentheses are counted so a comma inside a call such as klucz_polski(nazwisko, imie) stays
    // inside its term.
    tekst = tekst.mid(orderBy.size());
    // The terms, split at the commas outside parentheses.
    QStringList czlony;
    int glebokosc = 0;
    qsizetype od = 0;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        if (tekst[i] == u'(')
            ++glebokosc;
        else if (tekst[i] == u')')
            --glebokosc;
        else if (tekst[i] == u',' && glebokosc == 0) {
            czlony << tekst.mid(od, i - od).trimmed();
            od = i + 1;
        }
    }
    czlony << tekst.mid(od).trimmed();
    QList<bool> malejaco;
    // The direction word is cut off so the bare key text can be reused in the go-on conditions.
    for (QString& c : czlony) {
        malejaco << c.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive);
        if (malejaco.back())
            c.chop(5);
        else if (c.endsWith(QLatin1String(" asc"), Qt::CaseInsensitive))
            c.chop(4);
        c = c.trimmed();
    }
    // Orders of one key and idp, or of idp alone, both one way.
    if (czlony.size() > 2 ||
        czlony.back().compare(QLatin1String("idp"), Qt::CaseInsensitive) != 0 ||
        malejaco.front() != malejaco.back())
        return;
    m_dalej.mozliwa = true;
    m_dalej.warunek = warunek;
    m_dalej.porzadek = porzadek;
    m_dalej.klucz = czlony.size() == 2 ? czlony.front() : QString();
    m_dalej.malejaco = malejaco.front();
}

bool ListaPacjentow::plikBezZmian() const
{
    sqlite3* uchwyt = sqliteHandle(m_baza);
    InstrukcjaSqlite s(uchwyt, QStringLiteral("pragma data_version"));
    if (!s || sqlite3_step(*s) != SQLITE_ROW)
        return false;
    // data_version tells another connection's changes, total_changes ours.
    return sqlite3_column_int64(*s, 0) == m_dalej.wersjaDanych &&
           sqlite3_total_changes64(uchwyt) == m_dalej.zmiany;
}

// Returns 0 without reading when the order cannot be continued, nothing was listed, or the file
// changed since ustaw; fetchMore then rereads everything.
int ListaPacjentow::czytajDalej(std::vector<qint64>& ids)
{
    if (!m_dalej.mozliwa || m_ids.empty() || !plikBezZmian())
        return 0;
    const QString poczatek =
        QStringLiteral("select idp") +
        (m_dalej.klucz.isEmpty() ? QString() : QStringLiteral(", ") + m_dalej.klucz) +
        QStringLiteral(" from D_PACJENT where (") + m_dalej.warunek + QStringLiteral(") and ");
    const QString& k = m_dalej.klucz;
    const QVariant id(m_dalej.ostatnieId);
    // Each part is read in the list's order, from an index range: the rows
    // of the last key after its id, then the keys after it. NULL keys come
    // first going up, last going down.
    const QVariant& ostatni = m_dalej.ostatniKlucz;
    const bool wDol = m_dalej.malejaco;
    const QString dalej = wDol ? QStringLiteral(" < ?") : QStringLiteral(" > ?");
    QList<QPair<QString, QVariantList>> czesci;
    // Example, ascending with last key K and id 42: first key = K and idp > 42, then key > K. With
    // a NULL last key: key is null and idp > 42, then key is not null, since NULLs come first
    // going up. Going down from a non-null key, the NULL rows are read last.
    if (k.isEmpty())
        czesci = {{QStringLiteral("idp") + dalej, {id}}};
    else if (ostatni.isNull())
        czesci = {{k + QStringLiteral(" is null and idp") + dalej, {id}}};
    else
        czesci = {{k + QStringLiteral(" = ? and idp") + dalej, {ostatni, id}},
                  {k + dalej, {ostatni}}};
    if (!k.isEmpty() && ostatni.isNull() != wDol)
        czesci.append(
            {k + (wDol ? QStringLiteral(" is null") : QStringLiteral(" is not null")), {}});
    // Parts are read one after another, each appending to ids in list order, with the filter's
    // values bound first and the part's own after them, matching the placeholders of poczatek +
    // warunek.
    for (const auto& [warunek, wartosci] : std::as_const(czesci)) {
        int wynik = SQLITE_DONE;
        if (!czytaj(poczatek + warunek + m_dalej.porzadek, m_wartosci + wartosci, 0, ids, wynik))
            return -1;
    }
    return 1;
}

// Looks for the temp B-tree step in the plan's detail column (column 3). When the plan cannot be
// prepared the answer is false, and the first read stops at the limit.
bool ListaPacjentow::sortujeWszystko() const
{
    // An order no index gives sorts every row before the first comes out;
    // reading the ids in two goes would sort them twice.
    InstrukcjaSqlite s(sqliteHandle(m_baza), QStringLiteral("explain query plan ") + m_sql);
    if (!s)
        return false;
    while (sqlite3_step(*s) == SQLITE_ROW) {
        const auto* opis = reinterpret_cast<const char*>(sqlite3_column_text(*s, 3));
        if (opis && qstrcmp(opis, "USE TEMP B-TREE FOR ORDER BY") == 0)
            return true;
    }
    return false;
}

bool ListaPacjentow::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_wszystkie;
}

void ListaPacjentow::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    std::vector<qint64> ids;
    bool wszystkie = true;
    m_wszystkie = true; // whatever happens, no second try of a failing read
    // A go-on read appends only the new ids; ids already listed and the cached pages stay as they
    // are.
    const int dalej = czytajDalej(ids);
    if (dalej < 0) {
        odczytNieudany();
        return;
    }
    if (dalej > 0) {
        odczytUdany();
        if (ids.empty())
            return;
        beginInsertRows(QModelIndex(), int(m_ids.size()), int(m_ids.size() + ids.size()) - 1);
        m_ids.insert(m_ids.end(), ids.begin(), ids.end());
        endInsertRows();
        return;
    }
    // Without a go-on read, every id is read anew with no limit and compared with those listed.
    if (!czytajIdentyfikatory(0, ids, wszystkie)) {
        odczytNieudany();
        return;
    }
    odczytUdany();
    const size_t bylo = m_ids.size();
    // Another copy of the program may have changed the file in between.
    if (ids.size() < bylo || !std::equal(m_ids.begin(), m_ids.end(), ids.begin())) {
        beginResetModel();
        m_ids = std::move(ids);
        m_strony.clear();
        endResetModel();
        return;
    }
    if (ids.size() == bylo)
        return;
    beginInsertRows(QModelIndex(), int(bylo), int(ids.size()) - 1);
    m_ids = std::move(ids);
    endInsertRows();
}

int ListaPacjentow::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
}

int ListaPacjentow::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_kolumny.count();
}

// Ids are held as qint64 and narrowed to int here.
int ListaPacjentow::idp(int wiersz) const
{
    return wiersz >= 0 && size_t(wiersz) < m_ids.size() ? int(m_ids[size_t(wiersz)]) : -1;
}

// Reads the rest of the ids first, since the patient may lie past those listed; a failing read
// ends the loop because fetchMore sets m_wszystkie before reading. The search is linear.
int ListaPacjentow::wierszPacjenta(int idp)
{
    while (canFetchMore())
        fetchMore();
    const auto it = std::find(m_ids.begin(), m_ids.end(), qint64(idp));
    return it == m_ids.end() ? -1 : int(it - m_ids.begin());
}

// Reads a page's columns in one IN query, with one placeholder per id. SQLite promises no row
// order, so each row is placed by its idp; ids missing from the file leave empty slots. Example:
// with 250 ids, page 2 covers rows 200 to 249, so 50 placeholders. wiersz asks only for pages
// holding a listed row, so od stays below m_ids.size().
bool ListaPacjentow::czytajStrone(int strona, Strona& wynik) const
{
    const size_t od = size_t(strona) * WierszyNaStronie;
    const size_t ile = std::min<size_t>(WierszyNaStronie, m_ids.size() - od);
    QStringList znaki(qsizetype(ile), QStringLiteral("?"));
    InstrukcjaSqlite s(sqliteHandle(m_baza), QStringLiteral("select %1 from D_PACJENT where idp in (%2)")
                                           .arg(m_listaKolumn, znaki.join(u',')));
    if (!s) {
        m_blad = s.bladSql();
        return false;
    }
    QHash<qint64, size_t> miejsca;
    miejsca.reserve(qsizetype(ile));
    for (size_t i = 0; i < ile; ++i) {
        sqlite3_bind_int64(*s, int(i) + 1, m_ids[od + i]);
        miejsca.insert(m_ids[od + i], i);
    }
    wynik.assign(ile, QVariantList());
    const int kolumny = m_kolumny.count();
    // If the columns held no idp, every lookup would miss and the page would stay empty.
    const int kolumnaIdp = m_kolumny.indexOf(QStringLiteral("idp"));
    int krok;
    while ((krok = sqlite3_step(*s)) == SQLITE_ROW) {
        QVariantList wartosci;
        wartosci.reserve(kolumny);
        for (int k = 0; k < kolumny; ++k)
            wartosci.append(wartoscKolumny(*s, k));
        const auto miejsce = miejsca.constFind(wartosci.value(kolumnaIdp).toLongLong());
        if (miejsce != miejsca.cend())
            wynik[*miejsce] = std::move(wartosci);
    }
    if (krok != SQLITE_DONE) {
        m_blad = s.bladSql();
        return false;
    }
    return true;
}

void ListaPacjentow::wstrzymajOdczyt() const
{
    // The grid asks for every cell it paints: against a file another copy
    // holds, a painting would take the busy timeout many times over, and
    // the message about it could show only after that. It shows empty cells
    // at once instead; the next painting tries again.
    m_odczytWstrzymany = true;
    // The flag is cleared on the event loop's next pass; the list is the timer's context object,
    // so the lambda never runs after the list is destroyed.
    QTimer::singleShot(0, const_cast<ListaPacjentow*>(this),
                       [this] { m_odczytWstrzymany = false; });
}

void ListaPacjentow::odczytNieudany() const
{
    // Repeated failures between two successful reads send one signal.
    if (m_bladZgloszony)
        return;
    m_bladZgloszony = true;
    // The grid reads its rows through const data(); the signal changes
    // nothing the list holds.
    Q_EMIT const_cast<ListaPacjentow*>(this)->bladOdczytu(m_blad);
}

// Row w sits in page w / 100 at w % 100; for example, row 257 is row 57 of page 2. QCache may drop
// pages beyond StronWPamieci, and they are read again. The returned pointer holds only until the
// cache next changes.
const QVariantList* ListaPacjentow::wiersz(int w) const
{
    if (w < 0 || size_t(w) >= m_ids.size())
        return nullptr;
    const int strona = w / WierszyNaStronie;
    Strona* s = m_strony.object(strona);
    if (!s) {
        // While reading is paused after a failure, uncached pages give empty cells without
        // touching the file.
        if (m_odczytWstrzymany)
            return nullptr;
        auto nowa = std::make_unique<Strona>();
        // A row another copy deleted meanwhile shows empty.
        if (!czytajStrone(strona, *nowa)) {
            wstrzymajOdczyt();
            odczytNieudany();
            return nullptr;
        }
        odczytUdany();
        s = nowa.get();
        m_strony.insert(strona, nowa.release());
    }
    const QVariantList& wartosci = (*s)[size_t(w % WierszyNaStronie)];
    // An empty entry is a row the page read did not find, shown as empty cells.
    return wartosci.isEmpty() ? nullptr : &wartosci;
}

// Only display and edit roles read the file; a column outside the row gives an invalid value
// through QVariantList::value.
QVariant ListaPacjentow::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const QVariantList* w = wiersz(index.row());
    return w ? w->value(index.column()) : QVariant();
}

// Starts from the column record, so a row outside the list or not readable comes back with the
// columns but without this row's values.
QSqlRecord ListaPacjentow::record(int w) const
{
    QSqlRecord r = m_kolumny;
    const QVariantList* wartosci = wiersz(w);
    if (!wartosci)
        return r;
    for (int k = 0; k < r.count(); ++k)
        r.setValue(k, wartosci->value(k));
    return r;
}

// A text set through setHeaderData wins; otherwise the column's field name is used.
QVariant ListaPacjentow::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        const auto it = m_naglowki.constFind(section);
        if (it != m_naglowki.cend())
            return *it;
        if (section >= 0 && section < m_kolumny.count())
            return m_kolumny.fieldName(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Accepts only horizontal display or edit text for an existing column; the text stays until
// clear() or until ustaw finds another column count.
bool ListaPacjentow::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                   int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) ||
        section < 0 || section >= columnCount())
        return false;
    m_naglowki.insert(section, value);
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}
