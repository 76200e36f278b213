// Tables the template editor lets a user make come back as they were made
// once the template is saved and opened again.

#include "KestrinTest.h"

#include "platform/widgets/tekst/TabeleTekstu.h"
#include "settings/Sciezki.h"
#include "templates/PoleSzablonu.h"
#include "templates/SzablonPliku.h"
#include "templates/UnitEdytorHTML.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextTable>

#include <memory>

namespace
{

class TabeleSzablonuTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        // A per-test temporary folder keeps saved templates from leaking between tests; it is
        // created up front so the editor has somewhere to save.
        gFolderUstawienia = tempPath(QStringLiteral("pliki_ustawienia/"));
        QDir().mkpath(gFolderUstawienia);
    }

    std::unique_ptr<TFormEdytorHTML> otworz()
    {
        UstawParametrySzablonu(TrybSzablonuNaglowka, gFolderUstawienia, QStringLiteral("Nagłówek"),
                               QStringLiteral("main_header.rvf"));
        auto edytor = std::make_unique<TFormEdytorHTML>();
        edytor->show();
        return edytor;
    }

    static void wpisz(TFormEdytorHTML& edytor, const QString& tekst)
    {
        // Focus first so QTest::keyClicks goes to the text edit; the text lands at its current
        // cursor.
        edytor.RichViewEdit1->setFocus();
        QTest::keyClicks(edytor.RichViewEdit1, tekst);
    }

    static void doKomorki(TFormEdytorHTML& edytor, QTextTable* tabela, int wiersz, int kolumna)
    {
        // Puts the cursor at the start of the cell's first block, where the next `wpisz` or
        // WstawTabele acts.
        edytor.RichViewEdit1->setTextCursor(tabela->cellAt(wiersz, kolumna).firstCursorPosition());
    }
};

// Only frames directly inside the cell are examined; a table nested deeper, or a cell without one,
// gives nullptr.
QTextTable* tabelaWKomorce(const QTextTableCell& komorka)
{
    for (auto it = komorka.begin(); !it.atEnd(); ++it) {
        if (auto* tabela = qobject_cast<QTextTable*>(it.currentFrame()))
            return tabela;
    }
    return nullptr;
}

// Only top-level frames are searched, so a table nested in a cell is never returned here.
QTextTable* pierwszaTabela(QTextDocument* dokument)
{
    for (QTextFrame* ramka : dokument->rootFrame()->childFrames()) {
        if (auto* tabela = qobject_cast<QTextTable*>(ramka))
            return tabela;
    }
    return nullptr;
}

QString tekstKomorki(const QTextTable* tabela, int wiersz, int kolumna)
{
    // Only the cell's first block is read, so outer cell 0,1 gives "Godziny:" even with a nested
    // table after it.
    return tabela->cellAt(wiersz, kolumna).firstCursorPosition().block().text();
}

TEST_F(TabeleSzablonuTest, TabelaWKomorceZOdstepemMiedzyKomorkamiPoPonownymOtwarciu)
{
    auto edytor = otworz();
    // The test relies on the cursor being in cell 0,0 afterwards, where "Gabinet" is typed next.
    TabeleTekstu::WstawTabele(edytor->RichViewEdit1, 1, 2);
    QTextTable* zewnetrzna = pierwszaTabela(edytor->RichViewEdit1->document());
    ASSERT_NE(zewnetrzna, nullptr);
    wpisz(*edytor, QStringLiteral("Gabinet"));
    doKomorki(*edytor, zewnetrzna, 0, 1);
    wpisz(*edytor, QStringLiteral("Godziny:"));
    // Inserted after "Godziny:", so the 2 x 2 table nests inside outer cell 0,1;
    // TabeleTekstu::tabela must then return this inner table, which the inequality check confirms.
    TabeleTekstu::WstawTabele(edytor->RichViewEdit1, 2, 2);
    QTextTable* wewnetrzna = TabeleTekstu::tabela(edytor->RichViewEdit1);
    ASSERT_NE(wewnetrzna, nullptr);
    ASSERT_NE(wewnetrzna, zewnetrzna);
    wpisz(*edytor, QStringLiteral("pon."));
    doKomorki(*edytor, wewnetrzna, 1, 1);
    wpisz(*edytor, QStringLiteral("12-18"));
    // "Odstęp między komórkami" of the table properties.
    TabeleTekstu::Wlasciwosci w = TabeleTekstu::wlasciwosci(wewnetrzna);
    // Only the inner table's spacing changes; the outer table is later expected to keep 0.
    w.odstepKomorek = 4;
    TabeleTekstu::UstawWlasciwosci(edytor->RichViewEdit1, w);
    ASSERT_DOUBLE_EQ(TabeleTekstu::wlasciwosci(wewnetrzna).odstepKomorek, 4);
    ASSERT_TRUE(edytor->Zapisz());

    // A second editor on the same file, whose content can only come from what Zapisz wrote.
    auto ponownie = otworz();
    QTextTable* tabela = pierwszaTabela(ponownie->RichViewEdit1->document());
    ASSERT_NE(tabela, nullptr);
    ASSERT_EQ(tabela->rows(), 1);
    ASSERT_EQ(tabela->columns(), 2);
    EXPECT_EQ(tekstKomorki(tabela, 0, 0), QStringLiteral("Gabinet"));
    EXPECT_EQ(tekstKomorki(tabela, 0, 1), QStringLiteral("Godziny:"));
    const QTextTable* wKomorce = tabelaWKomorce(tabela->cellAt(0, 1));
    ASSERT_NE(wKomorce, nullptr);
    ASSERT_EQ(wKomorce->rows(), 2);
    ASSERT_EQ(wKomorce->columns(), 2);
    EXPECT_EQ(tekstKomorki(wKomorce, 0, 0), QStringLiteral("pon."));
    EXPECT_EQ(tekstKomorki(wKomorce, 1, 1), QStringLiteral("12-18"));
    EXPECT_DOUBLE_EQ(TabeleTekstu::wlasciwosci(wKomorce).odstepKomorek, 4);
    EXPECT_EQ(TabeleTekstu::wlasciwosci(wKomorce).szerokosc, 100);
    EXPECT_DOUBLE_EQ(TabeleTekstu::wlasciwosci(tabela).odstepKomorek, 0);
    // A disabled save button shows that loading the nested table did not itself count as an edit.
    EXPECT_FALSE(ponownie->ButtonZapisz->isEnabled());
}

} // namespace
