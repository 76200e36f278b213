/*
 * Drives PasekFormatowania, the formatting bar bound to a QTextEdit, the way a user would: buttons
 * are found by object name and clicked, and the tests read back the resulting character and block
 * formats and the buttons' checked state. The fixture's text is two paragraphs, "pierwszy akapit"
 * at 0 to 14 and "drugi akapit" from 16, and the selection ranges below rely on those positions.
 */
#include "KestrinTest.h"

#include "platform/widgets/tekst/PasekFormatowania.h"

#include <QImage>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <QToolButton>

class PasekFormatowaniaTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        edytor = new QTextEdit(&okno);
        // The bar is given the editor to act on; both have okno as parent, which owns them.
        pasek = new PasekFormatowania(edytor, &okno);
        edytor->setPlainText(QStringLiteral("pierwszy akapit\ndrugi akapit"));
    }

    QToolButton* przycisk(const char* nazwa)
    {
        auto* p = pasek->findChild<QToolButton*>(QLatin1String(nazwa));
        EXPECT_NE(p, nullptr) << nazwa;
        return p;
    }

    // Selects the characters [od, do_) of the text.
    void zaznacz(int od, int do_)
    {
        QTextCursor k = edytor->textCursor();
        k.setPosition(od);
        k.setPosition(do_, QTextCursor::KeepAnchor);
        edytor->setTextCursor(k);
    }

    // QTextCursor::charFormat reports the character before the cursor, so the cursor stands one
    // past pozycja to read that character itself.
    QTextCharFormat znakNa(int pozycja)
    {
        QTextCursor k(edytor->document());
        k.setPosition(pozycja + 1);
        return k.charFormat();
    }

    QWidget okno;
    QTextEdit* edytor = nullptr;
    PasekFormatowania* pasek = nullptr;
};

TEST_F(PasekFormatowaniaTest, StyleTogglesGiveTheSelectionExactlyThePressedOnes)
{
    // Characters 0 to 8, "pierwszy "; position 12 lies in "akapit", outside the selection, so it
    // stays not bold.
    zaznacz(0, 9);
    przycisk("ToolButtonPogrubienie")->click();
    przycisk("ToolButtonPodkreslenie")->click();
    EXPECT_EQ(znakNa(2).fontWeight(), QFont::Bold);
    EXPECT_TRUE(znakNa(2).fontUnderline());
    EXPECT_FALSE(znakNa(2).fontItalic());
    EXPECT_NE(znakNa(12).fontWeight(), QFont::Bold);

    // A second press takes bold away and leaves underline: each button toggles only its own style.
    przycisk("ToolButtonPogrubienie")->click();
    EXPECT_NE(znakNa(2).fontWeight(), QFont::Bold);
    EXPECT_TRUE(znakNa(2).fontUnderline());

    // The buttons follow the selection.
    zaznacz(12, 14);
    EXPECT_FALSE(przycisk("ToolButtonPodkreslenie")->isChecked());
    // The underline button follows the format under the new selection: unchecked in untouched
    // text, checked in the underlined range.
    zaznacz(2, 4);
    EXPECT_TRUE(przycisk("ToolButtonPodkreslenie")->isChecked());
}

TEST_F(PasekFormatowaniaTest, BulletsAndAlignment)
{
    // 0 to 20 reaches into the second paragraph, so both become items of one bulleted list; the
    // second press removes the list from both.
    zaznacz(0, 20);
    przycisk("ToolButtonWypunktowanie")->click();
    const QTextBlock pierwszy = edytor->document()->firstBlock();
    ASSERT_NE(pierwszy.textList(), nullptr);
    EXPECT_EQ(pierwszy.textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_NE(pierwszy.next().textList(), nullptr);
    przycisk("ToolButtonWypunktowanie")->click();
    EXPECT_EQ(edytor->document()->firstBlock().textList(), nullptr);
    EXPECT_EQ(edytor->document()->lastBlock().textList(), nullptr);

    // Position 20 is in the last paragraph; the alignment buttons act as a group, with only the
    // pressed one checked.
    zaznacz(20, 20);
    przycisk("ToolButtonDoSrodka")->click();
    EXPECT_TRUE(edytor->document()->lastBlock().blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(przycisk("ToolButtonDoSrodka")->isChecked());
    EXPECT_FALSE(przycisk("ToolButtonDoLewej")->isChecked());
    przycisk("ToolButtonDoPrawej")->click();
    EXPECT_TRUE(edytor->document()->lastBlock().blockFormat().alignment() & Qt::AlignRight);
    // Back in the first, untouched paragraph, the buttons show left alignment.
    zaznacz(0, 0);
    EXPECT_TRUE(przycisk("ToolButtonDoLewej")->isChecked());
    EXPECT_FALSE(przycisk("ToolButtonDoPrawej")->isChecked());
}

TEST_F(PasekFormatowaniaTest, FirstLineIndentStepsByTenPointsWithinItsRange)
{
    zaznacz(0, 0);
    // Decreasing where there is no indent stays at 0.
    przycisk("ToolButtonZmniejszWciecie")->click();
    EXPECT_DOUBLE_EQ(pasek->WciecieWPunktach(), 0.0);
    for (int i = 0; i < 3; ++i)
        przycisk("ToolButtonZwiekszWciecie")->click();
    EXPECT_NEAR(pasek->WciecieWPunktach(), 30.0, 1e-9);
    // Thirty more steps of 10 would give 330; the indent stops at 200, and one decrease from there
    // gives 190.
    for (int i = 0; i < 30; ++i)
        przycisk("ToolButtonZwiekszWciecie")->click();
    EXPECT_NEAR(pasek->WciecieWPunktach(), 200.0, 1e-9);
    przycisk("ToolButtonZmniejszWciecie")->click();
    EXPECT_NEAR(pasek->WciecieWPunktach(), 190.0, 1e-9);
}

TEST_F(PasekFormatowaniaTest, TablesAndPictures)
{
    zaznacz(0, 0);
    pasek->WstawTabele(3, 2);
    QTextTable* tabela = nullptr;
    // Keeps the last table found among the root frame's child frames.
    for (QTextFrame* ramka : edytor->document()->rootFrame()->childFrames())
        tabela = qobject_cast<QTextTable*>(ramka) ? qobject_cast<QTextTable*>(ramka) : tabela;
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(tabela->rows(), 3);
    EXPECT_EQ(tabela->columns(), 2);

    QImage obraz(300, 150, QImage::Format_RGB32);
    obraz.fill(Qt::blue);
    const QString plik = tempPath(QStringLiteral("rysunek.png"));
    ASSERT_TRUE(obraz.save(plik));
    EXPECT_TRUE(pasek->WstawObrazZPliku(plik));
    EXPECT_TRUE(edytor->toHtml().contains(QStringLiteral("<img")));
    // A file that is not a picture is refused, and the user is told once, through the fixture's
    // recorded messages.
    EXPECT_FALSE(pasek->WstawObrazZPliku(writeFile(QStringLiteral("nie-obraz.png"), "tekst")));
    EXPECT_EQ(dialogs.messages.size(), 1);
}
