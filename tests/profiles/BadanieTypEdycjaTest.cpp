/*
 * Tests the examination template editor dialog against the D_BADANIA_TYP table of a test database.
 * Each test gets a fresh TFormBadanieTyp; otworz loads a row into the window's typ, sets the
 * owning profile id, calls Ustaw and shows the window, wstaw inserts rows directly, and wiersze
 * reads the whole table back as column-name maps ordered by id. The tests drive the dialog by
 * clicking or editing controls found by object name, then compare the dialog's result, its
 * idSzablonu and the stored rows. The last test covers the separate add-templates dialog, which is
 * built without any database row.
 */
#include "TestZBaza.h"

#include "profiles/BadanieTypEdycja.h"
#include "profiles/UnitObliczSubChemiczna.h"
#include "platform/rtf/Rtf.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>

namespace
{

using Wiersz = QMap<QString, QVariant>;

} // namespace

class BadanieTypEdycjaTest : public TestZBaza
{
protected:
    void SetUp() override
    {
        TestZBaza::SetUp();
        okno = std::make_unique<TFormBadanieTyp>();
    }

    void TearDown() override
    {
        // The window is destroyed before TestZBaza tears down, so it goes while the database it
        // used is still open.
        okno.reset();
        TestZBaza::TearDown();
    }

    template <typename T> T* kontrolka(const QString& nazwa)
    {
        // A missing control fails the test with its name in the message; the null pointer is still
        // returned.
        T* k = okno->findChild<T*>(nazwa);
        EXPECT_NE(k, nullptr) << qPrintable(nazwa);
        return k;
    }

    // The caller loads the template's row (-1: none).
    void otworz(int idbadtyp, int idProfilu = 4)
    {
        // ASSERT_TRUE here returns from otworz only, not from the calling test.
        ASSERT_TRUE(baza->WczytajTypBadania(idbadtyp, okno->typ));
        okno->idProfilu = idProfilu;
        // Ustaw gets true only for ids below zero, which the tests use to mean a new template.
        okno->Ustaw(idbadtyp < 0);
        okno->show();
    }

    int wstaw(const TDataModuleFak::Wartosci& wartosci)
    {
        // The tests pass -1 as the key value for a new row and use the id returned; a negative id
        // fails the test with the database's last error.
        const qint64 id = baza->ZapiszWiersz(QStringLiteral("D_BADANIA_TYP"),
                                             QStringLiteral("idbadtyp"), -1, wartosci);
        EXPECT_GE(id, 0) << qPrintable(baza->OstatniBlad());
        return int(id);
    }

    QList<Wiersz> wiersze()
    {
        QList<Wiersz> wynik;
        QSqlQuery q(baza->ADOBaza.database());
        // Ordered by idbadtyp, so w[0] is the lowest id; whole-row maps compare by value, which
        // lets a test check that the table is unchanged.
        EXPECT_TRUE(q.exec(QStringLiteral("select * from D_BADANIA_TYP order by idbadtyp")));
        while (q.next()) {
            Wiersz w;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                w.insert(r.fieldName(i), r.value(i));
            wynik.append(w);
        }
        return wynik;
    }

    void wykonaj(const QString& sql)
    {
        QSqlQuery q(baza->ADOBaza.database());
        // Used for SQL the other helpers do not cover, such as creating and dropping triggers;
        // ASSERT_TRUE returns only from this helper.
        ASSERT_TRUE(q.exec(sql)) << qPrintable(sql);
    }

    std::unique_ptr<TFormBadanieTyp> okno;
};

TEST_F(BadanieTypEdycjaTest, ANewTemplateSavedUntouchedHasTheDefaults)
{
    otworz(-1, 4);
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Nowy szablon"));
    EXPECT_EQ(kontrolka<QTabWidget>("PageControl1")->currentWidget(),
              kontrolka<QWidget>("TabSheetOgolne"));
    EXPECT_FALSE(kontrolka<QCheckBox>("AdvOfficeCheckBoxZdjecia")->isVisible());
    // Button3 saves: an untouched new template gets profile 4, the ICD-10 label in pole1, zdjecia
    // and aktywne set to 1, and empty strings rather than NULL in the other text columns.
    kontrolka<QPushButton>("Button3")->click();

    EXPECT_EQ(okno->result(), QDialog::Accepted);
    EXPECT_FALSE(okno->isVisible());
    const QList<Wiersz> w = wiersze();
    ASSERT_EQ(w.size(), 1);
    // idSzablonu reports the id of the row just inserted.
    EXPECT_EQ(okno->idSzablonu, w[0]["idbadtyp"].toInt());
    EXPECT_EQ(w[0]["id_profil"].toInt(), 4);
    for (const char* pusta : {"nazwaSkrot", "nazwa", "pole2", "pole3"}) {
        EXPECT_FALSE(w[0][pusta].isNull()) << pusta;
        EXPECT_EQ(w[0][pusta].toString(), QString()) << pusta;
    }
    EXPECT_EQ(w[0]["pole1"].toString(), QStringLiteral("Rozpoznanie ICD-10"));
    EXPECT_EQ(w[0]["zdjecia"].toInt(), 1);
    EXPECT_EQ(w[0]["aktywne"].toInt(), 1);
    QTextDocument opis;
    // Even an empty description is stored as RTF that readRtf accepts.
    ASSERT_TRUE(readRtf(w[0]["szablon"].toString(), &opis));
    EXPECT_EQ(opis.toPlainText(), QString());
}

TEST_F(BadanieTypEdycjaTest, EditingKeepsTheOwnerAndIdAndStoresRtf)
{
    // The row belongs to profile 2 and holds plain text in szablon; it is opened with profile 9 so
    // the test can show that saving keeps the stored owner and id.
    const int id = wstaw({{"id_profil", 2},
                          {"nazwaSkrot", "Gastro"},
                          {"nazwa", "Gastroskopia"},
                          {"pole1", ""},
                          {"pole2", "Wycinek"},
                          {"pole3", "Uwagi"},
                          {"zdjecia", 0},
                          {"aktywne", 0},
                          {"szablon", "Błona śluzowa\ngładka"}});
    otworz(id, 9);
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Edycja szablonu"));
    EXPECT_EQ(kontrolka<QLineEdit>("AdvEditSkrot")->text(), QStringLiteral("Gastro"));
    EXPECT_EQ(kontrolka<QLineEdit>("AdvEditNazwa")->text(), QStringLiteral("Gastroskopia"));
    EXPECT_EQ(kontrolka<QLineEdit>("AdvEditPole1")->text(), QString());
    EXPECT_EQ(kontrolka<QLineEdit>("AdvEditPole2")->text(), QStringLiteral("Wycinek"));
    EXPECT_FALSE(kontrolka<QCheckBox>("AdvOfficeCheckBoxAktywna")->isChecked());
    EXPECT_FALSE(kontrolka<QCheckBox>("AdvOfficeCheckBoxZdjecia")->isChecked());
    // Plain text is shown as it is.
    EXPECT_EQ(kontrolka<QTextEdit>("RichEdit1")->toPlainText(),
              QStringLiteral("Błona śluzowa\ngładka"));

    // ButtonEdytujOpis switches to the description tab without changing the text.
    kontrolka<QPushButton>("ButtonEdytujOpis")->click();
    EXPECT_EQ(kontrolka<QTabWidget>("PageControl1")->currentWidget(),
              kontrolka<QWidget>("TabSheetOpis"));
    kontrolka<QLineEdit>("AdvEditNazwa")->setText(QStringLiteral("Gastroskopia diagnostyczna"));
    kontrolka<QCheckBox>("AdvOfficeCheckBoxAktywna")->setChecked(true);
    kontrolka<QPushButton>("Button3")->click();

    EXPECT_EQ(okno->result(), QDialog::Accepted);
    EXPECT_EQ(okno->idSzablonu, id);
    const QList<Wiersz> w = wiersze();
    ASSERT_EQ(w.size(), 1);
    EXPECT_EQ(w[0]["idbadtyp"].toInt(), id);
    EXPECT_EQ(w[0]["id_profil"].toInt(), 2);
    EXPECT_EQ(w[0]["nazwa"].toString(), QStringLiteral("Gastroskopia diagnostyczna"));
    EXPECT_EQ(w[0]["pole3"].toString(), QStringLiteral("Uwagi"));
    EXPECT_EQ(w[0]["aktywne"].toInt(), 1);
    EXPECT_EQ(w[0]["zdjecia"].toInt(), 0);
    const QString szablon = w[0]["szablon"].toString();
    // Saving rewrites the plain-text template as RTF carrying the same plain text.
    EXPECT_TRUE(isRtf(szablon)) << qPrintable(szablon);
    QTextDocument opis;
    ASSERT_TRUE(readRtf(szablon, &opis));
    EXPECT_EQ(opis.toPlainText(), QStringLiteral("Błona śluzowa\ngładka"));

    // Opened again, the RTF is read as RTF.
    otworz(id);
    EXPECT_EQ(kontrolka<QTextEdit>("RichEdit1")->toPlainText(),
              QStringLiteral("Błona śluzowa\ngładka"));
}

TEST_F(BadanieTypEdycjaTest, ClosingPostsNothing)
{
    otworz(-1);
    kontrolka<QLineEdit>("AdvEditSkrot")->setText(QStringLiteral("Nie zapisany"));
    // Escape and Button4 both reject without writing a row, and idSzablonu stays -1.
    QTest::keyClick(okno.get(), Qt::Key_Escape);
    EXPECT_EQ(okno->result(), QDialog::Rejected);
    EXPECT_EQ(okno->idSzablonu, -1);
    EXPECT_TRUE(wiersze().isEmpty());

    otworz(-1);
    kontrolka<QPushButton>("Button4")->click();
    EXPECT_EQ(okno->result(), QDialog::Rejected);
    EXPECT_TRUE(wiersze().isEmpty());
}

TEST_F(BadanieTypEdycjaTest, UstawResetsEveryControl)
{
    otworz(-1);
    kontrolka<QLineEdit>("AdvEditSkrot")->setText(QStringLiteral("x"));
    kontrolka<QLineEdit>("AdvEditPole3")->setText(QStringLiteral("x"));
    kontrolka<QCheckBox>("AdvOfficeCheckBoxAktywna")->setChecked(false);
    kontrolka<QTextEdit>("RichEdit1")->setPlainText(QStringLiteral("x"));
    // Hiding and reopening the same window checks that Ustaw restores defaults instead of keeping
    // the earlier entries: empty fields, the ICD-10 label in pole1, aktywna ticked and an empty
    // description.
    okno->hide();
    otworz(-1);
    EXPECT_EQ(kontrolka<QLineEdit>("AdvEditSkrot")->text(), QString());
    EXPECT_EQ(kontrolka<QLineEdit>("AdvEditPole1")->text(), QStringLiteral("Rozpoznanie ICD-10"));
    EXPECT_EQ(kontrolka<QLineEdit>("AdvEditPole3")->text(), QString());
    EXPECT_TRUE(kontrolka<QCheckBox>("AdvOfficeCheckBoxAktywna")->isChecked());
    EXPECT_TRUE(kontrolka<QTextEdit>("RichEdit1")->toPlainText().isEmpty());
}

TEST_F(BadanieTypEdycjaTest, AFailedPostIsReportedAndLeavesNoHalfRow)
{
    const int id = wstaw({{"id_profil", 2},
                          {"nazwaSkrot", "Stary"},
                          {"nazwa", "Stary wydruk"},
                          {"pole1", "A"},
                          {"szablon", "opis"},
                          {"aktywne", 1}});
    const QList<Wiersz> przed = wiersze();
    // These triggers abort every update and insert on the table with the text 'zablokowane', so
    // saving an edited row and adding a new one both fail in the database.
    wykonaj(QStringLiteral("create trigger bez_zmian before update on D_BADANIA_TYP "
                           "begin select raise(abort, 'zablokowane'); end"));
    wykonaj(QStringLiteral("create trigger bez_nowych before insert on D_BADANIA_TYP "
                           "begin select raise(abort, 'zablokowane'); end"));

    otworz(id);
    kontrolka<QLineEdit>("AdvEditSkrot")->setText(QStringLiteral("Nowy"));
    kontrolka<QLineEdit>("AdvEditPole1")->setText(QStringLiteral("B"));
    kontrolka<QPushButton>("Button3")->click();
    // A failed save reports one message carrying the database's error text, keeps the dialog open
    // with the typed entries, and leaves idSzablonu at -1 and the rows unchanged.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("zablokowane")));
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(okno->idSzablonu, -1);
    EXPECT_EQ(kontrolka<QLineEdit>("AdvEditSkrot")->text(), QStringLiteral("Nowy"));
    EXPECT_EQ(wiersze(), przed);
    // The failed dialog is rejected before the same window is reopened for a new template.
    okno->reject();

    otworz(-1);
    kontrolka<QPushButton>("Button3")->click();
    // Messages are not cleared between attempts, so a count of 2 means one message for each failed
    // save.
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(wiersze(), przed);

    // Once the database takes it, the same editor stores it once.
    wykonaj(QStringLiteral("drop trigger bez_nowych"));
    kontrolka<QPushButton>("Button3")->click();
    EXPECT_FALSE(okno->isVisible());
    EXPECT_EQ(wiersze().size(), 2);
}

TEST_F(BadanieTypEdycjaTest, TheAddTemplatesDialog)
{
    TFormObliczSubChemiczna dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dodawanie szablonów"));
    auto* pole2 = dialog.findChild<QLineEdit*>(QStringLiteral("AdvEditPole2"));
    ASSERT_NE(pole2, nullptr);
    pole2->setText(QStringLiteral("stare"));
    // UstawPola puts the ICD-10 label in pole1 and clears pole2 and pole3, overwriting the text
    // typed before.
    dialog.UstawPola();
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("AdvEditPole1"))->text(),
              QStringLiteral("Rozpoznanie ICD-10"));
    EXPECT_EQ(pole2->text(), QString());
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("AdvEditPole3"))->text(), QString());
    ASSERT_NE(dialog.findChild<QPlainTextEdit*>(QStringLiteral("MemoBadani")), nullptr);

    // The dialog is shown again before each action so each one sets its own result: ButtonDodaj
    // accepts, while Escape and ButtonAnuluj reject.
    dialog.show();
    dialog.findChild<QPushButton*>(QStringLiteral("ButtonDodaj"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.show();
    dialog.findChild<QPushButton*>(QStringLiteral("ButtonAnuluj"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
