#include "platform/DatabaseConnection.h"

#include "platform/KomunikatBledu.h"
#include "platform/PolishText.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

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

QString textArgument(sqlite3_value* value)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return bytes ? QString::fromUtf8(bytes, sqlite3_value_bytes(value)) : QString();
}

// like(pattern, text [, escape]) -- SQLite calls it for "text LIKE pattern".
void sqlLike(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return; // NULL result, as the built-in LIKE gives
    QChar escape;
    if (argc == 3) {
        const QString e = textArgument(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    sqlite3_result_int(context, polishLike(textArgument(argv[1]), textArgument(argv[0]), escape));
}

// The UTF-8 text SQLite hands over as UTF-16. SQLite compares millions of
// times while an import fills the name index, and two new strings a
// comparison cost more than the comparison itself: ASCII and the two-byte
// sequences (every Polish letter) are decoded into memory kept for the next
// call and lent to a string without a copy; anything else goes through Qt.
QString collationText(std::vector<char16_t>& buffer, const void* bytes, int length)
{
    const auto* in = static_cast<const unsigned char*>(bytes);
    if (buffer.size() < size_t(length) + 1)
        buffer.resize(size_t(length) + 1);
    qsizetype out = 0;
    for (int i = 0; i < length; ++out) {
        const unsigned char c = in[i];
        if (c < 0x80) {
            buffer[out] = c;
            ++i;
        } else if (c >= 0xC2 && c < 0xE0 && i + 1 < length && (in[i + 1] & 0xC0) == 0x80) {
            buffer[out] = char16_t((c & 0x1F) << 6 | (in[i + 1] & 0x3F));
            i += 2;
        } else {
            return QString::fromUtf8(static_cast<const char*>(bytes), length);
        }
    }
    return QString::fromRawData(reinterpret_cast<const QChar*>(buffer.data()), out);
}

int sqlCollate(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    thread_local std::vector<char16_t> bufferA;
    thread_local std::vector<char16_t> bufferB;
    return polishCompare(collationText(bufferA, a, lengthA), collationText(bufferB, b, lengthB));
}

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.isOpen())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

} // namespace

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
    ok = ok && sqlite3_create_collation(sqlite, "POLSKI", SQLITE_UTF8, nullptr, sqlCollate) ==
                   SQLITE_OK;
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
    if (m_readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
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
