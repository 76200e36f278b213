#pragma once

#include <QElapsedTimer>

class QSqlDatabase;
struct sqlite3;

// While it lives, a statement on the connection that has run longer than the
// limit is stopped (SQLite's progress handler): it fails as interrupted. For
// files the user supplies, which may hold a view that never ends.
class LimitCzasuZapytania
{
public:
    LimitCzasuZapytania(const QSqlDatabase& baza, int milisekundy);
    ~LimitCzasuZapytania();
    LimitCzasuZapytania(const LimitCzasuZapytania&) = delete;
    LimitCzasuZapytania& operator=(const LimitCzasuZapytania&) = delete;

    // True once a statement was stopped for running too long.
    bool Przekroczony() const { return m_przekroczony; }

private:
    static int sprawdz(void* limit);

    sqlite3* m_uchwyt = nullptr;
    QElapsedTimer m_czas;
    int m_milisekundy;
    bool m_przekroczony = false;
};
