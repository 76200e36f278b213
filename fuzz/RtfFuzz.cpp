// The RTF reader on arbitrary bytes: descriptions, templates and header and
// footer files come from other programs and from old installations.

#include "FuzzApplication.h"

#include "platform/rtf/RamkiAkapitu.h"
#include "platform/rtf/Rtf.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{

bool isPlainAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
}

bool hasSeparatorLine(const QByteArray& bytes)
{
    // The program's own texts use a line "#@#" as a separator.
    for (const QByteArray& line : bytes.split('\n'))
        if (line == "#@#" || line == "#@#\r")
            return true;
    return false;
}

// A paragraph's lines, shading and rule as the printout draws them.
QString paragraphLook(const QTextBlockFormat& format)
{
    using RamkiAkapitu::Bok;
    QString look;
    for (const Bok side : {Bok::Gora, Bok::Dol, Bok::Lewa, Bok::Prawa})
        look += QString::number(RamkiAkapitu::szerokosc(format, side)) + u'/' +
                QString::number(int(RamkiAkapitu::styl(format, side))) + u' ';
    if (RamkiAkapitu::maRamke(format))
        look += RamkiAkapitu::kolor(format).name() + u' ' +
                QString::number(format.doubleProperty(RamkiAkapitu::Odstep));
    if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
        look += QStringLiteral(" rule");
    else if (format.hasProperty(QTextFormat::BackgroundBrush))
        look += u' ' + format.background().color().name();
    return look;
}

// Paragraph borders, shading and rules read back as they were written.
void checkParagraphLooks(const QTextDocument& document, const QTextDocument& again)
{
    if (again.blockCount() != document.blockCount())
        return; // nested tables are flattened
    QTextBlock read = again.begin();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        FUZZ_CHECK(paragraphLook(read.blockFormat()) == paragraphLook(block.blockFormat()));
        read = read.next();
    }
}

// Whatever was read is written in the form other programs read: RTF, plain
// ASCII, no separator line, and it reads back.
void checkWrittenRtf(const QTextDocument& document)
{
    const QByteArray written = writeRtf(document);
    FUZZ_CHECK(isRtf(written));
    FUZZ_CHECK(isPlainAscii(written));
    FUZZ_CHECK(!hasSeparatorLine(written));
    QTextDocument again;
    FUZZ_CHECK(readRtf(written, &again));
    checkParagraphLooks(document, again);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument document;
    if (readRtf(bytes, &document))
        checkWrittenRtf(document);
    else
        FUZZ_CHECK(document.isEmpty());

    // Texts kept in the data file reach the reader as strings (their bytes
    // past ASCII taken as UTF-8).
    QTextDocument fromText;
    readRtf(QString::fromUtf8(bytes), &fromText);
    return 0;
}
