#pragma once

#include <QTextFormat>

// Qt revisits every item of a QTextList each time the list gains one, so a
// list of thousands of items would take minutes to build. A long list read
// from RTF is therefore kept as consecutive QTextLists of at most MaxItems
// items each. Every part after the first carries the number of its first
// item, and the writer joins the parts into one list again, so the saved file
// keeps one list numbered throughout.
namespace RtfListParts
{

constexpr int MaxItems = 100;
constexpr int FirstNumberProperty = QTextFormat::UserProperty + 0x4C50;

} // namespace RtfListParts
