#include "PrzykladWydruku.h"

#include "platform/Paginator.h"
#include "printing/DokumentWydruku.h"
#include "printing/EksportWydruku.h"
#include "printing/StyleWydruku.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextTable>

using namespace wydruk_test;

namespace
{

qreal gora(QTextDocument& dokument, const QString& tekst)
{
    const QTextBlock blok = akapitZTekstem(dokument, tekst);
    EXPECT_TRUE(blok.isValid()) << tekst.toStdString();
    return dokument.documentLayout()->blockBoundingRect(blok).top();
}

// The top of an examination's heading on the card.
qreal goraNaglowka(QTextDocument& dokument, const QString& nazwa)
{
    for (QTextBlock blok = dokument.begin(); blok.isValid(); blok = blok.next()) {
        if (blok.text().endsWith(QStringLiteral(" r.\t") + nazwa))
            return dokument.documentLayout()->blockBoundingRect(blok).top();
    }
    ADD_FAILURE() << "no heading " << nazwa.toStdString();
    return 0;
}

// Where the table's last row ends, in document coordinates.
qreal dolTabeli(QTextDocument& dokument, QTextTable* tabela)
{
    return dokument.documentLayout()->frameBoundingRect(tabela).bottom();
}

void rozloz(QTextDocument& dokument)
{
    dokument.setPageSize(QSizeF(680, 100000));
    dokument.documentLayout()->documentSize();
}

class OdstepZaTabelaTest : public PrzykladWydrukuTest
{
protected:
    // How far below the end of what stands before them the paragraphs after
    // "A" start when "A" is a paragraph, and when it is a table.
    std::pair<qreal, qreal> odstepy(const std::function<void(QTextDocument*)>& dalej)
    {
        QTextDocument bezTabeli;
        PrzygotujDokument(&bezTabeli);
        DodajAkapit(&bezTabeli, QStringLiteral("A"), 0, 0);
        dalej(&bezTabeli);
        rozloz(bezTabeli);
        const QTextBlock a = akapitZTekstem(bezTabeli, QStringLiteral("A"));
        const qreal poAkapicie = gora(bezTabeli, QStringLiteral("X")) -
                                 bezTabeli.documentLayout()->blockBoundingRect(a).bottom();

        QTextDocument zTabela;
        PrzygotujDokument(&zTabela);
        QTextTableFormat format;
        format.setBorder(0);
        format.setCellPadding(0);
        format.setCellSpacing(0);
        QTextTable* tabela = DodajTabele(&zTabela, 1, 1, format);
        WpiszDoKomorki(tabela->cellAt(0, 0), {QStringLiteral("A")}, 0, 0);
        dalej(&zTabela);
        rozloz(zTabela);
        const qreal poTabeli = gora(zTabela, QStringLiteral("X")) - dolTabeli(zTabela, tabela);
        return {poAkapicie, poTabeli};
    }
};

// A paragraph after a table keeps its space before, and an empty paragraph
// after a table is a blank line, as they are after a paragraph.
TEST_F(OdstepZaTabelaTest, AkapitZaTabelaJakZaAkapitem)
{
    struct Przypadek {
        const char* opis;
        std::function<void(QTextDocument*)> dalej;
    };
    const QList<Przypadek> przypadki = {
        {"pusty akapit, potem tekst",
         [](QTextDocument* d) {
             DodajAkapit(d, QString(), 1, 1);
             DodajAkapit(d, QStringLiteral("X"), 0, 0);
         }},
        {"akapit z odstępem przed (styl 12: 30 pikseli)",
         [](QTextDocument* d) { DodajAkapit(d, QStringLiteral("X"), 0, 12); }},
        {"tekst RTF z odstępem przed 24 pt",
         [](QTextDocument* d) {
             WstawTekstLubRTF(d, QStringLiteral("{\\rtf1\\ansi\\pard\\sb480 X\\par}"), 2, 2, 0);
         }},
    };
    for (const Przypadek& przypadek : przypadki) {
        SCOPED_TRACE(przypadek.opis);
        const auto [poAkapicie, poTabeli] = odstepy(przypadek.dalej);
        EXPECT_GT(poAkapicie, 10);
        EXPECT_NEAR(poTabeli, poAkapicie, 0.5);
    }
}

// A letterhead whose table (a logo beside the address, say) is followed by a
// paragraph with 24 points before it keeps those 24 points on the page.
TEST_F(OdstepZaTabelaTest, TabelaWSzablonieRtf)
{
    QTextDocument naglowek;
    PrzygotujDokument(&naglowek);
    WstawTekstLubRTF(&naglowek,
                     QStringLiteral("{\\rtf1\\ansi\\trowd\\cellx3000\\pard\\intbl A\\cell\\row"
                                    "\\pard\\sb480 X\\par}"),
                     2, 2, 0);
    rozloz(naglowek);
    QTextTable* tabela = pierwszaTabela(naglowek);
    ASSERT_NE(tabela, nullptr);
    EXPECT_NEAR(gora(naglowek, QStringLiteral("X")) - dolTabeli(naglowek, tabela), 32, 0.5);
}

// The blank line under the patient table: the card's first heading and a
// document's place and date stand a line below the table.
TEST_F(OdstepZaTabelaTest, PustaLiniaPodTabelaPacjenta)
{
    _ReceptyLista badania;
    _ReceptaInfo b = badanie(2, 0);
    badania.Dodaj(b);
    wydruk.KartaPacjenta(profil, pacjent, badania, _ReceptyLista(), QDate(2000, 1, 1),
                         QDate(2030, 1, 1), false);
    rozloz(wydruk.RichViewEdit1);
    QTextTable* tabela = pierwszaTabela(wydruk.RichViewEdit1);
    ASSERT_NE(tabela, nullptr);
    const qreal odstep = goraNaglowka(wydruk.RichViewEdit1, QStringLiteral("Gastroskopia")) -
                         dolTabeli(wydruk.RichViewEdit1, tabela);
    // An empty line of text style 1 (Tahoma 12 points, 16 pixels) and the
    // heading's 4 pixels before.
    EXPECT_GE(odstep, 16 + 4 - 0.5);
}

// The grey line closing an examination that ends with its photographs runs
// across the text width under them, and the next heading comes after it.
TEST_F(OdstepZaTabelaTest, LiniaKartyPodZdjeciamiNaCalaSzerokosc)
{
    _ReceptyLista badania;
    _ReceptaInfo druga = badanie(1, 1);
    druga.id = 2;
    druga.nazwa = QStringLiteral("Kolonoskopia");
    druga.data = QDate(2024, 11, 5);
    badania.Dodaj(druga);
    badania.Dodaj(badanie(1, 1));
    wydruk.KartaPacjenta(profil, pacjent, badania, _ReceptyLista(), QDate(2000, 1, 1),
                         QDate(2030, 1, 1), false);
    rozloz(wydruk.RichViewEdit1);
    const QList<QTextTable*> tablice = tabele(wydruk.RichViewEdit1);
    ASSERT_EQ(tablice.size(), 3); // the patient's, and the photographs of each
    QTextTable* zdjecia = tablice.at(1);
    QTextBlock linia = wydruk.RichViewEdit1.findBlock(zdjecia->lastPosition() + 1);
    while (linia.isValid() &&
           !linia.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
        linia = linia.next();
    ASSERT_TRUE(linia.isValid());
    const QRectF prostokat = wydruk.RichViewEdit1.documentLayout()->blockBoundingRect(linia);
    EXPECT_NEAR(prostokat.left(), 0, 0.5);
    EXPECT_NEAR(prostokat.width(), 680, 0.5);
    const QList<QSizeF> obrazy = obrazyKomorki(zdjecia->cellAt(0, 0));
    ASSERT_EQ(obrazy.size(), 1);
    EXPECT_GE(prostokat.top(),
              wydruk.RichViewEdit1.documentLayout()->frameBoundingRect(zdjecia).top() +
                  obrazy.at(0).height());
    EXPECT_GE(goraNaglowka(wydruk.RichViewEdit1, QStringLiteral("Kolonoskopia")),
              prostokat.bottom() - 0.5);
}

// A file for another program has the paragraph after a table right after it,
// as the text was written: the hidden paragraph closing the table is not a
// blank line there.
TEST_F(OdstepZaTabelaTest, EksportRtfBezPustejLiniiZaTabela)
{
    QTextDocument dokument;
    PrzygotujDokument(&dokument);
    QTextTable* tabela = DodajTabele(&dokument, 1, 1, QTextTableFormat());
    WpiszDoKomorki(tabela->cellAt(0, 0), {QStringLiteral("A")}, 0, 0);
    DodajAkapit(&dokument, QStringLiteral("X"), 0, 12);
    const QString plik = tempPath(QStringLiteral("wydruk.rtf"));
    ASSERT_TRUE(ZapiszRtfWydruku(dokument, plik));

    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QTextDocument odczytany;
    ASSERT_TRUE(readRtf(f.readAll(), &odczytany));
    QTextTable* odczytana = pierwszaTabela(odczytany);
    ASSERT_NE(odczytana, nullptr);
    const QTextBlock zaTabela = odczytany.findBlock(odczytana->lastPosition() + 1);
    EXPECT_EQ(zaTabela.text(), QStringLiteral("X"));
    EXPECT_EQ(zaTabela.blockFormat().topMargin(), 30);
    // The document printed keeps its own paragraphs.
    EXPECT_TRUE(akapitZTekstem(dokument, QStringLiteral("X")).isValid());
    EXPECT_EQ(dokument.findBlock(tabela->lastPosition() + 1).text(), QString());
}

} // namespace
