/*
 * Tests for reading prescription-number request files, unpacking them from zip archives, turning
 * their pads into number pools and storing those pools in the database. Three XML layouts are
 * built from `numer` and `zlaCyfra` strings: range pads under `komunikat`, per-doctor lists of `n`
 * elements under `recepty`, and `pula` children under `wydruk`. Each layout is read by
 * `CzytajWniosek` into a `_Wniosek`, whose pads `PulaZBloczka` turns into `_PulaNumerow` with
 * check digits corrected. `ImportBloczkowTest` then stores chosen pads through `PuleWBazie` and
 * reads the `D_PULE` rows back.
 */
#include "KestrinTest.h"
#include "NumeryTestowe.h"
#include "TestZBaza.h"

#include "data/BazaDanych.h"
#include "prescriptions/PlikNumerow.h"
#include "prescriptions/PuleWBazie.h"
#include "settings/Sciezki.h"

#include <QFile>

#include <zip.h>

namespace
{

QByteArray utf8(const QString& tekst)
{
    return tekst.toUtf8();
}

// Layout 1: a request with contract, doctor and two range pads of 50 and 10 numbers. The second
// pad's ends carry wrong check digits, so the tests can see them corrected.
QByteArray uklad1()
{
    return utf8(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<komunikat>\n"
                       " <wniosek id=\"77\">\n"
                       "  <umowa_up nr_umowy=\"U/1\"/>\n"
                       "  <lekarz kod=\"K1\" pesel=\"85123112346\" nazwisko=\"Łęcka\" "
                       "imiona=\"Anna Maria\"/>\n"
                       "  <bloczki lp_bloczka=\"1\" nr_recepty_od=\"%1\" nr_recepty_do=\"%2\" "
                       "liczba_recept=\"50\"/>\n"
                       "  <bloczki lp_bloczka=\"2\" nr_recepty_od=\"%3\" nr_recepty_do=\"%4\" "
                       "liczba_recept=\"10\"/>\n"
                       " </wniosek>\n"
                       "</komunikat>\n")
            .arg(numer(1), numer(50), zlaCyfra(numer(51)), zlaCyfra(numer(60))));
}

// Two doctors, each a pad of its "n" numbers; one number with a wrong check digit.
QByteArray uklad2()
{
    // The first doctor's `<inne>` child is not a number, and ` %2 ` is padded with spaces, so the
    // tests can see only `n` elements kept and trimmed.
    return utf8(
        QStringLiteral("<recepty>"
                       "<lekarz pr_zawod=\"111\" nr_prawa=\"2222222\" pesel=\"85123112346\" "
                       "imie_nazw=\"Jan Nowak\" nazwisko=\"Nowak\" imie=\"Jan\">"
                       "<n>%1</n><inne>x</inne><n> %2 </n><n>%3</n>"
                       "</lekarz>"
                       "<lekarz><n>%4</n></lekarz>"
                       "</recepty>")
            .arg(numer(5), zlaCyfra(numer(9)), numer(7), numer(100)));
}

// The first child of the doctor is not a pool: the pools are positions 2 and 3.
QByteArray uklad3()
{
    // The numbers are built with the `u'9'` variant, which later tests accept as the Rpw type. The
    // third `pula` has no children, and the second holds an `a` element rather than `n`.
    return utf8(QStringLiteral("<wydruk>"
                               "<lekarz imie=\"Ewa\" nazwisko=\"Kos\" pesel=\"05213012356\">"
                               "<cos/>"
                               "<pula><n>%1</n><m>%2</m></pula>"
                               "<pula><a>%3</a></pula>"
                               "<pula></pula>"
                               "</lekarz>"
                               "</wydruk>")
                    .arg(numer(1, u'9'), zlaCyfra(numer(2, u'9')), numer(3, u'9')));
}

// One entry to put into a test archive: a file with its bytes, or a folder when the name ends in a
// slash.
struct PlikZip {
    const char* nazwa; // ending with "/" for a folder
    QByteArray dane;
};

// Builds a zip at `sciezka` with libzip, overwriting any earlier file there, and returns the
// archive's bytes. Failures are recorded with `EXPECT`, because gtest's `ASSERT` macros need a
// function returning void.
QByteArray archiwumZip(const QList<PlikZip>& pliki, const QString& sciezka)
{
    int blad = 0;
    zip_t* archiwum =
        zip_open(QFile::encodeName(sciezka).constData(), ZIP_CREATE | ZIP_TRUNCATE, &blad);
    EXPECT_NE(archiwum, nullptr);
    for (const PlikZip& p : pliki) {
        if (QByteArray(p.nazwa).endsWith('/')) {
            EXPECT_GE(zip_dir_add(archiwum, p.nazwa, ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        // The buffer source is given 0 as its free flag, so libzip does not take the bytes.
        // `pliki` keeps them alive until `zip_close` writes the archive.
        zip_source_t* zrodlo =
            zip_source_buffer(archiwum, p.dane.constData(), zip_uint64_t(p.dane.size()), 0);
        EXPECT_GE(zip_file_add(archiwum, p.nazwa, zrodlo, ZIP_FL_ENC_UTF_8), 0);
    }
    EXPECT_EQ(zip_close(archiwum), 0);
    QFile plik(sciezka);
    EXPECT_TRUE(plik.open(QIODevice::ReadOnly));
    return plik.readAll();
}

} // namespace

class PlikNumerowTest : public KestrinTest
{
protected:
    // Reads `xml` and fails the current test with the parser's message when `CzytajWniosek`
    // refuses it. On success it returns the filled request.
    _Wniosek czytaj(const QByteArray& xml)
    {
        _Wniosek w;
        QString komunikat;
        EXPECT_TRUE(CzytajWniosek(xml, w, komunikat)) << qPrintable(komunikat);
        return w;
    }
};

TEST_F(PlikNumerowTest, LayoutOneGivesRangePadsAndTheDoctorOfTheRequest)
{
    const _Wniosek w = czytaj(uklad1());
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.id, 77);
    EXPECT_EQ(w.nrUmowy, QStringLiteral("U/1"));
    EXPECT_EQ(w.kodLekarza, QStringLiteral("K1"));
    EXPECT_EQ(w.pesel, QStringLiteral("85123112346"));
    EXPECT_EQ(w.nazwisko, QStringLiteral("Łęcka"));
    EXPECT_EQ(w.imiona, QStringLiteral("Anna Maria"));
    ASSERT_EQ(w.IloscBloczkow(), 2);
    EXPECT_EQ(w.bloczki[1].lp, 2);
    EXPECT_EQ(w.bloczki[1].numerOd, zlaCyfra(numer(51)));
    EXPECT_EQ(w.bloczki[1].liczba, 10);
    EXPECT_TRUE(w.bloczki[1].numery.isEmpty());
    // The sum is of the declared `liczba_recept` counts: 50 + 10 = 60. The second pad's `numery`
    // stays empty because layout 1 gives ranges, not lists.
    EXPECT_EQ(SumaBloczkow(w), 60);

    // A range pool, check digits corrected.
    const _PulaNumerow pula = PulaZBloczka(w.bloczki[1], w.format);
    EXPECT_EQ(pula.numerP, numer(51));
    EXPECT_EQ(pula.numerO, numer(60));
    EXPECT_TRUE(pula.REC_LISTA.isEmpty());
    EXPECT_EQ(pula.Rozmiar(), QStringLiteral("10"));
}

TEST_F(PlikNumerowTest, LayoutTwoGivesOnePadPerDoctorFromItsNChildren)
{
    const _Wniosek w = czytaj(uklad2());
    EXPECT_EQ(w.format, 2);
    // The later attribute read wins.
    EXPECT_EQ(w.nrPrawa, QStringLiteral("2222222"));
    EXPECT_EQ(w.nazwisko, QStringLiteral("Nowak"));
    EXPECT_EQ(w.imiona, QStringLiteral("Jan"));
    ASSERT_EQ(w.IloscBloczkow(), 2);
    // Every doctor's pad in layout 2 gets `lp` 1, so the two pads have the same `lp`. The spaces
    // around the second number are trimmed, while its wrong check digit is kept until a pool is
    // made.
    EXPECT_EQ(w.bloczki[0].lp, 1);
    EXPECT_EQ(w.bloczki[1].lp, 1);
    EXPECT_EQ(w.bloczki[0].numery, QStringList({numer(5), zlaCyfra(numer(9)), numer(7)}));
    EXPECT_EQ(w.bloczki[0].liczba, 3);
    EXPECT_EQ(w.bloczki[0].numerOd, numer(5));
    EXPECT_EQ(w.bloczki[0].numerDo, numer(7));

    // The pool's list has the check digit of the second number corrected. `numerP` and `numerO`
    // are the first and last numbers in file order, not the smallest and largest.
    const _PulaNumerow pula = PulaZBloczka(w.bloczki[0], w.format);
    EXPECT_EQ(pula.REC_LISTA, QStringList({numer(5), numer(9), numer(7)}));
    EXPECT_EQ(pula.numerP, numer(5));
    EXPECT_EQ(pula.numerO, numer(7));
}

TEST_F(PlikNumerowTest, LayoutThreeGivesOnePadPerPoolCountedAmongAllChildren)
{
    const _Wniosek w = czytaj(uklad3());
    EXPECT_EQ(w.format, 3);
    EXPECT_EQ(w.imiona, QStringLiteral("Ewa"));
    // The empty pool cannot become a pool and is left out.
    ASSERT_EQ(w.IloscBloczkow(), 2);
    // `lp` counts all children of the doctor, so `<cos/>` takes position 1 and the pools become 2
    // and 3.
    EXPECT_EQ(w.bloczki[0].lp, 2);
    EXPECT_EQ(w.bloczki[1].lp, 3);
    EXPECT_EQ(w.bloczki[0].numery, QStringList({numer(1, u'9'), zlaCyfra(numer(2, u'9'))}));
    const _PulaNumerow pula = PulaZBloczka(w.bloczki[0], w.format);
    // The last number's check digit is corrected here too. A pool built from the `u'9'` numbers
    // fits prescriptions of type Rpw.
    EXPECT_EQ(pula.numerO, numer(2, u'9'));
    EXPECT_TRUE(pula.PasujeDoTypu(QStringLiteral("Rpw")));
}

TEST_F(PlikNumerowTest, RequestUnderAnotherRootIsStillRead)
{
    // A `wniosek` element under a `recepty` root is read with its range pad and `lp` 4. The format
    // follows the root, so it is 2.
    const _Wniosek w = czytaj(utf8(
        QStringLiteral("<recepty><wniosek id=\"3\"><bloczki lp_bloczka=\"4\" nr_recepty_od=\"%1\" "
                       "nr_recepty_do=\"%2\" liczba_recept=\"2\"/></wniosek></recepty>")
            .arg(numer(1), numer(2))));
    ASSERT_EQ(w.IloscBloczkow(), 1);
    EXPECT_EQ(w.bloczki[0].lp, 4);
    EXPECT_EQ(w.format, 2);
}

TEST_F(PlikNumerowTest, BadFilesAreRefusedWithTheirMessage)
{
    struct Przypadek {
        const char* opis;
        QByteArray xml;
        QString komunikat;
    };
    // Malformed input of any kind gives this one message. Only well-formed XML with an unknown
    // root, or an attribute that is not a number, gets its own message.
    const QString nieXml = QStringLiteral("Plik nie jest w formacie XML!");
    const QList<Przypadek> przypadki = {
        {"empty", QByteArray(), nieXml},
        {"text", QByteArray("to nie jest XML"), nieXml},
        {"unclosed", QByteArray("<recepty><lekarz><n>1</n></recepty>"), nieXml},
        {"broken after the pads", uklad1().replace("</komunikat>", "</komunikatx>"), nieXml},
        {"other root", QByteArray("<Recepty/>"),
         QStringLiteral("Nierozpoznana struktura pliku XML!")},
        {"other root, broken", QByteArray("<inny><a></inny>"), nieXml},
        {"count not a number",
         QByteArray("<komunikat><wniosek><bloczki liczba_recept=\"10a\"/></wniosek></komunikat>"),
         QStringLiteral("Wartość atrybutu liczba_recept nie jest liczbą: \"10a\".")},
        {"id not a number", QByteArray("<komunikat><wniosek id=\"x\"/></komunikat>"),
         QStringLiteral("Wartość atrybutu id nie jest liczbą: \"x\".")},
    };
    for (const Przypadek& p : przypadki) {
        _Wniosek w;
        // `nazwisko` is set before each read so the test can see that a refused read clears the
        // request rather than leaving old data behind.
        w.nazwisko = QStringLiteral("stare");
        QString komunikat;
        EXPECT_FALSE(CzytajWniosek(p.xml, w, komunikat)) << p.opis;
        EXPECT_EQ(komunikat, p.komunikat) << p.opis;
        EXPECT_EQ(w.IloscBloczkow(), 0) << p.opis;
        EXPECT_EQ(w.nazwisko, QString()) << p.opis;
    }
}

TEST_F(PlikNumerowTest, XmzGivesItsFirstFileEntryAndIsWrittenToTheDocumentsFolder)
{
    gSciezkaDokumentow = tempPath(QStringLiteral("dokumenty/"));
    const QByteArray archiwum =
        archiwumZip({{"katalog/", {}}, {"recepty.xml", uklad2()}, {"drugi.xml", uklad1()}},
                    tempPath(QStringLiteral("plik.xmz")));
    QByteArray xml;
    QString blad;
    ASSERT_TRUE(RozpakujXmzDane(archiwum, xml, blad)) << qPrintable(blad);
    EXPECT_EQ(xml, uklad2());

    // An old file at the target path must be overwritten, not kept or renamed.
    writeFile(QStringLiteral("dokumenty/pliki_xml/plik_recepty.xml"), "stary");
    // `RozpakujXmz` writes the XML to `pliki_xml/plik_recepty.xml` under `gSciezkaDokumentow` and
    // returns that path.
    const QString cel = RozpakujXmz(tempPath(QStringLiteral("plik.xmz")), &blad);
    EXPECT_EQ(cel, gSciezkaDokumentow + QStringLiteral("pliki_xml/plik_recepty.xml"));
    EXPECT_EQ(readFile(cel), uklad2());
}

TEST_F(PlikNumerowTest, BrokenOrEmptyOrOversizedArchivesGiveNothing)
{
    gSciezkaDokumentow = tempPath(QStringLiteral("dokumenty/"));
    QByteArray xml;
    QString blad;
    const QByteArray dobre = archiwumZip({{"a.xml", uklad1()}}, tempPath(QStringLiteral("a.zip")));
    // Half of a valid archive is refused, and an error text is set.
    EXPECT_FALSE(RozpakujXmzDane(dobre.left(dobre.size() / 2), xml, blad));
    EXPECT_FALSE(blad.isEmpty());
    // Plain XML and empty bytes are not archives and are refused as well.
    EXPECT_FALSE(RozpakujXmzDane(uklad1(), xml, blad));
    EXPECT_FALSE(RozpakujXmzDane(QByteArray(), xml, blad));
    // An archive holding only a folder is refused with its own message.
    EXPECT_FALSE(RozpakujXmzDane(archiwumZip({{"pusty/", {}}}, tempPath(QStringLiteral("b.zip"))),
                                 xml, blad));
    EXPECT_EQ(blad, QStringLiteral("Archiwum nie zawiera żadnego pliku."));

    // One byte over `NajwiekszyPlikNumerow`: the entry is refused, and `xml` stays empty.
    const QByteArray duzy(NajwiekszyPlikNumerow + 1, 'a');
    EXPECT_FALSE(RozpakujXmzDane(
        archiwumZip({{"duzy.xml", duzy}}, tempPath(QStringLiteral("c.zip"))), xml, blad));
    EXPECT_EQ(blad, KomunikatZbytDuzyPlikNumerow());
    EXPECT_TRUE(xml.isEmpty());

    // An unreadable archive gives an empty path, and no file is written to the documents folder.
    EXPECT_EQ(RozpakujXmz(writeFile(QStringLiteral("zly.xmz"), "nie zip"), &blad), QString());
    EXPECT_FALSE(QFile::exists(gSciezkaDokumentow + QStringLiteral("pliki_xml/plik_recepty.xml")));
}

// ---- storing the pads ----

class ImportBloczkowTest : public TestZBaza
{
protected:
    // Each test gets a new profile named "profil", and its id is kept in `profil` for the saves
    // below.
    void SetUp() override
    {
        TestZBaza::SetUp();
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = QStringLiteral("profil");
        ASSERT_TRUE(baza->WczytajProfil(p, -1, true));
        profil = p.ids;
    }

    QString nazwaPlikuDanych() const override { return QStringLiteral("kestrin.kvz"); }

    // Returns every `D_PULE` row in insert order as seven strings: profile, first, last, `numerB`,
    // active flag, list, date. `finish` frees the shared query for the next statement.
    QList<QStringList> pule()
    {
        QList<QStringList> wiersze;
        EXPECT_TRUE(baza->WykonajSQL(QStringLiteral("select id_profil, numerP, numerO, numerB, "
                                                    "aktywna, REC_LISTA, data from D_PULE "
                                                    "order by idpuli"),
                                     true));
        while (baza->ADOQuery.next()) {
            QStringList w;
            for (int i = 0; i < 7; ++i)
                w.append(baza->ADOQuery.value(i).toString());
            wiersze.append(w);
        }
        baza->ADOQuery.finish();
        return wiersze;
    }

    int profil = -1;
};

TEST_F(ImportBloczkowTest, ChosenPadsBecomePoolsOfTheProfileWithCorrectedNumbers)
{
    _Wniosek w;
    QString komunikat;
    ASSERT_TRUE(CzytajWniosek(uklad2(), w, komunikat));
    int dodane = 0;
    // Only pad 0 is chosen, so the second doctor's pad is not stored.
    ASSERT_TRUE(PuleWBazie(*baza).ZapiszBloczki(profil, w, {0}, dodane));
    EXPECT_EQ(dodane, 1);
    const QList<QStringList> wiersze = pule();
    ASSERT_EQ(wiersze.size(), 1);
    const QStringList& r = wiersze.first();
    EXPECT_EQ(r[0], QString::number(profil));
    EXPECT_EQ(r[1], numer(5));
    EXPECT_EQ(r[2], numer(7));
    // `numerB` is left empty, the pool is stored as active (1), and the list holds the corrected
    // numbers joined with commas.
    EXPECT_EQ(r[3], QString());
    EXPECT_EQ(r[4], QStringLiteral("1"));
    EXPECT_EQ(r[5], QStringList({numer(5), numer(9), numer(7)}).join(u','));
    // The date is stored as text in this format, so `fromString` must parse it.
    EXPECT_TRUE(QDateTime::fromString(r[6], QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());

    // `w` is read again from layout 1 and replaced. Its range pad 1 is stored with corrected ends
    // and an empty list.
    ASSERT_TRUE(CzytajWniosek(uklad1(), w, komunikat));
    ASSERT_TRUE(PuleWBazie(*baza).ZapiszBloczki(profil, w, {1}, dodane));
    EXPECT_EQ(pule().last().mid(1, 3), QStringList({numer(51), numer(60), QString()}));
    EXPECT_EQ(pule().last()[5], QString());
}

TEST_F(ImportBloczkowTest, PadImportedTwiceIsMarkedAndNotStoredAgain)
{
    _Wniosek w;
    QString komunikat;
    ASSERT_TRUE(CzytajWniosek(uklad1(), w, komunikat));
    int dodane = 0;
    ASSERT_TRUE(PuleWBazie(*baza).ZapiszBloczki(profil, w, {1}, dodane));
    QStringList czyje;
    // `czyje` holds one entry per pad of the request: the name of the profile that imported it, or
    // an empty string when no profile has.
    ASSERT_TRUE(PuleWBazie(*baza).ZaimportowaneBloczki(w, czyje));
    EXPECT_EQ(czyje, QStringList({QString(), QStringLiteral("profil")}));

    // Pad 1 is already stored, so of the chosen {0, 1} only pad 0 is added, and `dodane` counts
    // only new pools.
    ASSERT_TRUE(PuleWBazie(*baza).ZapiszBloczki(profil, w, {0, 1}, dodane));
    EXPECT_EQ(dodane, 1);
    EXPECT_EQ(pule().size(), 2);

    // Under another profile the pad is stored already too: its numbers
    // would otherwise be handed out twice.
    _ReceptaWystawcaInfo p;
    p.PROFIL_NAZWA = QStringLiteral("inny");
    ASSERT_TRUE(baza->WczytajProfil(p, -1, true));
    // The check is across all profiles: both pads exist, so nothing is added for "inny".
    ASSERT_TRUE(PuleWBazie(*baza).ZapiszBloczki(p.ids, w, {0, 1}, dodane));
    EXPECT_EQ(dodane, 0);
    EXPECT_EQ(pule().size(), 2);
}

TEST_F(ImportBloczkowTest, FailureStoresNoPadAtAll)
{
    _Wniosek w;
    QString komunikat;
    ASSERT_TRUE(CzytajWniosek(uklad1(), w, komunikat));
    // A trigger makes the second insert fail.
    ASSERT_TRUE(baza->WykonajSQL(
        QStringLiteral(
            "create trigger nie_drugi before insert on D_PULE when "
            "(select count(*) from D_PULE) >= 1 begin select raise(abort, 'pelno'); end"),
        false));
    // `dodane` starts at -1 so the test can see that a failed save sets it to 0.
    int dodane = -1;
    PuleWBazie bazaPul(*baza);
    // The first insert succeeded before the abort, yet `dodane` is 0 and the table ends empty. The
    // whole save is undone together, and the trigger's text reaches `OstatniBlad`.
    EXPECT_FALSE(bazaPul.ZapiszBloczki(profil, w, {0, 1}, dodane));
    EXPECT_EQ(dodane, 0);
    EXPECT_TRUE(bazaPul.OstatniBlad().contains(QStringLiteral("pelno")));
    EXPECT_TRUE(pule().isEmpty());
}

// ---- what a pad may become ----

TEST_F(PlikNumerowTest, RepeatedNumbersOfAPadAreDroppedOnceTheirCheckDigitsAreCorrected)
{
    _Bloczek bloczek;
    // After correction, `zlaCyfra(numer(9))` equals `numer(9)`. The six numbers hold three
    // distinct values, in first-seen order 5, 9, 7.
    bloczek.numery = {numer(5), numer(9), numer(5), zlaCyfra(numer(9)), numer(7), numer(9)};
    int pominiete = -1;
    const _PulaNumerow pula = PulaZBloczka(bloczek, 2, &pominiete);
    EXPECT_EQ(pula.REC_LISTA, QStringList({numer(5), numer(9), numer(7)}));
    // The three repeats are counted in `pominiete`. Repeats are dropped but do not make the pad
    // refused.
    EXPECT_EQ(pominiete, 3);
    EXPECT_EQ(pula.numerP, numer(5));
    EXPECT_EQ(pula.numerO, numer(7));
    EXPECT_EQ(PowodOdrzuceniaBloczka(bloczek, 2), QString());
}

TEST_F(PlikNumerowTest, PadsThatAreNotPrescriptionNumbersAreRefusedWithTheReason)
{
    auto lista = [](const QStringList& numery) {
        _Bloczek b;
        b.numery = numery;
        return b;
    };
    auto zakres = [](const QString& od, const QString& doNumeru) {
        _Bloczek b;
        b.numerOd = od;
        b.numerDo = doNumeru;
        return b;
    };
    // `obcy` swaps the number's first two characters for "03", and `litery` puts letters at
    // positions 10 and 11. The result keeps the length of a valid number.
    const QString obcy = QStringLiteral("03") + numer(1).mid(2);
    const QString litery = numer(1).left(10) + QStringLiteral("AB") + numer(1).mid(12);
    struct Przypadek {
        const char* opis;
        _Bloczek bloczek;
        int format;
        // An empty reason means the pad must be accepted. Otherwise the reason must contain the
        // given text.
        QString powod; // "" accepted; otherwise a part of the reason
    };
    const QList<Przypadek> przypadki = {
        {"list", lista({numer(1), numer(2)}), 2, QString()},
        {"range", zakres(numer(1), numer(10)), 1, QString()},
        {"range of one", zakres(numer(4), numer(4)), 1, QString()},
        {"21 digits", lista({numer(1), numer(2).left(21)}), 2, QStringLiteral("nie jest numerem")},
        {"23 digits", lista({numer(1) + u'0'}), 3, QStringLiteral("nie jest numerem")},
        {"letters", lista({litery}), 2, QStringLiteral("nie jest numerem")},
        {"foreign prefix", lista({obcy}), 2, QStringLiteral("nie jest numerem")},
        {"range with a foreign prefix", zakres(obcy, numer(9)), 1,
         QStringLiteral("nie jest numerem")},
        {"empty range", zakres(QString(), QString()), 1, QStringLiteral("nie jest numerem")},
        {"unknown type", lista({numer(1, u'7')}), 2, QStringLiteral("ani Rpw")},
        {"Rp and Rpw mixed", lista({numer(1), numer(2, u'9')}), 2, QStringLiteral("Rp i Rpw")},
        {"range downwards", zakres(numer(10), numer(1)), 1, QStringLiteral("mniejszy")},
        {"range over two pools", zakres(numer(1), QStringLiteral("01234568") + numer(9).mid(8)), 1,
         QStringLiteral("różnych pul")},
    };
    for (const Przypadek& p : przypadki) {
        const QString powod = PowodOdrzuceniaBloczka(p.bloczek, p.format);
        if (p.powod.isEmpty())
            EXPECT_EQ(powod, QString()) << p.opis;
        else
            EXPECT_TRUE(powod.contains(p.powod)) << p.opis << ": " << qPrintable(powod);
    }
}

TEST_F(PlikNumerowTest, PrescriptionCountOfAllPadsDoesNotWrap)
{
    // Each count fits in a 32-bit int, but their sum of 4,000,000,000 does not. `SumaBloczkow`
    // must add them as 64-bit values.
    const QByteArray xml = "<komunikat><wniosek>"
                           "<bloczki lp_bloczka=\"1\" liczba_recept=\"2000000000\"/>"
                           "<bloczki lp_bloczka=\"2\" liczba_recept=\"2000000000\"/>"
                           "</wniosek></komunikat>";
    _Wniosek w;
    QString komunikat;
    ASSERT_TRUE(CzytajWniosek(xml, w, komunikat)) << qPrintable(komunikat);
    EXPECT_EQ(SumaBloczkow(w), Q_INT64_C(4000000000));
}

// A real number file is a few hundred kilobytes; a larger one is refused
// before it is read, as a file and as an entry of an archive.
TEST_F(PlikNumerowTest, FilesOverTheLimitAreRefusedUnread)
{
    gSciezkaDokumentow = tempPath(QStringLiteral("dokumenty/"));
    QByteArray duzy = uklad2();
    duzy.append("<!--");
    // About 6 MiB of comment in an otherwise valid file puts it over the limit that the message
    // gives as 5 MB.
    duzy.append(QByteArray(6 * 1024 * 1024, 'x'));
    duzy.append("-->");
    const QString plik = writeFile(QStringLiteral("duzy.xml"), duzy);
    _Wniosek w;
    QString komunikat;
    // `CzytajPlikWniosku` refuses the file by its size and leaves the request without pads.
    // `CzytajWniosek` refuses the same bytes given directly.
    EXPECT_FALSE(CzytajPlikWniosku(plik, w, komunikat));
    EXPECT_EQ(komunikat, KomunikatZbytDuzyPlikNumerow());
    EXPECT_TRUE(komunikat.contains(QStringLiteral("ponad 5 MB"))) << qPrintable(komunikat);
    EXPECT_EQ(w.IloscBloczkow(), 0);
    EXPECT_FALSE(CzytajWniosek(duzy, w, komunikat));
    EXPECT_EQ(komunikat, KomunikatZbytDuzyPlikNumerow());

    QByteArray xml;
    QString blad;
    const QByteArray archiwum =
        archiwumZip({{"duzy.xml", duzy}}, tempPath(QStringLiteral("duzy.xmz")));
    // The repeated bytes compress well, so the archive is below the limit while its entry is
    // above. The entry's own size must be checked.
    EXPECT_LT(archiwum.size(), NajwiekszyPlikNumerow);
    EXPECT_FALSE(RozpakujXmzDane(archiwum, xml, blad));
    EXPECT_EQ(blad, KomunikatZbytDuzyPlikNumerow());
    EXPECT_EQ(RozpakujXmz(tempPath(QStringLiteral("duzy.xmz")), &blad), QString());
    EXPECT_EQ(blad, KomunikatZbytDuzyPlikNumerow());

    // Just under the limit the file is read.
    QByteArray prawie = uklad2();
    prawie.append("<!--");
    // The "<!--" is already counted in `prawie.size()`, and 3 more bytes are kept for "-->". That
    // brings the file to exactly `NajwiekszyPlikNumerow` bytes.
    prawie.append(QByteArray(NajwiekszyPlikNumerow - prawie.size() - 3, 'x'));
    prawie.append("-->");
    ASSERT_EQ(prawie.size(), NajwiekszyPlikNumerow);
    // A file of exactly the limit is accepted, so the limit is inclusive, and both doctors' pads
    // are read.
    EXPECT_TRUE(CzytajPlikWniosku(writeFile(QStringLiteral("prawie.xml"), prawie), w, komunikat))
        << qPrintable(komunikat);
    EXPECT_EQ(w.IloscBloczkow(), 2);
}
