#pragma once

#include <QString>

// Removes white space and control characters (everything up to U+0020) from
// both ends, as the program's texts have always been trimmed.
QString trimText(const QString& text);
