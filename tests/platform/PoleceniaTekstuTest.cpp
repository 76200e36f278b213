/*
 * Runs the text editor's commands as a user does and checks what they leave in the document.
 * PoleceniaTekstu gives its commands as QActions looked up by name; those that open OknoAkapitu,
 * OknoTabeli, OknoSymbolu, OknoCzcionki or a small form get their answers from KrokiOkien steps,
 * queued with potem and started before the command, each filling the dialog and pressing OK.
 * Results are read from block and character formats, from pixels grabbed from the shown editor and
 * from writeRtf's output. AkapityTekstu, RamkiAkapitu and TabeleTekstu are also called directly,
 * and LinijkaTekstu is driven with mouse events. Dialogs take points while formats hold pixels at
 * 96 per inch, so 15 pt becomes 20 px.
 */
#include "KestrinTest.h"
#include "OknaModalne.h"

#include "platform/rtf/RamkiAkapitu.h"
#include "platform/rtf/Rtf.h"
#include "platform/widgets/tekst/AkapityTekstu.h"
#include "platform/widgets/tekst/LinijkaTekstu.h"
#include "platform/widgets/tekst/OknoAkapitu.h"
#include "platform/widgets/tekst/OknoCzcionki.h"
#include "platform/widgets/tekst/OknoSymbolu.h"
#include "platform/widgets/tekst/OknoTabeli.h"
#include "platform/widgets/tekst/PoleceniaTekstu.h"
#include "platform/widgets/tekst/PrzyciskKoloru.h"
#include "platform/widgets/tekst/TabeleTekstu.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QVBoxLayout>

#include <functional>

namespace
{

class PoleceniaTekstuTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        auto* uklad = new QVBoxLayout(&okno);
        pole = new QTextEdit(&okno);
        pole->document()->setDocumentMargin(4);
        polecenia = new PoleceniaTekstu(pole);
        // The ruler is given the same editor and sits above it in the layout.
        linijka = new LinijkaTekstu(pole, &okno);
        uklad->addWidget(linijka);
        uklad->addWidget(pole);
        okno.resize(700, 400);
        // "ala ma kota. pies" is at 0 to 16, "drugi akapit" at 18 to 29 and "trzeci" from 31; the
        // ranges in the tests come from these positions.
        pole->setPlainText(QStringLiteral("ala ma kota. pies\ndrugi akapit\ntrzeci"));
        // Shown, so that the viewport can be grabbed as pixels and the ruler takes mouse events at
        // real positions.
        okno.show();
        // Each test starts with "ala m" selected.
        zaznacz(0, 5);
    }

    void zaznacz(int od, int do_)
    {
        QTextCursor k = pole->textCursor();
        k.setPosition(od);
        k.setPosition(do_, QTextCursor::KeepAnchor);
        pole->setTextCursor(k);
    }

    // Drags a mark of the ruler from one position of the text to another,
    // in pixels, as the mouse does.
    void przeciagnijNaLinijce(double od, double do_)
    {
        // Four pixels above the ruler's bottom edge, the row every ruler press in these tests
        // uses.
        const int y = linijka->height() - 4;
        QTest::mousePress(linijka, Qt::LeftButton, {}, QPoint(qRound(linijka->XZPozycji(od)), y));
        // The move is built by hand with the left button in its buttons state, so the ruler sees a
        // drag between the press and the release.
        QMouseEvent ruch(QEvent::MouseMove, QPointF(linijka->XZPozycji(do_), y),
                         linijka->mapToGlobal(QPointF(linijka->XZPozycji(do_), y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(linijka, &ruch);
        QTest::mouseRelease(linijka, Qt::LeftButton, {},
                            QPoint(qRound(linijka->XZPozycji(do_)), y));
    }

    void wykonaj(const char* nazwa)
    {
        QAction* a = polecenia->Akcja(QLatin1String(nazwa));
        // A missing action fails the test; ASSERT inside this helper returns only from the helper.
        ASSERT_NE(a, nullptr) << nazwa;
        a->trigger();
    }

    QTextBlock blok(int numer) const { return pole->document()->findBlockByNumber(numer); }
    // By the same rule of charFormat, the cursor stands one past pozycja to read that character.
    QTextCharFormat znak(int pozycja) const
    {
        QTextCursor k(pole->document());
        k.setPosition(pozycja + 1);
        return k.charFormat();
    }

    static void ok(QDialog& dialog)
    {
        // Presses OK in the dialog's button box, so the dialog is accepted as if clicked.
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }

    QWidget okno;
    QTextEdit* pole = nullptr;
    PoleceniaTekstu* polecenia = nullptr;
    LinijkaTekstu* linijka = nullptr;
};

// Every command without a dialog, run as a user runs it, sets its property on
// the document.
TEST_F(PoleceniaTekstuTest, KazdePolecenieUstawiaSwojaWlasciwosc)
{
    struct Przypadek {
        const char* akcja;
        std::function<bool()> sprawdz;
    };
    // Each case runs on "ala m" (0 to 5) and checks one property; line spacing goes to 150, then
    // 200 and back to 100, and the lower-case command brings back the text the upper-case one
    // changed.
    const QList<Przypadek> przypadki = {
        {"AkcjaNadkreslenie", [&] { return znak(1).fontOverline(); }},
        {"AkcjaPrzekreslenie", [&] { return znak(1).fontStrikeOut(); }},
        {"AkcjaWersaliki", [&] { return znak(1).fontCapitalization() == QFont::AllUppercase; }},
        {"AkcjaDoPrawej",
         [&] { return AkapityTekstu::wyrownanie(blok(0).blockFormat()) == Qt::AlignRight; }},
        {"AkcjaInterlinia15",
         [&] {
             return blok(0).blockFormat().lineHeightType() ==
                        QTextBlockFormat::ProportionalHeight &&
                    blok(0).blockFormat().lineHeight() == 150;
         }},
        {"AkcjaInterlinia2", [&] { return blok(0).blockFormat().lineHeight() == 200; }},
        {"AkcjaInterlinia1", [&] { return blok(0).blockFormat().lineHeight() == 100; }},
        {"AkcjaZawijanie", [&] { return blok(0).blockFormat().nonBreakableLines(); }},
        {"AkcjaZwiekszWciecieWiersza",
         [&] { return qRound(blok(0).blockFormat().textIndent() * 0.75) == 10; }},
        {"AkcjaNumerowanie",
         [&] {
             return blok(0).textList() &&
                    blok(0).textList()->format().style() == QTextListFormat::ListDecimal;
         }},
        {"AkcjaWielkieLitery",
         [&] { return pole->toPlainText().startsWith(QStringLiteral("ALA M")); }},
        {"AkcjaMaleLitery",
         [&] { return pole->toPlainText().startsWith(QStringLiteral("ala m")); }},
    };
    for (const Przypadek& p : przypadki) {
        zaznacz(0, 5);
        wykonaj(p.akcja);
        EXPECT_TRUE(p.sprawdz()) << p.akcja;
    }
    // The same toggle again takes it away.
    zaznacz(0, 5);
    // A second trigger takes the non-breaking lines away, and the action then reads checked: its
    // checked state goes with lines that wrap.
    wykonaj("AkcjaZawijanie");
    EXPECT_FALSE(blok(0).blockFormat().nonBreakableLines());
    EXPECT_TRUE(polecenia->Akcja(QStringLiteral("AkcjaZawijanie"))->isChecked());

    zaznacz(0, 17);
    // Over the whole first paragraph, each sentence's first letter becomes a capital: "Ala" and
    // "Pies".
    wykonaj("AkcjaJakWZdaniu");
    EXPECT_TRUE(pole->toPlainText().startsWith(QStringLiteral("Ala ma kota. Pies")));
}

TEST_F(PoleceniaTekstuTest, LiniaPoziomaToWlasnyAkapitZLinia)
{
    // The caret stands inside the first paragraph, at 3, yet that paragraph stays whole: the line
    // goes in as a new empty block after it.
    zaznacz(3, 3);
    wykonaj("AkcjaLiniaPozioma");
    const QTextBlock linia = blok(1);
    EXPECT_TRUE(linia.text().isEmpty());
    EXPECT_TRUE(linia.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
    EXPECT_EQ(blok(0).text(), QStringLiteral("ala ma kota. pies"));
    // The paragraph after the line has no ruler property of its own.
    EXPECT_FALSE(blok(2).blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
    // Typing goes on under the line.
    EXPECT_EQ(pole->textCursor().block().blockNumber(), 2);
}

TEST_F(PoleceniaTekstuTest, OknoAkapituUstawiaWciecieOdstepyWyrownanieRamkiITlo)
{
    zaznacz(0, 20); // the first two paragraphs
    // The step is queued before the command runs; it fills the dialog the command opens and
    // presses OK.
    KrokiOkien kroki;
    kroki
        .potem<OknoAkapitu>([](OknoAkapitu& o) {
            // Index 1 is centred alignment; index 1 of the spacing list at 654 is 150 percent.
            o.ComboBoxWyrownanie->setCurrentIndex(1);
            o.SpinLewe->setValue(15);
            o.SpinPrawe->setValue(7.5);
            o.SpinPierwszy->setValue(-7.5);
            o.SpinPrzed->setValue(6);
            o.SpinPo->setValue(12);
            o.ComboBoxInterlinia->setCurrentIndex(1);
            o.PokazStrone(OknoAkapitu::ObramowanieICieniowanie);
            o.CheckDol->setChecked(true);
            o.SpinGrubosc->setValue(1.5);
            o.SpinOdstep->setValue(3);
            o.KolorRamek->UstawKolor(QColor(0, 0, 128));
            o.CheckTlo->setChecked(true);
            o.KolorTla->UstawKolor(QColor(220, 220, 220));
            ok(o);
        })
        .start();
    wykonaj("AkcjaAkapit");
    for (int numer : {0, 1}) {
        const QTextBlockFormat f = blok(numer).blockFormat();
        EXPECT_EQ(AkapityTekstu::wyrownanie(f), Qt::AlignHCenter);
        // Points to pixels at 96 / 72: 15 gives 20, 7.5 gives 10, -7.5 gives -10 and 6 gives 8.
        EXPECT_DOUBLE_EQ(f.leftMargin(), 20);
        EXPECT_DOUBLE_EQ(f.rightMargin(), 10);
        EXPECT_DOUBLE_EQ(f.textIndent(), -10);
        EXPECT_DOUBLE_EQ(f.topMargin(), 8);
        // The spacing after and the room for the line and its distance.
        EXPECT_DOUBLE_EQ(f.bottomMargin(), 16 + (1.5 + 3) * 96 / 72);
        // akapit() gives the spacing after back in points and without the line's room: 12, not 22
        // px.
        EXPECT_DOUBLE_EQ(AkapityTekstu::akapit(f).po, 12);
        EXPECT_EQ(f.lineHeight(), 150);
        // The line's width and distance are kept in points as given; only the bottom side has a
        // line.
        EXPECT_EQ(f.doubleProperty(RamkiAkapitu::SzerokoscDol), 1.5);
        EXPECT_FALSE(f.hasProperty(RamkiAkapitu::SzerokoscGora));
        EXPECT_EQ(f.doubleProperty(RamkiAkapitu::Odstep), 3);
        EXPECT_EQ(RamkiAkapitu::kolor(f), QColor(0, 0, 128));
        EXPECT_EQ(f.background().color(), QColor(220, 220, 220));
    }
    // The third paragraph, outside the selection, has no border.
    EXPECT_FALSE(RamkiAkapitu::maRamke(blok(2).blockFormat()));

    // Borders and shading off again.
    zaznacz(0, 0);
    // Opened by the border command, the dialog starts on its border page and shows the first
    // paragraph's bottom line as ticked.
    kroki
        .potem<OknoAkapitu>([](OknoAkapitu& o) {
            EXPECT_EQ(o.Strony->currentIndex(), OknoAkapitu::ObramowanieICieniowanie);
            EXPECT_TRUE(o.CheckDol->isChecked());
            o.CheckDol->setChecked(false);
            o.CheckTlo->setChecked(false);
            ok(o);
        })
        .start();
    wykonaj("AkcjaRamkiAkapitu");
    // Only the first paragraph, where the caret is, loses its line, distance and background; the
    // second keeps its border.
    EXPECT_FALSE(RamkiAkapitu::maRamke(blok(0).blockFormat()));
    EXPECT_FALSE(blok(0).blockFormat().hasProperty(RamkiAkapitu::Odstep));
    EXPECT_FALSE(blok(0).blockFormat().hasProperty(QTextFormat::BackgroundBrush));
    EXPECT_TRUE(RamkiAkapitu::maRamke(blok(1).blockFormat()));
}

// A paragraph's line spacing the dialog has no choice for (1.15 as word
// processors give it, or an exact height) stays as it is when only another
// setting is changed in the dialog.
TEST_F(PoleceniaTekstuTest, OknoAkapituZostawiaInterlinieKtorejNieZmieniono)
{
    // Proportional 1.15 and an exact 20 px are heights the dialog's list does not offer.
    QTextBlockFormat f = blok(0).blockFormat();
    f.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
    QTextCursor(blok(0)).setBlockFormat(f);
    f = blok(1).blockFormat();
    f.setLineHeight(20, QTextBlockFormat::FixedHeight);
    QTextCursor(blok(1)).setBlockFormat(f);
    KrokiOkien kroki;
    for (int numer : {0, 1}) {
        // Each paragraph gets the dialog on its own, with only the left indent changed (15 pt is
        // 20 px).
        zaznacz(blok(numer).position(), blok(numer).position());
        kroki
            .potem<OknoAkapitu>([](OknoAkapitu& o) {
                o.SpinLewe->setValue(15);
                ok(o);
            })
            .start();
        wykonaj("AkcjaAkapit");
        EXPECT_DOUBLE_EQ(blok(numer).blockFormat().leftMargin(), 20);
    }
    EXPECT_EQ(blok(0).blockFormat().lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_EQ(blok(0).blockFormat().lineHeight(), 115);
    EXPECT_EQ(blok(1).blockFormat().lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_EQ(blok(1).blockFormat().lineHeight(), 20);

    // Chosen in the dialog, it is set.
    zaznacz(blok(1).position(), blok(1).position());
    kroki
        .potem<OknoAkapitu>([](OknoAkapitu& o) {
            // Index 2 of the list is double spacing, 200 percent, and it replaces the exact
            // height.
            o.ComboBoxInterlinia->setCurrentIndex(2);
            ok(o);
        })
        .start();
    wykonaj("AkcjaAkapit");
    EXPECT_EQ(blok(1).blockFormat().lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_EQ(blok(1).blockFormat().lineHeight(), 200);
}

// Lines of different widths (a thin one above, a thick one below, as a
// letterhead has them) stay as they are when only the alignment is changed
// in the paragraph dialog.
TEST_F(PoleceniaTekstuTest, OknoAkapituZostawiaRamkiKtorychNieZmieniono)
{
    zaznacz(0, 0);
    // Different top and bottom widths with a distance; the dialog has one width field for both,
    // yet they must survive a change of alignment alone.
    AkapityTekstu::Ramki ramki;
    ramki.gora = 0.5;
    ramki.dol = 2.25;
    ramki.odstep = 1.25;
    AkapityTekstu::UstawRamki(pole, ramki);
    KrokiOkien kroki;
    kroki
        .potem<OknoAkapitu>([](OknoAkapitu& o) {
            o.ComboBoxWyrownanie->setCurrentIndex(1);
            ok(o);
        })
        .start();
    wykonaj("AkcjaAkapit");
    EXPECT_EQ(AkapityTekstu::wyrownanie(blok(0).blockFormat()), Qt::AlignHCenter);
    EXPECT_EQ(AkapityTekstu::ramki(blok(0).blockFormat()), ramki);
}

// A line of 3/4 point, as word processors draw a thin line, is shown as such
// and kept when a side is added in the dialog.
TEST_F(PoleceniaTekstuTest, OknoAkapituPokazujeGruboscLiniiZDwomaMiejscami)
{
    zaznacz(0, 0);
    AkapityTekstu::Ramki ramki;
    ramki.dol = 0.75;
    AkapityTekstu::UstawRamki(pole, ramki);
    KrokiOkien kroki;
    kroki
        .potem<OknoAkapitu>([](OknoAkapitu& o) {
            // 0.75 shows as it is, so the width field holds two decimals; ticking the top side
            // gives it the same 0.75.
            EXPECT_DOUBLE_EQ(o.SpinGrubosc->value(), 0.75);
            o.CheckGora->setChecked(true);
            ok(o);
        })
        .start();
    wykonaj("AkcjaRamkiAkapitu");
    EXPECT_DOUBLE_EQ(AkapityTekstu::ramki(blok(0).blockFormat()).gora, 0.75);
    EXPECT_DOUBLE_EQ(AkapityTekstu::ramki(blok(0).blockFormat()).dol, 0.75);
}

// The border page offers the line's style: chosen, it goes to the sides with
// a line, takes its room, is shown on the screen and again in the dialog,
// and is saved in RTF's words; sides of different styles stay as they are
// when another setting is changed.
TEST_F(PoleceniaTekstuTest, OknoAkapituUstawiaStylLinii)
{
    using RamkiAkapitu::Bok;
    using RamkiAkapitu::Styl;
    zaznacz(0, 0);
    // The paragraph's place is taken before the border adds room under it, so the pixels read
    // below start at the text's own bottom.
    const QRectF tekst = pole->document()->documentLayout()->blockBoundingRect(blok(0));
    KrokiOkien kroki;
    kroki
        .potem<OknoAkapitu>([](OknoAkapitu& o) {
            // Every style is offered, "Pojedyncza" is the starting choice, and item 2 carries a
            // picture of its line.
            ASSERT_EQ(o.ComboBoxStylLinii->count(), RamkiAkapitu::LiczbaStylow);
            EXPECT_EQ(o.ComboBoxStylLinii->currentText(), QStringLiteral("Pojedyncza"));
            EXPECT_FALSE(o.ComboBoxStylLinii->itemIcon(2).isNull());
            o.CheckDol->setChecked(true);
            o.SpinGrubosc->setValue(1.5);
            o.ComboBoxStylLinii->setCurrentIndex(
                o.ComboBoxStylLinii->findText(QString::fromUtf8("Podwójna")));
            ok(o);
        })
        .potem<OknoAkapitu>([](OknoAkapitu& o) {
            // This second step runs at the second border command and finds the chosen style shown
            // again.
            EXPECT_EQ(o.ComboBoxStylLinii->currentText(), QString::fromUtf8("Podwójna"));
            ok(o);
        })
        .start();
    // This run uses the first step; the run at 830 opens the dialog again for the second step.
    wykonaj("AkcjaRamkiAkapitu");
    QTextBlockFormat f = blok(0).blockFormat();
    EXPECT_EQ(RamkiAkapitu::styl(f, Bok::Dol), Styl::Podwojna);
    EXPECT_FALSE(f.hasProperty(RamkiAkapitu::StylGora));
    // A double line takes three times its width as room: 3 times 1.5 pt is 4.5 pt, 6 px, with no
    // distance set.
    EXPECT_DOUBLE_EQ(f.bottomMargin(), 3 * 1.5 * 96 / 72);
    // On the screen: two lines under the text, a gap between them.
    const QImage obraz = pole->viewport()->grab().toImage();
    const int x = qRound(tekst.center().x());
    QString wzor;
    // Reads eleven pixels down the block's centre from just above its bottom and keeps one
    // character per run of dark (#) or light (.), so two lines with a gap give "#.#".
    for (int y = qRound(tekst.bottom()) - 1; y < qRound(tekst.bottom()) + 10; ++y) {
        const QChar znak = qGray(obraz.pixel(x, y)) < 128 ? u'#' : u'.';
        if (wzor.isEmpty() || wzor.back() != znak)
            wzor += znak;
    }
    EXPECT_TRUE(wzor.contains(QStringLiteral("#.#"))) << qPrintable(wzor);
    wykonaj("AkcjaRamkiAkapitu");
    // RTF words for a bottom border, double, 30 twips wide: 1.5 pt times 20.
    EXPECT_TRUE(writeRtf(*pole->document()).contains("\\brdrb\\brdrdb\\brdrw30"));

    // A dotted top and a dashed bottom: kept when only the alignment changes.
    AkapityTekstu::Ramki ramki;
    ramki.gora = 1;
    ramki.stylGora = Styl::Kropkowana;
    ramki.dol = 1;
    ramki.stylDol = Styl::Kreskowana;
    // A dotted top and a dashed bottom; the dialog shows the top side's style.
    AkapityTekstu::UstawRamki(pole, ramki);
    kroki
        .potem<OknoAkapitu>([](OknoAkapitu& o) {
            EXPECT_EQ(o.ComboBoxStylLinii->currentText(), QStringLiteral("Kropkowana"));
            // Index 2 is right alignment.
            o.ComboBoxWyrownanie->setCurrentIndex(2);
            ok(o);
        })
        .start();
    wykonaj("AkcjaAkapit");
    f = blok(0).blockFormat();
    EXPECT_EQ(AkapityTekstu::wyrownanie(f), Qt::AlignRight);
    EXPECT_EQ(AkapityTekstu::ramki(f), ramki);
    // Both queued steps must have been used.
    ASSERT_TRUE(kroki.wykonane());
}

// Qt does not draw paragraph borders; the editor draws them over its text.
TEST_F(PoleceniaTekstuTest, RamkaAkapituJestWidacWEdytorze)
{
    const QTextBlock pierwszy = blok(0);
    // Taken before any border, so y is one pixel under the text's own bottom.
    const QRectF miejsce = pole->document()->documentLayout()->blockBoundingRect(pierwszy);
    // The line stands under the text, as on paper.
    const int y = qRound(miejsce.bottom()) + 1;
    const int x = qRound(miejsce.center().x());
    const auto ciemny = [&] {
        const QImage obraz = pole->viewport()->grab().toImage();
        // Grabs the viewport afresh on each call; gray below 100 counts as dark.
        return qGray(obraz.pixel(x, y)) < 100;
    };
    EXPECT_FALSE(ciemny());
    zaznacz(0, 0);
    AkapityTekstu::Ramki ramki;
    ramki.dol = 2;
    AkapityTekstu::UstawRamki(pole, ramki);
    // A 2 pt bottom line now darkens that pixel.
    EXPECT_TRUE(ciemny());
}

// A line under a paragraph takes its room in the editor as on paper: the room
// goes with the line into a new paragraph, stays out of the spacing the
// dialog shows and the RTF keeps, and one undo takes a command and its room.
TEST_F(PoleceniaTekstuTest, MiejsceNaLiniePodAkapitemIdzieZLinia)
{
    zaznacz(0, 0);
    const QTextBlockFormat bezLinii = blok(0).blockFormat();
    KrokiOkien kroki;
    kroki
        .potem<OknoAkapitu>([](OknoAkapitu& o) {
            o.CheckDol->setChecked(true);
            o.SpinGrubosc->setValue(1.5);
            o.SpinOdstep->setValue(3);
            ok(o);
        })
        .potem<OknoAkapitu>([](OknoAkapitu& o) {
            // The dialog shows the spacing after as 0: the line's room is not counted in it.
            EXPECT_DOUBLE_EQ(o.SpinPo->value(), 0);
            o.SpinPo->setValue(6);
            ok(o);
        })
        .start();
    wykonaj("AkcjaRamkiAkapitu");
    // Room for a 1.5 pt line with a 3 pt distance: 4.5 times 96 / 72 is 6 px, the whole bottom
    // margin.
    const qreal miejsce = (1.5 + 3) * 96 / 72;
    EXPECT_DOUBLE_EQ(blok(0).blockFormat().bottomMargin(), miejsce);

    pole->setFocus();
    pole->moveCursor(QTextCursor::EndOfBlock);
    QTest::keyClicks(pole, QStringLiteral(" i psa"));
    // Return at the end of the bordered paragraph: the new paragraph takes the line and its room
    // along.
    QTest::keyClick(pole, Qt::Key_Return);
    QTest::keyClicks(pole, QStringLiteral("nowy"));
    EXPECT_EQ(blok(0).text(), QStringLiteral("ala ma kota. pies i psa"));
    EXPECT_EQ(blok(1).text(), QStringLiteral("nowy"));
    for (int numer : {0, 1})
        EXPECT_DOUBLE_EQ(blok(numer).blockFormat().bottomMargin(), miejsce) << numer;

    wykonaj("AkcjaAkapit");
    // 6 pt of spacing after is 8 px, added on top of the 6 px room.
    EXPECT_DOUBLE_EQ(blok(1).blockFormat().bottomMargin(), 8 + miejsce);
    ASSERT_TRUE(kroki.wykonane());
    const QByteArray rtf = writeRtf(*pole->document());
    // Only the second paragraph has spacing after, 6 pt or 120 twips; the first's room is not
    // written as spacing, and no spacing before appears.
    EXPECT_EQ(rtf.count("\\sa"), 1) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\sa120")) << rtf.constData();
    EXPECT_FALSE(rtf.contains("\\sb")) << rtf.constData();

    // One undo takes back the dialog's change whole, leaving the line's room.
    wykonaj("AkcjaCofnij");
    EXPECT_DOUBLE_EQ(blok(1).blockFormat().bottomMargin(), miejsce);
    // Undoes up to twenty steps until the first paragraph has no line, a bound that keeps the loop
    // finite; the text and format must then be as before the line.
    for (int krok = 0; krok < 20 && RamkiAkapitu::maRamke(blok(0).blockFormat()); ++krok)
        wykonaj("AkcjaCofnij");
    EXPECT_EQ(blok(0).text(), QStringLiteral("ala ma kota. pies"));
    EXPECT_EQ(blok(0).blockFormat(), bezLinii);
}

TEST_F(PoleceniaTekstuTest, KolorTlaAkapituIDokumentu)
{
    // Position 20 is in the second paragraph, so only it gets the background.
    zaznacz(20, 20);
    AkapityTekstu::UstawKolorTla(pole, QColor(255, 240, 200));
    EXPECT_EQ(blok(1).blockFormat().background().color(), QColor(255, 240, 200));
    EXPECT_FALSE(blok(0).blockFormat().hasProperty(QTextFormat::BackgroundBrush));
    // An invalid QColor removes the background property altogether.
    AkapityTekstu::UstawKolorTla(pole, QColor());
    EXPECT_FALSE(blok(1).blockFormat().hasProperty(QTextFormat::BackgroundBrush));
    // The document's colour goes on the root frame's format.
    polecenia->UstawKolorDokumentu(QColor(250, 250, 210));
    EXPECT_EQ(pole->document()->rootFrame()->frameFormat().background().color(),
              QColor(250, 250, 210));
    // Shown behind the text.
    const QImage obraz = pole->viewport()->grab().toImage();
    // A pixel 5 in from the viewport's bottom right, away from the text, shows the document
    // colour.
    EXPECT_EQ(QColor(obraz.pixel(obraz.width() - 5, obraz.height() - 5)), QColor(250, 250, 210));
}

// A table of fixed width (a word processor's, read from RTF) keeps its width
// when its cells' lines are set in the table dialog, and in the saved file.
TEST_F(PoleceniaTekstuTest, OknoTabeliZostawiaStalaSzerokoscTabeli)
{
    // RTF with one row of two cells ending at 2000 and 4000 twips.
    ASSERT_TRUE(readRtf(QByteArray("{\\rtf1\\ansi\\trowd\\trgaph70\\cellx2000\\cellx4000 "
                                   "Logo\\cell Adres\\cell\\row\\pard\\par}"),
                        pole->document()));
    // The table is the root frame's first child frame; the caret goes to its first position.
    pole->setTextCursor(
        pole->document()->rootFrame()->childFrames().value(0)->firstCursorPosition());
    QTextTable* tabela = TabeleTekstu::tabela(pole);
    ASSERT_NE(tabela, nullptr);
    const QTextLength szerokosc = tabela->format().width();
    KrokiOkien kroki;
    kroki
        .potem<OknoTabeli>([](OknoTabeli& o) {
            o.CheckDol->setChecked(true);
            ok(o);
        })
        .start();
    wykonaj("AkcjaRamkiKomorek");
    EXPECT_EQ(tabela->cellAt(0, 0).format().toTableCellFormat().bottomBorderStyle(),
              QTextFrameFormat::BorderStyle_Solid);
    // The cell dialog leaves the table's width format as it was, the saved cell boundaries stay,
    // and the row is not written with \trftsWidth2.
    EXPECT_EQ(tabela->format().width(), szerokosc);
    const QByteArray rtf = writeRtf(*pole->document());
    EXPECT_TRUE(rtf.contains("\\cellx2000")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\cellx4000")) << rtf.constData();
    EXPECT_FALSE(rtf.contains("\\trftsWidth2")) << rtf.constData();
}

// A column inserted into a table of fixed width takes half the width of the
// column beside it: the table stays as wide as it was, in the saved file too.
TEST_F(PoleceniaTekstuTest, KolumnaWstawionaDoTabeliOStalejSzerokosci)
{
    ASSERT_TRUE(readRtf(QByteArray("{\\rtf1\\ansi\\trowd\\cellx2000\\cellx4000 "
                                   "Logo\\cell Adres\\cell\\row\\pard\\par}"),
                        pole->document()));
    pole->setTextCursor(
        pole->document()->rootFrame()->childFrames().value(0)->firstCursorPosition());
    // Inserted to the right of the first column, where the caret is: the 2000-twip column splits
    // into two of 1000, giving boundaries at 1000, 2000 and 4000.
    wykonaj("AkcjaKolumnaZPrawej");
    const QTextTable* tabela = TabeleTekstu::tabela(pole);
    ASSERT_NE(tabela, nullptr);
    ASSERT_EQ(tabela->columns(), 3);
    // Line breaks are taken out of the RTF so the boundaries can be matched as one run.
    const auto rtf = [this] { return writeRtf(*pole->document()).replace("\r\n", ""); };
    EXPECT_TRUE(rtf().contains("\\cellx1000\\cellx2000\\cellx4000")) << rtf().constData();

    wykonaj("AkcjaUsunKolumny");
    ASSERT_EQ(tabela->columns(), 2);
    // Boundaries at 1000 and 3000: two columns, of 1000 and 2000 twips, remain after the removal.
    EXPECT_TRUE(rtf().contains("\\cellx1000\\cellx3000")) << rtf().constData();
}

// One undo takes back an inserted or removed column with the widths the
// columns got for it.
TEST_F(PoleceniaTekstuTest, KolumnaWstawionaIUsunietaCofaSieJednymKrokiem)
{
    zaznacz(0, 0);
    TabeleTekstu::WstawTabele(pole, 2, 2);
    const QTextTable* tabela = TabeleTekstu::tabela(pole);
    ASSERT_NE(tabela, nullptr);
    wykonaj("AkcjaKolumnaZPrawej");
    ASSERT_EQ(tabela->columns(), 3);
    // One undo removes both the column and the widths the columns got: two columns and two width
    // constraints again.
    wykonaj("AkcjaCofnij");
    EXPECT_EQ(tabela->columns(), 2);
    EXPECT_EQ(tabela->format().columnWidthConstraints().size(), 2);

    wykonaj("AkcjaUsunKolumny");
    ASSERT_EQ(tabela->columns(), 1);
    wykonaj("AkcjaCofnij");
    EXPECT_EQ(tabela->columns(), 2);
    EXPECT_EQ(tabela->format().columnWidthConstraints().size(), 2);
}

TEST_F(PoleceniaTekstuTest, RamkiKomorekIWlasciwosciTabeli)
{
    zaznacz(0, 0);
    TabeleTekstu::WstawTabele(pole, 2, 3);
    // WstawTabele leaves the caret inside the new table.
    QTextTable* tabela = pole->textCursor().currentTable();
    ASSERT_NE(tabela, nullptr);
    EXPECT_TRUE(polecenia->Akcja(QStringLiteral("AkcjaRamkiKomorek"))->isEnabled());
    // The first row's cells.
    QTextCursor k = tabela->cellAt(0, 0).firstCursorPosition();
    // Anchored in cell (0,0) and reaching cell (0,2): the whole first row is selected as cells.
    k.setPosition(tabela->cellAt(0, 2).firstCursorPosition().position(), QTextCursor::KeepAnchor);
    pole->setTextCursor(k);

    KrokiOkien kroki;
    kroki
        .potem<OknoTabeli>([](OknoTabeli& o) {
            // With cells selected, the dialog opens on its cell page.
            EXPECT_EQ(o.Strony->currentIndex(), OknoTabeli::Komorki);
            o.CheckGora->setChecked(false);
            o.CheckLewa->setChecked(false);
            o.CheckPrawa->setChecked(false);
            o.CheckDol->setChecked(true);
            o.SpinGrubosc->setValue(1.5);
            o.KolorLinii->UstawKolor(QColor(200, 0, 0));
            ok(o);
        })
        .start();
    wykonaj("AkcjaRamkiKomorek");
    for (int kolumna = 0; kolumna < 3; ++kolumna) {
        const QTextTableCellFormat f = tabela->cellAt(0, kolumna).format().toTableCellFormat();
        EXPECT_EQ(f.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Solid) << kolumna;
        // A 1.5 pt line is 2 px.
        EXPECT_DOUBLE_EQ(f.bottomBorder(), 2);
        EXPECT_EQ(f.bottomBorderBrush().color(), QColor(200, 0, 0));
        EXPECT_EQ(f.topBorderStyle(), QTextFrameFormat::BorderStyle_None);
        EXPECT_EQ(f.leftBorderStyle(), QTextFrameFormat::BorderStyle_None);
    }
    // The second row keeps the table's lines.
    EXPECT_FALSE(tabela->cellAt(1, 0).format().hasProperty(QTextFormat::TableCellTopBorder));

    pole->setTextCursor(tabela->cellAt(1, 1).firstCursorPosition());
    kroki
        .potem<OknoTabeli>([](OknoTabeli& o) {
            // With only the caret in a cell, the dialog opens on the table page.
            EXPECT_EQ(o.Strony->currentIndex(), OknoTabeli::Tabela);
            o.SpinSzerokosc->setValue(60);
            o.ComboBoxWyrownanie->setCurrentIndex(1);
            o.SpinMargines->setValue(4.5);
            o.CheckTloTabeli->setChecked(true);
            o.KolorTabeli->UstawKolor(QColor(240, 240, 255));
            ok(o);
        })
        .start();
    wykonaj("AkcjaWlasciwosci"); // of what is at the caret: the table
    const QTextTableFormat f = tabela->format();
    EXPECT_EQ(f.width(), QTextLength(QTextLength::PercentageLength, 60));
    EXPECT_EQ(f.alignment(), Qt::AlignHCenter);
    // The 4.5 pt margin becomes 6 px of cell padding.
    EXPECT_DOUBLE_EQ(f.cellPadding(), 6);
    EXPECT_EQ(f.background().color(), QColor(240, 240, 255));
    // The table's properties set nothing on its cells.
    EXPECT_FALSE(tabela->cellAt(1, 1).format().hasProperty(QTextFormat::TableCellTopBorder));

    wykonaj("AkcjaZaznaczTabele");
    int wiersz = 0, wierszy = 0, kolumna = 0, kolumn = 0;
    // The selected cells span the whole 2 by 3 table.
    pole->textCursor().selectedTableCells(&wiersz, &wierszy, &kolumna, &kolumn);
    EXPECT_EQ(wierszy, 2);
    EXPECT_EQ(kolumn, 3);

    // Outside the table its commands are off.
    pole->moveCursor(QTextCursor::End);
    // At the document's end, past the table, its commands are disabled.
    EXPECT_FALSE(polecenia->Akcja(QStringLiteral("AkcjaRamkiKomorek"))->isEnabled());
    EXPECT_FALSE(polecenia->Akcja(QStringLiteral("AkcjaWlasciwosciTabeli"))->isEnabled());
}

TEST_F(PoleceniaTekstuTest, SymbolIPlik)
{
    pole->moveCursor(QTextCursor::End);
    KrokiOkien kroki;
    kroki
        .potem<OknoSymbolu>([](OknoSymbolu& o) {
            // Wybierz picks the symbol, and OK inserts it at the caret, the end of the text.
            o.Wybierz(QStringLiteral("±"));
            ok(o);
        })
        .start();
    wykonaj("AkcjaSymbol");
    EXPECT_TRUE(pole->toPlainText().endsWith(QStringLiteral("trzeci±")));

    // The queued answer for the file dialog the command opens: an RTF file in code page 1250 with
    // bold text.
    dialogs.fileNames << writeFile(QStringLiteral("adres.rtf"),
                                   "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}\\f0\\b "
                                   "Gabinet \\'a3\\'f3d\\'9f\\b0\\par}");
    wykonaj("AkcjaPlik");
    // The RTF's code page escapes must come in as the Polish letters searched for, and the text
    // keeps its bold.
    const int gabinet = int(pole->toPlainText().indexOf(QStringLiteral("Gabinet Łódź")));
    ASSERT_GE(gabinet, 0) << pole->toPlainText().toStdString();
    EXPECT_TRUE(znak(gabinet).font().bold());

    // A plain text file with CRLF is inserted as text.
    dialogs.fileNames << writeFile(QStringLiteral("notatka.txt"), "tel. 22 600\r\n");
    wykonaj("AkcjaPlik");
    EXPECT_TRUE(pole->toPlainText().contains(QStringLiteral("tel. 22 600")));
    // A path with no file behind it: the one message of the three inserts, starting with the
    // open-failure text.
    dialogs.fileNames << tempPath(QStringLiteral("nie-ma.txt"));
    wykonaj("AkcjaPlik");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Nie można otworzyć pliku:")));
}

TEST_F(PoleceniaTekstuTest, LinijkaUstawiaTabulatoryIWciecia)
{
    zaznacz(0, 0);
    const int y = linijka->height() - 4;
    // A click on empty ruler space adds a tab stop at that text position, within a pixel of
    // rounding.
    QTest::mouseClick(linijka, Qt::LeftButton, {}, QPoint(qRound(linijka->XZPozycji(100)), y));
    QList<QTextOption::Tab> tabulatory = blok(0).blockFormat().tabPositions();
    ASSERT_EQ(tabulatory.size(), 1);
    EXPECT_NEAR(tabulatory[0].position, 100, 1);

    // The left indent mark dragged to 50 pixels.
    przeciagnijNaLinijce(0, 50);
    // The left indent mark, at 0, was dragged to 50 text pixels.
    EXPECT_NEAR(blok(0).blockFormat().leftMargin(), 50, 1);

    // The tab stop dragged off the ruler goes.
    QTest::mousePress(linijka, Qt::LeftButton, {}, QPoint(qRound(linijka->XZPozycji(100)), y));
    // Released 40 px below the ruler, the stop is dragged off and removed.
    QTest::mouseRelease(linijka, Qt::LeftButton, {},
                        QPoint(qRound(linijka->XZPozycji(100)), linijka->height() + 40));
    EXPECT_TRUE(blok(0).blockFormat().tabPositions().isEmpty());
}

// Dragging a mark of the ruler moves the indents of the selected paragraphs
// and nothing else: each keeps its own alignment, spacing and line height.
TEST_F(PoleceniaTekstuTest, LinijkaZmieniaTylkoWciecia)
{
    // The title is centred with 12 px above it, and the second paragraph has an exact height of 20
    // px; both must be left untouched.
    QTextBlockFormat tytul = blok(0).blockFormat();
    tytul.setAlignment(Qt::AlignHCenter);
    tytul.setTopMargin(12);
    QTextCursor(blok(0)).setBlockFormat(tytul);
    QTextBlockFormat dokladna = blok(1).blockFormat();
    dokladna.setLineHeight(20, QTextBlockFormat::FixedHeight);
    QTextCursor(blok(1)).setBlockFormat(dokladna);
    // From the title into the second paragraph; the ruler shows the second.
    zaznacz(2, blok(1).position() + 3);

    // Dragging the left indent mark changes only the left margins of both selected paragraphs.
    przeciagnijNaLinijce(0, 50);

    EXPECT_NEAR(blok(0).blockFormat().leftMargin(), 50, 1);
    EXPECT_NEAR(blok(1).blockFormat().leftMargin(), 50, 1);
    EXPECT_EQ(AkapityTekstu::wyrownanie(blok(0).blockFormat()), Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(blok(0).blockFormat().topMargin(), 12);
    EXPECT_EQ(blok(1).blockFormat().lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_DOUBLE_EQ(blok(1).blockFormat().lineHeight(), 20);
    // The third paragraph, outside the selection, keeps no indent.
    EXPECT_EQ(blok(2).blockFormat().leftMargin(), 0);
}

// Letter spacing set back to 0 in the font dialog takes the spacing away.
TEST_F(PoleceniaTekstuTest, ZaawansowanaCzcionkaZdejmujeOdstepyMiedzyLiterami)
{
    zaznacz(0, 3);
    QTextCharFormat rozstrzelone;
    // 4 px of absolute spacing over "ala"; the dialog shows it as 4 times 0.75, 3 pt.
    rozstrzelone.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    rozstrzelone.setFontLetterSpacing(4);
    pole->textCursor().mergeCharFormat(rozstrzelone);
    ASSERT_DOUBLE_EQ(znak(1).fontLetterSpacing(), 4);
    KrokiOkien kroki;
    kroki
        .potem<OknoCzcionki>([](OknoCzcionki& o) {
            EXPECT_DOUBLE_EQ(o.SpinOdstepy->value(), 3);
            o.SpinOdstepy->setValue(0);
            ok(o);
        })
        .start();
    wykonaj("AkcjaCzcionkaZaawansowana");
    const QTextCharFormat f = znak(1);
    // Either the spacing is no longer absolute or it is 0; both mean there is none.
    EXPECT_TRUE(f.fontLetterSpacingType() != QFont::AbsoluteSpacing || f.fontLetterSpacing() == 0);
    // The RTF then has no \expnd word.
    EXPECT_EQ(writeRtf(*pole->document()).indexOf("\\expnd"), -1);
}

TEST_F(PoleceniaTekstuTest, ZaawansowanaCzcionkaUstawiaWszystkieCechy)
{
    zaznacz(0, 3);
    KrokiOkien kroki;
    kroki
        .potem<OknoCzcionki>([](OknoCzcionki& o) {
            // Family, size and several effects chosen together; 1.5 pt of spacing becomes 2 px,
            // and position index 1 is superscript.
            o.ComboBoxCzcionka->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
            o.SpinRozmiar->setValue(13);
            o.CheckNadkreslenie->setChecked(true);
            o.CheckWersaliki->setChecked(true);
            o.SpinOdstepy->setValue(1.5);
            o.ComboBoxPolozenie->setCurrentIndex(1);
            o.KolorTekstu->UstawKolor(QColor(0, 90, 0));
            ok(o);
        })
        .start();
    wykonaj("AkcjaCzcionkaZaawansowana");
    const QTextCharFormat f = znak(1);
    EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(f.fontPointSize(), 13);
    EXPECT_TRUE(f.fontOverline());
    EXPECT_EQ(f.fontCapitalization(), QFont::AllUppercase);
    EXPECT_EQ(f.fontLetterSpacingType(), QFont::AbsoluteSpacing);
    EXPECT_DOUBLE_EQ(f.fontLetterSpacing(), 2);
    EXPECT_EQ(f.verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(f.foreground().color(), QColor(0, 90, 0));
    // Italic, not chosen, stays off.
    EXPECT_FALSE(f.fontItalic());
    // Only the selection.
    EXPECT_FALSE(znak(5).fontOverline());
}

TEST_F(PoleceniaTekstuTest, WypunktowanieINumerowanieZmieniaStylListy)
{
    zaznacz(0, 20);
    // Builds a step that sets ComboBoxLista to an index and presses OK; the list dialog is found
    // as a plain QDialog.
    const auto wybierz = [](int indeks) {
        return [indeks](QDialog& o) {
            o.findChild<QComboBox*>(QStringLiteral("ComboBoxLista"))->setCurrentIndex(indeks);
            ok(o);
        };
    };
    KrokiOkien kroki;
    kroki.potem<QDialog>(wybierz(7)).start(); // i. ii. iii.
    wykonaj("AkcjaListy");
    ASSERT_NE(blok(1).textList(), nullptr);
    EXPECT_EQ(blok(1).textList()->format().style(), QTextListFormat::ListLowerRoman);
    // Both paragraphs share one list.
    EXPECT_EQ(blok(0).textList(), blok(1).textList());
    kroki.potem<QDialog>(wybierz(2)).start(); // circles
    wykonaj("AkcjaListy");
    EXPECT_EQ(blok(0).textList()->format().style(), QTextListFormat::ListCircle);
    // Index 0 removes the list from both paragraphs.
    kroki.potem<QDialog>(wybierz(0)).start(); // none
    wykonaj("AkcjaListy");
    EXPECT_EQ(blok(0).textList(), nullptr);
    EXPECT_EQ(blok(1).textList(), nullptr);
}

// The small forms are read after OK, while their fields still exist.
TEST_F(PoleceniaTekstuTest, TabelaIHiperlaczeZFormularzy)
{
    pole->moveCursor(QTextCursor::End);
    KrokiOkien kroki;
    kroki
        .potem<QDialog>([](QDialog& o) {
            // The table form has two spin boxes, rows first, with the row count capped at
            // NajwiecejWierszy.
            const QList<QSpinBox*> pola = o.findChildren<QSpinBox*>();
            ASSERT_EQ(pola.size(), 2);
            EXPECT_EQ(pola[0]->maximum(), PoleceniaTekstu::NajwiecejWierszy);
            pola[0]->setValue(4);
            pola[1]->setValue(3);
            ok(o);
        })
        .start();
    // The 4 rows and 3 columns are read after OK, from fields that still exist then.
    wykonaj("AkcjaWstawTabele");
    const QTextTable* tabela = TabeleTekstu::tabela(pole);
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(tabela->rows(), 4);
    EXPECT_EQ(tabela->columns(), 3);

    pole->moveCursor(QTextCursor::End);
    kroki
        .potem<QDialog>([](QDialog& o) {
            // The link form: text first, address second.
            const QList<QLineEdit*> pola = o.findChildren<QLineEdit*>();
            ASSERT_EQ(pola.size(), 2);
            pola[0]->setText(QStringLiteral("strona"));
            pola[1]->setText(QStringLiteral("https://przychodnia.pl/"));
            ok(o);
        })
        .start();
    wykonaj("AkcjaHiperlacze");
    // The inserted text carries the address as its link.
    EXPECT_EQ(znak(int(pole->toPlainText().indexOf(QStringLiteral("strona")))).anchorHref(),
              QStringLiteral("https://przychodnia.pl/"));
}

// Each dialog of the editing commands fits a 1024 x 768 screen.
TEST_F(PoleceniaTekstuTest, OknaPolecenMieszczaSieNaMalymEkranie)
{
    // Each dialog is built directly with default values, not through a command.
    OknoAkapitu akapit(AkapityTekstu::Akapit(), AkapityTekstu::Ramki(), QColor(), &okno);
    OknoTabeli tabela(TabeleTekstu::Wlasciwosci(), TabeleTekstu::RamkiKomorki(), QColor(), &okno);
    OknoSymbolu symbol(QFont(), &okno);
    OknoCzcionki czcionka(QTextCharFormat(), QFont(), &okno);
    for (QDialog* dialog : std::initializer_list<QDialog*>{&akapit, &tabela, &symbol, &czcionka}) {
        dialog->show();
        // Pending events are processed so that the shown dialog's frame geometry is laid out
        // before it is measured.
        QCoreApplication::processEvents();
        EXPECT_LE(dialog->frameGeometry().width(), 1024) << dialog->objectName().toStdString();
        // The height is held to 700, below the screen's 768.
        EXPECT_LE(dialog->frameGeometry().height(), 700) << dialog->objectName().toStdString();
        dialog->hide();
    }
}

} // namespace
