#include "templates/PoleSzablonu.h"

#include "platform/DialogService.h"
#include "platform/rtf/Rtf.h"
#include "platform/widgets/tekst/WstawianieTekstu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <cmath>
#include <memory>

namespace
{

const QStringList TypyRtf = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                             QStringLiteral("text/richtext")};

QByteArray daneRtf(const QMimeData* zrodlo)
{
    for (const QString& typ : TypyRtf) {
        if (zrodlo->hasFormat(typ))
            return zrodlo->data(typ);
    }
    return QByteArray();
}

QTextCharFormat formatLacza(const QString& cel)
{
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(cel);
    format.setFontUnderline(true);
    format.setForeground(QColor(0, 0, 238));
    return format;
}

// Typing after a link goes on in plain text.
QTextCharFormat bezLacza(QTextCharFormat format)
{
    format.setAnchor(false);
    format.clearProperty(QTextFormat::AnchorHref);
    format.setFontUnderline(false);
    format.clearForeground();
    return format;
}

} // namespace

PoleSzablonu::PoleSzablonu(QWidget* parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("RichViewEdit1"));
    setAcceptRichText(true);
    setMouseTracking(true);
}

void PoleSzablonu::UlozJakNaglowekWydruku(double szerokosc)
{
    // The editor's own wrap width is whole pixels; the frame's right margin
    // takes the rest, so the text is exactly as wide as on paper. The
    // document keeps no margin of its own: the RTF writer takes the text's
    // width from it.
    QTextDocument* dokument = document();
    dokument->setDocumentMargin(0);
    dokument->setUseDesignMetrics(true);
    const int calosc = int(std::ceil(szerokosc + 2 * MiejsceObokTekstu));
    QTextFrameFormat ramka = dokument->rootFrame()->frameFormat();
    ramka.setLeftMargin(MiejsceObokTekstu);
    ramka.setRightMargin(calosc - MiejsceObokTekstu - szerokosc);
    dokument->rootFrame()->setFrameFormat(ramka);
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(calosc);
}

bool PoleSzablonu::JestAdresem(const QString& tekst)
{
    static const QRegularExpression wzor(
        QStringLiteral("^(?:(?:https?|ftp)://[^\\s/$.?#][^\\s]*|www\\.[^\\s.]+\\.[^\\s]+|"
                       "mailto:[^\\s@]+@[^\\s@]+)$"),
        QRegularExpression::CaseInsensitiveOption);
    return wzor.match(tekst).hasMatch();
}

QString PoleSzablonu::AdresDoOtwarcia(const QString& cel)
{
    if (cel.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QStringLiteral("http://") + cel;
    return cel;
}

bool PoleSzablonu::WstawObraz(const QImage& obraz, const QByteArray& dane)
{
    return WstawianieTekstu::WstawObraz(this, obraz, dane, MaksymalnaSzerokoscObrazu);
}

bool PoleSzablonu::WstawObrazZPliku(const QString& plik)
{
    return WstawianieTekstu::WstawObrazZPliku(this, plik, MaksymalnaSzerokoscObrazu);
}

void PoleSzablonu::WstawDokument(const QTextDocument& zrodlo)
{
    WstawianieTekstu::WstawDokument(this, zrodlo);
}

bool PoleSzablonu::ZamienAdresNaLacze()
{
    QTextCursor kursor = textCursor();
    if (kursor.hasSelection())
        return false;
    const QTextBlock blok = kursor.block();
    const int wBloku = kursor.position() - blok.position();
    const QString przed = blok.text().left(wBloku);
    qsizetype poczatek = przed.size();
    while (poczatek > 0 && !przed.at(poczatek - 1).isSpace())
        --poczatek;
    const QString slowo = przed.mid(poczatek);
    if (!JestAdresem(slowo) || kursor.charFormat().isAnchor())
        return false;
    QTextCursor adres(document());
    adres.setPosition(blok.position() + int(poczatek));
    adres.setPosition(kursor.position(), QTextCursor::KeepAnchor);
    adres.mergeCharFormat(formatLacza(slowo));
    setCurrentCharFormat(bezLacza(currentCharFormat()));
    return true;
}

QMimeData* PoleSzablonu::createMimeDataFromSelection() const
{
    // Qt's HTML has no paragraph lines and would keep their room as
    // spacing; the RTF keeps what the editor can set, and a paste here
    // takes it first. Text within one paragraph has no paragraph format to
    // lose, and pasting it must not start a new paragraph. A picture in it
    // is only a name in Qt's HTML, which another template gives a picture
    // of its own or none, so it goes as RTF too.
    const QTextCursor kursor = textCursor();
    const QTextBlock pierwszy = document()->findBlock(kursor.selectionStart());
    if (pierwszy.contains(kursor.selectionEnd()) &&
        !kursor.selectedText().contains(QChar::ObjectReplacementCharacter))
        return QTextEdit::createMimeDataFromSelection();
    // Qt's own data names only its own formats, so the RTF goes beside
    // copies of them.
    const std::unique_ptr<QMimeData> qt(QTextEdit::createMimeDataFromSelection());
    auto* dane = new QMimeData;
    for (const QString& format : qt->formats())
        dane->setData(format, qt->data(format));
    QTextDocument zaznaczenie;
    zaznaczenie.setDefaultFont(document()->defaultFont());
    QTextCursor(&zaznaczenie).insertFragment(kursor.selection());
    // The pictures are kept by the editor's document, under the names the
    // copied text gives them.
    for (QTextBlock blok = zaznaczenie.begin(); blok.isValid(); blok = blok.next())
        for (auto it = blok.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QUrl nazwa(it.fragment().charFormat().toImageFormat().name());
                zaznaczenie.addResource(QTextDocument::ImageResource, nazwa,
                                        document()->resource(QTextDocument::ImageResource, nazwa));
            }
    dane->setData(TypyRtf.first(), writeRtf(zaznaczenie));
    return dane;
}

bool PoleSzablonu::canInsertFromMimeData(const QMimeData* zrodlo) const
{
    return !daneRtf(zrodlo).isEmpty() || zrodlo->hasImage() || zrodlo->hasUrls() ||
           QTextEdit::canInsertFromMimeData(zrodlo);
}

void PoleSzablonu::insertFromMimeData(const QMimeData* zrodlo)
{
    // Word processors put their own RTF beside HTML: it keeps more of the
    // text's look than their HTML does.
    const QByteArray rtf = daneRtf(zrodlo);
    if (!rtf.isEmpty()) {
        QTextDocument dokument;
        if (readRtf(rtf, &dokument)) {
            WstawDokument(dokument);
            return;
        }
    }
    if (zrodlo->hasHtml() || (zrodlo->hasText() && !zrodlo->hasUrls() && !zrodlo->hasImage())) {
        QTextEdit::insertFromMimeData(zrodlo);
        return;
    }
    if (zrodlo->hasImage()) {
        WstawObraz(qvariant_cast<QImage>(zrodlo->imageData()));
        return;
    }
    for (const QUrl& url : zrodlo->urls()) {
        if (url.isLocalFile() && WstawObrazZPliku(url.toLocalFile()))
            continue;
        const QString adres = url.isLocalFile() ? url.toLocalFile() : url.toString();
        textCursor().insertText(adres,
                                url.isLocalFile() ? currentCharFormat() : formatLacza(adres));
        setCurrentCharFormat(bezLacza(currentCharFormat()));
    }
}

void PoleSzablonu::keyPressEvent(QKeyEvent* zdarzenie)
{
    const int klawisz = zdarzenie->key();
    const bool zCtrl = zdarzenie->modifiers().testFlag(Qt::ControlModifier);
    if ((klawisz == Qt::Key_Tab || klawisz == Qt::Key_Backtab) && !zCtrl &&
        PrzejdzDoKomorki(klawisz == Qt::Key_Tab &&
                         !zdarzenie->modifiers().testFlag(Qt::ShiftModifier)))
        return;
    const QString tekst = zdarzenie->text();
    const bool koniecSlowa = klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter ||
                             tekst == QLatin1String(" ") || tekst == QLatin1String("\t") ||
                             tekst == QLatin1String(",") || tekst == QLatin1String(";");
    if (koniecSlowa && !zCtrl)
        ZamienAdresNaLacze();
    // Text typed right after a link is not part of it.
    if (!tekst.isEmpty() && currentCharFormat().isAnchor() && textCursor().atBlockEnd())
        setCurrentCharFormat(bezLacza(currentCharFormat()));
    QTextEdit::keyPressEvent(zdarzenie);
}

bool PoleSzablonu::PrzejdzDoKomorki(bool nastepna)
{
    QTextCursor kursor = textCursor();
    QTextTable* tabela = kursor.currentTable();
    if (!tabela)
        return false;
    // The cells in reading order, a merged one where it starts: stepping by
    // rows and columns would come back to a cell merged over rows from the
    // row below it, and Tab would go round between the same cells.
    QList<QTextTableCell> komorki;
    for (int w = 0; w < tabela->rows(); ++w)
        for (int k = 0; k < tabela->columns(); ++k)
            if (const QTextTableCell c = tabela->cellAt(w, k); c.row() == w && c.column() == k)
                komorki.append(c);
    const QTextTableCell komorka = tabela->cellAt(kursor);
    qsizetype indeks = komorki.indexOf(komorka) + (nastepna ? 1 : -1);
    if (indeks < 0)
        return true;
    // Tab in the last cell makes a new row, as in word processors.
    if (indeks >= komorki.size()) {
        tabela->appendRows(1);
        komorki.append(tabela->cellAt(tabela->rows() - 1, 0));
        indeks = komorki.size() - 1;
    }
    const QTextTableCell cel = komorki.at(indeks);
    kursor = cel.firstCursorPosition();
    kursor.setPosition(cel.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    setTextCursor(kursor);
    return true;
}

void PoleSzablonu::mouseReleaseEvent(QMouseEvent* zdarzenie)
{
    const QString cel = anchorAt(zdarzenie->position().toPoint());
    if (!cel.isEmpty() && zdarzenie->button() == Qt::LeftButton &&
        zdarzenie->modifiers().testFlag(Qt::ControlModifier)) {
        dialogs().openExternal(AdresDoOtwarcia(cel));
        return;
    }
    QTextEdit::mouseReleaseEvent(zdarzenie);
}

void PoleSzablonu::mouseMoveEvent(QMouseEvent* zdarzenie)
{
    const QString cel = anchorAt(zdarzenie->position().toPoint());
    viewport()->setCursor(cel.isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
    setToolTip(cel.isEmpty() ? QString()
                             : cel + QStringLiteral("\nCtrl + kliknięcie otwiera łącze"));
    QTextEdit::mouseMoveEvent(zdarzenie);
}
