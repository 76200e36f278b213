#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// RTF in and out of a QTextDocument: descriptions, templates and header and
// footer files are stored as RTF.

// A text is RTF when it starts with "{\rtf".
bool isRtf(const QString& text);
bool isRtf(const QByteArray& bytes);

// Reads RTF into the document (cleared first; documentMargin 0). False when
// the bytes are not RTF; the document is then left empty. Broken RTF
// (unbalanced braces, unknown words) is read as far as it goes.
bool readRtf(const QByteArray& rtf, QTextDocument* document);
bool readRtf(const QString& rtf, QTextDocument* document);

// The widest and highest background picture, in pixels, a document read from
// RTF takes: a tile larger than a page is no background a template means.
constexpr int RtfMaxBackgroundPixels = 4000;

// The document as RTF: \ansicpg1250, non-ASCII letters as \uN?, so the text is
// plain ASCII and never holds a line that is exactly "#@#".
QByteArray writeRtf(const QTextDocument& document);
QString writeRtfText(const QTextDocument& document);
