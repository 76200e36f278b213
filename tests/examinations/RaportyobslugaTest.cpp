/*
 * Tests KvzRaportForm, a list of name/value items saved as text, and Obsluz, which moves those
 * items to and from the named, tagged controls of a window. Each saved item is a name line, its
 * value lines and a "#@#" end-mark line, each ending in CR LF. Reading accepts any line break and
 * drops an item left without its end mark. A value line that starts as the mark does and holds
 * only '#' after it gets one more '#' when written and loses one when read. The window tests go
 * through the shared gKvzRaportForm: collect, then clear, then load the saved text and restore.
 */
#include "KestrinTest.h"

#include "data/Raportyobsluga.h"
#include "examinations/RaportyobslugaOkna.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <initializer_list>
#include <memory>

// Lets gtest print both fields of an item when an expectation fails.
inline void PrintTo(const KvzRaportItem& item, std::ostream* os)
{
    *os << '{';
    PrintTo(item.nazwa, os);
    *os << ", ";
    // The value is copied before the breaks are made visible, so a CR or LF difference shows in
    // the failure text instead of breaking the line.
    PrintTo(QString(item.wartosc).replace("\r", "\\r").replace("\n", "\\n"), os);
    *os << '}';
}

namespace
{

// Items are added in the order given, which is the order ZapiszTekst writes them.
KvzRaportForm Lista(std::initializer_list<KvzRaportItem> items)
{
    KvzRaportForm lista;
    for (const KvzRaportItem& item : items)
        lista.Dodaj(item);
    return lista;
}

// Copies through Pobierz by index, so the result keeps the form's order and any repeated names.
QList<KvzRaportItem> Elementy(const KvzRaportForm& lista)
{
    QList<KvzRaportItem> items;
    for (int i = 0; i < lista.Ilosc(); ++i)
        items.append(lista.Pobierz(i));
    return items;
}

// The form already holds "Stary", so an expectation without it proves that WczytajTekst replaces
// the earlier items rather than adding to them.
QList<KvzRaportItem> Wczytane(const QString& tekst)
{
    KvzRaportForm lista = Lista({{"Stary", "zostaje?"}});
    lista.WczytajTekst(tekst);
    return Elementy(lista);
}

} // namespace

class RaportyobslugaTest : public KestrinTest
{
};

TEST_F(RaportyobslugaTest, WritesNameValueAndEndMarkEachEndingInCrLf)
{
    const KvzRaportForm lista = Lista({
        {"AdvEditPole1", QString::fromUtf8("Żółć 12 ")},
        {"MemoOpis", "A\r\nB"},
        {"MemoWnioski", ""},
    });
    EXPECT_EQ(lista.ZapiszTekst(), QString::fromUtf8("AdvEditPole1\r\nŻółć 12 \r\n#@#\r\n"
                                                     "MemoOpis\r\nA\r\nB\r\n#@#\r\n"
                                                     "MemoWnioski\r\n\r\n#@#\r\n"));
    // An empty form writes nothing, not even a lone line break.
    EXPECT_EQ(KvzRaportForm().ZapiszTekst(), "");
}

TEST_F(RaportyobslugaTest, ReadsLinesBrokenByCrLfLoneCrOrLoneLf)
{
    const QList<KvzRaportItem> oczekiwane = {{"MemoOpis", "A\r\nB\r\n"}, {"MemoWnioski", "V"}};
    // The fourth case mixes all three breaks and has no final break. Every multi-line value is
    // read back with CR LF after each of its lines, whatever break the text used.
    for (const char* tekst : {
             "MemoOpis\r\nA\r\nB\r\n#@#\r\nMemoWnioski\r\nV\r\n#@#\r\n",
             "MemoOpis\rA\rB\r#@#\rMemoWnioski\rV\r#@#\r",
             "MemoOpis\nA\nB\n#@#\nMemoWnioski\nV\n#@#\n",
             "MemoOpis\nA\rB\r\n#@#\rMemoWnioski\r\nV\n#@#",
             "MemoOpis\r\nA\r\nB\r\n#@#\r\nMemoWnioski\r\nV\r\n#@#", // no last CR LF
         })
        EXPECT_EQ(Wczytane(tekst), oczekiwane) << tekst;
}

TEST_F(RaportyobslugaTest, ValueOfZeroOneOrSeveralLines)
{
    const struct {
        const char* tekst;
        QList<KvzRaportItem> items;
    } przypadki[] = {
        {"MemoWnioski\r\n#@#\r\n", {{"MemoWnioski", ""}}},
        {"MemoWnioski\r\n\r\n#@#\r\n", {{"MemoWnioski", ""}}},
        {"MemoWnioski\r\n  V \r\n#@#\r\n", {{"MemoWnioski", "  V "}}},
        {"MemoOpis\r\nA\r\n\r\nB\r\n#@#\r\n", {{"MemoOpis", "A\r\n\r\nB\r\n"}}},
        {" MemoOpis \r\nA\r\n#@#\r\n", {{" MemoOpis ", "A"}}},
        {"", {}},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(Wczytane(p.tekst), p.items) << p.tekst;
}

TEST_F(RaportyobslugaTest, UnfinishedLastItemIsDropped)
{
    const QList<KvzRaportItem> pierwszy = {{"MemoWnioski", "V"}};
    for (const char* tekst : {
             "MemoWnioski\r\nV\r\n#@#\r\nMemoOpis\r\nA\r\nB\r\n",
             "MemoWnioski\r\nV\r\n#@#\r\nMemoOpis\r\nA",
             "MemoWnioski\r\nV\r\n#@#\r\nMemoOpis",
             "MemoWnioski\r\nV\r\n#@#\r\n\r\n",
             "MemoWnioski\r\nV\r\n#@#\r\n#@#\r\n",
         })
        EXPECT_EQ(Wczytane(tekst), pierwszy) << tekst;
    // "#@" is not the end mark, so the only item is never closed and nothing is read.
    EXPECT_EQ(Wczytane("MemoOpis\r\nA\r\n#@\r\n"), QList<KvzRaportItem>());
}

TEST_F(RaportyobslugaTest, FirstOfTwoItemsOfOneNameIsFound)
{
    KvzRaportForm lista;
    lista.WczytajTekst("MemoOpis\r\n pierwszy\t\r\n#@#\r\nMemoOpis\r\ndrugi\r\n#@#\r\n"
                       "MemoWnioski\r\nA\r\nB\r\n#@#\r\n");
    // Both items named MemoOpis are kept; only the look-ups pick the first.
    ASSERT_EQ(lista.Ilosc(), 3);
    EXPECT_EQ(lista.Znajdz("MemoOpis"), (KvzRaportItem{"MemoOpis", " pierwszy\t"}));
    // Wartosc trims the found value, so " pierwszy\t" gives "pierwszy" and "A\r\nB\r\n" gives
    // "A\r\nB". Znajdz returns the raw value.
    EXPECT_EQ(lista.Wartosc("MemoOpis"), "pierwszy");
    EXPECT_EQ(lista.Wartosc("MemoWnioski"), "A\r\nB");
    // Names are matched case-sensitively. A miss or an index out of range gives a default item.
    EXPECT_EQ(lista.Znajdz("memoopis"), KvzRaportItem());
    EXPECT_EQ(lista.Wartosc("memoopis"), "");
    EXPECT_EQ(lista.Pobierz(3), KvzRaportItem());
    EXPECT_EQ(lista.Pobierz(-1), KvzRaportItem());
}

TEST_F(RaportyobslugaTest, ValueLinesLikeTheEndMarkSurviveAndKeepTheNextItem)
{
    const struct {
        const char* wartosc;
        const char* zapisana; // the value as it stands in the text
        const char* wczytana;
    } przypadki[] = {
        {"#@#", "#@##", "#@#"},
        {"#@##", "#@###", "#@##"},
        {"A\r\n#@#\r\nB", "A\r\n#@##\r\nB", "A\r\n#@#\r\nB\r\n"},
        {"#@#\n#@##\r#@#", "#@##\n#@###\r#@##", "#@#\r\n#@##\r\n#@#\r\n"},
        {"#@#\r", "#@##\r", "#@#\r\n\r\n"},
        {"#@# \r\n #@#\r\n#@\r\n##@#\r\n#@#x", "#@# \r\n #@#\r\n#@\r\n##@#\r\n#@#x",
         "#@# \r\n #@#\r\n#@\r\n##@#\r\n#@#x\r\n"},
    };
    for (const auto& p : przypadki) {
        const KvzRaportForm lista = Lista({{"MemoOpis", p.wartosc}, {"MemoWnioski", "po"}});
        const QString tekst = lista.ZapiszTekst();
        EXPECT_EQ(tekst,
                  "MemoOpis\r\n" + QString(p.zapisana) + "\r\n#@#\r\nMemoWnioski\r\npo\r\n#@#\r\n");
        const QList<KvzRaportItem> oczekiwane = {{"MemoOpis", p.wczytana}, {"MemoWnioski", "po"}};
        EXPECT_EQ(Wczytane(tekst), oczekiwane) << p.wartosc;
    }
}

// The old values "#@", " #@#" and "##@#" do not match the escaping rule, so they read as they
// stand and the text is written back byte for byte.
TEST_F(RaportyobslugaTest, TextsWrittenBeforeReadAndWriteAsBefore)
{
    const QString stary =
        QString::fromUtf8("MemoZdjecia\r\nfoto1.jpg\r\n#@#\r\n"
                          "MemoOpis\r\n{\\rtf1\\ansi\\ansicpg1250 Opis}\r\n#@#\r\n"
                          "AdvEditPole1\r\n#@\r\n#@#\r\n"
                          "AdvEditPole2\r\n #@#\r\n#@#\r\n"
                          "AdvEditPole3\r\n##@#\r\n#@#\r\n"
                          "MemoWnioski\r\nBez zmian ogniskowych.\r\n#@#\r\n");
    KvzRaportForm lista;
    lista.WczytajTekst(stary);
    const QList<KvzRaportItem> oczekiwane = {
        {"MemoZdjecia", "foto1.jpg"}, {"MemoOpis", "{\\rtf1\\ansi\\ansicpg1250 Opis}"},
        {"AdvEditPole1", "#@"},       {"AdvEditPole2", " #@#"},
        {"AdvEditPole3", "##@#"},     {"MemoWnioski", "Bez zmian ogniskowych."},
    };
    EXPECT_EQ(Elementy(lista), oczekiwane);
    EXPECT_EQ(lista.ZapiszTekst(), stary);

    lista.WczytajTekst("MemoOpis\r\nLinia 1\r\n\r\nLinia 3\r\n#@#\r\n");
    EXPECT_EQ(Elementy(lista), QList<KvzRaportItem>({{"MemoOpis", "Linia 1\r\n\r\nLinia 3\r\n"}}));
}

namespace
{

// An examination-like window: saved controls nested in a group, an untagged
// edit, and controls that carry the tag but are not saved.
struct OknoBadania {
    // The window is the parent of every control, so freeing it frees them all.
    std::unique_ptr<QWidget> okno = std::make_unique<QWidget>();

    // Tag 10 is the default. An invalid QVariant sets no "tag" property at all. The parent needs a
    // layout before the first call.
    template <class T> T* dodaj(QWidget* rodzic, const QString& nazwa, QVariant tag = 10)
    {
        auto* kontrolka = new T(rodzic);
        rodzic->layout()->addWidget(kontrolka);
        kontrolka->setObjectName(nazwa);
        if (tag.isValid())
            kontrolka->setProperty("tag", tag);
        return kontrolka;
    }

    QLineEdit* pole1;
    QPlainTextEdit* zdjecia;
    QPlainTextEdit* opis;
    QPlainTextEdit* wnioski;
    QLineEdit* pole2;
    QLineEdit* pole3;
    QLineEdit* niezapisywane;
    QLineEdit* bezNazwy;
    QLineEdit* innyTag;
    QPushButton* przycisk;
    QCheckBox* pole;

    OknoBadania()
    {
        new QVBoxLayout(okno.get());
        zdjecia = dodaj<QPlainTextEdit>(okno.get(), "MemoZdjecia");
        // The group has no tag, yet the controls inside it are saved, so Obsluz looks inside
        // untagged containers.
        auto* grupa = dodaj<QGroupBox>(okno.get(), "GroupBox1", QVariant());
        new QVBoxLayout(grupa);
        opis = dodaj<QPlainTextEdit>(grupa, "MemoOpis");
        pole1 = dodaj<QLineEdit>(grupa, "AdvEditPole1");
        pole2 = dodaj<QLineEdit>(grupa, "AdvEditPole2");
        pole3 = dodaj<QLineEdit>(grupa, "AdvEditPole3");
        wnioski = dodaj<QPlainTextEdit>(okno.get(), "MemoWnioski");
        // A hidden control is still collected and restored.
        wnioski->hide();
        // These three controls are skipped: no tag, an empty name, and tag 9. The button and check
        // box below carry tag 10 but are skipped as well.
        niezapisywane = dodaj<QLineEdit>(okno.get(), "EditNazwa", QVariant());
        bezNazwy = dodaj<QLineEdit>(okno.get(), "");
        innyTag = dodaj<QLineEdit>(okno.get(), "EditInny", 9);
        przycisk = dodaj<QPushButton>(okno.get(), "SpeedButton1");
        pole = dodaj<QCheckBox>(okno.get(), "CheckBox1");
    }

    // Fills every control, so any "obce" left afterwards marks a control that Obsluz did not
    // touch.
    void wpiszWszedzie(const QString& tekst) const
    {
        for (QLineEdit* edit : {pole1, pole2, pole3, niezapisywane, bezNazwy, innyTag})
            edit->setText(tekst);
        for (QPlainTextEdit* memo : {zdjecia, opis, wnioski})
            memo->setPlainText(tekst);
        przycisk->setText(tekst);
        pole->setText(tekst);
    }
};

} // namespace

TEST_F(RaportyobslugaTest, ObsluzCollectsClearsAndRestoresTheTaggedControls)
{
    OknoBadania o;
    o.wpiszWszedzie("obce");
    o.zdjecia->setPlainText("   \n ");
    o.opis->setPlainText("Pierwsza linia\n\nTrzecia linia");
    o.pole1->setText(QString::fromUtf8(" Łódź "));
    o.pole2->clear();
    o.pole3->setText("7,5");
    o.wnioski->setPlainText("\t Wniosek \n");
    // This item is missing from the collected text, so collecting replaces the form's items.
    gKvzRaportForm.Dodaj({"Stary", "x"});

    Obsluz(gKvzRaportForm, o.okno.get(), ObsluzZbierz);
    const QString tekst = gKvzRaportForm.ZapiszTekst();
    // Items follow the order of the controls, including those inside the group. The empty pole2
    // gives no item, but the blank memo gives an empty value. Memo text is trimmed and its LF
    // becomes CR LF, while the line edit keeps its spaces.
    EXPECT_EQ(tekst, QString::fromUtf8("MemoZdjecia\r\n\r\n#@#\r\n"
                                       "MemoOpis\r\nPierwsza linia\r\n\r\nTrzecia linia\r\n#@#\r\n"
                                       "AdvEditPole1\r\n Łódź \r\n#@#\r\n"
                                       "AdvEditPole3\r\n7,5\r\n#@#\r\n"
                                       "MemoWnioski\r\nWniosek\r\n#@#\r\n"));

    Obsluz(gKvzRaportForm, o.okno.get(), ObsluzWyczysc);
    for (QLineEdit* edit : {o.pole1, o.pole2, o.pole3})
        EXPECT_EQ(edit->text(), "") << qPrintable(edit->objectName());
    for (QPlainTextEdit* memo : {o.zdjecia, o.opis, o.wnioski})
        EXPECT_EQ(memo->toPlainText(), "") << qPrintable(memo->objectName());

    // pole2 has no saved item, so restoring must clear it.
    o.pole2->setText("bez zapisanej wartości");
    gKvzRaportForm.WczytajTekst(tekst);
    Obsluz(gKvzRaportForm, o.okno.get(), ObsluzUstaw);
    EXPECT_EQ(o.zdjecia->toPlainText(), "");
    EXPECT_EQ(o.opis->toPlainText(), "Pierwsza linia\n\nTrzecia linia");
    EXPECT_EQ(o.pole1->text(), QString::fromUtf8(" Łódź "));
    EXPECT_EQ(o.pole2->text(), "");
    EXPECT_EQ(o.pole3->text(), "7,5");
    EXPECT_EQ(o.wnioski->toPlainText(), "Wniosek");

    for (QLineEdit* edit : {o.niezapisywane, o.bezNazwy, o.innyTag})
        EXPECT_EQ(edit->text(), "obce") << qPrintable(edit->objectName());
    EXPECT_EQ(o.przycisk->text(), "obce");
    EXPECT_EQ(o.pole->text(), "obce");
}

TEST_F(RaportyobslugaTest, ObsluzRestoresTheFirstOfTwoItemsOfOneName)
{
    OknoBadania o;
    gKvzRaportForm.WczytajTekst(
        "MemoOpis\r\n A\r\nB \r\n#@#\r\nMemoOpis\r\ndrugi\r\n#@#\r\n"
        "AdvEditPole1\r\npierwsze\r\n#@#\r\nAdvEditPole1\r\ndrugie\r\n#@#\r\n");
    // Each control takes the first item of its name, trimmed. For example, " A\r\nB " becomes
    // "A\nB".
    Obsluz(gKvzRaportForm, o.okno.get(), ObsluzUstaw);
    EXPECT_EQ(o.opis->toPlainText(), "A\nB");
    EXPECT_EQ(o.pole1->text(), "pierwsze");

    // Collecting writes each control once, so the repeated items are gone.
    Obsluz(gKvzRaportForm, o.okno.get(), ObsluzZbierz);
    EXPECT_EQ(gKvzRaportForm.ZapiszTekst(), "MemoOpis\r\nA\r\nB\r\n#@#\r\n"
                                            "AdvEditPole1\r\npierwsze\r\n#@#\r\n");
}
