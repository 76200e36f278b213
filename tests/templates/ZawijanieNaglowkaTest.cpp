// A header typed in the template editor wraps its lines where the printout
// will, whether the template is new or opened again from its file.

#include "printing/PrzykladWydruku.h"

#include "platform/Paginator.h"
#include "platform/rtf/Rtf.h"
#include "printing/DokumentWydruku.h"
#include "templates/PoleSzablonu.h"
#include "templates/SzablonPliku.h"
#include "templates/UnitEdytorHTML.h"
#include "templates/_staleedytor.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>

#include <memory>

namespace
{

class ZawijanieNaglowkaTest : public PrzykladWydrukuTest
{
protected:
    void SetUp() override
    {
        PrzykladWydrukuTest::SetUp();
        gPokazDanePacjentaWNAglowku = false;
        gPokazNumerStrony = false;
        QFile::remove(gFolderUstawienia + QStringLiteral("main_header.rvf"));
    }

    std::unique_ptr<TFormEdytorHTML> otworz()
    {
        UstawParametrySzablonu(TrybSzablonuNaglowka, gFolderUstawienia, QStringLiteral("Nagłówek"),
                               QStringLiteral("main_header.rvf"));
        auto edytor = std::make_unique<TFormEdytorHTML>();
        edytor->show();
        QApplication::processEvents();
        return edytor;
    }

    // Each line of the document's paragraphs as it is laid out.
    static QStringList linie(QTextDocument* dokument)
    {
        QStringList wynik;
        for (QTextBlock blok = dokument->begin(); blok.isValid(); blok = blok.next()) {
            const QTextLayout* uklad = blok.layout();
            for (int i = 0; i < uklad->lineCount(); ++i) {
                const QTextLine linia = uklad->lineAt(i);
                wynik << blok.text().mid(linia.textStart(), linia.textLength()).trimmed();
            }
        }
        return wynik;
    }

    static QStringList linieEdytora(TFormEdytorHTML& edytor)
    {
        QTextDocument* dokument = edytor.RichViewEdit1->document();
        // The editor lays its text out as it is shown.
        dokument->documentLayout()->documentSize();
        return linie(dokument);
    }

    // The header as a printout reads and lays it out on its page.
    QStringList linieWydruku()
    {
        wydruk.WczytajNaglowekStopke(nullptr, pacjent);
        DodajAkapit(&wydruk.RichViewEdit1, QStringLiteral("Treść"), 0, 0);
        Paginator strony(&wydruk.RichViewEdit1, &wydruk.RichViewEditHeader, nullptr,
                         wydruk.UkladDrukarki(QPageSize(QPageSize::A4), QPageLayout::Portrait));
        EXPECT_TRUE(strony.rozloz());
        return linie(&wydruk.RichViewEditHeader);
    }
};

// Words of many lengths, so that some line of the paragraph would break
// elsewhere were the text a few pixels wider or narrower.
QString dlugiAkapit()
{
    QStringList slowa;
    const QStringList wzor = {
        QStringLiteral("Niepubliczny"), QStringLiteral("Zakład"), QStringLiteral("Opieki"),
        QStringLiteral("Zdrowotnej"),   QStringLiteral("i"),      QStringLiteral("Pracownia"),
        QStringLiteral("Endoskopii"),   QStringLiteral("ul."),    QStringLiteral("Żółkiewskiego"),
        QStringLiteral("12/3,"),        QStringLiteral("Łódź;"),  QStringLiteral("tel."),
        QStringLiteral("42 600 00 00"), QStringLiteral("NIP"),    QStringLiteral("725-000-11-22"),
        QStringLiteral("wt-pt"),        QStringLiteral("godz."),  QStringLiteral("8-15"),
    };
    for (int i = 0; i < 160; ++i)
        slowa << wzor.at((i * 7) % wzor.size()) + QString(i % 5, u'x');
    return slowa.join(u' ');
}

TEST_F(ZawijanieNaglowkaTest, NowyIOtwartyPonownieZawijajaWierszeJakWydruk)
{
    auto nowy = otworz();
    QTextCursor kursor(nowy->RichViewEdit1->document());
    kursor.insertText(dlugiAkapit());
    const QStringList wNowym = linieEdytora(*nowy);
    ASSERT_GT(wNowym.size(), 10);
    ASSERT_TRUE(nowy->Zapisz());

    auto ponownie = otworz();
    const QStringList wOtwartym = linieEdytora(*ponownie);
    const QStringList naPapierze = linieWydruku();

    EXPECT_EQ(wNowym, naPapierze);
    EXPECT_EQ(wOtwartym, naPapierze);
    // The editor's text is as wide as the header's on paper.
    Paginator strony(&wydruk.RichViewEdit1, &wydruk.RichViewEditHeader, nullptr,
                     wydruk.UkladDrukarki(QPageSize(QPageSize::A4), QPageLayout::Portrait));
    ASSERT_TRUE(strony.rozloz());
    for (TFormEdytorHTML* edytor : {nowy.get(), ponownie.get()}) {
        QTextDocument* dokument = edytor->RichViewEdit1->document();
        const QTextFrameFormat ramka = dokument->rootFrame()->frameFormat();
        EXPECT_NEAR(dokument->textWidth() - ramka.leftMargin() - ramka.rightMargin(),
                    strony.obszarNaglowka().width(), 1e-6);
    }
}

// A table given no width is as wide as the header's text on paper, not as
// the editor with the room beside its text.
TEST_F(ZawijanieNaglowkaTest, TabelaBezSzerokosciMaSzerokoscTekstuWydruku)
{
    auto edytor = otworz();
    QTextDocument* dokument = edytor->RichViewEdit1->document();
    QTextCursor(dokument).insertTable(2, 3);
    const QString rtf = QString::fromLatin1(writeRtf(*dokument));
    static const QRegularExpression krawedz(QStringLiteral("\\\\cellx(\\d+)"));
    int ostatnia = 0;
    for (const QRegularExpressionMatch& m : krawedz.globalMatch(rtf))
        ostatnia = qMax(ostatnia, m.captured(1).toInt());
    wydruk.WczytajNaglowekStopke(nullptr, pacjent);
    Paginator strony(&wydruk.RichViewEdit1, &wydruk.RichViewEditHeader, nullptr,
                     wydruk.UkladDrukarki(QPageSize(QPageSize::A4), QPageLayout::Portrait));
    ASSERT_TRUE(strony.rozloz());
    EXPECT_NEAR(ostatnia, strony.obszarNaglowka().width() * 15, 3);
}

} // namespace
