#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <memory>

// Helpers shared by the RTF tests: documents seen as lines of words, as
// word processors' plain-text exports show them.

namespace rtftest
{

inline bool isBulletStyle(QTextListFormat::Style style)
{
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

// A block's text with its list number in front, pictures left out.
inline QString blockLine(const QTextBlock& block)
{
    QString text = block.text();
    text.remove(QChar(QChar::ObjectReplacementCharacter));
    text.replace(QChar(QChar::LineSeparator), u' ');
    if (const QTextList* list = block.textList()) {
        if (!isBulletStyle(list->format().style()))
            text = list->itemText(block) + u' ' + text;
    }
    return text;
}

inline QStringList documentLines(const QTextDocument& document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines.append(blockLine(block));
    return lines;
}

// The words of a line; bullet glyphs are dropped, as they are drawn rather
// than written by some programs.
inline QStringList lineWords(QString line)
{
    static const QRegularExpression bullets(QStringLiteral("[\u2022\u00B7\u25AA\u25E6]"));
    line.replace(bullets, QStringLiteral(" "));
    return line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Lines as word lists, empty lines left out.
inline QList<QStringList> wordLines(const QStringList& lines)
{
    QList<QStringList> result;
    for (const QString& line : lines) {
        const QStringList words = lineWords(line);
        if (!words.isEmpty())
            result.append(words);
    }
    return result;
}

inline QList<const QTextTable*> tablesOf(const QTextDocument& document)
{
    QList<const QTextTable*> tables;
    for (const QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (const auto* table = qobject_cast<const QTextTable*>(frame))
            tables.append(table);
    }
    return tables;
}

inline QString cellText(const QTextTable* table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QStringList lines;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (it.currentBlock().isValid())
            lines.append(it.currentBlock().text());
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

// The first block whose text contains the given text.
inline QTextBlock findBlock(const QTextDocument& document, const QString& text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text().contains(text))
            return block;
    }
    return QTextBlock();
}

// The character format at the first occurrence of the text.
inline QTextCharFormat formatAt(const QTextDocument& document, const QString& text)
{
    const QTextBlock block = findBlock(document, text);
    if (!block.isValid())
        return QTextCharFormat();
    const int position = block.position() + int(block.text().indexOf(text));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (position >= fragment.position() && position < fragment.position() + fragment.length())
            return fragment.charFormat();
    }
    return QTextCharFormat();
}

inline QList<QTextImageFormat> imagesOf(const QTextDocument& document)
{
    QList<QTextImageFormat> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                images.append(it.fragment().charFormat().toImageFormat());
        }
    }
    return images;
}

inline QString familyOf(const QTextCharFormat& format)
{
    return format.fontFamilies().toStringList().value(0);
}

} // namespace rtftest
