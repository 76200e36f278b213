/*
 * Checks that the help file built beside the program has a section for every window class in the
 * contributors' map. It also checks that F1 in each window asks to open help.html at that class's
 * anchor. sekcjePomocy reads the sections by their id, and klasyOkien reads class names from the
 * map's table. The fixture keeps a shown main window, because the test relies on it watching F1
 * for the whole application. f1W shows a window the way exec() would, presses F1 where the focus
 * is and returns what was opened.
 */
#include "TestZBaza.h"

#include "OknaProgramu.h"
#include "dictionaries/FormWybor_slownik.h"
#include "dictionaries/SlownikEdycja.h"
#include "documents/RaportForm.h"
#include "platform/widgets/PomocAplikacji.h"
#include "platform/widgets/tekst/OknoAkapitu.h"
#include "platform/widgets/tekst/OknoCzcionki.h"
#include "platform/widgets/tekst/OknoSymbolu.h"
#include "platform/widgets/tekst/OknoTabeli.h"
#include "prescriptions/FormPodsumowanieWydruku.h"
#include "prescriptions/PulaEdycja.h"
#include "settings/Sciezki.h"
#include "shell/FormNawigatorKestrin.h"
#include "templates/UnitEdytorHTML.h"
#include "templates/ZnajdzZamien.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QMap>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocumentFragment>

#include <memory>

namespace
{

// Reads the whole file as UTF-8. A failed open fails the test but still returns whatever readAll
// gives.
QString przeczytaj(const QString& plik)
{
    QFile f(plik);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(plik);
    return QString::fromUtf8(f.readAll());
}

// The help as the program installs it beside itself: each section's text by
// its anchor.
QMap<QString, QString> sekcjePomocy()
{
    const QString html = przeczytaj(QStringLiteral(KESTRIN_BIN_DIR "/help.html"));
    QMap<QString, QString> sekcje;
    // The lazy (.*?) together with DotMatchesEverythingOption lets each match run across lines and
    // stop at the first following </section>. Capture 1 is the anchor and capture 2 the section's
    // HTML.
    const QRegularExpression sekcja(QStringLiteral("<section id=\"([^\"]+)\">(.*?)</section>"),
                                    QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch& m : sekcja.globalMatch(html))
        sekcje.insert(m.captured(1), m.captured(2));
    return sekcje;
}

// Every window class of the program, as the developers' map lists them.
QStringList klasyOkien()
{
    const QString mapa = przeczytaj(QStringLiteral(KESTRIN_FIXTURES_DIR "/../../CONTRIBUTING.md"));
    const qsizetype poczatek = mapa.indexOf(QStringLiteral("## Windows and their files"));
    // The map section ends at the next second-level heading after the one found, which the search
    // starts just past.
    const qsizetype koniec = mapa.indexOf(QStringLiteral("\n## "), poczatek + 1);
    QStringList klasy;
    const QRegularExpression nazwa(QStringLiteral("`([A-Za-z_]+)`"));
    // Only table rows beginning "| `" count. Names come from the first column only, and one cell
    // may hold several backticked names.
    for (const QString& wiersz : mapa.mid(poczatek, koniec - poczatek).split(u'\n')) {
        if (!wiersz.startsWith(QStringLiteral("| `")))
            continue;
        const QString pierwsza = wiersz.section(u'|', 1, 1);
        for (const QRegularExpressionMatch& m : nazwa.globalMatch(pierwsza))
            klasy << m.captured(1);
    }
    return klasy;
}

class PomocOkienTest : public TestZBaza
{
protected:
    void SetUp() override
    {
        TestZBaza::SetUp();
        // The main window watches the help key for the whole application.
        glowne = std::make_unique<TFormPanelGlownyKestrin>(tempPath("program/wendora"));
        // The main window is shown so its F1 handling is in place, and the start-up messages are
        // cleared afterwards.
        glowne->show();
        dialogs.messages.clear();
    }

    void TearDown() override
    {
        glowne.reset();
        TestZBaza::TearDown();
    }

    // Shown as exec() shows it, F1 pressed where the focus is; what the help
    // was asked to open.
    QStringList f1W(QWidget& okno)
    {
        // Application modality plus show mimics exec() without blocking the test.
        okno.setWindowModality(Qt::ApplicationModal);
        okno.show();
        QApplication::setActiveWindow(&okno);
        okno.activateWindow();
        QCoreApplication::processEvents();
        dialogs.opened.clear();
        // F1 goes to the focused widget only if it belongs to this window; otherwise it goes to
        // the window itself.
        QWidget* cel = QApplication::focusWidget() && QApplication::focusWidget()->window() == &okno
                           ? QApplication::focusWidget()
                           : &okno;
        QTest::keyClick(cel, Qt::Key_F1);
        okno.hide();
        return dialogs.opened;
    }

    QString pomoc(const QString& kotwica) const
    {
        // Built when called, from the program folder as it is at that moment.
        return gSciezkaProgramu + QStringLiteral("help.html#") + kotwica;
    }

    std::unique_ptr<TFormPanelGlownyKestrin> glowne;
    // What F1 asked to open, kept apart from the expected address: showing
    // a window may set the program's folder.
    QStringList otwarte;
};

TEST_F(PomocOkienTest, KazdeOknoMaWPomocySekcje)
{
    const QMap<QString, QString> sekcje = sekcjePomocy();
    const QStringList klasy = klasyOkien();
    // The map is read: it names the thirty-odd windows of the program.
    ASSERT_GE(klasy.size(), 30) << qPrintable(klasy.join(u' '));
    for (const QString& klasa : klasy) {
        ASSERT_TRUE(sekcje.contains(klasa)) << "no help section for " << qPrintable(klasa);
        const QString html = sekcje.value(klasa);
        const QString tekst = QTextDocumentFragment::fromHtml(html).toPlainText();
        EXPECT_TRUE(html.contains(QStringLiteral("<h2>"))) << qPrintable(klasa);
        // What it is for, its controls and its keys, in a few sentences.
        EXPECT_GE(tekst.size(), 250) << qPrintable(klasa);
        EXPECT_TRUE(tekst.contains(QStringLiteral("Klawisze"))) << qPrintable(klasa);
    }
}

TEST_F(PomocOkienTest, F1OtwieraSekcjeOknaWKtorymGoWcisnieto)
{
    const QMap<QString, QString> sekcje = sekcjePomocy();
    OknaDoSprawdzenia okna = oknaBezPrzygotowania();
    // These windows need no more than construction, except TFormRaportGen, which needs
    // UtworzFormularz(1) first.
    const OknaDoSprawdzenia dalsze = {
        {"TFormSlownikWybor", [] { return std::make_unique<TFormSlownikWybor>(); }},
        {"TFormSlownikEdycja", [] { return std::make_unique<TFormSlownikEdycja>(); }},
        {"TFormPulaDodaj", [] { return std::make_unique<TFormPulaDodaj>(); }},
        {"TFormPodsumowanieW", [] { return std::make_unique<TFormPodsumowanieW>(); }},
        {"TFormRaportGen",
         [] {
             auto okno = std::make_unique<TFormRaportGen>();
             okno->UtworzFormularz(1);
             return okno;
         }},
    };
    okna.insert(okna.end(), dalsze.begin(), dalsze.end());
    QStringList sprawdzone;
    for (const auto& [klasa, utworz] : okna) {
        std::unique_ptr<QWidget> okno = utworz();
        otwarte = f1W(*okno);
        EXPECT_EQ(otwarte, QStringList{pomoc(QLatin1String(klasa))}) << klasa;
        EXPECT_TRUE(sekcje.contains(QLatin1String(klasa))) << klasa;
        sprawdzone << QLatin1String(klasa);
    }

    // The windows opened from another window of the program.
    TFormEdytorHTML edytor;
    edytor.show();
    // The expected anchor comes from the class name in metaObject, so it follows the window's real
    // class.
    const auto zRodzicem = [&](QWidget& okno) {
        const QString klasa = QLatin1String(okno.metaObject()->className());
        otwarte = f1W(okno);
        EXPECT_EQ(otwarte, QStringList{pomoc(klasa)}) << qPrintable(klasa);
        EXPECT_TRUE(sekcje.contains(klasa)) << qPrintable(klasa);
        sprawdzone << klasa;
    };
    TFormZnajdzZamien znajdz(&edytor);
    zRodzicem(znajdz);
    OknoAkapitu akapit(AkapityTekstu::Akapit(), AkapityTekstu::Ramki(), QColor(), &edytor);
    zRodzicem(akapit);
    OknoTabeli tabela(TabeleTekstu::Wlasciwosci(), TabeleTekstu::RamkiKomorki(), QColor(), &edytor);
    zRodzicem(tabela);
    OknoSymbolu symbol(QFont(), &edytor);
    zRodzicem(symbol);
    OknoCzcionki czcionka(QTextCharFormat(), QFont(), &edytor);
    zRodzicem(czcionka);

    // The main window itself.
    QApplication::setActiveWindow(glowne.get());
    dialogs.opened.clear();
    // F1 is sent to the focused widget, or to the main window when nothing has focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : glowne.get(),
                    Qt::Key_F1);
    EXPECT_EQ(dialogs.opened, QStringList{pomoc("TFormPanelGlownyKestrin")});
    sprawdzone << QStringLiteral("TFormPanelGlownyKestrin");

    // No window of the map is left out.
    for (const QString& klasa : klasyOkien())
        EXPECT_TRUE(sprawdzone.contains(klasa)) << "F1 not tried in " << qPrintable(klasa);
}

TEST_F(PomocOkienTest, OknoQtOtwieraSekcjeOknaZKtoregoJeOtwarto)
{
    TFormEdytorHTML edytor;
    edytor.show();
    // Qt's own dialogs, parented to the editor, open the editor's section. Kotwica gives an empty
    // anchor for nullptr and for a widget with no parent window.
    QMessageBox pytanie(QMessageBox::Question, "Uwaga", "Czy zapisać?", QMessageBox::Yes, &edytor);
    otwarte = f1W(pytanie);
    EXPECT_EQ(otwarte, QStringList{pomoc("TFormEdytorHTML")});
    QColorDialog kolor(&edytor);
    otwarte = f1W(kolor);
    EXPECT_EQ(otwarte, QStringList{pomoc("TFormEdytorHTML")});
    EXPECT_EQ(PomocAplikacji::Kotwica(nullptr), QString());
    QWidget samotne;
    EXPECT_EQ(PomocAplikacji::Kotwica(&samotne), QString());
}

} // namespace
