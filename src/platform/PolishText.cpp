#include "platform/PolishText.h"

#include <QCollator>
#include <QLocale>

namespace {

const QCollator& polishCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Polish, QLocale::Poland));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    return collator;
}

bool likeFrom(const QString& text, qsizetype t, const QString& pattern, qsizetype p,
              QChar escape)
{
    while (p < pattern.size()) {
        const QChar c = pattern.at(p);
        if (!escape.isNull() && c == escape && p + 1 < pattern.size()) {
            if (t >= text.size() || text.at(t) != pattern.at(p + 1))
                return false;
            ++t;
            p += 2;
            continue;
        }
        if (c == u'%') {
            while (p < pattern.size() && pattern.at(p) == u'%')
                ++p;
            if (p == pattern.size())
                return true;
            for (qsizetype k = t; k <= text.size(); ++k)
                if (likeFrom(text, k, pattern, p, escape))
                    return true;
            return false;
        }
        if (t >= text.size())
            return false;
        if (c != u'_' && text.at(t) != c)
            return false;
        ++t;
        ++p;
    }
    return t == text.size();
}

} // namespace

int polishCompare(const QString& a, const QString& b)
{
    const int result = polishCollator().compare(a, b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

bool polishLike(const QString& text, const QString& pattern, QChar escape)
{
    // Case folding keeps one code unit for every Polish letter, so positions
    // of "_" still count characters.
    return likeFrom(text.toCaseFolded(), 0, pattern.toCaseFolded(), 0,
                    escape.isNull() ? escape : escape.toCaseFolded());
}
