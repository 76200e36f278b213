/*
 * Collects list definitions and list overrides as the reader meets their control words, then
 * answers which style a paragraph marked \lsN \ilvlM should show. Definitions are built step by
 * step: startList and startLevel append, and the setters change only the last list or level, doing
 * nothing when none is open. An override links an \ls number to a \listid through
 * m_overrideListId: startOverride resets it and setOverrideListId sets it before setOverrideNumber
 * records the pair. lookup resolves the override, finds the list by id, clamps the level and maps
 * its format or bullet text to a QTextListFormat style.
 */
#include "platform/rtf/RtfListTable.h"

#include "platform/rtf/RtfTextDecoder.h"

#include <QRegularExpression>

void RtfListTable::startList()
{
    m_lists.append(List());
}

// Ignored before any \list has started, so a stray \listid never creates a list.
void RtfListTable::setListId(int id)
{
    if (!m_lists.isEmpty())
        m_lists.last().id = id;
}

// A \listlevel that comes before any \list still gets a list to hold it, with id 0.
void RtfListTable::startLevel()
{
    if (m_lists.isEmpty())
        startList();
    m_lists.last().levels.append(Level());
}

void RtfListTable::setLevelFormat(int format)
{
    if (!m_lists.isEmpty() && !m_lists.last().levels.isEmpty())
        m_lists.last().levels.last().format = format;
}

void RtfListTable::setLevelText(const QString& text)
{
    if (!m_lists.isEmpty() && !m_lists.last().levels.isEmpty())
        m_lists.last().levels.last().text = text;
}

void RtfListTable::startOverride()
{
    m_overrideListId = 0;
}

void RtfListTable::setOverrideListId(int id)
{
    m_overrideListId = id;
}

// A repeated \ls number replaces the earlier pair; an override without a \listid word links to id
// 0.
void RtfListTable::setOverrideNumber(int number)
{
    m_overrides.insert(number, m_overrideListId);
}

// Unknown comes back when the \ls number has no override or no list with levels has its id; the
// caller then falls back on the bullet text.
RtfListTable::Lookup RtfListTable::lookup(int overrideNumber, int level) const
{
    Lookup result;
    const auto override = m_overrides.constFind(overrideNumber);
    if (override == m_overrides.cend())
        return result;
    const List* list = listWithId(*override);
    if (!list)
        return result;
    // A level past the defined ones takes the last: \ilvl9 on a list of three levels uses level 2,
    // and a negative level uses level 0. listWithId returns only lists with levels, so the upper
    // bound is at least 0.
    const Level& found = list->levels.at(qBound(0, level, int(list->levels.size()) - 1));
    result.kind = found.format == 255 ? Kind::NotAList : Kind::List;
    result.style = styleOfLevel(found);
    return result;
}

// The index grows lazily: lists before the last are added on first need, so each lookup only scans
// lists defined since the previous one. The last list may still gain levels, so it is checked on
// its own. Among lists with the same id, the first indexed one wins.
const RtfListTable::List* RtfListTable::listWithId(int id) const
{
    for (; m_indexedLists + 1 < m_lists.size(); ++m_indexedLists) {
        const List& list = m_lists.at(m_indexedLists);
        if (!list.levels.isEmpty() && !m_listsById.contains(list.id))
            m_listsById.insert(list.id, m_indexedLists);
    }
    if (const auto index = m_listsById.constFind(id); index != m_listsById.cend())
        return &m_lists.at(*index);
    if (!m_lists.isEmpty() && m_lists.last().id == id && !m_lists.last().levels.isEmpty())
        return &m_lists.last();
    return nullptr;
}

// Formats 0 to 4 and 22 give numbered styles; any other format, including the default 23, is
// judged by its level text.
QTextListFormat::Style RtfListTable::styleOfLevel(const Level& level)
{
    switch (level.format) {
    case 0:
    case 22: // decimal with a leading zero
        return QTextListFormat::ListDecimal;
    case 1:
        return QTextListFormat::ListUpperRoman;
    case 2:
        return QTextListFormat::ListLowerRoman;
    case 3:
        return QTextListFormat::ListUpperAlpha;
    case 4:
        return QTextListFormat::ListLowerAlpha;
    default:
        // The level text is a length character followed by the bullet.
        return styleOfText(level.text.mid(1));
    }
}

QTextListFormat::Style RtfListTable::styleOfText(const QString& text)
{
    // Spaces and semicolons are stripped, so "1.", "b)" and "•;" are judged by the mark alone; an
    // empty mark is a disc.
    const QString mark = text.trimmed().remove(u';');
    if (mark.isEmpty())
        return QTextListFormat::ListDisc;
    QChar first = mark.front();
    // A private-use code is moved down by 0xF000 and passed through the decoder's bullet table, so
    // a symbol font's bullet is compared as the character it draws.
    if (first.unicode() >= 0xF020 && first.unicode() <= 0xF0FF) // a symbol font's bullet
        first = RtfTextDecoder::bulletCharacter(uchar(first.unicode() - 0xF000));
    if (first.isDigit())
        return QTextListFormat::ListDecimal;
    static const QRegularExpression lowerRoman("^[ivx]+[.)]$");
    static const QRegularExpression upperRoman("^[IVX]+[.)]$");
    static const QRegularExpression lowerAlpha("^[a-z][.)]$");
    static const QRegularExpression upperAlpha("^[A-Z][.)]$");
    // The length test keeps one letter out of the Roman branch: "i." is lower alpha, while "ii."
    // is lower Roman.
    if (mark.size() > 2 && lowerRoman.match(mark).hasMatch())
        return QTextListFormat::ListLowerRoman;
    if (mark.size() > 2 && upperRoman.match(mark).hasMatch())
        return QTextListFormat::ListUpperRoman;
    if (lowerAlpha.match(mark).hasMatch())
        return QTextListFormat::ListLowerAlpha;
    if (upperAlpha.match(mark).hasMatch())
        return QTextListFormat::ListUpperAlpha;
    // A mark that starts with 'o' and matched none of the patterns above is a circle bullet.
    if (first == u'o' || first == QChar(0x25E6) || first == QChar(0x25CB))
        return QTextListFormat::ListCircle;
    if (first == QChar(0x25AA) || first == QChar(0x25A0) || first == QChar(0x25A1) ||
        first == u'\u00A7')
        return QTextListFormat::ListSquare;
    return QTextListFormat::ListDisc;
}
