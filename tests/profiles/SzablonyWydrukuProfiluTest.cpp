/*
 * Drives the profile window's header and footer buttons against a scratch settings folder. SetUp
 * points gFolderUstawienia at a temp folder and gives the window profile 7 named "Gabinet", so the
 * file names and editor titles are predictable. edytuj arms a timer that finds the modal editor a
 * button opens, types into it and closes it with a chosen answer queued for the close question. It
 * then clicks the button; the click does not return while the editor is modal, so the timer must
 * be set first. The tests check the file each button writes, the editor's title, when the
 * profile's "Usuń" buttons are enabled and what their questions delete.
 */
#include "KestrinTest.h"

#include "platform/rtf/Rtf.h"
#include "templates/PoleSzablonu.h"
#include "templates/UnitEdytorHTML.h"
#include "profiles/SwiadczeniodawcaForm.h"
#include "settings/Sciezki.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace
{

// The header and footer buttons of "Dane profilu": the practice's templates
// and the profile's own, edited in the template editor or deleted.
class SzablonyWydrukuProfiluTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        // The trailing slash matters: plik() joins folder and name by plain concatenation, so
        // "header_profil_7.rvf" lands inside this folder.
        gFolderUstawienia = tempPath(QStringLiteral("kestrin_pliki_ustawienia/"));
        QDir().mkpath(gFolderUstawienia);
        okno = std::make_unique<TFormSwiadczeniodawca>();
        // Id 7 and the name "Gabinet" give the file names (header_profil_7.rvf) and the editor
        // titles ("...dla profilu: Gabinet") that the tests compare with.
        okno->profil.ids = 7;
        okno->profil.PROFIL_NAZWA = QStringLiteral("Gabinet");
    }

    void TearDown() override
    {
        // Freed first, in the reverse order of SetUp, so the window does not outlive the base
        // fixture's state.
        okno.reset();
        KestrinTest::TearDown();
    }

    QPushButton* przycisk(const char* nazwa) const
    {
        // Finds the button by object name and gives nullptr if there is no such child, which the
        // first test asserts before clicking.
        return okno->findChild<QPushButton*>(QLatin1String(nazwa));
    }

    QString plik(const QString& nazwa) const { return gFolderUstawienia + nazwa; }

    void utworz(const QString& nazwa)
    {
        QFile f(plik(nazwa));
        // An ASSERT inside a void helper returns only from the helper, so the calling test goes
        // on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A minimal RTF body: the file only has to exist for PokazDane to enable the matching
        // "Usuń".
        f.write("{\\rtf1 stary\\par}");
    }

    // Types a letter in the editor the button opens, notes its title and
    // closes it with the close question answered odpowiedz.
    QString edytuj(const char* nazwaPrzycisku, DialogService::Answer odpowiedz)
    {
        QString tytul;
        // Armed before the click because click() does not return until the modal editor closes;
        // the lambda runs inside the editor's event loop. Capturing tytul by reference is valid
        // because edytuj is still inside click() when the lambda fires.
        QTimer::singleShot(50, [&tytul, odpowiedz, this] {
            auto* edytor = qobject_cast<TFormEdytorHTML*>(QApplication::activeModalWidget());
            // If no editor is modal, nothing happens and edytuj returns an empty title, which then
            // fails the title comparison.
            if (!edytor)
                return;
            tytul = edytor->windowTitle();
            edytor->RichViewEdit1->setFocus();
            // Types one character so the editor holds an edit; the answer queued next is for the
            // close question that Button1 raises.
            QTest::keyClicks(edytor->RichViewEdit1, QStringLiteral("x"));
            // Yes saves the document to its file; No leaves the file unwritten, as the last test
            // shows.
            dialogs.answers << odpowiedz;
            edytor->Button1->click();
        });
        przycisk(nazwaPrzycisku)->click();
        return tytul;
    }

    std::unique_ptr<TFormSwiadczeniodawca> okno;
};

TEST_F(SzablonyWydrukuProfiluTest, PrzyciskiOtwierajaSwojePlikiZTytulami)
{
    // Mode 2 sets the profile's own file paths from gFolderUstawienia and id 7, as the two checks
    // below show.
    okno->PokazDane(2);
    EXPECT_EQ(okno->plikNaglowkaProfilu, plik(QStringLiteral("header_profil_7.rvf")));
    EXPECT_EQ(okno->plikStopkiProfilu, plik(QStringLiteral("footer_profil_7.rvf")));
    // All four buttons must exist before any of them is dereferenced below.
    for (const char* nazwa : {"Button7", "Button11", "Button9", "Button8"})
        ASSERT_NE(przycisk(nazwa), nullptr) << nazwa;
    EXPECT_EQ(przycisk("Button7")->text(), QStringLiteral("Nagłowek"));
    EXPECT_EQ(przycisk("Button8")->text(), QStringLiteral("Stopka"));
    EXPECT_EQ(przycisk("ButtonUsunNagProfilu")->text(), QStringLiteral("Usuń"));

    struct Przypadek {
        const char* przycisk;
        QString tytul;
        QString plik;
    };
    // Button7 and Button11 open the practice-wide main_header/main_footer files; Button9 and
    // Button8 open profile 7's own files, and their titles name the profile.
    const QList<Przypadek> przypadki = {
        {"Button7", QStringLiteral("Nagłówek gabinetu"), QStringLiteral("main_header.rvf")},
        {"Button11", QStringLiteral("Stopka gabinetu"), QStringLiteral("main_footer.rvf")},
        {"Button9", QStringLiteral("Nagłówek dla profilu: Gabinet"),
         QStringLiteral("header_profil_7.rvf")},
        {"Button8", QStringLiteral("Stopka dla profilu: Gabinet"),
         QStringLiteral("footer_profil_7.rvf")},
    };
    for (const Przypadek& p : przypadki) {
        // Yes to the close question saves, so the file must then exist and hold RTF.
        EXPECT_EQ(edytuj(p.przycisk, DialogService::Answer::Yes), p.tytul) << p.przycisk;
        QFile zapisany(plik(p.plik));
        ASSERT_TRUE(zapisany.open(QIODevice::ReadOnly)) << p.przycisk;
        EXPECT_TRUE(isRtf(zapisany.readAll()));
    }
    // The profile's own files now exist: their "Usuń" are enabled.
    EXPECT_TRUE(przycisk("ButtonUsunNagProfilu")->isEnabled());
    EXPECT_TRUE(przycisk("ButtonUsunFooterProfilu")->isEnabled());
    // The editor is made for each use and freed afterwards.
    EXPECT_EQ(okno->findChild<TFormEdytorHTML*>(), nullptr);
}

TEST_F(SzablonyWydrukuProfiluTest, UsunWlaczoneTylkoGdyPlikIstniejeIUsuwaTylkoNaTak)
{
    okno->PokazDane(2);
    // The temp folder is fresh and holds no profile files yet, so both delete buttons start
    // disabled.
    EXPECT_FALSE(przycisk("ButtonUsunNagProfilu")->isEnabled());
    EXPECT_FALSE(przycisk("ButtonUsunFooterProfilu")->isEnabled());

    utworz(QStringLiteral("header_profil_7.rvf"));
    utworz(QStringLiteral("footer_profil_7.rvf"));
    // Shown again after the files exist so the enabled state of the buttons is worked out anew.
    okno->PokazDane(2);
    EXPECT_TRUE(przycisk("ButtonUsunNagProfilu")->isEnabled());
    EXPECT_TRUE(przycisk("ButtonUsunFooterProfilu")->isEnabled());

    using A = DialogService::Answer;
    // Three answers for three clicks: No and Cancel keep the file, and only the third answer, Yes,
    // deletes it. Each click asks the same question.
    dialogs.answers << A::No << A::Cancel << A::Yes;
    for (int i = 0; i < 3; ++i)
        przycisk("ButtonUsunNagProfilu")->click();
    EXPECT_EQ(dialogs.questions,
              QStringList(3, QStringLiteral("Czy chcesz usunąć indywidualny nagłowek dla opisów "
                                            "badań z tego profilu?")));
    EXPECT_FALSE(QFileInfo::exists(plik(QStringLiteral("header_profil_7.rvf"))));
    // The header's button turns off after deletion, while the footer's button stays on because its
    // file remains.
    EXPECT_FALSE(przycisk("ButtonUsunNagProfilu")->isEnabled());
    EXPECT_TRUE(przycisk("ButtonUsunFooterProfilu")->isEnabled());

    dialogs.questions.clear();
    dialogs.answers << A::Yes;
    przycisk("ButtonUsunFooterProfilu")->click();
    EXPECT_EQ(dialogs.questions, QStringList({QStringLiteral(
                                     "Czy chcesz usunąć indywidualną stopkę dla opisów badań z "
                                     "tego profilu?")}));
    EXPECT_FALSE(QFileInfo::exists(plik(QStringLiteral("footer_profil_7.rvf"))));
    EXPECT_FALSE(przycisk("ButtonUsunFooterProfilu")->isEnabled());
    // Neither deletion showed an error message.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SzablonyWydrukuProfiluTest, StopkaZamknietaBezZapisuNieTworzyPliku)
{
    okno->PokazDane(2);
    // No to the close question saves nothing, so no footer file appears and its delete button
    // stays disabled.
    edytuj("Button8", DialogService::Answer::No);
    EXPECT_FALSE(QFileInfo::exists(plik(QStringLiteral("footer_profil_7.rvf"))));
    EXPECT_FALSE(przycisk("ButtonUsunFooterProfilu")->isEnabled());
}

} // namespace
