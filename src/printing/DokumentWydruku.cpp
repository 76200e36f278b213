#include "printing/DokumentWydruku.h"

#include "platform/Paginator.h"
#include "printing/StyleWydruku.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <memory>

namespace
{

// Marks a paragraph the printout wrote, so an empty one is not taken for the
// unused paragraph a document or a table leaves. The mark lives in the
// paragraph itself: clearing a document, by whichever call, clears it too.
constexpr int WlasnoscZapisany = QTextFormat::UserProperty + 0x4b57;

QPaintDevice* urzadzenie96()
{
    static QImage obraz = [] {
        QImage wynik(1, 1, QImage::Format_RGB32);
        const int dpm = qRound(Paginator::PikseleNaCal * 10000 / 254.0);
        wynik.setDotsPerMeterX(dpm);
        wynik.setDotsPerMeterY(dpm);
        return wynik;
    }();
    return &obraz;
}

bool zaTabela(const QTextBlock& blok)
{
    const QTextBlock poprzedni = blok.previous();
    return poprzedni.isValid() && QTextCursor(poprzedni).currentTable() != nullptr;
}

// Whether the next paragraph must be a new one. Only an empty, unmarked last
// paragraph that starts the document or follows a table is taken as it is;
// an empty line some other code added stays a line of its own.
//
// A paragraph never goes right after a table, though: the layout hides an
// empty paragraph there (a blank line or a ruler would take no room, or shrink
// to a stub beside the table) and drops the space before any other. The
// paragraph a table leaves after itself stays empty and hidden, and the next
// paragraph follows it. Only another table may take that place.
bool ostatniZajety(const QTextDocument* dokument, bool naTabele = false)
{
    const QTextBlock ostatni = dokument->lastBlock();
    if (!ostatni.text().isEmpty() || ostatni.blockFormat().boolProperty(WlasnoscZapisany))
        return true;
    if (!ostatni.previous().isValid())
        return false;
    return !naTabele || !zaTabela(ostatni);
}

QTextBlockFormat zapisany(QTextBlockFormat akapit)
{
    akapit.setProperty(WlasnoscZapisany, true);
    return akapit;
}

// Starts the paragraph the next text goes into: a new one, or the unused one
// the cursor stands in.
void zacznijAkapit(QTextCursor& kursor, bool nowy, const QTextBlockFormat& akapit,
                   const QTextCharFormat& tekst)
{
    if (nowy) {
        kursor.insertBlock(zapisany(akapit), tekst);
    } else {
        kursor.setBlockFormat(zapisany(akapit));
        kursor.setBlockCharFormat(tekst);
    }
}

// A line over a paragraph is an empty paragraph carrying a ruler, as thin as
// a paragraph can be.
void wstawLinie(QTextCursor& kursor, bool nowy, qreal odstepPrzed, qreal wciecieLewe,
                qreal wcieciePrawe)
{
    QTextBlockFormat akapit;
    akapit.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                       QTextLength(QTextLength::PercentageLength, 100));
    akapit.setTopMargin(odstepPrzed);
    akapit.setLeftMargin(wciecieLewe);
    akapit.setRightMargin(wcieciePrawe);
    akapit.setLineHeight(2, QTextBlockFormat::FixedHeight);
    QTextCharFormat tekst;
    tekst.setFontPointSize(1);
    zacznijAkapit(kursor, nowy, akapit, tekst);
}

void wstawAkapit(QTextCursor& kursor, bool nowy, const QString& tekst, int stylTekstu,
                 int stylAkapitu)
{
    const StylAkapitu& styl = StylAkapituNr(stylAkapitu);
    QTextBlockFormat akapit = FormatAkapitu(stylAkapitu);
    if (styl.liniaGorna >= 0) {
        wstawLinie(kursor, nowy, styl.odstepPrzed, styl.wciecieLewe, styl.wcieciePrawe);
        akapit.setTopMargin(styl.liniaGorna);
        nowy = true;
    }
    const QTextCharFormat format = FormatTekstu(stylTekstu);
    zacznijAkapit(kursor, nowy, akapit, format);
    kursor.insertText(tekst, format);
}

QTextCursor koniec(QTextDocument* dokument)
{
    QTextCursor kursor(dokument);
    kursor.movePosition(QTextCursor::End);
    return kursor;
}

QString nowaNazwaObrazu()
{
    static int licznik = 0;
    return QStringLiteral("kestrin-obraz:%1").arg(++licznik);
}

// Gives the pictures of a document names no other document uses, so they
// keep their data when the text is moved into another document.
QHash<QString, QString> przemianujObrazy(QTextDocument& dokument)
{
    QHash<QString, QString> nazwy;
    for (QTextBlock blok = dokument.begin(); blok.isValid(); blok = blok.next()) {
        for (auto it = blok.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString stara = format.name();
            if (!nazwy.contains(stara))
                nazwy.insert(stara, nowaNazwaObrazu());
            format.setName(nazwy.value(stara));
            QTextCursor kursor(&dokument);
            kursor.setPosition(fragment.position());
            kursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            kursor.setCharFormat(format);
        }
    }
    return nazwy;
}

// A paragraph of a template or an RTF text that stands right after a table
// gets an empty paragraph in between, which the layout hides, so that it
// keeps its height and its space before (see ostatniZajety). The paragraph
// closing a table at the very end of the text is left as it is.
void odsunOdTabel(QTextDocument& dokument)
{
    QList<int> pozycje;
    for (QTextFrame* ramka : dokument.rootFrame()->childFrames()) {
        if (!qobject_cast<QTextTable*>(ramka))
            continue;
        const QTextBlock poTabeli = dokument.findBlock(ramka->lastPosition() + 1);
        if (!poTabeli.isValid())
            continue;
        const bool ostatni = !poTabeli.next().isValid();
        if (!poTabeli.text().isEmpty() || !ostatni)
            pozycje.prepend(poTabeli.position());
    }
    for (int pozycja : pozycje) {
        QTextCursor kursor(&dokument);
        kursor.setPosition(pozycja);
        const QTextBlockFormat akapit = kursor.blockFormat();
        const QTextCharFormat tekst = kursor.blockCharFormat();
        kursor.insertBlock(akapit, tekst);
        kursor.movePosition(QTextCursor::PreviousBlock);
        kursor.setBlockFormat(QTextBlockFormat());
    }
}

// Text of a template or an RTF text is set letter by letter, as the
// printout's own styles are.
void bezLigatur(QTextDocument& dokument)
{
    QTextCursor kursor(&dokument);
    kursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontStyleStrategy(BezLigatur);
    kursor.mergeCharFormat(format);
}

} // namespace

void PrzygotujDokument(QTextDocument* dokument)
{
    dokument->setDocumentMargin(0);
    dokument->setUseDesignMetrics(true);
    dokument->setDefaultFont(FormatTekstu(0).font());
    dokument->documentLayout()->setPaintDevice(urzadzenie96());
    // Without a page size the layout waits: a printout is written paragraph
    // by paragraph and laid out once, when it is paginated, instead of again
    // after every paragraph.
    dokument->setPageSize(QSizeF(0, 0));
}

void WyczyscDokument(QTextDocument* dokument)
{
    dokument->clear();
    PrzygotujDokument(dokument);
}

void DodajAkapit(QTextDocument* dokument, const QString& tekst, int stylTekstu, int stylAkapitu)
{
    QTextCursor kursor = koniec(dokument);
    wstawAkapit(kursor, ostatniZajety(dokument), tekst, stylTekstu, stylAkapitu);
}

void DopiszDoAkapitu(QTextDocument* dokument, const QString& tekst, int stylTekstu, int stylAkapitu)
{
    const QTextBlock ostatni = dokument->lastBlock();
    if (!ostatni.blockFormat().boolProperty(WlasnoscZapisany)) {
        DodajAkapit(dokument, tekst, stylTekstu, stylAkapitu);
        return;
    }
    QTextCursor kursor = koniec(dokument);
    kursor.insertText(tekst, FormatTekstu(stylTekstu));
}

void DodajLinie(QTextDocument* dokument, const QStringList& linie, int stylTekstu,
                int pierwszyAkapit, int kolejneAkapity)
{
    for (qsizetype i = 0; i < linie.size(); ++i)
        DodajAkapit(dokument, linie.at(i), stylTekstu, i == 0 ? pierwszyAkapit : kolejneAkapity);
}

void DodajLiniePozioma(QTextDocument* dokument)
{
    QTextCursor kursor = koniec(dokument);
    wstawLinie(kursor, ostatniZajety(dokument), 0, 0, 0);
}

QTextTable* DodajTabele(QTextDocument* dokument, int wiersze, int kolumny,
                        const QTextTableFormat& format)
{
    QTextCursor kursor = koniec(dokument);
    if (ostatniZajety(dokument, true))
        kursor.insertBlock(FormatAkapitu(0), FormatTekstu(0));
    QTextTable* tabela = kursor.insertTable(wiersze, kolumny, format);
    // The paragraph after the table is left unwritten and plain, even when it
    // took its format from a written one: it only closes the table.
    QTextCursor poTabeli = koniec(dokument);
    poTabeli.setBlockFormat(QTextBlockFormat());
    return tabela;
}

void WpiszDoKomorki(const QTextTableCell& komorka, const QStringList& linie, int stylTekstu,
                    int stylAkapitu)
{
    QTextCursor kursor = komorka.lastCursorPosition();
    bool nowy = komorka.firstPosition() != komorka.lastPosition();
    for (const QString& linia : linie) {
        wstawAkapit(kursor, nowy, linia, stylTekstu, stylAkapitu);
        nowy = true;
    }
}

void UstawAkapityKomorki(const QTextTableCell& komorka, int stylAkapitu)
{
    QTextCursor kursor = komorka.firstCursorPosition();
    kursor.setPosition(komorka.lastPosition(), QTextCursor::KeepAnchor);
    const QTextBlockFormat format = FormatAkapitu(stylAkapitu);
    kursor.setBlockFormat(format);
}

void DodajSzablon(QTextDocument* cel, const QTextDocument& szablon)
{
    DodajDokument(cel, szablon);
    const QBrush tlo = szablon.rootFrame()->frameFormat().background();
    if (tlo.style() == Qt::NoBrush)
        return;
    QTextFrameFormat format = cel->rootFrame()->frameFormat();
    format.setBackground(tlo);
    cel->rootFrame()->setFrameFormat(format);
}

void DodajDokument(QTextDocument* cel, const QTextDocument& zrodlo)
{
    std::unique_ptr<QTextDocument> kopia(zrodlo.clone());
    odsunOdTabel(*kopia);
    bezLigatur(*kopia);
    const QHash<QString, QString> nazwy = przemianujObrazy(*kopia);
    for (auto it = nazwy.cbegin(); it != nazwy.cend(); ++it) {
        const QVariant dane = zrodlo.resource(QTextDocument::ImageResource, QUrl(it.key()));
        if (dane.isValid())
            cel->addResource(QTextDocument::ImageResource, QUrl(it.value()), dane);
    }

    QTextCursor kursor = koniec(cel);
    if (ostatniZajety(cel))
        kursor.insertBlock();
    const int poczatek = kursor.position();
    kursor.insertFragment(QTextDocumentFragment(kopia.get()));
    // A fragment's first paragraph takes the format of the paragraph it is
    // inserted into; it keeps its own.
    QTextCursor pierwszy(cel);
    pierwszy.setPosition(poczatek);
    const QTextBlock blokZrodla = kopia->begin();
    pierwszy.setBlockFormat(blokZrodla.blockFormat());
    pierwszy.setBlockCharFormat(blokZrodla.charFormat());
    // Its last paragraph counts as written, however empty it is.
    QTextCursor ostatni = koniec(cel);
    QTextBlockFormat format = ostatni.blockFormat();
    format.setProperty(WlasnoscZapisany, true);
    ostatni.setBlockFormat(format);
}

void UsunZamknieciaTabel(QTextDocument* dokument)
{
    QList<int> pozycje;
    for (QTextFrame* ramka : dokument->rootFrame()->childFrames()) {
        if (!qobject_cast<QTextTable*>(ramka))
            continue;
        const QTextBlock poTabeli = dokument->findBlock(ramka->lastPosition() + 1);
        if (poTabeli.isValid() && poTabeli.text().isEmpty() && poTabeli.next().isValid() &&
            !poTabeli.blockFormat().boolProperty(WlasnoscZapisany) &&
            !QTextCursor(poTabeli.next()).currentTable())
            pozycje.prepend(poTabeli.position());
    }
    for (int pozycja : pozycje) {
        // The paragraph that follows takes the closing one's place, with its
        // own formats.
        const QTextBlock nastepny = dokument->findBlock(pozycja).next();
        const QTextBlockFormat akapit = nastepny.blockFormat();
        const QTextCharFormat tekst = nastepny.charFormat();
        QTextCursor kursor(dokument);
        kursor.setPosition(pozycja);
        kursor.setPosition(nastepny.position(), QTextCursor::KeepAnchor);
        kursor.removeSelectedText();
        kursor.setBlockFormat(akapit);
        kursor.setBlockCharFormat(tekst);
    }
}

QTextImageFormat FormatObrazu(QTextDocument* dokument, const QImage& obraz, const QSizeF& rozmiar)
{
    const QString nazwa = nowaNazwaObrazu();
    dokument->addResource(QTextDocument::ImageResource, QUrl(nazwa), obraz);
    QTextImageFormat format;
    format.setName(nazwa);
    format.setWidth(rozmiar.width());
    format.setHeight(rozmiar.height());
    format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    return format;
}

QStringList PodzielNaLinie(const QString& tekst)
{
    if (tekst.isEmpty())
        return {};
    static const QRegularExpression koniecLinii(QStringLiteral("\r\n|\r|\n"));
    QStringList linie = tekst.split(koniecLinii);
    if (linie.size() > 1 && linie.last().isEmpty())
        linie.removeLast();
    return linie;
}
