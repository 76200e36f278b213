#pragma once

#include "data/Raportyobsluga.h"
#include "platform/rtf/Rtf.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

// Helpers shared by the printout tests.
namespace wydruk_test
{

// Runs a tool and gives its standard output; *kod gets the exit code.
inline QString uruchom(const QString& program, const QStringList& argumenty, int* kod = nullptr)
{
    QProcess proces;
    // Tools such as unrtf write the pictures they find beside where they run:
    // beside the file read, not in the folder the tests were started from.
    if (!argumenty.isEmpty() && QFileInfo(argumenty.last()).isFile())
        proces.setWorkingDirectory(QFileInfo(argumenty.last()).absolutePath());
    proces.start(program, argumenty);
    proces.waitForFinished(60000);
    if (kod)
        *kod = proces.exitStatus() == QProcess::NormalExit ? proces.exitCode() : -1;
    return QString::fromUtf8(proces.readAllStandardOutput());
}

inline bool jestNarzedzie(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// An RTF file holding the lines as paragraphs, the way the template editor
// saves a header or footer.
inline QString zapiszSzablon(const QString& plik, const QStringList& linie)
{
    QTextDocument dokument;
    dokument.setPlainText(linie.join(u'\n'));
    QDir().mkpath(QFileInfo(plik).absolutePath());
    QFile f(plik);
    f.open(QIODevice::WriteOnly);
    f.write(writeRtf(dokument));
    return plik;
}

// A picture of that size: a filled rectangle with a dark frame.
inline QString zapiszObraz(const QString& plik, const QSize& rozmiar,
                           const QColor& kolor = QColor(40, 120, 200), const char* format = nullptr)
{
    QImage obraz(rozmiar, QImage::Format_ARGB32);
    obraz.fill(kolor);
    QPainter painter(&obraz);
    painter.setPen(QPen(Qt::darkRed, 4));
    painter.drawRect(obraz.rect().adjusted(2, 2, -3, -3));
    painter.end();
    QDir().mkpath(QFileInfo(plik).absolutePath());
    obraz.save(plik, format);
    return plik;
}

// The saved control values of an examination.
inline QString opisBadania(const QList<KvzRaportItem>& pozycje)
{
    KvzRaportForm form;
    for (const KvzRaportItem& pozycja : pozycje)
        form.Dodaj(pozycja);
    return form.ZapiszTekst();
}

// The first table of a document's root frame, or nullptr.
inline QTextTable* pierwszaTabela(QTextDocument& dokument)
{
    for (QTextFrame* ramka : dokument.rootFrame()->childFrames()) {
        if (auto* tabela = qobject_cast<QTextTable*>(ramka))
            return tabela;
    }
    return nullptr;
}

inline QList<QTextTable*> tabele(QTextDocument& dokument)
{
    QList<QTextTable*> wynik;
    for (QTextFrame* ramka : dokument.rootFrame()->childFrames()) {
        if (auto* tabela = qobject_cast<QTextTable*>(ramka))
            wynik.append(tabela);
    }
    return wynik;
}

// The pictures in a table cell: their printout sizes.
inline QList<QSizeF> obrazyKomorki(const QTextTableCell& komorka)
{
    QList<QSizeF> wynik;
    for (auto it = komorka.begin(); !it.atEnd(); ++it) {
        const QTextBlock blok = it.currentBlock();
        for (auto f = blok.begin(); !f.atEnd(); ++f) {
            const QTextCharFormat format = f.fragment().charFormat();
            if (format.isImageFormat())
                wynik.append(
                    QSizeF(format.toImageFormat().width(), format.toImageFormat().height()));
        }
    }
    return wynik;
}

// Whether a block is the empty paragraph closing a table, which the layout
// hides.
inline bool zamykaTabele(const QTextBlock& blok)
{
    const QTextBlock poprzedni = blok.previous();
    return blok.text().isEmpty() && poprzedni.isValid() && !QTextCursor(blok).currentTable() &&
           QTextCursor(poprzedni).currentTable();
}

// The blocks of a document with their text, in order (cells included), as
// they are printed: without the hidden paragraphs that close tables.
inline QStringList akapity(const QTextDocument& dokument)
{
    QStringList wynik;
    for (QTextBlock blok = dokument.begin(); blok.isValid(); blok = blok.next()) {
        if (!zamykaTabele(blok))
            wynik.append(blok.text());
    }
    return wynik;
}

inline QTextBlock akapitZTekstem(const QTextDocument& dokument, const QString& tekst)
{
    for (QTextBlock blok = dokument.begin(); blok.isValid(); blok = blok.next()) {
        if (blok.text() == tekst)
            return blok;
    }
    return QTextBlock();
}

} // namespace wydruk_test
