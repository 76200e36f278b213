#pragma once

#include <QString>

// A whole number in Polish words, each word followed by one blank (callers
// trim the result): 21000 gives "dwadzieścia jeden tysięcy ", 0 gives "zero",
// a negative number starts with "minus ".
QString Slownie(qint64 liczba);
