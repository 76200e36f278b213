#pragma once

#include <QList>
#include <QString>

// Interleaved 2 of 5 bar codes, as the prescription forms carry them: the
// digits in pairs, the first of a pair in the bars and the second in the gaps,
// between the standard start and stop patterns. A wide element is exactly
// twice a narrow one (the module). No check digit is added here.
class KodItf
{
public:
    // Whether the text can be encoded: not empty, an even number of
    // characters, and digits only (0-9). Anything else has no code.
    static bool Poprawny(const QString& cyfry);

    // The widths of the code's elements in modules (1 or 2), from the start
    // pattern to the stop pattern; bars and gaps alternate, a bar first.
    // Empty for a text that is not Poprawny.
    static QList<int> Elementy(const QString& cyfry);

    // The code's width in modules: 4 (start) + 7 per digit + 4 (stop); 0 for
    // a text that is not Poprawny.
    static int SzerokoscWModulach(const QString& cyfry);
};
