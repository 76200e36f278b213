/*
 * Wraps one sqlite3_stmt prepared on a raw SQLite handle. wiaz binds any QVariant by its type.
 * wykonaj resets the statement, binds a list of texts through koduj, steps once and resets again,
 * keeping the first column's integer and the error text. The constructor leaves the statement null
 * when the handle is null or preparing fails, and operator bool reports this. bladSql, blad and
 * Opis read the error from the handle itself.
 */
#include "platform/InstrukcjaSqlite.h"

#include "platform/KomunikatBledu.h"

#include <sqlite3.h>

InstrukcjaSqlite::InstrukcjaSqlite(sqlite3* baza, const QString& sql)
    : InstrukcjaSqlite(baza, sql.toUtf8().constData())
{
}

InstrukcjaSqlite::InstrukcjaSqlite(sqlite3* baza, const char* sql) : m_baza(baza)
{
    // On failure sqlite3_prepare_v2 leaves the statement pointer null.
    if (baza)
        sqlite3_prepare_v2(baza, sql, -1, &m_instrukcja, nullptr);
}

InstrukcjaSqlite::~InstrukcjaSqlite()
{
    // sqlite3_finalize accepts a null statement, so this also holds for one that was never
    // prepared.
    sqlite3_finalize(m_instrukcja);
}

void InstrukcjaSqlite::wiaz(int numer, const QVariant& w)
{
    if (w.isNull()) {
        sqlite3_bind_null(m_instrukcja, numer);
        return;
    }
    switch (w.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        // Every integer type, Bool included, goes in as a 64-bit integer; true is bound as 1.
        sqlite3_bind_int64(m_instrukcja, numer, w.toLongLong());
        return;
    case QMetaType::Double:
        sqlite3_bind_double(m_instrukcja, numer, w.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = w.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since b is gone when wiaz returns; the
        // same holds for t below.
        sqlite3_bind_blob(m_instrukcja, numer, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        // Every other type, dates included, is bound as the UTF-8 of its toString text.
        const QByteArray t = w.toString().toUtf8();
        sqlite3_bind_text(m_instrukcja, numer, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

int InstrukcjaSqlite::wykonaj(std::initializer_list<QStringView> wartosci)
{
    // Resets first, so a statement left at a row by an earlier step can be bound again.
    sqlite3_reset(m_instrukcja);
    koduj(wartosci);
    const int wynik = sqlite3_step(m_instrukcja);
    // Example: for a SELECT COUNT(*) the step gives SQLITE_ROW, so the result is 1 and m_liczba is
    // the count.
    const int odpowiedz = wynik == SQLITE_ROW ? 1 : (wynik == SQLITE_DONE ? 0 : -1);
    m_liczba = wynik == SQLITE_ROW ? sqlite3_column_int(m_instrukcja, 0) : 0;
    // The error text is read before the reset that follows.
    if (odpowiedz < 0)
        m_ostatniBlad = Opis(m_baza);
    // This second reset ends the read at once, so the statement holds nothing open between calls.
    sqlite3_reset(m_instrukcja);
    return odpowiedz;
}

// The file keeps UTF-8: the values go in as UTF-8, written one after another
// into memory the statement reuses for every row and bound where they lie.
// An empty value is an empty text, never NULL, so that a later look-up
// matches it.
void InstrukcjaSqlite::koduj(std::initializer_list<QStringView> wartosci)
{
    // One byte more than the texts need, so the buffer is never empty and data() has storage even
    // for an empty list.
    qsizetype potrzeba = 1;
    for (const QStringView w : wartosci)
        potrzeba += m_koder.requiredSpace(w.size());
    // The buffer only grows, so later rows of similar size reuse it without allocating.
    if (qsizetype(m_utf8.size()) < potrzeba)
        m_utf8.resize(potrzeba);
    char* koniec = m_utf8.data();
    int i = 0;
    for (const QStringView w : wartosci) {
        char* poczatek = koniec;
        koniec = m_koder.appendToBuffer(koniec, w);
        // SQLITE_STATIC makes SQLite read the bytes where they lie in m_utf8, so the buffer must
        // stay unchanged until the next reset; koduj runs only after one. Parameters are numbered
        // from 1 in list order.
        sqlite3_bind_text(m_instrukcja, ++i, poczatek, int(koniec - poczatek), SQLITE_STATIC);
    }
}

QSqlError InstrukcjaSqlite::bladSql() const
{
    if (!m_baza)
        return QSqlError(QString(), blad(), QSqlError::ConnectionError);
    return QSqlError(QString(), blad(), QSqlError::StatementError,
                     QString::number(sqlite3_extended_errcode(m_baza)));
}

QString InstrukcjaSqlite::blad() const
{
    return m_baza ? QString::fromUtf8(sqlite3_errmsg(m_baza))
                  : QStringLiteral("Brak połączenia z bazą danych.");
}

QString InstrukcjaSqlite::Opis(sqlite3* baza)
{
    if (!baza)
        return QStringLiteral("Brak połączenia z bazą danych.");
    // The same error as bladSql builds, passed to KomunikatBledu for the sentence.
    return KomunikatBledu(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(baza)),
                                    QSqlError::StatementError,
                                    QString::number(sqlite3_extended_errcode(baza))));
}
