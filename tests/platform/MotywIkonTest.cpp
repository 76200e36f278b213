/*
 * Checks how an icon theme is read and used. PamiecIkonGtk answers, from the bytes of a cache made
 * by gtk-update-icon-cache, which folders hold an icon of a given name. MotywIkon::czytajIndeks
 * turns index.theme text into FolderIkon entries. FolderIkon::pasuje and odleglosc measure a
 * folder against a size, and MotywIkon::wybierz picks one picture from a list. The fixture writes
 * a small theme into the test's temporary folder and runs the tool on it; the damage tests cut or
 * change those bytes and compare what is still answered with the whole file's answer, while
 * pamiecZFolderami writes a cache by hand to reach the limits on folder count and name length.
 */
#include "KestrinTest.h"
#include "PamiecIkonTestowa.h"

#include "platform/MotywIkon.h"
#include "platform/PamiecIkonGtk.h"

#include <QDir>

namespace
{

using Typ = FolderIkon::Typ;

class MotywIkonTest : public KestrinTest
{
protected:
    // A cache written by gtk-update-icon-cache for a small theme.
    QByteArray pamiecMotywu()
    {
        // Two Fixed folders, 16 and 32 pixels; the cache's folder list comes from these
        // Directories entries, so foldery() later holds exactly these two.
        writeFile(QStringLiteral("Probny/index.theme"),
                  "[Icon Theme]\nName=Probny\nDirectories=16x16/apps,32x32/apps\n\n"
                  "[16x16/apps]\nSize=16\nType=Fixed\n\n[32x32/apps]\nSize=32\nType=Fixed\n");
        // edytor lies in both folders and drukarka only in 32x32/apps; the expected answers of the
        // first test follow from this placement.
        for (const char* plik :
             {"16x16/apps/edytor.png", "32x32/apps/edytor.png", "32x32/apps/drukarka.png",
              "16x16/apps/notatnik.png", "16x16/apps/kalkulator.png"})
            writeFile(QStringLiteral("Probny/") + QLatin1String(plik), "png");
        const QString folder = tempPath(QStringLiteral("Probny"));
        // zbudujPamiecIkon runs gtk-update-icon-cache on the folder, which writes icon-theme.cache
        // into it, so the tool has to be installed for every test using this fixture.
        EXPECT_TRUE(zbudujPamiecIkon(folder));
        return readFile(folder + QStringLiteral("/icon-theme.cache"));
    }
};

TEST_F(MotywIkonTest, PamiecPodajeFolderyIkony)
{
    // foldery() gives no value for an unreadable cache; it must give one here before the lookups
    // below mean anything.
    const PamiecIkonGtk pamiec(pamiecMotywu());
    ASSERT_TRUE(pamiec.foldery());
    const auto edytor = pamiec.folderyIkony(QStringLiteral("edytor"));
    ASSERT_TRUE(edytor);
    // Compared as sets, since the order in which the cache lists an icon's folders is not what is
    // tested.
    EXPECT_EQ(QSet<QString>(edytor->cbegin(), edytor->cend()),
              (QSet<QString>{QStringLiteral("16x16/apps"), QStringLiteral("32x32/apps")}));
    EXPECT_EQ(pamiec.folderyIkony(QStringLiteral("drukarka")),
              QStringList{QStringLiteral("32x32/apps")});
    // A name the cache lacks gets an empty list, not an absent answer: absence is kept for a
    // damaged cache, as the next test counts it.
    EXPECT_EQ(pamiec.folderyIkony(QStringLiteral("brak")), QStringList());
    EXPECT_EQ(pamiec.foldery()->size(), 2);
}

// A cache cut short anywhere, or with any byte changed, gives the whole
// file's answer or none, and reads nothing outside its bytes (the sanitizer
// run checks that).
TEST_F(MotywIkonTest, UszkodzonaPamiecDajeTeSamaOdpowiedzAlboZadnej)
{
    // The undamaged file is the reference; its answers are dereferenced below without a check, so
    // it must answer every name looked up.
    const QByteArray cala = pamiecMotywu();
    const PamiecIkonGtk wzor(cala);
    // Every proper prefix, from 0 bytes up to one short of the whole; a shortened cache may
    // refuse, but any answer it does give must equal the full file's.
    for (qsizetype dlugosc = 0; dlugosc < cala.size(); ++dlugosc) {
        const PamiecIkonGtk pamiec(cala.first(dlugosc));
        for (const QString& nazwa : {QStringLiteral("edytor"), QStringLiteral("brak")}) {
            const auto odpowiedz = pamiec.folderyIkony(nazwa);
            if (odpowiedz) {
                EXPECT_EQ(*odpowiedz, *wzor.folderyIkony(nazwa)) << dlugosc;
            }
        }
        if (pamiec.foldery()) {
            EXPECT_EQ(*pamiec.foldery(), *wzor.foldery()) << dlugosc;
        }
    }
    int bezOdpowiedzi = 0;
    for (qsizetype i = 0; i < cala.size(); ++i) {
        QByteArray zmieniona = cala;
        // Each byte in turn becomes 0xff, one copy per position, so every field of the cache is
        // hit once.
        zmieniona[i] = char(0xff);
        const PamiecIkonGtk pamiec(zmieniona);
        // Counts refused lookups; the drukarka lookup after it is made only so its reading runs
        // under the sanitizer, and its result is unused.
        bezOdpowiedzi += !pamiec.folderyIkony(QStringLiteral("edytor")).has_value();
        pamiec.folderyIkony(QStringLiteral("drukarka"));
    }
    // At least one changed byte must be noticed as damage.
    EXPECT_GT(bezOdpowiedzi, 0);
    EXPECT_FALSE(PamiecIkonGtk(QByteArray()).foldery());
    // Version 2 is not read.
    EXPECT_FALSE(PamiecIkonGtk(QByteArray("\0\2\0\0\0\0\0\14\0\0\0\0", 12)).foldery());
}

// A cache of only a folder list: an empty hash table and the names given.
QByteArray pamiecZFolderami(const QList<QByteArray>& nazwy)
{
    // Layout written: four header bytes, the hash table's offset (12), the folder list's offset
    // (20), then at 12 a table of one empty bucket, at 20 the name count, one offset per name, and
    // the NUL-ended names.
    QByteArray dane;
    // Appends n big-endian: 20 becomes the bytes 00 00 00 14.
    const auto dopisz32 = [&](quint32 n) {
        for (int b = 3; b >= 0; --b)
            dane.append(char((n >> (8 * b)) & 0xff));
    };
    // The header's four bytes; the same header with 2 in its second byte is refused, as the
    // damaged-cache test shows.
    dane.append("\0\1\0\0", 4);
    dopisz32(12);                    // hash table
    dopisz32(20);                    // folder list
    dopisz32(1);                     // one bucket,
    // 0xffffffff marks the bucket empty, as zapetlLancuchyPamieci also treats it, so no icon name
    // is ever found here.
    dopisz32(0xffffffff);            // empty
    dopisz32(quint32(nazwy.size())); // at 20
    // Names start after the count word (bytes 20 to 23) and one four-byte offset per name: for two
    // names, 24 + 8 = 32.
    const quint32 napisy = 24 + 4 * quint32(nazwy.size());
    quint32 pozycja = napisy;
    for (const QByteArray& n : nazwy) {
        dopisz32(pozycja);
        // The next name starts past this one and its NUL: "16x16/apps" at 32 puts "scalable/apps"
        // at 43.
        pozycja += quint32(n.size()) + 1;
    }
    for (const QByteArray& n : nazwy)
        dane.append(n).append('\0');
    return dane;
}

// More folders than a picture can name, or a folder name longer than any
// theme's: damage, refused before anything is built of it.
TEST_F(MotywIkonTest, ZaDuzoFolderowLubZaDlugaNazwaToUszkodzenie)
{
    // A well-formed list comes back in the order written.
    EXPECT_EQ(PamiecIkonGtk(pamiecZFolderami({"16x16/apps", "scalable/apps"})).foldery(),
              (QStringList{QStringLiteral("16x16/apps"), QStringLiteral("scalable/apps")}));
    // Limits tried from both sides: a 255-byte name is read and a 256-byte one refused; 0x10000
    // names are read and 0x10001 refused.
    EXPECT_TRUE(PamiecIkonGtk(pamiecZFolderami({QByteArray(255, 'a')})).foldery());
    EXPECT_FALSE(PamiecIkonGtk(pamiecZFolderami({QByteArray(256, 'a')})).foldery());
    EXPECT_TRUE(PamiecIkonGtk(pamiecZFolderami(QList<QByteArray>(0x10000, "a"))).foldery());
    EXPECT_FALSE(PamiecIkonGtk(pamiecZFolderami(QList<QByteArray>(0x10001, "a"))).foldery());
}

// An icon that names itself as the next in its chain: a name looked up in
// that chain gets no answer, instead of the program hanging.
TEST_F(MotywIkonTest, PetlaWLancuchuKonczySieBezOdpowiedzi)
{
    QByteArray dane = pamiecMotywu();
    // Every non-empty bucket's first icon now points to itself as the next, so a lookup passing it
    // without a match can end only by detecting the loop.
    zapetlLancuchyPamieci(dane);
    const PamiecIkonGtk pamiec(dane);
    int bezOdpowiedzi = 0;
    // A hundred names absent from the cache spread over the buckets; at least one must land on a
    // looped chain and get no answer rather than hang.
    for (int i = 0; i < 100; ++i)
        bezOdpowiedzi += !pamiec.folderyIkony(QStringLiteral("x%1").arg(i)).has_value();
    EXPECT_GT(bezOdpowiedzi, 0);
}

// One index case: the text, the folders expected in order, and whether czytajIndeks gives any
// answer at all.
struct PrzypadekIndeksu {
    const char* opis;
    QByteArray indeks;
    std::vector<FolderIkon> foldery;
    bool czytelny = true; // false: only QSettings reads it as Qt does
};

class IndeksMotywuTest : public testing::TestWithParam<PrzypadekIndeksu>
{
};

TEST_P(IndeksMotywuTest, CzytaFolderyZRozmiarem)
{
    // czytajIndeks gives a value exactly when the case is readable; unreadable cases end here with
    // nothing more to compare.
    const auto wynik = MotywIkon::czytajIndeks(GetParam().indeks);
    ASSERT_EQ(wynik.has_value(), GetParam().czytelny);
    if (!wynik)
        return;
    const std::vector<FolderIkon>& foldery = *wynik;
    // Same number and order of folders, then each field of FolderIkon in turn, with the path in
    // the failure messages.
    ASSERT_EQ(foldery.size(), GetParam().foldery.size());
    for (size_t i = 0; i < foldery.size(); ++i) {
        const FolderIkon& f = foldery[i];
        const FolderIkon& o = GetParam().foldery[i];
        EXPECT_EQ(f.sciezka, o.sciezka);
        EXPECT_EQ(f.typ, o.typ) << f.sciezka.toStdString();
        EXPECT_EQ(f.rozmiar, o.rozmiar) << f.sciezka.toStdString();
        EXPECT_EQ(f.skala, o.skala) << f.sciezka.toStdString();
        EXPECT_EQ(f.najmniejszy, o.najmniejszy) << f.sciezka.toStdString();
        EXPECT_EQ(f.najwiekszy, o.najwiekszy) << f.sciezka.toStdString();
        EXPECT_EQ(f.prog, o.prog) << f.sciezka.toStdString();
    }
}

// Expected folders follow FolderIkon's order: path, type, Size, Scale, MinSize, MaxSize,
// Threshold. The cases show that Size alone gives a threshold folder of scale 1 with MinSize and
// MaxSize equal to Size and threshold 2; a section without Size, or with a Size that is not a
// positive number, is dropped; a section given twice keeps its first place and its last values;
// and a key before any section or stray bytes are skipped while the rest still reads.
INSTANTIATE_TEST_SUITE_P(
    Indeksy, IndeksMotywuTest,
    testing::Values(
        PrzypadekIndeksu{"domyslne",
                         "[Icon Theme]\nName=A\n\n# comment\n[22x22/apps]\nSize=22\n",
                         {{"22x22/apps", Typ::Progowy, 22, 1, 22, 22, 2}}},
        PrzypadekIndeksu{"wszystkie klucze, CRLF i odstepy",
                         "[scalable/apps]\r\nSize = 16\r\nType=Scalable\r\nMinSize=8\r\n"
                         "MaxSize= 512 \r\nScale=2\r\nThreshold=4\r\n",
                         {{"scalable/apps", Typ::Skalowalny, 16, 2, 8, 512, 4}}},
        PrzypadekIndeksu{"komentarz po wartosci", "[a]\nSize=16 ; uwaga\n", {}, false},
        PrzypadekIndeksu{"cudzyslowy", "[a]\nSize=\"16\"\n", {}, false},
        PrzypadekIndeksu{"procent w nazwie", "[a%2Fb]\nSize=16\n", {}, false},
        PrzypadekIndeksu{"linia ciagnieta dalej", "[a]\nSize=1\\\n6\n", {}, false},
        PrzypadekIndeksu{"sekcja General", "[General]\nSize=16\n", {}, false},
        PrzypadekIndeksu{"bez rozmiaru lub z rozmiarem nie liczba",
                         "[a]\nType=Fixed\n[b]\nSize=x\n[c]\nSize=0\n[d]\nSize=48\nType=Fixed\n",
                         {{"d", Typ::Staly, 48, 1, 48, 48, 2}}},
        PrzypadekIndeksu{"sekcja dwa razy, ostatnia wartosc",
                         "[a]\nSize=16\n[b]\nSize=8\n[a]\nSize=24\nType=Fixed\n",
                         {{"a", Typ::Staly, 24, 1, 24, 24, 2}, {"b", Typ::Progowy, 8, 1, 8, 8, 2}}},
        PrzypadekIndeksu{"klucz przed sekcja i smieci", "Size=16\n[\n=1\n\xff\xfe[x]Size=3", {}}),
    [](const testing::TestParamInfo<PrzypadekIndeksu>& p) {
        // Test names come from opis with every character that is not a letter or digit turned to
        // '_', so gtest accepts them.
        std::string nazwa;
        for (const char z : std::string(p.param.opis))
            nazwa += std::isalnum(uchar(z)) ? z : '_';
        return nazwa;
    });

// A folder named f of scale 1 for the size tests; the threshold defaults to 2.
FolderIkon folder(Typ typ, int rozmiar, int najmniejszy, int najwiekszy, int prog = 2)
{
    return {QStringLiteral("f"), typ, rozmiar, 1, najmniejszy, najwiekszy, prog};
}

// The sizes a folder's pictures are for, and how far they are from others.
TEST(FolderIkonTest, PasujeIOdleglosc)
{
    // Fixed 24 fits only 24, and its distance is the plain difference either way: 32 and 16 are
    // both 8 away.
    const FolderIkon staly = folder(Typ::Staly, 24, 24, 24);
    EXPECT_TRUE(staly.pasuje(24));
    EXPECT_FALSE(staly.pasuje(23));
    EXPECT_EQ(staly.odleglosc(32), 8);
    EXPECT_EQ(staly.odleglosc(16), 8);

    // Scalable 8 to 64 fits its whole range; outside it the distance is to the nearer end: 8 - 4 =
    // 4 and 96 - 64 = 32.
    const FolderIkon skalowalny = folder(Typ::Skalowalny, 16, 8, 64);
    EXPECT_TRUE(skalowalny.pasuje(8));
    EXPECT_TRUE(skalowalny.pasuje(64));
    EXPECT_EQ(skalowalny.odleglosc(4), 4);
    EXPECT_EQ(skalowalny.odleglosc(96), 32);

    // The threshold fit is Size plus or minus Threshold, 30 to 34, so 35 fails; the distance,
    // though, counts from MinSize and MaxSize: 30 - 16 = 14 and 48 - 40 = 8.
    const FolderIkon progowy = folder(Typ::Progowy, 32, 30, 40, 2);
    EXPECT_TRUE(progowy.pasuje(34));
    EXPECT_FALSE(progowy.pasuje(35));
    EXPECT_EQ(progowy.odleglosc(16), 14); // from MinSize
    EXPECT_EQ(progowy.odleglosc(48), 8);  // from MaxSize

    // Scale 2 makes the folder's 24 serve 48: it no longer fits 24, and 48 is at distance 0.
    FolderIkon podwojny = staly;
    podwojny.skala = 2;
    EXPECT_FALSE(podwojny.pasuje(24));
    EXPECT_EQ(podwojny.odleglosc(48), 0);

    // Sizes from a hostile index do not overflow.
    EXPECT_GE(folder(Typ::Progowy, INT_MIN, INT_MIN, INT_MAX, INT_MAX).odleglosc(INT_MAX), 0);
    EXPECT_FALSE(folder(Typ::Progowy, INT_MAX, 0, 0, INT_MAX).pasuje(-5));
}

// The first picture made for the size; else the first of the nearest size.
TEST(FolderIkonTest, WybieraPierwszyDokladnyPotemNajblizszy)
{
    // Order matters here: ties go to the earlier entry.
    const std::vector<ObrazIkony> obrazy = {
        {folder(Typ::Staly, 48, 48, 48), QStringLiteral("48a"), true},
        {folder(Typ::Staly, 16, 16, 16), QStringLiteral("16"), true},
        {folder(Typ::Staly, 48, 48, 48), QStringLiteral("48b"), true},
        {folder(Typ::Staly, 24, 24, 24), QStringLiteral("24"), true},
        {folder(Typ::Skalowalny, 16, 64, 512), QStringLiteral("svg"), false},
    };
    EXPECT_EQ(MotywIkon::wybierz(obrazy, 48)->plik, QStringLiteral("48a"));
    EXPECT_EQ(MotywIkon::wybierz(obrazy, 16)->plik, QStringLiteral("16"));
    // 36 is 12 from both 24 and 48, and 48a comes before 24 in the list, so it wins.
    EXPECT_EQ(MotywIkon::wybierz(obrazy, 36)->plik, QStringLiteral("48a")); // 12 from both
    // 20 is 4 from both 16 and 24; 16 comes first.
    EXPECT_EQ(MotywIkon::wybierz(obrazy, 20)->plik, QStringLiteral("16"));
    // 128 lies within the scalable folder's 64 to 512, so svg is an exact fit.
    EXPECT_EQ(MotywIkon::wybierz(obrazy, 128)->plik, QStringLiteral("svg"));
    // An empty list gives a null pointer.
    EXPECT_EQ(MotywIkon::wybierz({}, 32), nullptr);
}

} // namespace
