#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QTextListFormat>

// The numbering definitions of \listtable and \listoverridetable: which
// paragraphs marked \lsN \ilvlM carry bullets and which carry numbers.
class RtfListTable
{
public:
    enum class Kind { Unknown, NotAList, List };

    struct Lookup {
        Kind kind = Kind::Unknown;
        QTextListFormat::Style style = QTextListFormat::ListDisc;
    };

    void startList();
    void setListId(int id);
    void startLevel();
    void setLevelFormat(int format);
    void setLevelText(const QString& text);

    void startOverride();
    void setOverrideListId(int id);
    void setOverrideNumber(int number);

    Lookup lookup(int overrideNumber, int level) const;

    // The style a bullet or number text such as "•", "1." or "b)" shows.
    static QTextListFormat::Style styleOfText(const QString& text);

private:
    struct Level {
        int format = 23; // \levelnfc: 0 decimal ... 23 bullet, 255 nothing
        QString text;
    };
    struct List {
        int id = 0;
        QList<Level> levels;
    };

    static QTextListFormat::Style styleOfLevel(const Level& level);

    const List* listWithId(int id) const;

    QList<List> m_lists;
    // The first list of each id that has levels, among the lists before the
    // last: only the last one is still being defined.
    mutable QHash<int, qsizetype> m_listsById;
    mutable qsizetype m_indexedLists = 0;
    QHash<int, int> m_overrides; // \ls number -> \listid
    int m_overrideListId = 0;
};
