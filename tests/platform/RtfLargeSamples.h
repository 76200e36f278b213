#pragma once

#include "platform/rtf/Rtf.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QTextDocument>

#include <functional>

// Large RTF texts of the shapes real descriptions take, shared by the tests
// and the benchmarks: each is built up to a size by repeating one piece.

namespace rtfsample
{

// The header word processors write: fonts with a Polish charset, colours and
// one bulleted and one numbered list definition.
inline QByteArray header()
{
    return "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1\n"
           "{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}{\\f1\\froman\\fcharset2 Symbol;}}\n"
           "{\\colortbl;\\red0\\green0\\blue0;\\red200\\green0\\blue0;}\n"
           "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext"
           "\\'01\\u8226 ?;}{\\levelnumbers;}\\fi-360\\li720}\\listid1}\n"
           "{\\list\\listtemplateid2{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}"
           "{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid2}}\n"
           "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}"
           "{\\listoverride\\listid2\\listoverridecount0\\ls2}}\n";
}

// The header and as many pieces as reach the size in bytes.
inline QByteArray repeated(qsizetype bytes, const std::function<QByteArray(int)>& piece)
{
    QByteArray rtf = header();
    for (int i = 0; rtf.size() < bytes; ++i)
        rtf += piece(i);
    return rtf + "}";
}

inline QByteArray number(int i)
{
    return QByteArray::number(i);
}

// List items as LibreOffice writes them, bullets and numbers in turn.
inline QByteArray listItem(int i)
{
    const QByteArray list = i % 1000 < 500 ? "1" : "2";
    return "{\\listtext\\pard\\plain\\f1 \\'b7\\tab}\\pard\\plain\\ls" + list +
           "\\ilvl0\\li720\\fi-360\\f0\\fs20 Punkt " + number(i) + " opisu\\par\n";
}

// Rows of a three-column table, as pandoc and Word write them.
inline QByteArray tableRow(int i)
{
    return "\\trowd\\trgaph70\\trleft0\\clbrdrb\\brdrs\\brdrw10\\cellx3000\\cellx6000\\cellx9000\n"
           "\\pard\\intbl\\f0\\fs20 Narz\\'b9d " +
           number(i) + "\\cell\\pard\\intbl 11,5 cm\\cell\\pard\\intbl bez zmian\\cell\\row\n";
}

inline QByteArray plainParagraph(int i)
{
    return "\\pard\\plain\\qj\\f0\\fs20 " + number(i) +
           ". \\'af\\'f3\\'b3\\'e6 g\\'ea\\'9cl\\'b9 ja\\'9f\\'f1, w\\'b9troba prawid\\'b3owa, "
           "bez zmian ogniskowych.\\par\n";
}

// Every word in a group of its own, as some programs write each change of
// format.
inline QByteArray groupedWords(int i)
{
    return "{\\b " + number(i) + "}{\\i  s\\'b3owo}{\\ul  drugie}{\\cf2  trzecie}{\\f0 " +
           "\\u380?} " + (i % 20 == 19 ? QByteArray("\\par\n") : QByteArray());
}

// Table rows that each cut the table at a different place, as rows typed by
// hand come out.
inline QByteArray staggeredRow(int i)
{
    return "\\trowd\\cellx" + number(100 + i * 25) + "\\cellx90000\n\\intbl lewa " + number(i) +
           "\\cell prawa\\cell\\row\n";
}

// Cells whose rows were never defined, all in one row.
inline QByteArray loneCell(int i)
{
    return "\\intbl " + number(i) + "\\cell ";
}

inline QByteArray listItems(qsizetype bytes)
{
    return repeated(bytes, listItem);
}

inline QByteArray tableRows(qsizetype bytes)
{
    return repeated(bytes, tableRow);
}

inline QByteArray plainParagraphs(qsizetype bytes)
{
    return repeated(bytes, plainParagraph);
}

inline QByteArray manyGroups(qsizetype bytes)
{
    return repeated(bytes, groupedWords);
}

inline QByteArray staggeredRows(qsizetype bytes)
{
    return repeated(bytes, staggeredRow);
}

inline QByteArray oneWideRow(qsizetype bytes)
{
    QByteArray rtf = repeated(bytes, loneCell);
    rtf.chop(1);
    return rtf + "\\row}";
}

// Thousands of list definitions, the paragraphs after them in the last one.
inline QByteArray manyListDefinitions(qsizetype bytes)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\*\\listtable";
    int lists = 0;
    for (; rtf.size() < bytes / 2; ++lists)
        rtf += "{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid" +
               number(lists + 1) + "}";
    rtf += "}{\\*\\listoverridetable{\\listoverride\\listid" + number(lists) + "\\ls1}}\n";
    for (int i = 0; rtf.size() < bytes; ++i)
        rtf += "\\pard\\ls1 Punkt " + number(i) + "\\par\n";
    return rtf + "}";
}

// Thousands of fonts and colours, each used by a word of its own.
inline QByteArray manyFontsAndColours(qsizetype bytes)
{
    const int count = int(bytes / 80);
    QByteArray fonts = "{\\fonttbl";
    QByteArray colours = "{\\colortbl;";
    QByteArray words;
    for (int i = 0; i < count; ++i) {
        fonts += "{\\f" + number(i) + "\\fcharset238 Czcionka " + number(i) + ";}";
        colours += "\\red" + number(i % 256) + "\\green" + number(i / 256 % 256) + "\\blue7;";
        words += "{\\f" + number(i) + "\\cf" + number(i + 1) + " s\\'b3owo " + number(i) + "}" +
                 (i % 10 == 9 ? "\\par\n" : " ");
    }
    return "{\\rtf1\\ansi\\ansicpg1250\\deff0" + fonts + "}\n" + colours + "}\n" + words + "}";
}

// A font table of the given number of fonts, each font used by one
// paragraph, as a template pasted together from many sources looks.
inline QByteArray fontTable(int fonts)
{
    QByteArray table = "{\\fonttbl";
    QByteArray text;
    for (int i = 0; i < fonts; ++i) {
        table += "{\\f" + number(i) + "\\fnil\\fcharset238 F" + number(i) + ";}";
        text += "\\f" + number(i) + " tekst " + number(i) + "\\par\n";
    }
    return "{\\rtf1\\ansi\\ansicpg1250\\deff0" + table + "}\n" + text + "}";
}

// The same as our own writer saves it.
inline QByteArray writtenFontTable(int fonts)
{
    QTextDocument document;
    readRtf(fontTable(fonts), &document);
    return writeRtf(document);
}

// One numbered list of the given number of items, each as short as RTF
// allows.
inline QByteArray longList(int items)
{
    QByteArray rtf = header() + "\\pard\\ls2\\ilvl0 ";
    for (int i = 1; i <= items; ++i)
        rtf += "Punkt " + number(i) + "\\par\n";
    return rtf + "}";
}

// List items as our own writer saves them, about the size in bytes.
inline QByteArray writtenList(qsizetype bytes)
{
    const auto written = [](qsizetype sourceBytes) {
        QTextDocument document;
        readRtf(listItems(sourceBytes), &document);
        return writeRtf(document);
    };
    const QByteArray first = written(bytes);
    return written(qMax<qsizetype>(1, bytes * bytes / qMax<qsizetype>(1, first.size())));
}

// Pictures of 8900 x 8900 pixels, one bit each (a blank page compresses to
// under 10 kB), shown an inch wide: each is within what a picture may have,
// all of them far more than a document decodes on reading.
inline QByteArray hugePictures(qsizetype bytes)
{
    QImage page(8900, 8900, QImage::Format_Mono);
    page.fill(0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "PNG");
    const QByteArray picture =
        "{\\pict\\pngblip\\picw8900\\pich8900\\picwgoal1440\\pichgoal1440\n" + png.toHex() + "}\n";
    return repeated(bytes, [&picture](int) { return picture; });
}

} // namespace rtfsample
