#include "data/DocFiles.h"

namespace
{

const QChar kSeparator = u'$';
const QChar kCudzyslow = u'"';

bool wymagaCudzyslowu(const QString& element)
{
    for (const QChar znak : element) {
        if (znak.unicode() <= 0x20 || znak == kCudzyslow || znak == kSeparator)
            return true;
    }
    return false;
}

// Reads a quoted item starting at tekst[pos] == '"'; leaves pos after the
// closing quote (or at the end when the quote is never closed).
QString czytajCytat(const QString& tekst, qsizetype& pos)
{
    QString wynik;
    ++pos;
    while (pos < tekst.size()) {
        const QChar znak = tekst.at(pos++);
        if (znak != kCudzyslow) {
            wynik += znak;
        } else if (pos < tekst.size() && tekst.at(pos) == kCudzyslow) {
            wynik += kCudzyslow;
            ++pos;
        } else {
            break;
        }
    }
    return wynik;
}

} // namespace

void P_DocFiles::Dodaj(P_DocFile dokument)
{
    m_pliki.append(std::move(dokument));
}

void P_DocFiles::Usun(int index)
{
    if (index >= 0 && index < m_pliki.size())
        m_pliki.removeAt(index);
}

QString P_DocFiles::zacytuj(const QString& element)
{
    if (!wymagaCudzyslowu(element))
        return element;
    QString wynik = element;
    wynik.replace(kCudzyslow, QStringLiteral("\"\""));
    return kCudzyslow + wynik + kCudzyslow;
}

QString P_DocFiles::DoTekstu() const
{
    QStringList elementy;
    for (const P_DocFile& dokument : m_pliki) {
        elementy << QStringLiteral("#DOK#") << zacytuj(u'#' + dokument.nazwa)
                 << zacytuj(u'#' + dokument.data) << zacytuj(u'#' + dokument.plik);
    }
    return elementy.join(kSeparator);
}

QStringList P_DocFiles::podziel(const QString& tekst)
{
    QStringList elementy;
    QString biezacy;
    bool poczatek = true;
    qsizetype pos = 0;
    while (pos < tekst.size()) {
        // Only a quote opening an item starts a quoted part; text after its
        // closing quote up to the next "$" is kept rather than dropped.
        if (poczatek && tekst.at(pos) == kCudzyslow) {
            biezacy += czytajCytat(tekst, pos);
            poczatek = false;
            continue;
        }
        poczatek = false;
        const QChar znak = tekst.at(pos++);
        if (znak == kSeparator) {
            elementy << biezacy;
            biezacy.clear();
            poczatek = true;
        } else {
            biezacy += znak;
        }
    }
    // Also the empty item after a "$" at the very end.
    elementy << biezacy;
    return elementy;
}

QString P_DocFiles::bezZnacznika(const QStringList& elementy, qsizetype index)
{
    return index < elementy.size() ? elementy.at(index).mid(1) : QString();
}

void P_DocFiles::ZTekstu(const QString& tekst)
{
    m_pliki.clear();
    if (tekst.isEmpty())
        return;
    const QStringList elementy = podziel(tekst);
    for (qsizetype i = 0; i < elementy.size(); i += 4) {
        P_DocFile dokument;
        dokument.nazwa = bezZnacznika(elementy, i + 1);
        dokument.data = bezZnacznika(elementy, i + 2);
        dokument.UstawPlik(bezZnacznika(elementy, i + 3), false);
        m_pliki.append(dokument);
    }
}
