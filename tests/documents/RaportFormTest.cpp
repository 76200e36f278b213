/*
 * Drives TFormRaportGen, the form that collects a document's fields, against a test database.
 * UtworzFormularz(numer) builds one widget per named field of the kind; UstawPole and WartoscPola
 * set and read fields by name. ObslugaSlownika opens the dictionary chooser, and ButtonZapiszClick
 * generates the document and shows the preview. Each modal window is scripted with KrokiOkien
 * before the call that opens it. The fixture creates the form with a fixed patient and frees it
 * before the database is torn down.
 */
#include "OknaModalne.h"
#include "TestZBaza.h"
#include "printing/WydrukTestUtil.h"

#include "data/BazaDanych.h"
#include "dictionaries/FormWybor_slownik.h"
#include "printing/PreviewFrm.h"
#include "printing/PrzygotujWydruk.h"
#include "documents/RaportForm.h"
#include "documents/RodzajeDokumentow.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

using namespace wydruk_test;

namespace
{

class RaportFormTest : public TestZBaza
{
protected:
    void SetUp() override
    {
        TestZBaza::SetUp();
        // Points the globals at this test's data file before the form is created.
        gPlikDanych = plikDanych();
        UstawFolderyDanych();
        gMsc = QStringLiteral("Kraków");
        // Starts each test with no recorded dialog messages.
        dialogs.messages.clear();
        // Created after the globals are set, so the form is built with them in place.
        okno = std::make_unique<TFormRaportGen>();
        okno->pacjent.imie = QStringLiteral("Łucja");
        okno->pacjent.nazwisko = QStringLiteral("Żak");
        okno->pacjent.pesel = QStringLiteral("80010112345");
        okno->pacjent.data_ur = QStringLiteral("01-01-1980");
    }

    QString nazwaPlikuDanych() const override { return QStringLiteral("gabinet/kestrin.kvz"); }

    void TearDown() override
    {
        // Reset first, so the form is destroyed while the database is still open.
        okno.reset();
        TestZBaza::TearDown();
    }

    void dodaj(const QString& typ, const QString& nazwa)
    {
        // Only the type and name are set; the item is stored through the test's database.
        SL_Item p;
        p.typ = typ;
        p.nazwa = nazwa;
        ASSERT_TRUE(baza->ZapiszPozycjeSlownika(p, 0));
    }

    // Ticks the rows with these texts in the chooser and chooses.
    static std::function<void(TFormSlownikWybor&)> wybierz(const QStringList& teksty)
    {
        // teksty is captured by value because the step runs later, when the chooser opens. Rows
        // are clicked in the given order, and that order decides the order of the result.
        return [teksty](TFormSlownikWybor& slownik) {
            auto* lista = slownik.findChild<QTreeWidget*>(QStringLiteral("ListViewWizyty"));
            for (const QString& tekst : teksty) {
                for (int i = 0; i < lista->topLevelItemCount(); ++i) {
                    if (lista->topLevelItem(i)->text(0) == tekst)
                        slownik.ListViewWizytyClick(lista->topLevelItem(i));
                }
            }
            // Confirms the choice and closes the chooser.
            slownik.Wybierz();
        };
    }

    // Finds a child widget by object name; gives nullptr if none exists or it is of another type.
    template <typename T> T* pole(const QString& nazwa) { return okno->findChild<T*>(nazwa); }

    std::unique_ptr<TFormRaportGen> okno;
};

class FormularzRodzajuTest : public RaportFormTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(FormularzRodzajuTest, EveryFieldOfTheKindIsBuilt)
{
    const int numer = GetParam();
    const RodzajDokumentu& rodzaj = RodzajDokumentuNr(numer);
    okno->UtworzFormularz(numer);
    EXPECT_EQ(okno->windowTitle(), rodzaj.podpisOkna);
    EXPECT_FALSE(okno->wygenerowano);
    EXPECT_EQ(okno->WartoscPola(QStringLiteral("TYT")), rodzaj.tytul);

    // Counts every field with a dictionary, unnamed ones too, since the count comes before the
    // skip.
    int przyciski = 0;
    int gora = 0;
    for (const PoleDokumentu& p : rodzaj.pola) {
        if (!p.slownik.isEmpty())
            ++przyciski;
        if (p.nazwa.isEmpty())
            continue;
        QWidget* kontrolka = pole<QWidget>(p.nazwa);
        ASSERT_NE(kontrolka, nullptr) << qPrintable(p.nazwa);
        // Rows go down the form in table order.
        EXPECT_GT(kontrolka->y(), gora) << qPrintable(p.nazwa);
        gora = kontrolka->y();
        EXPECT_EQ(kontrolka->x(), okno->margines + p.kolumnaEtykiet) << qPrintable(p.nazwa);
        // A width of 0 means the rest of a 500-pixel row. For example, kolumnaEtykiet 120 gives
        // 380.
        const int szerokosc = p.szerokosc > 0 ? p.szerokosc : 500 - p.kolumnaEtykiet;
        EXPECT_EQ(kontrolka->width(), szerokosc) << qPrintable(p.nazwa);
        if (p.rodzaj == RodzajPola::Memo) {
            EXPECT_EQ(kontrolka->height(), p.wysokosc);
        }
        if (p.poczatek != Poczatek::Pusty) {
            EXPECT_EQ(okno->WartoscPola(p.nazwa),
                      WartoscPoczatkowa(p, okno->pacjent, QDate::currentDate()));
        }
    }
    EXPECT_EQ(okno->slownikTypy.size(), przyciski);
    // An unknown name reads as an empty string.
    EXPECT_EQ(okno->WartoscPola(QStringLiteral("BRAK")), QString());
}

INSTANTIATE_TEST_SUITE_P(DziesiecRodzajow, FormularzRodzajuTest, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Kind" + std::to_string(info.param);
                         });

TEST_F(RaportFormTest, TheSpecialtyFollowsTheGuidelines)
{
    okno->UtworzFormularz(3);
    okno->show();
    auto* specjalnosc = pole<QLineEdit>(QStringLiteral("LK_SPEC"));
    auto* przycisk = pole<QToolButton>(QStringLiteral("LK_SPEC_SB"));
    ASSERT_TRUE(specjalnosc && przycisk);
    // Both stay hidden until a guideline is chosen.
    EXPECT_FALSE(specjalnosc->isVisible());
    EXPECT_FALSE(przycisk->isVisible());

    auto* wytyczne = pole<QComboBox>(QStringLiteral("LK_WY"));
    EXPECT_EQ(wytyczne->currentIndex(), -1);
    // Index 0 shows the specialty and its button.
    wytyczne->setCurrentIndex(0);
    EXPECT_TRUE(specjalnosc->isVisible());
    EXPECT_TRUE(przycisk->isVisible());
    specjalnosc->setText(QStringLiteral("kardiologia"));
    // Index 2 hides the specialty and clears its text.
    wytyczne->setCurrentIndex(2);
    EXPECT_FALSE(specjalnosc->isVisible());
    EXPECT_TRUE(specjalnosc->text().isEmpty());
    // Index 1 shows it again, still empty.
    wytyczne->setCurrentIndex(1);
    EXPECT_TRUE(specjalnosc->isVisible());
    EXPECT_TRUE(specjalnosc->text().isEmpty());
}

TEST_F(RaportFormTest, PresetFieldsAndAnotherFormReplacingThem)
{
    okno->UtworzFormularz(10);
    okno->UstawPole(QStringLiteral("TYT"), QStringLiteral("Informacja dla pacjenta"));
    // The memo reads back with \n in place of \r\n.
    okno->UstawPole(QStringLiteral("DD_TRESC"), QStringLiteral("a\r\n\r\nb"));
    // A name the form lacks is ignored.
    okno->UstawPole(QStringLiteral("NIEMA"), QStringLiteral("x"));
    EXPECT_EQ(okno->WartoscPola(QStringLiteral("TYT")), QStringLiteral("Informacja dla pacjenta"));
    EXPECT_EQ(okno->WartoscPola(QStringLiteral("DD_TRESC")), QStringLiteral("a\n\nb"));

    // Building another kind removes the previous kind's widgets.
    okno->UtworzFormularz(2);
    EXPECT_EQ(pole<QWidget>(QStringLiteral("DD_TRESC")), nullptr);
    // A date field is not preset.
    okno->UstawPole(QStringLiteral("KI_LOD"), QStringLiteral("01-01-2000"));
    EXPECT_EQ(okno->WartoscPola(QStringLiteral("KI_LOD")),
              QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
}

TEST_F(RaportFormTest, AnIcdDictionaryFillsItsFieldAndTheCodeField)
{
    dodaj(QStringLiteral("ICD10"), QStringLiteral("A00 Cholera"));
    dodaj(QStringLiteral("ICD10"), QStringLiteral("B01.1 Ospa wietrzna"));
    okno->UtworzFormularz(4);
    // The ROZ memo's button is the third.
    ASSERT_EQ(okno->slownikTypy.value(2), QStringLiteral("ICD10"));
    KrokiOkien kroki;
    kroki.potem<TFormSlownikWybor>(
        wybierz({QStringLiteral("B01.1 Ospa wietrzna"), QStringLiteral("A00 Cholera")}));
    kroki.start();
    okno->ObslugaSlownika(3);
    ASSERT_TRUE(kroki.wykonane());
    EXPECT_EQ(okno->WartoscPola(QStringLiteral("ROZ")),
              QStringLiteral("B01.1 Ospa wietrzna\nA00 Cholera"));
    // The code field gets each item's first word, joined by ", ".
    EXPECT_EQ(okno->WartoscPola(QStringLiteral("ROZICD10")), QStringLiteral("B01.1, A00"));

    // Kind 3: the code field's button only sets the codes.
    okno->UtworzFormularz(3);
    // Kind 3's first button has no target control.
    EXPECT_EQ(okno->slownikKontrolki.value(0), nullptr);
    KrokiOkien kody;
    kody.potem<TFormSlownikWybor>(wybierz({QStringLiteral("A00 Cholera")}));
    kody.start();
    okno->ObslugaSlownika(1);
    ASSERT_TRUE(kody.wykonane());
    EXPECT_EQ(okno->WartoscPola(QStringLiteral("ROZICD10")), QStringLiteral("A00"));
}

TEST_F(RaportFormTest, GeneratingShowsThePreviewAndKeepsTheTitle)
{
    okno->UtworzFormularz(1);
    okno->UstawPole(QStringLiteral("TYT"), QStringLiteral("Zaświadczenie dla szkoły"));
    okno->UstawPole(QStringLiteral("ROZ"), QStringLiteral("Zdrowa"));
    KrokiOkien kroki;
    // The preview is rejected; the document still counts as generated.
    kroki.potem<TfrmPreview>([](TfrmPreview& podglad) { podglad.reject(); });
    kroki.start();
    okno->ButtonZapiszClick();
    EXPECT_TRUE(kroki.wykonane());
    EXPECT_TRUE(okno->wygenerowano);
    EXPECT_EQ(okno->tytul, QStringLiteral("Zaświadczenie dla szkoły"));
    // The shared print form still holds what the button generated.
    const QStringList tekst = akapity(FormCreateWydruk().RichViewEdit1);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Rozpoznanie: Zdrowa")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Zaświadczenie dla szkoły")));

    // A new form forgets that a document was generated; the title stays.
    okno->UtworzFormularz(2);
    EXPECT_FALSE(okno->wygenerowano);
    EXPECT_EQ(okno->tytul, QStringLiteral("Zaświadczenie dla szkoły"));
}

TEST_F(RaportFormTest, TheWindowFitsTheScreen)
{
    // Available geometry excludes areas such as the taskbar.
    const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
    for (int numer = 1; numer <= LiczbaRodzajowDokumentow; ++numer) {
        okno->UtworzFormularz(numer);
        okno->show();
        EXPECT_LE(okno->frameGeometry().height(), ekran.height()) << numer;
        EXPECT_LE(okno->frameGeometry().width(), ekran.width()) << numer;
        // Hidden before the next kind is built and shown.
        okno->hide();
    }
}

} // namespace
