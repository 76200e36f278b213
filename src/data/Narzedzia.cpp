#include "data/Narzedzia.h"

#include <QUuid>

#include <algorithm>

QString NowyGUID()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

QString NazwaPlikuBezRozszerzenia(const QString& path)
{
    // Paths kept in old data files use backslashes, so both separators count
    // on every platform.
    const qsizetype ukosnik = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString nazwa = path.mid(ukosnik + 1);
    const qsizetype kropka = nazwa.lastIndexOf(u'.');
    // A name that only starts with a dot (".profile") has no extension to drop.
    if (kropka <= 0)
        return nazwa;
    return nazwa.left(kropka);
}
