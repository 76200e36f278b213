#include "platform/widgets/tekst/WstawianieTekstu.h"

#include "platform/CodePage.h"
#include "platform/CzytnikObrazow.h"
#include "platform/RysowanieRamek.h"
#include "platform/rtf/Rtf.h"

#include <QBuffer>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QUrl>
#include <QUuid>

#include <memory>

namespace WstawianieTekstu
{

namespace
{

// Pictures keep at most twice the pixels they are shown with: sharp on
// paper, without a camera photo's megabytes in every printout.
constexpr int GestoscObrazow = 2;

bool jestPng(const QByteArray& dane)
{
    return dane.startsWith("\x89PNG");
}

bool jestJpeg(const QByteArray& dane)
{
    return dane.startsWith("\xFF\xD8");
}

QByteArray zakoduj(const QImage& obraz, const char* format)
{
    QByteArray dane;
    QBuffer bufor(&dane);
    bufor.open(QIODevice::WriteOnly);
    obraz.save(&bufor, format, qstrcmp(format, "JPEG") == 0 ? 90 : -1);
    return dane;
}

// The picture's character: the one selected, before or after the caret.
QTextCursor kursorObrazu(const QTextEdit* pole)
{
    QTextCursor kursor = pole->textCursor();
    if (!kursor.hasSelection())
        kursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    if (kursor.charFormat().isImageFormat())
        return kursor;
    kursor = pole->textCursor();
    kursor.clearSelection();
    kursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    if (kursor.charFormat().isImageFormat() && kursor.selectedText().size() == 1)
        return kursor;
    return QTextCursor();
}

} // namespace

QString nowaNazwaObrazu()
{
    return QStringLiteral("obraz-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool WstawObraz(QTextEdit* pole, const QImage& obraz, const QByteArray& dane,
                int najwiekszaSzerokosc)
{
    if (obraz.isNull())
        return false;
    const int najwiecej = najwiekszaSzerokosc * GestoscObrazow;
    QByteArray zapis = dane;
    if (obraz.width() > najwiecej)
        zapis = zakoduj(obraz.scaledToWidth(najwiecej, Qt::SmoothTransformation),
                        jestJpeg(dane) ? "JPEG" : "PNG");
    else if (!jestPng(zapis) && !jestJpeg(zapis))
        zapis = zakoduj(obraz, "PNG");
    const QString nazwa = nowaNazwaObrazu();
    pole->document()->addResource(QTextDocument::ImageResource, QUrl(nazwa), zapis);
    // Shown at its own size in printout pixels, or across the room there is.
    const double szerokosc = qMin<double>(obraz.width(), najwiekszaSzerokosc);
    QTextImageFormat format;
    format.setName(nazwa);
    format.setWidth(szerokosc);
    format.setHeight(szerokosc * obraz.height() / obraz.width());
    pole->textCursor().insertImage(format);
    return true;
}

bool WstawObrazZPliku(QTextEdit* pole, const QString& plik, int najwiekszaSzerokosc, QString* blad)
{
    // A camera photo or a scan is read no larger than it is kept.
    const WczytanyObraz wczytany =
        WczytajObraz(plik, QSize(najwiekszaSzerokosc * GestoscObrazow, ObrazBezGranicy));
    if (wczytany.obraz.isNull()) {
        if (blad)
            *blad = wczytany.blad;
        return false;
    }
    QByteArray dane;
    if (wczytany.obraz.size() == wczytany.wlasny && !wczytany.przeksztalcony) {
        // Kept as the file has it, with its own compression.
        QFile f(plik);
        if (f.open(QIODevice::ReadOnly))
            dane = f.readAll();
    } else {
        // Made smaller or turned upright: a photo stays a JPEG.
        dane = zakoduj(wczytany.obraz, wczytany.format == "jpeg" ? "JPEG" : "PNG");
    }
    return WstawObraz(pole, wczytany.obraz, dane, najwiekszaSzerokosc);
}

bool jestObrazPrzyKursorze(const QTextEdit* pole)
{
    return !kursorObrazu(pole).isNull();
}

bool UstawSzerokoscObrazu(QTextEdit* pole, int szerokosc)
{
    QTextCursor kursor = kursorObrazu(pole);
    if (kursor.isNull())
        return false;
    QTextImageFormat obraz = kursor.charFormat().toImageFormat();
    const double proporcja = obraz.width() > 0 ? obraz.height() / obraz.width() : 1;
    obraz.setWidth(szerokosc);
    obraz.setHeight(szerokosc * proporcja);
    kursor.setCharFormat(obraz);
    return true;
}

void WstawDokument(QTextEdit* pole, const QTextDocument& zrodlo)
{
    std::unique_ptr<QTextDocument> kopia(zrodlo.clone());
    // The pictures get names of their own in this document.
    for (QTextBlock blok = kopia->begin(); blok.isValid(); blok = blok.next()) {
        for (auto it = blok.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QVariant dane =
                zrodlo.resource(QTextDocument::ImageResource, QUrl(format.name()));
            const QString nazwa = nowaNazwaObrazu();
            pole->document()->addResource(QTextDocument::ImageResource, QUrl(nazwa), dane);
            format.setName(nazwa);
            QTextCursor kursor(kopia.get());
            kursor.setPosition(fragment.position());
            kursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            kursor.setCharFormat(format);
        }
    }
    // Qt merges the first pasted paragraph into the one at the caret, which
    // keeps its own format; a whole paragraph pasted at the start of another
    // is a paragraph of its own, with its lines, spacing and alignment, as
    // in a word processor.
    QTextCursor kursor = pole->textCursor();
    kursor.beginEditBlock();
    kursor.removeSelectedText();
    const bool calyAkapit = kursor.positionInBlock() == 0 && kopia->blockCount() > 1;
    const int poczatek = kursor.position();
    kursor.insertFragment(QTextDocumentFragment(kopia.get()));
    if (calyAkapit) {
        QTextCursor pierwszy(pole->document());
        pierwszy.setPosition(poczatek);
        pierwszy.setBlockFormat(kopia->begin().blockFormat());
    }
    // The pasted lines get their room in the paste's own undo step. A paste
    // with the keyboard or a drop comes through no command that gives it;
    // room given by the next command joins that command's step, and undoing
    // the command would then give the room again and lose the redo.
    ZrobMiejsceNaRamki(pole->document());
    kursor.endEditBlock();
    pole->setTextCursor(kursor);
}

bool WstawPlik(QTextEdit* pole, const QString& plik, QString* blad)
{
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) {
        if (blad)
            *blad =
                QStringLiteral("Nie można otworzyć pliku:\n\n%1\n\n%2").arg(plik, f.errorString());
        return false;
    }
    const QByteArray dane = f.readAll();
    if (isRtf(dane)) {
        QTextDocument dokument;
        if (!readRtf(dane, &dokument)) {
            if (blad)
                *blad = QStringLiteral("Nie można odczytać pliku RTF:\n\n") + plik;
            return false;
        }
        WstawDokument(pole, dokument);
        return true;
    }
    pole->textCursor().insertText(decodeUtf8OrCp1250(dane).remove(u'\r'));
    return true;
}

void WstawHiperlacze(QTextEdit* pole, const QString& tekst, const QString& adres)
{
    if (adres.isEmpty())
        return;
    QTextCursor kursor = pole->textCursor();
    QTextCharFormat format = kursor.charFormat();
    format.setAnchor(true);
    format.setAnchorHref(adres);
    format.setFontUnderline(true);
    format.setForeground(QColor(0, 0, 238));
    kursor.beginEditBlock();
    if (!tekst.isEmpty() && tekst != kursor.selectedText())
        kursor.insertText(tekst, format);
    else if (kursor.hasSelection())
        kursor.mergeCharFormat(format);
    else
        kursor.insertText(adres, format);
    kursor.endEditBlock();
    QTextCharFormat dalej = format;
    dalej.setAnchor(false);
    dalej.clearProperty(QTextFormat::AnchorHref);
    dalej.setFontUnderline(false);
    dalej.clearForeground();
    kursor.clearSelection();
    pole->setTextCursor(kursor);
    pole->setCurrentCharFormat(dalej);
}

} // namespace WstawianieTekstu
