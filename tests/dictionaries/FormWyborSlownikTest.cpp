/*
 * Tests the dictionary-choosing window TFormSlownikWybor against a real database. Each test stores
 * phrases in sl_opisy_form, calls the window's handlers directly rather than clicking, and
 * compares three things: the rows the window lists, the rows the database holds, and the questions
 * and messages captured by the dialogs stub. Answers to questions are queued in dialogs.answers
 * before the call that asks them. Edit dialogs the window opens are driven by KrokiOkien steps,
 * queued with potem and armed with start before the call that opens the dialog.
 */
#include "BlokadaPliku.h"
#include "OknaModalne.h"
#include "TestZBaza.h"

#include "data/BazaDanych.h"
#include "data/ListyGlobalne.h"
#include "dictionaries/FormWybor_slownik.h"
#include "dictionaries/SlownikEdycja.h"
#include "settings/Sciezki.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using Answer = DialogService::Answer;

namespace
{

class FormWyborSlownikTest : public TestZBaza
{
protected:
    // gPlikDanych is set before the window is built, and old messages are cleared so each test
    // reads only what its own calls produced.
    void SetUp() override
    {
        TestZBaza::SetUp();
        gPlikDanych = plikDanych();
        dialogs.messages.clear();
        okno = std::make_unique<TFormSlownikWybor>();
    }

    // Gives the base fixture a data file name inside a subfolder; SetUp then copies the resulting
    // path into gPlikDanych.
    QString nazwaPlikuDanych() const override { return QStringLiteral("gabinet/kestrin.kvz"); }

    // The window is destroyed first, so it is gone before the base fixture tears down the database
    // it used.
    void TearDown() override
    {
        okno.reset();
        TestZBaza::TearDown();
    }

    // Stores one phrase through ZapiszPozycjeSlownika and returns its id as max(id) read straight
    // afterwards. This holds only while nothing else inserts a row between the two statements.
    int dodaj(const QString& typ, const QString& nazwa, const QString& grupa = QString())
    {
        SL_Item p;
        p.typ = typ;
        p.nazwa = nazwa;
        p.grupa = grupa;
        EXPECT_TRUE(baza->ZapiszPozycjeSlownika(p, 0)) << qPrintable(baza->OstatniBlad());
        QSqlQuery q(baza->ADOBaza.database());
        q.exec(QStringLiteral("select max(id) from sl_opisy_form"));
        q.next();
        return q.value(0).toInt();
    }

    // Returns one type's stored phrases as "group|name" in id order. coalesce turns a NULL group
    // into '', so this alone cannot tell NULL from ''; the built-in phrases test checks that
    // separately.
    QStringList wierszeBazy(const QString& typ)
    {
        QSqlQuery q(baza->ADOBaza.database());
        q.prepare(QStringLiteral(
            "select coalesce(grupa, '') || '|' || nazwa from sl_opisy_form where typ=? "
            "order by id"));
        q.addBindValue(typ);
        EXPECT_TRUE(q.exec());
        QStringList wynik;
        while (q.next())
            wynik.append(q.value(0).toString());
        return wynik;
    }

    // Looks a child widget up by object name. A missing one is recorded as a non-fatal failure and
    // nullptr is returned, so the caller's next use may crash the test.
    template <typename T> T* kontrolka(const QString& nazwa)
    {
        T* k = okno->findChild<T*>(nazwa);
        EXPECT_NE(k, nullptr) << qPrintable(nazwa);
        return k;
    }

    QTreeWidget* lista() { return kontrolka<QTreeWidget>(QStringLiteral("ListViewWizyty")); }
    QListWidget* grupy() { return kontrolka<QListWidget>(QStringLiteral("ListBoxGrupy")); }

    // Column 0 holds the shortened one-line display text, not the stored phrase. A stored
    // "Gamma\r\ndruga linia" is listed as "Gamma druga linia".
    QStringList wiersze()
    {
        QStringList wynik;
        for (int i = 0; i < lista()->topLevelItemCount(); ++i)
            wynik.append(lista()->topLevelItem(i)->text(0));
        return wynik;
    }

    // Returns the first row whose display text matches exactly. With no match it records a failure
    // and returns nullptr.
    QTreeWidgetItem* wiersz(const QString& tekst)
    {
        for (int i = 0; i < lista()->topLevelItemCount(); ++i) {
            if (lista()->topLevelItem(i)->text(0) == tekst)
                return lista()->topLevelItem(i);
        }
        ADD_FAILURE() << qPrintable(tekst);
        return nullptr;
    }

    // Calls the click handler directly; each call toggles the row's tick, so a second call on the
    // same row unticks it.
    void zaznacz(const QString& tekst) { okno->ListViewWizytyClick(wiersz(tekst)); }

    std::unique_ptr<TFormSlownikWybor> okno;
};

TEST_F(FormWyborSlownikTest, AnEmptyDictionaryOffersItsBuiltInPhrases)
{
    // A No to the question about the empty dictionary stores nothing and lists nothing.
    dialogs.answers = {Answer::No};
    okno->Przygotuj(QStringLiteral("LAB_BADANIA"), QStringLiteral("Badania laboratoryjne"));
    EXPECT_EQ(dialogs.questions,
              QStringList{QStringLiteral("Słownik jest pusty. Czy chcesz wczytać domyślny zestaw "
                                         "badań laboratoryjnych?")});
    EXPECT_EQ(lista()->topLevelItemCount(), 0);

    // Asked again at the next reload; Cancel stores nothing either.
    dialogs.answers = {Answer::Cancel, Answer::Yes};
    okno->PokazSlownik(okno->podpisSlownika, std::nullopt);
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_TRUE(wierszeBazy(QStringLiteral("LAB_BADANIA")).isEmpty());

    // The Yes left in the queue answers this reload's question. The 21 built-in phrases are then
    // stored in their built-in order, as the first and last rows show.
    okno->PokazSlownik(okno->podpisSlownika, std::nullopt, 1);
    const QStringList zapisane = wierszeBazy(QStringLiteral("LAB_BADANIA"));
    ASSERT_EQ(zapisane.size(), 21);
    EXPECT_EQ(zapisane.first(), QStringLiteral("|Mocz-badanie ogólne"));
    EXPECT_EQ(zapisane.last(), QStringLiteral("|IgE całkowite"));
    EXPECT_EQ(lista()->topLevelItemCount(), 21);
    // The phrases without a group come up first.
    EXPECT_EQ(grupy()->count(), 2);
    EXPECT_EQ(grupy()->currentRow(), 1);
    EXPECT_TRUE(dialogs.unexpected.isEmpty());
}

// The built-in phrases are stored in the empty group as '', the way every
// other phrase without a group is, never as NULL.
TEST_F(FormWyborSlownikTest, BuiltInPhrasesAreStoredWithAnEmptyGroup)
{
    for (const QString& typ : {QStringLiteral("LAB_BADANIA"), QStringLiteral("ZNZ_ZGODA"),
                               QStringLiteral("ZNZ_OSWIADCZENIE")}) {
        SCOPED_TRACE(typ.toStdString());
        // One Yes per type, because each Przygotuj on an empty dictionary asks once.
        dialogs.answers = {Answer::Yes};
        okno->Przygotuj(typ, typ);
        QSqlQuery q(baza->ADOBaza.database());
        // count(grupa) skips NULLs and sum(grupa = '') counts empty strings. Both equal count(*)
        // only when every row's group is exactly ''; 21 rows with one NULL would give 21, 20, 20.
        q.prepare(QStringLiteral("select count(*), count(grupa), sum(grupa = '') "
                                 "from sl_opisy_form where typ=?"));
        q.addBindValue(typ);
        ASSERT_TRUE(q.exec());
        ASSERT_TRUE(q.next());
        EXPECT_GT(q.value(0).toInt(), 0);
        EXPECT_EQ(q.value(1).toInt(), q.value(0).toInt()); // no NULL
        EXPECT_EQ(q.value(2).toInt(), q.value(0).toInt());
    }
    EXPECT_TRUE(dialogs.unexpected.isEmpty());
}

TEST_F(FormWyborSlownikTest, TickedPhrasesGoIntoAMemoInTickOrder)
{
    const QString typ = QStringLiteral("WENDORA");
    dodaj(typ, QStringLiteral("Alfa"));
    dodaj(typ, QStringLiteral("Beta"));
    dodaj(typ, QStringLiteral("Gamma\r\ndruga linia"));
    okno->Przygotuj(typ, QStringLiteral("Zalecenia"));
    EXPECT_EQ(wiersze(), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta"),
                                      QStringLiteral("Gamma druga linia")}));

    zaznacz(QStringLiteral("Gamma druga linia"));
    zaznacz(QStringLiteral("Beta"));
    zaznacz(QStringLiteral("Alfa"));
    zaznacz(QStringLiteral("Beta")); // untick
    // wybrane keeps the full stored texts, CRLF included, in tick order; unticking Beta removed it
    // from the middle.
    EXPECT_EQ(okno->wybrane,
              (QStringList{QStringLiteral("Gamma\r\ndruga linia"), QStringLiteral("Alfa")}));
    // The row's tick state is kept in Qt::UserRole + 2.
    EXPECT_TRUE(wiersz(QStringLiteral("Alfa"))->data(0, Qt::UserRole + 2).toBool());
    EXPECT_FALSE(wiersz(QStringLiteral("Beta"))->data(0, Qt::UserRole + 2).toBool());

    okno->Wybierz();
    EXPECT_EQ(okno->result(), QDialog::Accepted);
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("Zalecam:\n\nodpoczynek"));
    QTextCursor kursor = memo.textCursor();
    // Position 5 splits "Zalecam" into "Zalec" and "am". The expected text shows a break before
    // the phrases and after them, the CRLF inside Gamma turned into a single \n, and the blank
    // line after "am:" dropped.
    kursor.setPosition(5);
    memo.setTextCursor(kursor);
    okno->WstawDoKontrolki(&memo, true);
    EXPECT_EQ(memo.toPlainText(),
              QStringLiteral("Zalec\nGamma\ndruga linia\nAlfa\nam:\nodpoczynek"));

    // "Usuń wszystkie zaznaczenia" forgets every tick.
    okno->SpeedButtonUsunZaznaczeniaClick();
    EXPECT_TRUE(okno->wybrane.isEmpty());
    EXPECT_FALSE(wiersz(QStringLiteral("Alfa"))->data(0, Qt::UserRole + 2).toBool());
}

TEST_F(FormWyborSlownikTest, ChoosingWithoutASelectedRowCancels)
{
    okno->Przygotuj(QStringLiteral("PUSTY"), QStringLiteral("Pusty"));
    // With no row selected, choosing closes the window as Rejected.
    okno->Wybierz();
    EXPECT_EQ(okno->result(), QDialog::Rejected);
}

TEST_F(FormWyborSlownikTest, SearchListsEveryGroupAndAGroupClickEndsIt)
{
    const QString typ = QStringLiteral("FR_Uwagi");
    dodaj(typ, QStringLiteral("cholera"), QStringLiteral("A"));
    dodaj(typ, QStringLiteral("Chłoniak"), QStringLiteral("C"));
    dodaj(typ, QStringLiteral("ospa [wietrzna]"), QStringLiteral("B"));
    dodaj(typ, QStringLiteral("bez grupy"));
    okno->Przygotuj(typ, QStringLiteral("Uwagi"));
    // At first only the phrase without a group is listed.
    EXPECT_EQ(wiersze(), QStringList{QStringLiteral("bez grupy")});

    QLineEdit* szukaj = kontrolka<QLineEdit>(QStringLiteral("AdvEditSzukaj"));
    szukaj->setText(QStringLiteral("ch"));
    // "ch" matches from the start of the name, ignoring case, in groups A and C at once;
    // "Chłoniak" is listed before "cholera", unlike the order they were stored in.
    EXPECT_EQ(wiersze(), (QStringList{QStringLiteral("Chłoniak"), QStringLiteral("cholera")}));
    EXPECT_EQ(grupy()->currentRow(), 0);

    kontrolka<QCheckBox>(QStringLiteral("CheckBoxCalaNazwa"))->setChecked(true);
    // With "whole name" ticked the mask may match anywhere in the name. The unbalanced "[" stands
    // for itself, so "[wiet" finds "ospa [wietrzna]".
    szukaj->setText(QStringLiteral("[wiet"));
    EXPECT_EQ(wiersze(), QStringList{QStringLiteral("ospa [wietrzna]")});

    // Clicking a group lists that group and ends the search.
    QListWidgetItem* grupaC = grupy()->findItems(QStringLiteral("C"), Qt::MatchExactly).first();
    grupy()->setCurrentItem(grupaC);
    okno->ListBoxGrupyClick();
    EXPECT_TRUE(szukaj->text().isEmpty());
    EXPECT_EQ(wiersze(), QStringList{QStringLiteral("Chłoniak")});
    EXPECT_EQ(okno->grupaBiezaca, QStringLiteral("C"));
}

TEST_F(FormWyborSlownikTest, APhraseDeletedMeanwhileIsReportedNotEdited)
{
    const QString typ = QStringLiteral("WENDORA");
    // The returned id is used below to delete the row behind the window's back.
    const int id = dodaj(typ, QStringLiteral("Alfa"));
    dodaj(typ, QStringLiteral("Beta"));
    okno->Przygotuj(typ, QStringLiteral("Zalecenia"));
    lista()->setCurrentItem(wiersz(QStringLiteral("Alfa")));

    // Another copy of the program deletes it.
    ASSERT_TRUE(QSqlQuery(baza->ADOBaza.database())
                    .exec(QStringLiteral("delete from sl_opisy_form where id=%1").arg(id)));
    // Editing a row whose id is gone shows the message and reloads the list, which leaves only
    // Beta.
    okno->Edycja();
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("Pozycja jest już usunięta. Odśwież dane!")});
    EXPECT_EQ(wiersze(), QStringList{QStringLiteral("Beta")});

    // The same while its dialog is open.
    dialogs.messages.clear();
    lista()->setCurrentItem(wiersz(QStringLiteral("Beta")));
    // Each row carries its database id in Qt::UserRole + 1.
    const int beta = lista()->currentItem()->data(0, Qt::UserRole + 1).toInt();
    KrokiOkien kroki;
    // The step runs once the edit dialog is open. It deletes Beta and then confirms "Beta 2", so
    // the save meets a missing row: the message is shown and no new row is stored.
    kroki.potem<TFormSlownikEdycja>([&](TFormSlownikEdycja& edycja) {
        QSqlQuery(baza->ADOBaza.database())
            .exec(QStringLiteral("delete from sl_opisy_form where id=%1").arg(beta));
        edycja.findChild<QPlainTextEdit*>(QStringLiteral("MemoNazwa"))
            ->setPlainText(QStringLiteral("Beta 2"));
        edycja.Button2Click();
    });
    kroki.start();
    okno->Edycja();
    EXPECT_TRUE(kroki.wykonane());
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("Pozycja jest już usunięta. Odśwież dane!")});
    EXPECT_TRUE(wierszeBazy(typ).isEmpty());

    // Deleting one that is gone says so too.
    dialogs.messages.clear();
    const int gamma = dodaj(typ, QStringLiteral("Gamma"));
    // Reloading makes the newly stored Gamma appear in the list before it is selected.
    okno->PokazSlownik(okno->podpisSlownika, std::nullopt);
    lista()->setCurrentItem(wiersz(QStringLiteral("Gamma")));
    QSqlQuery(baza->ADOBaza.database())
        .exec(QStringLiteral("delete from sl_opisy_form where id=%1").arg(gamma));
    // BitBtn3Click is the delete command; deleting a row that is already gone shows the same
    // message.
    okno->BitBtn3Click();
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("Pozycja jest już usunięta. Odśwież dane!")});
}

// A dictionary another copy is writing cannot be read: its phrases are not
// told as deleted, and nothing is changed.
TEST_F(FormWyborSlownikTest, ADictionaryThatCannotBeReadIsNotADeletedPhrase)
{
    const QString typ = QStringLiteral("WENDORA");
    dodaj(typ, QStringLiteral("Alfa"));
    okno->Przygotuj(typ, QStringLiteral("Zalecenia"));
    dialogs.messages.clear();
    {
        // While blokada lives, the data file is held busy. Both commands fail at reading and must
        // not report the phrase as deleted.
        BlokadaPliku blokada(*baza, gPlikDanych);
        ASSERT_TRUE(blokada.zajety());
        // The loop calls Edycja and then BitBtn3Click through member-function pointers,
        // reselecting Alfa before each call.
        for (auto polecenie : {&TFormSlownikWybor::Edycja, &TFormSlownikWybor::BitBtn3Click}) {
            lista()->setCurrentItem(wiersz(QStringLiteral("Alfa")));
            (okno.get()->*polecenie)();
        }
    }
    ASSERT_FALSE(dialogs.messages.isEmpty());
    for (const QString& komunikat : dialogs.messages)
        EXPECT_TRUE(komunikat.startsWith("Nie udało się odczytać słownika.\n\nPlik bazy danych "
                                         "jest zajęty przez inną kopię programu."))
            << qPrintable(komunikat);
    // After the lock is released, Alfa is still stored unchanged.
    EXPECT_EQ(wierszeBazy(typ), QStringList{"|Alfa"});
}

TEST_F(FormWyborSlownikTest, AddingEditingAndDeletingPhrases)
{
    const QString typ = QStringLiteral("WENDORA");
    dodaj(typ, QStringLiteral("Alfa"), QStringLiteral("G1"));
    okno->Przygotuj(typ, QStringLiteral("Zalecenia"));

    // A new phrase in a new group; the group is listed and selected.
    KrokiOkien kroki;
    // Steps are used in queue order, one per edit dialog opened. This first one serves
    // NowaPozycja, typing a two-line name into a new group "Nowa".
    kroki.potem<TFormSlownikEdycja>([](TFormSlownikEdycja& edycja) {
        EXPECT_EQ(edycja.windowTitle(), QStringLiteral("Nowa pozycja"));
        edycja.findChild<QPlainTextEdit*>(QStringLiteral("MemoNazwa"))
            ->setPlainText(QStringLiteral("Dwie\nlinie"));
        edycja.findChild<QComboBox*>(QStringLiteral("ComboBoxGrupa"))
            ->setEditText(QStringLiteral("Nowa"));
        edycja.Button2Click();
    });
    // The second step serves the later Edycja call: it checks that the stored text comes back with
    // \n and then empties the name.
    kroki.potem<TFormSlownikEdycja>([](TFormSlownikEdycja& edycja) {
        EXPECT_EQ(edycja.windowTitle(), QStringLiteral("Edycja pozycji"));
        EXPECT_EQ(edycja.findChild<QPlainTextEdit*>(QStringLiteral("MemoNazwa"))->toPlainText(),
                  QStringLiteral("Dwie\nlinie"));
        edycja.findChild<QPlainTextEdit*>(QStringLiteral("MemoNazwa"))->setPlainText(QString());
        edycja.Button2Click();
    });
    kroki.start();
    okno->NowaPozycja();
    // The \n typed into the memo is stored as \r\n.
    EXPECT_EQ(wierszeBazy(typ),
              (QStringList{QStringLiteral("G1|Alfa"), QStringLiteral("Nowa|Dwie\r\nlinie")}));
    EXPECT_EQ(okno->grupy, (QStringList{QStringLiteral("G1"), QStringLiteral("Nowa")}));
    EXPECT_EQ(okno->grupaBiezaca, QStringLiteral("Nowa"));
    // The window switches to the new group, so only its one row is listed, shown on a single line.
    EXPECT_EQ(wiersze(), QStringList{QStringLiteral("Dwie linie")});

    // An empty name is stored as it is.
    lista()->setCurrentItem(lista()->topLevelItem(0));
    okno->Edycja();
    EXPECT_TRUE(kroki.wykonane());
    EXPECT_EQ(wierszeBazy(typ).last(), QStringLiteral("Nowa|"));

    // "Usuń" deletes at once.
    lista()->setCurrentItem(lista()->topLevelItem(0));
    okno->BitBtn3Click();
    EXPECT_EQ(wierszeBazy(typ), QStringList{QStringLiteral("G1|Alfa")});
    EXPECT_TRUE(dialogs.questions.isEmpty());

    // The whole dictionary after "Tak" only.
    dialogs.answers = {Answer::No, Answer::Yes};
    okno->Usuzawartosownika1Click();
    EXPECT_EQ(wierszeBazy(typ).size(), 1);
    okno->Usuzawartosownika1Click();
    EXPECT_TRUE(wierszeBazy(typ).isEmpty());
    EXPECT_EQ(dialogs.questions.last(),
              QStringLiteral("Czy chcesz usunąć zawartość całego słownika?"));
    // taskDefaultNo records, for each question asked, whether No was the default answer.
    EXPECT_EQ(dialogs.taskDefaultNo, (QList<bool>{true, true}));
}

TEST_F(FormWyborSlownikTest, ClipboardImport)
{
    const QString typ = QStringLiteral("ICD10");
    okno->Przygotuj(typ, QStringLiteral("Rozpoznanie"));
    QApplication::clipboard()->setText(
        QStringLiteral("A00 Cholera\r\nA01.1 Dur rzekomy A\r\nbezspacji\r\n"));
    // Mode 1 takes only three-character codes: "A01.1" is longer and "bezspacji" has no space. The
    // group is the code's first letter, A.
    okno->Importuj(1);
    EXPECT_EQ(wierszeBazy(typ), QStringList{QStringLiteral("A|A00 Cholera")});
    // Importing again adds nothing, because a name already stored is skipped.
    okno->Importuj(1);
    EXPECT_EQ(wierszeBazy(typ).size(), 1);
    // Mode 2 also accepts A01.1, and A00 is still not stored twice.
    okno->Importuj(2);
    EXPECT_EQ(wierszeBazy(typ), (QStringList{QStringLiteral("A|A00 Cholera"),
                                             QStringLiteral("A|A01.1 Dur rzekomy A")}));

    // The menu offers what fits the dictionary.
    QMenu* menu = kontrolka<QMenu>(QStringLiteral("PopupMenu1"));
    // Opening the menu shows only the actions that fit the dictionary; for ICD10 that is both code
    // imports, clearing, and help.
    okno->PopupMenu1Popup();
    QStringList widoczne;
    for (QAction* akcja : menu->actions()) {
        if (akcja->isVisible() && !akcja->isSeparator())
            widoczne.append(akcja->text());
    }
    EXPECT_EQ(widoczne,
              (QStringList{QStringLiteral("Wstaw skopiowane kody ICD-10 (tylko kody 3 znakowe)"),
                           QStringLiteral("Wstaw skopiowane kody ICD-10 (kody 3 i 5 znakowe)"),
                           QStringLiteral("Usuń zawartość słownika"), QStringLiteral("Pomoc")}));
    okno->FormActivate();
    EXPECT_FALSE(kontrolka<QLabel>(QStringLiteral("LabelIcd10"))->isHidden());

    // Other dictionaries: lines or the whole text, into the group listed.
    const QString inny = QStringLiteral("LECZENIE");
    dodaj(inny, QStringLiteral("x"), QStringLiteral("Leki"));
    okno->Przygotuj(inny, QStringLiteral("Leczenie"));
    // Row 1 is the "Leki" group once it is clicked, so mode 3 stores each clipboard line under
    // Leki.
    grupy()->setCurrentRow(1);
    okno->ListBoxGrupyClick();
    QApplication::clipboard()->setText(QStringLiteral("jeden\r\ndwa\r\ntrzy"));
    okno->Importuj(3);
    // Mode 4 stores the whole text as a single phrase with \r\n breaks; the expected rows show it
    // under the empty group.
    okno->Importuj(4);
    EXPECT_EQ(wierszeBazy(inny),
              (QStringList{QStringLiteral("Leki|x"), QStringLiteral("Leki|jeden"),
                           QStringLiteral("Leki|dwa"), QStringLiteral("Leki|trzy"),
                           QStringLiteral("|jeden\r\ndwa\r\ntrzy")}));
    okno->FormActivate();
    EXPECT_TRUE(kontrolka<QLabel>(QStringLiteral("LabelIcd10"))->isHidden());
}

TEST_F(FormWyborSlownikTest, TheWindowFitsASmallScreen)
{
    okno->Przygotuj(QStringLiteral("X"), QStringLiteral("X"));
    okno->show();
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Wybór ze słownika"));
    // After being shown, the whole frame must fit within 1024 x 768.
    EXPECT_LE(okno->frameGeometry().width(), 1024);
    EXPECT_LE(okno->frameGeometry().height(), 768);
}

} // namespace
