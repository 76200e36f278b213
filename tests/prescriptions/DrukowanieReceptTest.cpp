/*
 * Drives printing from the prescription window, with the current printer sent to a PDF file. The
 * fixture saves prescriptions with a chosen printed flag and opens the window for a patient.
 * drukuj() queues a step for the modal printing window: it records what the window was handed,
 * runs an optional callback while it is open, prints, and rejects the window when nothing was
 * printed. It also queues the answer the print question will get. The tests then read the printed
 * flags in D_RECEPTA, the pool's next number in D_PULE and in the window's memory, and the
 * messages shown.
 */
#include "OknaModalne.h"
#include "ZBazaRecept.h"

#include "data/ReceptaInfo.h"
#include "prescriptions/PoleceniaDrukuRecept.h"
#include "prescriptions/ReceptyDrukowanie.h"
#include "prescriptions/RovantaFormularz.h"
#include "printing/Drukarka.h"
#include "settings/Ustawienia.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

namespace
{

// What the printing window was given, as the step saw it.
struct Widziane {
    // Stays -1 until the step has run, so a step that never happened is told apart from an empty
    // job.
    int ile = -1;
    QStringList numery;
    bool wydrukPuli = false;
    QString pacjent;
    QString lekarz;
    QString pieczatka;
};

Widziane zobacz(const TFormDrukowanieRecept& okno)
{
    Widziane w;
    w.ile = okno.recepty.Ilosc();
    for (const _ReceptaInfo& r : okno.recepty)
        w.numery << r.numer;
    w.wydrukPuli = okno.wydrukPuli;
    w.pacjent = okno.pacjent.nazwisko;
    w.lekarz = okno.profil.LekarzaNaz;
    w.pieczatka = okno.profil.nazwa1;
    return w;
}

} // namespace

class DrukowanieReceptTest : public ZBazaRecept
{
protected:
    void SetUp() override
    {
        ZBazaRecept::SetUp();
        QPrinter& d = BiezacaDrukarka();
        // The printer's earlier file name is kept so TearDown can put it back for the tests that
        // follow.
        m_plik = d.outputFileName();
        // No printer of the test's own: the forms go to a PDF file.
        d.setOutputFileName(tempPath("recepty.pdf"));
        // Gives the test profile a provider name and licence number for the forms to carry.
        sql("update D_SWIAD set nazwa1='Poradnia Zdrowie', LekarzPWZ='1234567' where ids=?",
            {profil});
    }

    void TearDown() override
    {
        // The window goes first, while the database it uses is still set up by the base fixture.
        okno.reset();
        BiezacaDrukarka().setOutputFileName(m_plik);
        ZBazaRecept::TearDown();
    }

    int recepta(int idp, const QDate& data, bool druk, qint64 kolejny)
    {
        _ReceptaInfo r;
        r.data = data;
        r.druk = druk;
        r.numer = numer(kolejny);
        r.typRecepty = "Rp";
        r.id_profil = profil;
        // One empty drug gives the prescription a drug line to save.
        r.leki = {_LekInfo()};
        EXPECT_TRUE(baza->ZapiszRecepte(idp, r)) << qPrintable(baza->OstatniBlad());
        // The flag is written straight to the row, so the stored value follows druk whatever the
        // save itself kept. The id read here is the one the save left in r.
        sql("update D_RECEPTA set druk=? where idr=?", {druk ? 1 : 0, r.id});
        return r.id;
    }

    bool wydrukowana(int idr)
    {
        // Any nonzero druk counts as printed.
        return wartosc("select druk from D_RECEPTA where idr=?", {idr}).toInt() != 0;
    }

    void otworz(int idp)
    {
        okno = std::make_unique<TFormWystawRecepte>();
        okno->pacjent.idp = idp;
        okno->idProfilu = profil;
        // Prepares the window for the patient and profile set just before. show() then displays it
        // with its list of prescriptions.
        okno->PrzygotujOkno(-1);
        okno->show();
    }

    QTreeWidget* lista() { return okno->findChild<QTreeWidget*>("ListViewRecepty"); }

    // The printing window prints, then the answer to its question.
    KrokiOkien drukuj(Widziane& widziane, DialogService::Answer odpowiedz,
                      std::function<void()> wTrakcie = {})
    {
        KrokiOkien kroki;
        // The step keeps a reference to widziane, so the caller's Widziane must outlive it.
        // wTrakcie runs while the printing window is open and before it prints.
        kroki.potem<TFormDrukowanieRecept>([&widziane, wTrakcie](TFormDrukowanieRecept& o) {
            widziane = zobacz(o);
            if (wTrakcie)
                wTrakcie();
            o.ButtonDrukujClick();
            // A window that printed nothing is closed by reject, so its modal loop ends and the
            // test goes on.
            if (!o.wydrukowano)
                o.reject();
        });
        // The answer is queued before the steps start, ready for the question asked after the
        // printout.
        dialogs.answers << odpowiedz;
        kroki.start();
        return kroki;
    }

    std::unique_ptr<TFormWystawRecepte> okno;

private:
    QString m_plik;
};

TEST_F(DrukowanieReceptTest, DrukujOznaczaTylkoRecepteZZadania)
{
    const int idp = pacjent("Kowalski", "44051401359");
    const QDate dzis = QDate::currentDate();
    const int a = recepta(idp, dzis, false, 1);
    const int b = recepta(idp, dzis, false, 2);
    const int starsza = recepta(idp, dzis.addYears(-2), false, 3);
    const int wydrukowanaJuz = recepta(idp, dzis, true, 4);
    otworz(idp);
    // Index 1 limits the list to today's prescriptions, so the two-year-old one drops out and the
    // list holds three. The button counts the two not yet printed.
    okno->findChild<QComboBox*>("AdvOfficeComboBoxZakres")->setCurrentIndex(1); // "Dzisiejsze"
    ASSERT_EQ(lista()->topLevelItemCount(), 3);
    auto* przycisk = okno->findChild<QPushButton*>("AdvGlowButtonDrukuj");
    EXPECT_EQ(przycisk->text(), "&Drukuj (2)");

    Widziane widziane;
    KrokiOkien kroki = drukuj(widziane, DialogService::Answer::Yes);
    przycisk->click();
    EXPECT_TRUE(kroki.wykonane());
    EXPECT_EQ(widziane.ile, 2);
    EXPECT_EQ(QSet<QString>(widziane.numery.begin(), widziane.numery.end()),
              QSet<QString>({numer(1), numer(2)}));
    EXPECT_FALSE(widziane.wydrukPuli);
    EXPECT_EQ(widziane.pacjent, "Kowalski");
    EXPECT_TRUE(wydrukowana(a));
    EXPECT_TRUE(wydrukowana(b));
    // The one printed before keeps its mark alongside the two just printed.
    EXPECT_TRUE(wydrukowana(wydrukowanaJuz));
    // the older one was not in the job and stays to be printed
    EXPECT_FALSE(wydrukowana(starsza));
    // The counter drops to 0 once the job is confirmed.
    EXPECT_EQ(przycisk->text(), "&Drukuj (0)");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join('\n'));
}

TEST_F(DrukowanieReceptTest, OdpowiedzNieNicNieOznacza)
{
    const int idp = pacjent("Kowalski");
    const int a = recepta(idp, QDate::currentDate(), false, 1);
    otworz(idp);
    Widziane widziane;
    // Answering No leaves the flag as it was, and the button still counts one.
    KrokiOkien kroki = drukuj(widziane, DialogService::Answer::No);
    okno->findChild<QPushButton*>("AdvGlowButtonDrukuj")->click();
    EXPECT_TRUE(kroki.wykonane());
    EXPECT_EQ(widziane.ile, 1);
    EXPECT_FALSE(wydrukowana(a));
    EXPECT_EQ(okno->findChild<QPushButton*>("AdvGlowButtonDrukuj")->text(), "&Drukuj (1)");
}

TEST_F(DrukowanieReceptTest, PonownyWydruk)
{
    const int idp = pacjent("Kowalski");
    const int niewydrukowana = recepta(idp, QDate::currentDate(), false, 1);
    const int wydrukowanaJuz = recepta(idp, QDate::currentDate().addDays(-1), true, 2);
    otworz(idp);
    ASSERT_EQ(lista()->topLevelItemCount(), 2);

    // With nothing selected, the reprint only asks for a selection.
    okno->Drukujponowniewybranrecept1Click();
    EXPECT_EQ(dialogs.messages.last(),
              "Żadna recepta nie został wybrana! Zaznacz receptę i wykonaj funkcję ponownie.");

    lista()->topLevelItem(0)->setSelected(true);
    okno->Drukujponowniewybranrecept1Click();
    // An unprinted selection is refused and stays unprinted.
    EXPECT_EQ(dialogs.messages.last(),
              "Wybrana recepta nie została jeszcze wydrukowana! Możesz ją wydrukować normalnie.");
    EXPECT_FALSE(wydrukowana(niewydrukowana));

    lista()->clearSelection();
    lista()->topLevelItem(1)->setSelected(true);
    Widziane widziane;
    KrokiOkien kroki = drukuj(widziane, DialogService::Answer::Yes);
    // For a printed selection the window warns and hands the printing window only that
    // prescription; the other stays unprinted.
    okno->Drukujponowniewybranrecept1Click();
    EXPECT_TRUE(kroki.wykonane());
    EXPECT_EQ(dialogs.messages.last(),
              "Recepta ta została już wydrukowana! Funkcję należy użyć tylko wtedy gdy oryginał "
              "recepty został zniszczony lub chcesz wydrukować kopię recepty.");
    EXPECT_EQ(widziane.numery, QStringList{numer(2)});
    EXPECT_TRUE(wydrukowana(wydrukowanaJuz));
    EXPECT_FALSE(wydrukowana(niewydrukowana));
}

// ---- blank numbered forms of a pool ----

class BlankietyZPuliTest : public DrukowanieReceptTest
{
protected:
    void wybierzPule(int idpuli, const QString& liczba)
    {
        // The pool is chosen by the id stored as item data, the count by its text. An index below
        // 0 means the window did not offer it.
        auto* pule = okno->findChild<QComboBox*>("AdvOfficeComboBoxPule");
        pule->setCurrentIndex(pule->findData(idpuli));
        ASSERT_GE(pule->currentIndex(), 0);
        auto* ile = okno->findChild<QComboBox*>("AdvOfficeComboBoxLiczba");
        ile->setCurrentIndex(ile->findText(liczba));
        ASSERT_GE(ile->currentIndex(), 0);
    }
    QString numerWPamieci(int idpuli)
    {
        const int i = okno->pule.ZnajdzPoId(idpuli);
        // "brak" stands for a pool the window no longer holds.
        return i < 0 ? QString("brak") : okno->pule.Pobierz(i).numerB;
    }
    // The button that prints blank forms from the chosen pool.
    void drukujRecepty() { okno->findChild<QPushButton*>("AdvGlowButton2")->click(); }
};

TEST_F(BlankietyZPuliTest, PulaZMniejszaLiczbaWolnychNumerow)
{
    const int idp = pacjent("Kowalski");
    // The pool here yields three numbers, so a request for ten gets a warning and three forms.
    const int idpuli = pula(1, 3);
    otworz(idp);
    wybierzPule(idpuli, "10");
    Widziane widziane;
    QString wPlikuWTrakcie;
    KrokiOkien kroki =
        drukuj(widziane, DialogService::Answer::Yes, [&] { wPlikuWTrakcie = numerPuli(idpuli); });
    drukujRecepty();
    EXPECT_TRUE(kroki.wykonane()) << qPrintable(dialogs.messages.join('|'));
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.messages.first(), "Zabrakło wolnych numerów w wybranej puli.\n"
                                        "Wydrukowana zostanie tylko część recept [3]");
    EXPECT_EQ(widziane.numery, QStringList({numer(1), numer(2), numer(3)}));
    EXPECT_TRUE(widziane.wydrukPuli);
    // Blank forms carry no patient.
    EXPECT_TRUE(widziane.pacjent.isEmpty());
    // while the forms print, no other copy of the program can take them
    EXPECT_EQ(wPlikuWTrakcie, numer(3));
    EXPECT_EQ(numerPuli(idpuli), numer(3));
    EXPECT_EQ(numerWPamieci(idpuli), numer(3));
    // used up: no longer offered
    EXPECT_EQ(okno->findChild<QComboBox*>("AdvOfficeComboBoxPule")->findData(idpuli), -1);
}

TEST_F(BlankietyZPuliTest, AnulowanaPartiaZostawiaPuleJakBylaWPamieciIWPliku)
{
    const int idp = pacjent("Kowalski");
    const int idpuli = pula(1, 50);
    // Setting numerB to the fourth number makes the fifth the first free one. Twenty forms take 5
    // to 24, and answering No brings both the table and the window's copy back to 4, with the same
    // free numbers as before.
    sql("update D_PULE set numerB=? where idpuli=?", {numer(4), idpuli});
    otworz(idp);
    const QString wolnePrzed = okno->pule.Pobierz(okno->pule.ZnajdzPoId(idpuli)).DoUzycia();
    wybierzPule(idpuli, "20");
    Widziane widziane;
    QString wPlikuWTrakcie;
    KrokiOkien kroki =
        drukuj(widziane, DialogService::Answer::No, [&] { wPlikuWTrakcie = numerPuli(idpuli); });
    drukujRecepty();
    EXPECT_TRUE(kroki.wykonane());
    EXPECT_EQ(widziane.ile, 20);
    EXPECT_EQ(widziane.numery.first(), numer(5));
    EXPECT_EQ(wPlikuWTrakcie, numer(24));
    EXPECT_EQ(numerPuli(idpuli), numer(4));
    EXPECT_EQ(numerWPamieci(idpuli), numer(4));
    EXPECT_EQ(okno->pule.Pobierz(okno->pule.ZnajdzPoId(idpuli)).DoUzycia(), wolnePrzed);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join('\n'));
}

TEST_F(BlankietyZPuliTest, InnaKopiaPobralaNumeryWTrakcieWydruku)
{
    const int idp = pacjent("Kowalski");
    const int idpuli = pula(1, 50);
    otworz(idp);
    wybierzPule(idpuli, "10");
    Widziane widziane;
    // another copy of the program takes the next numbers while ours print
    KrokiOkien kroki = drukuj(widziane, DialogService::Answer::Cancel, [&] {
        sql("update D_PULE set numerB=? where idpuli=?", {numer(11), idpuli});
    });
    drukujRecepty();
    EXPECT_TRUE(kroki.wykonane());
    // the unprinted numbers are not handed out a second time
    EXPECT_EQ(numerPuli(idpuli), numer(11));
    EXPECT_EQ(numerWPamieci(idpuli), numer(10));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().contains("pozostają wykorzystane"));
}

TEST_F(BlankietyZPuliTest, NadrukReceptNieWylaczaNumerowBlankietow)
{
    const int idp = pacjent("Kowalski");
    const int idpuli = pula(1, 50);
    otworz(idp);
    // The global print-over flag is on before printing. It must read false while blank forms print
    // and be on again afterwards.
    NadrukRecept = true;
    wybierzPule(idpuli, "10");
    Widziane widziane;
    bool nadrukWTrakcie = true;
    KrokiOkien kroki =
        drukuj(widziane, DialogService::Answer::Yes, [&] { nadrukWTrakcie = NadrukRecept; });
    drukujRecepty();
    EXPECT_TRUE(kroki.wykonane());
    EXPECT_FALSE(nadrukWTrakcie);
    EXPECT_TRUE(NadrukRecept);
    EXPECT_EQ(widziane.ile, 10);
    EXPECT_EQ(numerPuli(idpuli), numer(10));
    EXPECT_EQ(numerWPamieci(idpuli), numer(10));
}

TEST_F(BlankietyZPuliTest, BezWybranejPuli)
{
    const int idp = pacjent("Kowalski");
    pula(1, 50);
    otworz(idp);
    drukujRecepty();
    // Without a chosen pool nothing prints, and one message asks for a pool.
    EXPECT_EQ(dialogs.messages, QStringList{"Wybierz pulę z numerami recept do wydruku!"});
}

TEST_F(BlankietyZPuliTest, DaneSwiadczeniodawcyILekarzaNaBlankietach)
{
    _ReceptaWystawcaInfo p;
    p.ids = 7;
    p.nazwa1 = "Poradnia";
    p.ID_OU_SW = "123456789";
    p.Pieczatka = "pieczatka.png";
    p.LekarzImie = "Anna";
    p.LekarzaNaz = "Wiśniewska";
    p.LekarzPWZ = "1234567";
    p.LekarzTelefon = "600100200";
    struct Przypadek {
        bool swiadczeniodawca, lekarz;
        QString nazwa1, pieczatka, lekarzNaz, pwz;
    };
    const QString zFolderu = gSciezkaDokumentow + "pieczatka.png";
    // Each case turns the provider part and the doctor part on or off. Fields of a part that is
    // off come back empty, and the stamp file is joined to the documents folder.
    for (const Przypadek& c : {Przypadek{true, true, "Poradnia", zFolderu, "Wiśniewska", "1234567"},
                               {false, true, "", "", "Wiśniewska", "1234567"},
                               {true, false, "Poradnia", zFolderu, "", ""},
                               {false, false, "", "", "", ""}}) {
        SCOPED_TRACE(testing::Message() << c.swiadczeniodawca << c.lekarz);
        const _ReceptaWystawcaInfo b =
            PoleceniaDrukuRecept::ProfilBlankietow(p, c.swiadczeniodawca, c.lekarz);
        EXPECT_EQ(b.nazwa1, c.nazwa1);
        EXPECT_EQ(b.Pieczatka, c.pieczatka);
        EXPECT_EQ(b.LekarzaNaz, c.lekarzNaz);
        EXPECT_EQ(b.LekarzPWZ, c.pwz);
        EXPECT_EQ(b.ID_OU_SW, c.swiadczeniodawca ? "123456789" : "");
    }
    // A blank form carries only its number: id -1, no drugs, single spaces for entitlement and NFZ
    // branch, and no realisation.
    const _ReceptaInfo blankiet = PoleceniaDrukuRecept::Blankiet(numer(9));
    EXPECT_EQ(blankiet.numer, numer(9));
    EXPECT_EQ(blankiet.id, -1);
    EXPECT_EQ(blankiet.LiczbaLekow(), 0);
    EXPECT_EQ(blankiet.uprawnienia, " ");
    EXPECT_EQ(blankiet.oddzialNFZ, " ");
    EXPECT_EQ(NumerDnia(blankiet.data), 1);
    EXPECT_FALSE(blankiet.Realizacja);
    EXPECT_EQ(PoleceniaDrukuRecept::ProfilDoDruku(p).Pieczatka, zFolderu);
}

// Another copy took numbers of the pool after the window read it: the batch
// is refused, and after choosing the pool again it prints the next free
// numbers instead of failing the same way until the window is closed.
TEST_F(BlankietyZPuliTest, PoPobraniuNumerowPrzezInnaKopiePonownyWydrukSieUdaje)
{
    const int idp = pacjent("Kowalski");
    const int idpuli = pula(1, 50);
    otworz(idp);
    // The pool is moved after the window read it, so the window's next number is stale. The batch
    // is refused and the table stays at 4.
    sql("update D_PULE set numerB=? where idpuli=?", {numer(4), idpuli});
    wybierzPule(idpuli, "10");
    drukujRecepty();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().contains("Wybierz pulę i wydrukuj recepty ponownie"));
    EXPECT_EQ(numerPuli(idpuli), numer(4));

    dialogs.messages.clear();
    // Choosing the pool again reads it anew. The retry prints 5 to 14 and moves the pool to 14.
    wybierzPule(idpuli, "10");
    Widziane widziane;
    KrokiOkien kroki = drukuj(widziane, DialogService::Answer::Yes);
    drukujRecepty();
    EXPECT_TRUE(kroki.wykonane()) << qPrintable(dialogs.messages.join('|'));
    EXPECT_EQ(widziane.numery.value(0), numer(5));
    EXPECT_EQ(widziane.numery.value(9), numer(14));
    EXPECT_EQ(numerPuli(idpuli), numer(14));
}

// Numbers already on prescriptions (the pool stepped back by hand) are not
// printed on blank forms again.
TEST_F(BlankietyZPuliTest, NumeryZRecepNiePowtarzajaSieNaBlankietach)
{
    const int idp = pacjent("Kowalski");
    // A pool of five numbers, with 2 and 5 already on saved prescriptions. Only 1, 3 and 4 are
    // printed, the message ends in [3] and the pool stands at 5.
    const int idpuli = pula(1, 5);
    recepta(idp, QDate::currentDate(), true, 2);
    recepta(idp, QDate::currentDate(), true, 5);
    otworz(idp);
    wybierzPule(idpuli, "10");
    Widziane widziane;
    KrokiOkien kroki = drukuj(widziane, DialogService::Answer::Yes);
    drukujRecepty();
    EXPECT_TRUE(kroki.wykonane());
    EXPECT_EQ(widziane.numery, QStringList({numer(1), numer(3), numer(4)}));
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages.first().endsWith("[3]"));
    EXPECT_EQ(numerPuli(idpuli), numer(5));
}
