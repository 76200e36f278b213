#include "platform/LimitCzasuZapytania.h"

#include "platform/DatabaseConnection.h"

#include <sqlite3.h>

namespace
{

// Virtual machine steps between two looks at the clock: often enough to stop
// within milliseconds, rare enough to cost nothing measurable.
constexpr int KrokiMiedzySprawdzeniami = 10000;

} // namespace

LimitCzasuZapytania::LimitCzasuZapytania(const QSqlDatabase& baza, int milisekundy)
    : m_uchwyt(sqliteHandle(baza)), m_milisekundy(milisekundy)
{
    m_czas.start();
    if (m_uchwyt)
        sqlite3_progress_handler(m_uchwyt, KrokiMiedzySprawdzeniami, &LimitCzasuZapytania::sprawdz,
                                 this);
}

LimitCzasuZapytania::~LimitCzasuZapytania()
{
    if (m_uchwyt)
        sqlite3_progress_handler(m_uchwyt, 0, nullptr, nullptr);
}

int LimitCzasuZapytania::sprawdz(void* limit)
{
    auto* l = static_cast<LimitCzasuZapytania*>(limit);
    if (l->m_czas.elapsed() <= l->m_milisekundy)
        return 0;
    l->m_przekroczony = true;
    return 1;
}
