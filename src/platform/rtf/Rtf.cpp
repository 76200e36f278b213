/*
 * Entry points between RTF and a QTextDocument: both readers go through readInto, which clears the
 * document with undo off, parses with RtfReader and fills it through RtfDocumentBuilder; writing
 * returns RtfWriter's output, as Latin-1 text for the QString form.
 */
#include "platform/rtf/Rtf.h"

#include "platform/CodePage.h"
#include "platform/rtf/RtfDocumentBuilder.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QTextDocument>

namespace
{

bool readInto(const QByteArray& rtf, bool literalUtf8, QTextDocument* document)
{
    if (!document)
        return false;
    // Undo is off while the document is cleared and built, so none of it becomes undo history; the
    // earlier setting is put back afterwards.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    document->clear();
    document->setDocumentMargin(0);
    // Checked after clearing, so bytes that are not RTF leave the document empty.
    const bool ok = isRtf(rtf);
    if (ok) {
        RtfReader reader(literalUtf8);
        RtfDocumentBuilder(document).build(reader.read(rtf));
    }
    document->setUndoRedoEnabled(undo);
    return ok;
}

bool hasNonAscii(const QByteArray& bytes)
{
    return std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) >= 0x80; });
}

} // namespace

bool isRtf(const QString& text)
{
    return text.startsWith(QLatin1String("{\\rtf"));
}

bool isRtf(const QByteArray& bytes)
{
    return bytes.startsWith("{\\rtf");
}

bool readRtf(const QByteArray& rtf, QTextDocument* document)
{
    // RTF keeps letters past ASCII in escapes; raw bytes are in the document's
    // code page, except from programs that saved the text as UTF-8.
    return readInto(rtf, hasNonAscii(rtf) && isValidUtf8(rtf), document);
}

bool readRtf(const QString& rtf, QTextDocument* document)
{
    // A QString has no code page, so its UTF-8 bytes are read as literal UTF-8.
    return readInto(rtf.toUtf8(), true, document);
}

QByteArray writeRtf(const QTextDocument& document)
{
    return RtfWriter(document).write();
}

QString writeRtfText(const QTextDocument& document)
{
    return QString::fromLatin1(writeRtf(document));
}
