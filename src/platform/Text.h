#pragma once

#include <QString>

// Removes white space and control characters (everything up to U+0020) from
// both ends, as the program's texts have always been trimmed.
QString trimText(const QString& text);
// The same on a view: the trimmed part of it, nothing copied.
QStringView trimText(QStringView text);
