#include "platform/DatabaseConnection.h"

#include "platform/KomunikatBledu.h"
#include "platform/PolishText.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace
{

constexpr int BusyTimeoutMs = 5000;
constexpr int BusyPollMs = 1;

// While another copy holds the file, look again every millisecond until the
// busy timeout has passed. SQLite's own handler sleeps ever longer, up to
// 100 ms at a time, and so almost never sees the moment a long import in the
// other copy leaves free between two of its batches.
int waitWhileBusy(void*, int attempt)
{
    if (attempt >= BusyTimeoutMs / BusyPollMs)
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(BusyPollMs));
    return 1;
}

bool setBusyHandler(QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* sqlite = *static_cast<sqlite3* const*>(handle.data());
    return sqlite && sqlite3_busy_handler(sqlite, waitWhileBusy, nullptr) == SQLITE_OK;
}

std::string_view textOf(sqlite3_value* value)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return bytes ? std::string_view(bytes, size_t(sqlite3_value_bytes(value))) : std::string_view();
}

// The pattern of one statement is folded once, and its escape character
// read once: SQLite keeps them with the statement while the pattern argument
// stays the same, and the escape is told from the one kept by its bytes.
struct CompiledLike {
    std::string escapeText; // the escape argument as given, empty without one
    PolishLikePattern pattern;
};

void deleteCompiledLike(void* compiled)
{
    delete static_cast<CompiledLike*>(compiled);
}

// like(pattern, text [, escape]) -- SQLite calls it for "text LIKE pattern".
void sqlLike(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return; // NULL result, as the built-in LIKE gives
    const std::string_view escapeText = argc == 3 ? textOf(argv[2]) : std::string_view();
    auto* compiled = static_cast<CompiledLike*>(sqlite3_get_auxdata(context, 0));
    std::unique_ptr<CompiledLike> made;
    if (!compiled || compiled->escapeText != escapeText) {
        char32_t escape = 0;
        if (argc == 3) {
            const QList<uint> e = QString::fromUtf8(escapeText).toUcs4();
            if (e.size() != 1) {
                sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
                return;
            }
            escape = e.front();
        }
        made = std::make_unique<CompiledLike>(
            CompiledLike{std::string(escapeText), {textOf(argv[0]), escape}});
        compiled = made.get();
    }
    sqlite3_result_int(context, compiled->pattern.matches(textOf(argv[1])));
    // SQLite may free the data at once: nothing uses it after this.
    if (made)
        sqlite3_set_auxdata(context, 0, made.release(), deleteCompiledLike);
}

int sqlCollate(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    thread_local std::string keyA;
    thread_local std::string keyB;
    keyA.clear();
    keyB.clear();
    appendPolishSortKeyUtf8(keyA, std::string_view(static_cast<const char*>(a), size_t(lengthA)));
    appendPolishSortKeyUtf8(keyB, std::string_view(static_cast<const char*>(b), size_t(lengthB)));
    return keyA.compare(keyB);
}

// klucz_polski(text, ...) -- the Polish sort key of its texts one after
// another (NULL as an empty text), for ORDER BY without a collation per pair.
void sqlSortKey(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    thread_local std::string key;
    key.clear();
    for (int i = 0; i < argc; ++i)
        appendPolishSortKeyUtf8(key, textOf(argv[i]));
    sqlite3_result_blob(context, key.data(), int(key.size()), SQLITE_TRANSIENT);
}

} // namespace

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    if (!db.isOpen())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

bool registerPolishText(QSqlDatabase& db)
{
    sqlite3* sqlite = sqliteHandle(db);
    if (!sqlite)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    bool ok = sqlite3_create_function(sqlite, "like", 2, flags, nullptr, sqlLike, nullptr,
                                      nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(sqlite, "like", 3, flags, nullptr, sqlLike, nullptr,
                                       nullptr) == SQLITE_OK;
    ok = ok &&
         sqlite3_create_collation(sqlite, "POLSKI", SQLITE_UTF8, nullptr, sqlCollate) == SQLITE_OK;
    ok = ok && sqlite3_create_function(sqlite, PolishSortKeyFunction, -1, flags, nullptr,
                                       sqlSortKey, nullptr, nullptr) == SQLITE_OK;
    return ok;
}

DatabaseConnection::DatabaseConnection(const QString& connectionName, bool readOnly)
    : m_readOnly(readOnly)
{
    // Qt keeps connections by name for the whole process: two objects with
    // one name would close each other's connection under their queries.
    static std::atomic<int> kolejny{0};
    m_name = connectionName + QStringLiteral("#%1").arg(++kolejny);
}

DatabaseConnection::~DatabaseConnection()
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase DatabaseConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

bool DatabaseConnection::isOpen() const
{
    return m_open;
}

bool DatabaseConnection::fail(const QString& error)
{
    m_lastError = error;
    close();
    return false;
}

bool DatabaseConnection::fail(const QSqlError& error)
{
    m_lastSqlError = error;
    return fail(KomunikatBledu(error));
}

bool DatabaseConnection::open()
{
    close();
    m_lastError.clear();
    m_lastSqlError = QSqlError();
    const QFileInfo info(m_fileName);
    if (m_fileName.isEmpty() || !info.exists() || !info.isFile())
        return fail(QStringLiteral("Brak pliku: %1").arg(m_fileName));

    QSqlDatabase db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                     : QSqlDatabase::addDatabase("QSQLITE", m_name);
    db.setDatabaseName(m_fileName);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs);
    if (m_readOnly || m_immutable)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    if (m_immutable) {
        // Read-only alone still makes SQLite create -wal and -shm beside a
        // file in WAL mode; only the URI's immutable flag does not.
        db.setDatabaseName(
            QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
            QStringLiteral("?immutable=1"));
        options += QStringLiteral(";QSQLITE_OPEN_URI");
    }
    db.setConnectOptions(options);
    if (!db.open())
        return fail(db.lastError());

    // SQLite opens lazily: only a statement tells whether this is a database.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master")))
        return fail(probe.lastError());
    probe.finish();
    if (!probe.exec(QStringLiteral("PRAGMA foreign_keys=ON")))
        return fail(probe.lastError());
    if (!registerPolishText(db) || !setBusyHandler(db))
        return fail(QStringLiteral("Nie można przygotować połączenia z bazą danych."));
    m_open = true;
    return true;
}

void DatabaseConnection::close()
{
    m_open = false;
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
}

bool DatabaseConnection::canWrite() const
{
    sqlite3* sqlite = sqliteHandle(database());
    if (!m_open || !sqlite || sqlite3_db_readonly(sqlite, "main") != 0)
        return false;
    // SQLite writes its journal beside the file: a folder that cannot take
    // new files lets the file open and every save fail.
    return QFileInfo(QFileInfo(m_fileName).absolutePath()).isWritable();
}

bool DatabaseConnection::stopWriting()
{
    sqlite3* sqlite = sqliteHandle(database());
    bool ok = sqlite != nullptr;
    // What an unfinished transaction changed must not reach the file either.
    if (ok && sqlite3_get_autocommit(sqlite) == 0)
        sqlite3_exec(sqlite, "ROLLBACK", nullptr, nullptr, nullptr);
    ok = ok && sqlite3_exec(sqlite, "PRAGMA query_only=1", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        close();
    return ok;
}

bool DatabaseConnection::looksDamaged()
{
    QSqlQuery check(database());
    if (!check.exec(QStringLiteral("PRAGMA quick_check(1)")))
        return JestUszkodzeniemBazy(check.lastError());
    const bool damaged = check.next() && check.value(0).toString() != QLatin1String("ok");
    return damaged || JestUszkodzeniemBazy(check.lastError());
}
