/*
 * Tests how prescription forms are drawn, from single Interleaved 2 of 5 bar codes up to whole
 * sheets. Forms are drawn either onto white raster sheets at a given dpi or onto a ZapisRysowania.
 * On the sheets, lines are probed pixel by pixel at positions from Miary. ZapisRysowania keeps
 * each text drawn and where it was put. Where zbarimg is installed it reads the codes back from
 * the picture, and pdftotext does the same for a PDF.
 */
#include "KestrinTest.h"
#include "NumeryTestowe.h"
#include "ZapisRysowania.h"

#include "data/ReceptaInfo.h"
#include "platform/Czcionki.h"
#include "platform/KodItf.h"
#include "prescriptions/FormularzRecepty.h"
#include "prescriptions/NumerRecepty.h"
#include "prescriptions/RysowanieRecepty.h"
#include "prescriptions/UkladWydrukuRecept.h"
#include "settings/Ustawienia.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

namespace
{

const QString Pesel = QStringLiteral("44051401359");
const QString Pwz = QStringLiteral("1234567");
const QString IdSwiadczeniodawcy = QStringLiteral("123456789");

QString zCyfra(const QString& tresc)
{
    // Appends the digit CyfraKontrolna gives, as the PESEL, licence and provider codes expect.
    return tresc + CyfraKontrolna(tresc);
}

_ReceptaInfo pelnaRecepta()
{
    // Every field the form prints is filled in; tests clear or change parts of it.
    _ReceptaInfo r;
    r.numer = numer(42);
    r.typRecepty = QStringLiteral("Rp");
    r.data = QDate(2024, 10, 5);
    r.oddzialNFZ = QStringLiteral("07 - Mazowiecki");
    r.uprawnienia = QStringLiteral("IB - inwalidzi wojenni");
    r.pacjent.pesel = Pesel;
    r.pacjent.imie = QStringLiteral("Anna");
    r.pacjent.nazwisko = QStringLiteral("Żółkiewska");
    r.pacjent.ulica = QStringLiteral("Lipowa");
    r.pacjent.numerDomu = QStringLiteral("3");
    r.pacjent.kod = QStringLiteral("00-001");
    r.pacjent.miejscowosc = QStringLiteral("Łódź");
    r.wystawca.nazwa1 = QStringLiteral("Gabinet Lekarski");
    r.wystawca.nazwa2 = QStringLiteral("ul. Polna 1");
    r.wystawca.ID_OU_SW = IdSwiadczeniodawcy;
    r.wystawca.LekarzImie = QStringLiteral("Jan");
    r.wystawca.LekarzaNaz = QStringLiteral("Kowalski");
    r.wystawca.LekarzPWZ = Pwz;
    return r;
}

double pikseleNaMm(int dpi)
{
    // At 300 dpi this is 11.81 pixels per millimetre.
    return dpi / 25.4;
}

// A sheet of paper at that resolution, portrait A4 unless told.
QImage kartka(int dpi, double szerokoscMm = 210, double wysokoscMm = 297)
{
    // A4 at 300 dpi gives 2480 by 3507 pixels, both truncated. The dots per metre, 11811 at 300
    // dpi, give the image that resolution for fonts measured on it.
    QImage obraz(int(szerokoscMm * pikseleNaMm(dpi)), int(wysokoscMm * pikseleNaMm(dpi)),
                 QImage::Format_RGB32);
    obraz.fill(Qt::white);
    obraz.setDotsPerMeterX(qRound(dpi / 0.0254));
    obraz.setDotsPerMeterY(qRound(dpi / 0.0254));
    return obraz;
}

struct Rysowanie {
    // The defaults are 300 dpi, printing rather than preview, no frame, the first position on the
    // sheet, and the PESEL code drawn.
    int dpi = 300;
    bool wydruk = true;
    int ramka = 0;
    int wyrownanieH = 0;
    int wyrownanieV = 0;
    double przesuniecieX = 0;
    double przesuniecieY = 0;
    int pozycja = 1;
    bool kodPesel = true;
};

QImage rysuj(const _ReceptaInfo& r, const Rysowanie& a = {})
{
    QImage obraz = kartka(a.dpi);
    QPainter painter(&obraz);
    RysujRecepte(r, painter, obraz.width(), obraz.height(), pikseleNaMm(a.dpi), 1, a.wyrownanieH,
                 a.wyrownanieV, a.przesuniecieX, a.przesuniecieY, a.pozycja, a.ramka, a.kodPesel,
                 a.wydruk);
    return obraz;
}

bool czarny(const QImage& obraz, int x, int y)
{
    // Points outside the image count as white, so probes near an edge need no bounds check. A
    // pixel is black below gray 128.
    return obraz.rect().contains(x, y) && qGray(obraz.pixel(x, y)) < 128;
}

int mm(int dpi, double n)
{
    // Truncates like Miary, so mm(300, 98) is 1157.
    return int(n * pikseleNaMm(dpi));
}

} // namespace

class FormularzReceptyTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        // Fonts are loaded before any test measures text.
        ZaladujCzcionki();
    }

    // Every Interleaved 2 of 5 code zbarimg finds on the picture.
    QSet<QString> odczytajKody(const QImage& obraz)
    {
        const QString plik = tempPath(QStringLiteral("kody.png"));
        EXPECT_TRUE(obraz.save(plik));
        QProcess zbar;
        // zbarimg reads nothing but Interleaved 2 of 5 codes of at least four digits and prints
        // them raw and quietly. Each non-empty line is one code, so a code read twice counts once.
        // If the tool does not run, the set is empty.
        zbar.start(QStringLiteral("zbarimg"),
                   {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                    QStringLiteral("-Si25.enable"), QStringLiteral("-Si25.min-length=4"), plik});
        EXPECT_TRUE(zbar.waitForFinished(60000));
        QSet<QString> kody;
        for (const QString& linia : QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n'))
            if (!linia.trimmed().isEmpty())
                kody.insert(linia.trimmed());
        return kody;
    }
};

// ---- Interleaved 2 of 5 ----

TEST_F(FormularzReceptyTest, KodItfSzerokoscIElementy)
{
    struct Przypadek {
        QString cyfry;
        bool poprawny;
    };
    // Only an even, non-zero count of digits is valid. Empty, odd-length, lettered or spaced input
    // gives no elements and width 0.
    const Przypadek przypadki[] = {
        {QStringLiteral("12"), true},
        {QStringLiteral("1234"), true},
        {numer(1), true},
        {QString(), false},
        {QStringLiteral("123"), false},
        {QStringLiteral("12a4"), false},
        {QStringLiteral("PWZ1234567"), false},
        {QStringLiteral("12 4"), false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.cyfry.toStdString());
        EXPECT_EQ(KodItf::Poprawny(p.cyfry), p.poprawny);
        const QList<int> elementy = KodItf::Elementy(p.cyfry);
        if (!p.poprawny) {
            EXPECT_TRUE(elementy.isEmpty());
            EXPECT_EQ(KodItf::SzerokoscWModulach(p.cyfry), 0);
            continue;
        }
        int suma = 0;
        for (int e : elementy)
            suma += e;
        // Each digit costs 7 modules and start plus stop 8, so "1234" is 36 modules.
        EXPECT_EQ(suma, 8 + 7 * p.cyfry.size());
        EXPECT_EQ(KodItf::SzerokoscWModulach(p.cyfry), suma);
        // start, five elements per digit, stop; three of every five narrow
        EXPECT_EQ(elementy.size(), 4 + 5 * p.cyfry.size() + 3);
        // Start is four narrow elements. Stop is wide, narrow, narrow.
        EXPECT_EQ(elementy.mid(0, 4), QList<int>({1, 1, 1, 1}));
        EXPECT_EQ(elementy.mid(elementy.size() - 3), QList<int>({2, 1, 1}));
    }
}

TEST_F(FormularzReceptyTest, KodKreskowySzerokoscBezPlotnaIModul)
{
    const QString cyfry = zCyfra(Pesel);
    struct Przypadek {
        double modul;
        int piksele;
    };
    for (const Przypadek& p :
         {Przypadek{3, 3}, {2.9, 2}, {0.5, 1}, {0, 1}, {-4, 1}, {49, 49}, {50, 1}, {5.9, 5}}) {
        SCOPED_TRACE(p.modul);
        // With no painter the call only measures. PESEL plus check digit is 12 digits, so 8 + 7 ×
        // 12 = 92 modules, or 276 pixels at module 3.
        const double bez = RysujKodKreskowy(nullptr, p.modul, 10.7, 5, cyfry, 20);
        EXPECT_EQ(bez, (8 + 7 * 12) * p.piksele);

        QImage obraz(int(bez) + 40, 40, QImage::Format_RGB32);
        obraz.fill(Qt::lightGray);
        QPainter painter(&obraz);
        const double z = RysujKodKreskowy(&painter, p.modul, 10.7, 5, cyfry, 20);
        painter.end();
        EXPECT_EQ(z, bez);
        // The elements read back along a row, gaps white, bars black.
        QList<int> odczytane;
        // The code starts at pixel 10 although x is 10.7. Each run of one colour along row 15,
        // divided by the module, is one element.
        int x = 10;
        while (x < 10 + int(bez)) {
            const bool kreska = czarny(obraz, x, 15);
            int dl = 0;
            while (x < 10 + int(bez) && czarny(obraz, x, 15) == kreska) {
                ++x;
                ++dl;
            }
            odczytane << dl / p.piksele;
        }
        EXPECT_EQ(odczytane, KodItf::Elementy(cyfry));
        // Nothing is drawn left or right of the code, above row 5 or at row 25: the code stands 20
        // pixels tall from y 5.
        EXPECT_EQ(obraz.pixel(9, 15), QColor(Qt::lightGray).rgb());
        EXPECT_EQ(obraz.pixel(10 + int(bez), 15), QColor(Qt::lightGray).rgb());
        EXPECT_EQ(obraz.pixel(20, 4), QColor(Qt::lightGray).rgb());
        EXPECT_EQ(obraz.pixel(20, 25), QColor(Qt::lightGray).rgb());
    }
}

TEST_F(FormularzReceptyTest, KodZLiteramiNieRysujeNic)
{
    // Letters, an odd count of digits, nothing at all, or a hyphen: the call returns 0.
    for (const QString& tekst : {QStringLiteral("30A12345B"), QStringLiteral("301234567"),
                                 QString(), QStringLiteral("12-4")}) {
        QImage obraz(200, 40, QImage::Format_RGB32);
        obraz.fill(Qt::lightGray);
        QPainter painter(&obraz);
        EXPECT_EQ(RysujKodKreskowy(&painter, 1, 0, 0, tekst, 30), 0);
        painter.end();
        // Every pixel of the probed row must stay gray.
        for (int x = 0; x < obraz.width(); ++x)
            ASSERT_EQ(obraz.pixel(x, 10), QColor(Qt::lightGray).rgb()) << x;
    }
}

// ---- the whole form read by a bar-code reader ----

TEST_F(FormularzReceptyTest, CzytnikOdczytujeCzteryKodyPrzy300I600Dpi)
{
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    _ReceptaInfo r = pelnaRecepta();
    r.typRecepty = QStringLiteral("Rpw");
    r.numer = numer(987654321, u'9');
    r.leki.clear();
    // The four codes are the prescription number, the PESEL, the licence number behind 30, and the
    // provider id between 2 and 000. Each except the number has its check digit added.
    const QSet<QString> oczekiwane = {r.numer, zCyfra(Pesel), zCyfra(QStringLiteral("30") + Pwz),
                                      zCyfra(u'2' + IdSwiadczeniodawcy + QStringLiteral("000"))};
    for (int dpi : {300, 600}) {
        SCOPED_TRACE(dpi);
        const QImage obraz = rysuj(r, {.dpi = dpi});
        EXPECT_EQ(odczytajKody(obraz), oczekiwane);

        // The number's bars, measured along a row through them, are as wide
        // as the code of 22 digits with a module of trunc(0.5 mm).
        const int modul = int(0.5 * pikseleNaMm(dpi));
        const int szerokosc = (8 + 7 * 22) * modul;
        // 159 mm from the top runs through the number's bars.
        const int y = mm(dpi, 200 - 34 - 10 + 3);
        int lewy = -1, prawy = -1;
        // The scan covers the form's 98 mm width and keeps the first and last black pixel.
        for (int x = 0; x < mm(dpi, 98); ++x) {
            if (czarny(obraz, x, y)) {
                if (lewy < 0)
                    lewy = x;
                prawy = x;
            }
        }
        // the last element is a narrow bar, the first a narrow bar
        EXPECT_EQ(prawy - lewy + 1, szerokosc);
        const int F = mm(dpi, 98);
        // The code is centred in the form's width. At 300 dpi that gives 1157 / 2 − 810 / 2 = 578
        // − 405 = 173.
        EXPECT_EQ(lewy, F / 2 - szerokosc / 2);
    }
}

TEST_F(FormularzReceptyTest, PodgladRysujePaskiZProbekACyfryPrawdziwe)
{
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    const _ReceptaInfo r = pelnaRecepta();
    // In preview the bars come from fixed samples, so the reader finds those four and not the
    // data.
    const QImage obraz = rysuj(r, {.wydruk = false});
    EXPECT_EQ(odczytajKody(obraz),
              QSet<QString>({QStringLiteral("123456123456123456"), QStringLiteral("1234"),
                             QStringLiteral("123456"), QStringLiteral("12345678")}));

    ZapisRysowania zapis(kartka(300).size());
    QPainter painter(&zapis);
    RysujRecepte(r, painter, zapis.width(), zapis.height(), pikseleNaMm(300), 1, 0, 0, 0, 0, 1, 0,
                 true, false);
    painter.end();
    // The recording shows the real digits are still written as text.
    for (const QString& cyfry : {r.numer, zCyfra(Pesel), zCyfra(QStringLiteral("30") + Pwz),
                                 zCyfra(u'2' + IdSwiadczeniodawcy + QStringLiteral("000"))})
        EXPECT_TRUE(zapis.jest(cyfry)) << cyfry.toStdString();
}

TEST_F(FormularzReceptyTest, KodyZeZlychZrodelPominiete)
{
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    _ReceptaInfo r = pelnaRecepta();
    r.pacjent.pesel = QStringLiteral("4405140135");         // ten characters
    r.wystawca.LekarzPWZ = QStringLiteral("12A4567");       // letters in a licence number
    r.wystawca.ID_OU_SW = QStringLiteral("12345678901234"); // fourteen digits
    // Only the prescription number is coded; the three bad sources are left out.
    const QImage obraz = rysuj(r);
    EXPECT_EQ(odczytajKody(obraz), QSet<QString>({r.numer}));

    ZapisRysowania zapis(kartka(300).size());
    QPainter painter(&zapis);
    RysujRecepte(r, painter, zapis.width(), zapis.height(), pikseleNaMm(300), 1, 0, 0, 0, 0, 1, 0,
                 true, true);
    painter.end();
    // The licence code's digits are not drawn, though the raw licence number and PESEL are.
    EXPECT_FALSE(
        zapis.jest(QStringLiteral("3012A4567") + CyfraKontrolna(QStringLiteral("3012A4567"))));
    // the rest of the form is drawn: the doctor's block and the PESEL text
    EXPECT_TRUE(zapis.jest(QStringLiteral("4405140135")));
    EXPECT_TRUE(zapis.jest(QStringLiteral("12A4567")));
    EXPECT_TRUE(zapis.jest(QStringLiteral("Dane podmiotu drukującego")));
}

// ---- frames, alignment and layouts, probed on the picture at 300 dpi ----

namespace
{

// Where the default preset puts the form's lines, in pixels from its corner.
struct Miary {
    // Each position is the millimetre figure times pixels per millimetre, truncated. At 300 dpi Y1
    // is int(43 × 11.811) = 507.
    explicit Miary(int dpi = 300) : k(pikseleNaMm(dpi))
    {
        WF = m(98);
        HF = m(200);
        F = m(98);
        R = m(23);
        // D is a third of the width, and XR stands R short of the right edge.
        D = F / 3;
        XR = F - R;
        Y1 = m(43);
        Y2 = Y1 + m(18);
        Y3 = m(43 + 32);
        Y4 = m(200 - 17 - 17);
        Y5 = Y4 + m(17);
        Y6 = Y5 + m(17);
    }
    int m(double n) const { return int(n * k); }
    double k;
    int WF, HF, F, R, D, XR, Y1, Y2, Y3, Y4, Y5, Y6;
};

bool czarnyWOknie(const QImage& obraz, int x, int y, int dx, int dy)
{
    // True when any pixel within dx and dy of the point is black, which allows for line thickness
    // and rounding.
    for (int i = -dx; i <= dx; ++i)
        for (int j = -dy; j <= dy; ++j)
            if (czarny(obraz, x + i, y + j))
                return true;
    return false;
}

} // namespace

TEST_F(FormularzReceptyTest, RamkiWPozycjachZMilimetrow)
{
    _ReceptaInfo r = pelnaRecepta();
    r.leki.clear();
    const int L = 60, T = 60;
    const Miary m;
    // The form is moved 60 pixels right and down and drawn with its outline.
    const QImage obraz = rysuj(r, {.ramka = 1, .przesuniecieX = L, .przesuniecieY = T});
    // the outline
    EXPECT_TRUE(czarny(obraz, L, T + m.HF / 2));
    EXPECT_TRUE(czarny(obraz, L + m.WF, T + m.HF / 2));
    EXPECT_TRUE(czarny(obraz, L + m.WF / 2, T + m.HF));
    // Two pixels outside the outline the sheet stays white.
    EXPECT_FALSE(czarny(obraz, L - 2, T + m.HF / 2));
    EXPECT_FALSE(czarny(obraz, L + m.WF + 2, T + m.HF / 2));
    // the thick lines of the boxes
    for (int y : {m.Y1, m.Y3, m.Y4}) {
        // Each thick line is black at its row but not 0.4 mm above it.
        EXPECT_TRUE(czarny(obraz, L + m.m(2), T + y)) << y;
        EXPECT_FALSE(czarny(obraz, L + m.m(2), T + y - m.m(0.4))) << y;
    }
    EXPECT_TRUE(czarny(obraz, L + m.m(2), T + m.Y5));
    // The line at Y5 ends before a third of the width plus 2 mm.
    EXPECT_FALSE(czarny(obraz, L + m.D + m.m(2), T + m.Y5));
    EXPECT_TRUE(czarny(obraz, L + m.D, T + m.Y6 - m.m(1)));
    EXPECT_TRUE(czarny(obraz, L + m.XR + m.m(2), T + m.Y2));
    EXPECT_TRUE(czarny(obraz, L + m.XR, T + m.Y1 + m.m(10)));
    // no line closes the dates area
    EXPECT_FALSE(czarnyWOknie(obraz, L + m.m(10), T + m.Y6 - m.m(0.5), 0, 2));
}

TEST_F(FormularzReceptyTest, RpMaLinieLekowRpwNie)
{
    const Miary m;
    for (const QString& typ : {QStringLiteral("Rp"), QString(), QStringLiteral("Rpw")}) {
        SCOPED_TRACE(typ.toStdString());
        _ReceptaInfo r = pelnaRecepta();
        r.leki.clear();
        r.typRecepty = typ;
        const QImage obraz = rysuj(r);
        // 8 mm below Y3, where a drug line runs; int(m.k) is 11 at 300 dpi.
        const int y = m.Y3 + 8 * int(m.k);
        int czarne = 0;
        for (int x = m.m(1); x < m.XR - m.m(1); ++x)
            czarne += czarny(obraz, x, y);
        // Only "Rpw" drops the dotted lines; an empty type is drawn like Rp.
        const bool rpw = typ == QLatin1String("Rpw");
        if (rpw) {
            EXPECT_EQ(czarne, 0);
        } else
            EXPECT_GT(czarne, m.m(20)); // dotted: every other pixel
        // the column's separator reaches the dates area only on Rpw
        EXPECT_EQ(czarnyWOknie(obraz, m.XR, m.Y4 - m.m(2), 1, 4), rpw);
        EXPECT_TRUE(czarnyWOknie(obraz, m.XR, m.Y3 + m.m(40), 1, 4));
    }
}

TEST_F(FormularzReceptyTest, WyrownanieNaStronie)
{
    const Miary m;
    const QImage wzor = kartka(300);
    const double ppm = pikseleNaMm(300);
    struct Przypadek {
        int h, v;
        int L, T;
    };
    // (2480 − 1157.48) / 2 gives 661 pixels, 55.97 mm.
    const int srodekX = int((wzor.width() - 98 * ppm) / 2);
    // In these cases 0 puts the form at the left or top edge, 1 centres it, and 2 puts it at the
    // right or bottom edge.
    const Przypadek przypadki[] = {
        {0, 0, 0, 0},
        {1, 0, srodekX, 0},
        {2, 2, int(wzor.width() - 98 * ppm), int(wzor.height() - 200 * ppm)},
        {0, 1, 0, int((wzor.height() - 200 * ppm) / 2)},
    };
    // a form 98 mm wide centred on 210 mm stands 56 mm in
    EXPECT_NEAR(srodekX / ppm, 56, 0.1);
    _ReceptaInfo r = pelnaRecepta();
    r.leki.clear();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.h << ' ' << p.v);
        const QImage obraz = rysuj(r, {.ramka = 1, .wyrownanieH = p.h, .wyrownanieV = p.v});
        EXPECT_TRUE(czarny(obraz, p.L, p.T + m.HF / 2));
        EXPECT_TRUE(czarny(obraz, p.L + m.WF / 2, p.T));
        EXPECT_TRUE(czarny(obraz, p.L + m.m(2), p.T + m.Y1));
        // The blank just outside is checked only where there is room left of or above the form.
        if (p.L > 2) {
            EXPECT_FALSE(czarny(obraz, p.L - 2, p.T + m.HF / 2));
        }
        if (p.T > 2) {
            EXPECT_FALSE(czarny(obraz, p.L + m.WF / 2, p.T - 2));
        }
    }
    // margins of the preset move the form by whole millimetres
    r.wymiary.cMargX = 5;
    r.wymiary.cMargY = 7;
    const QImage obraz = rysuj(r, {.ramka = 1});
    // 5 and 7 mm of margin move the outline to pixels 59 and 82.
    EXPECT_TRUE(czarny(obraz, m.m(5), m.m(7) + m.HF / 2));
    EXPECT_TRUE(czarny(obraz, m.m(5) + m.WF / 2, m.m(7)));
}

TEST_F(FormularzReceptyTest, ZnakiNarozneTylkoPierwszyFormularzMaLewe)
{
    const Miary m;
    _ReceptaInfo r = pelnaRecepta();
    r.leki.clear();
    const int L = 120, T = 120;
    for (int pozycja : {1, 2, 3}) {
        SCOPED_TRACE(pozycja);
        const QImage obraz =
            rysuj(r, {.ramka = 2, .przesuniecieX = L, .przesuniecieY = T, .pozycja = pozycja});
        // Only the first form on a sheet gets the left crosses; the right ones are drawn at every
        // position.
        const bool lewe = pozycja == 1;
        EXPECT_EQ(czarny(obraz, L - m.m(5), T), lewe);
        EXPECT_EQ(czarny(obraz, L, T - m.m(5)), lewe);
        EXPECT_EQ(czarny(obraz, L - m.m(5), T + m.HF), lewe);
        EXPECT_TRUE(czarny(obraz, L + m.WF + m.m(5), T));
        EXPECT_TRUE(czarny(obraz, L + m.WF, T - m.m(5)));
        EXPECT_TRUE(czarny(obraz, L + m.WF + m.m(5), T + m.HF));
        EXPECT_TRUE(czarny(obraz, L + m.WF, T + m.HF + m.m(5)));
        // a cross is 6 mm each way, no outline between the corners
        EXPECT_FALSE(czarny(obraz, L + m.WF + m.m(7), T));
        EXPECT_FALSE(czarny(obraz, L + m.WF, T + m.HF / 2));
    }
}

TEST_F(FormularzReceptyTest, TrzyFormularzeNaKartce98mmOdSiebie)
{
    const Miary m;
    UkladWydrukuRecept uklad;
    uklad.naKartce = 3;
    uklad.wyrownanieH = 2; // several forms stand left whatever was chosen
    uklad.ramka = 1;
    uklad.pacjent = pelnaRecepta().pacjent;
    uklad.profil = pelnaRecepta().wystawca;
    _ReceptyLista recepty;
    for (int i = 0; i < 4; ++i) {
        _ReceptaInfo r = pelnaRecepta();
        r.numer = numer(100 + i);
        r.leki.clear();
        recepty.Dodaj(r);
    }
    // Three forms per sheet, so four prescriptions take two sheets.
    EXPECT_EQ(uklad.LiczbaKartek(4), 2);
    EXPECT_EQ(uklad.LiczbaKartek(3), 1);
    // 0 comes back although 2 was set.
    EXPECT_EQ(uklad.WyrownanieH(), 0);
    // Landscape A4, whose 297 mm width holds three 98 mm forms.
    QImage obraz = kartka(300, 297, 210);
    QPainter painter(&obraz);
    const double ppm = pikseleNaMm(300);
    // Sheet 0 draws the first three forms, starting 10 pixels in from the left and top.
    uklad.RysujKartke(painter, recepty, 0, obraz.width(), obraz.height(), ppm, 1, 10, 10, true);
    painter.end();
    for (int i = 0; i < 3; ++i) {
        const int L = int(10 + i * 98 * ppm);
        EXPECT_TRUE(czarny(obraz, L, 10 + m.HF / 2)) << i;
        EXPECT_TRUE(czarny(obraz, L + m.m(2), 10 + m.Y1)) << i;
        // The three forms start 0, 98 and 196 mm in.
        EXPECT_NEAR((L - 10) / ppm, 98.0 * i, 0.1);
    }
    // No fourth form is drawn beyond the third.
    EXPECT_FALSE(czarnyWOknie(obraz, int(10 + 3 * 98 * ppm) + 5, 10 + m.HF / 2, 2, 2));
    if (!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) {
        const QSet<QString> kody = odczytajKody(obraz);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(kody.contains(numer(100 + i))) << i;
        // The fourth number belongs to the second sheet.
        EXPECT_FALSE(kody.contains(numer(103)));
    }
}

TEST_F(FormularzReceptyTest, NadrukBezRamkiNaPapierzeZRamkaWPodgladzie)
{
    const Miary m;
    UkladWydrukuRecept uklad;
    uklad.ramka = 1;
    uklad.nadruk = true;
    uklad.kodPesel = true;
    uklad.pacjent = pelnaRecepta().pacjent;
    uklad.profil = pelnaRecepta().wystawca;
    _ReceptyLista recepty;
    recepty.Dodaj(pelnaRecepta());
    // The same sheet is drawn once for print and once for preview.
    for (bool wydruk : {true, false}) {
        SCOPED_TRACE(wydruk);
        QImage obraz = kartka(300);
        QPainter painter(&obraz);
        uklad.RysujKartke(painter, recepty, 0, obraz.width(), obraz.height(), pikseleNaMm(300), 1,
                          40, 40, wydruk);
        painter.end();
        // With print-over, the outline appears only in the preview.
        EXPECT_EQ(czarny(obraz, 40, 40 + m.HF / 2), !wydruk);
        // the boxes are printed on the form already
        EXPECT_FALSE(czarnyWOknie(obraz, 40 + m.m(2), 40 + m.Y1, 0, 3));
        EXPECT_FALSE(czarnyWOknie(obraz, 40 + m.m(2), 40 + m.Y4, 0, 3));
        if (wydruk && !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) {
            EXPECT_EQ(odczytajKody(obraz), QSet<QString>({zCyfra(Pesel)}));
        }
    }
}

TEST_F(FormularzReceptyTest, NadrukTylkoDaneZmienne)
{
    _ReceptaInfo r = pelnaRecepta();
    r.nadruk = true;
    // Print-over with pro auctore: only the values that change are drawn, not the labels, provider
    // data or number.
    r.proA = true;
    r.leki = {_LekInfo()};
    ZapisRysowania zapis(kartka(300).size());
    QPainter painter(&zapis);
    RysujRecepte(r, painter, zapis.width(), zapis.height(), pikseleNaMm(300), 1, 0, 0, 0, 0, 1, 0,
                 true, true);
    painter.end();
    const QStringList teksty = zapis.wszystkie();
    for (const QString& jest :
         {Pesel, QStringLiteral("07"), QStringLiteral("IB"), QStringLiteral("05-10-2024"),
          QStringLiteral("X"), QStringLiteral("Anna Żółkiewska"), QStringLiteral("Lipowa 3"),
          QStringLiteral("00-001 Łódź"), QStringLiteral("pro auctore"), QStringLiteral("100%"),
          zCyfra(Pesel)})
        EXPECT_TRUE(teksty.contains(jest)) << jest.toStdString() << "\n"
                                           << teksty.join(u'|').toStdString();
    for (const QString& brak :
         {QStringLiteral("Świadczeniodawca"), QStringLiteral("Pacjent"), QStringLiteral("PESEL"),
          QStringLiteral("Rp"), QStringLiteral("Odpłatność"), QStringLiteral("Oddział NFZ"),
          QString(QStringLiteral("Recepta    ") + r.numer), QStringLiteral("Gabinet Lekarski"),
          QStringLiteral("Jan Kowalski"), r.numer, QStringLiteral("wydruk własny")})
        EXPECT_FALSE(teksty.contains(brak)) << brak.toStdString();
}

TEST_F(FormularzReceptyTest, TekstyFormularza)
{
    struct Przypadek {
        const char* opis;
        std::function<void(_ReceptaInfo&)> zmien;
        QStringList sa;
        QStringList brak;
    };
    const QDate dzien(2024, 3, 1);
    // Each case changes the full sample. The texts in sa must be drawn and the texts in brak must
    // not.
    const Przypadek przypadki[] = {
        {"no number",
         [](_ReceptaInfo& r) { r.numer.clear(); },
         {QStringLiteral("Recepta    ")},
         {}},
        {"number",
         [](_ReceptaInfo&) {},
         {QString(QStringLiteral("Recepta    ") + numer(42)), numer(42)},
         {}},
        {"realisation flag off, date set",
         [](_ReceptaInfo& r) { r.Realizacja = false; },
         {QStringLiteral("X")},
         {}},
        {"realisation date",
         [&](_ReceptaInfo& r) {
             r.Realizacja = true;
             r.data_realizacji = dzien;
         },
         {QStringLiteral("01-03-2024")},
         {QStringLiteral("X")}},
        {"no dates",
         [](_ReceptaInfo& r) {
             // With these dates and Realizacja off, the issue date is not printed and no X
             // appears.
             r.data = QDate(1899, 12, 30);
             r.data_realizacji = QDate(1899, 12, 31);
             r.Realizacja = false;
             r.uprawnienia = QStringLiteral("BR");
         },
         {},
         {QStringLiteral("30-12-1899"), QStringLiteral("X")}},
        {"entitlement X",
         [](_ReceptaInfo& r) { r.uprawnienia = QStringLiteral("X"); },
         {QStringLiteral("X"), QStringLiteral("07")},
         {}},
        {"Rpw",
         [](_ReceptaInfo& r) { r.typRecepty = QStringLiteral("Rpw"); },
         {QStringLiteral("Rpw")},
         {QStringLiteral("Rp")}},
        {"pro familia",
         [](_ReceptaInfo& r) { r.proF = true; },
         {QStringLiteral("pro familia")},
         {QStringLiteral("pro auctore")}},
        {"stamp lines without a picture",
         [](_ReceptaInfo&) {},
         {QStringLiteral("Gabinet Lekarski"), QStringLiteral("ul. Polna 1")},
         {}},
        {"stamp picture that does not read",
         [](_ReceptaInfo& r) { r.wystawca.Pieczatka = QStringLiteral("/nie/ma/takiego.png"); },
         {},
         {QStringLiteral("Gabinet Lekarski")}},
        {"doctor's block",
         [](_ReceptaInfo& r) {
             r.wystawca.LekarzSpecjalizacja = QStringLiteral(" chirurg ");
             r.wystawca.LekarzTelefon = QStringLiteral("600100200");
         },
         {QStringLiteral("Jan Kowalski"), QStringLiteral("chirurg"),
          QStringLiteral("1234567 600100200"), QStringLiteral("Dane i podpis lekarza"),
          QStringLiteral("wydruk własny"), QStringLiteral("Dane podmiotu drukującego")},
         {}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        _ReceptaInfo r = pelnaRecepta();
        r.leki.clear();
        p.zmien(r);
        ZapisRysowania zapis(kartka(300).size());
        QPainter painter(&zapis);
        // Drawn for print, at the first position, with no frame and no PESEL code.
        RysujRecepte(r, painter, zapis.width(), zapis.height(), pikseleNaMm(300), 1, 0, 0, 0, 0, 1,
                     0, false, true);
        painter.end();
        const QStringList teksty = zapis.wszystkie();
        for (const QString& t : p.sa)
            EXPECT_TRUE(teksty.contains(t)) << t.toStdString() << "\n"
                                            << teksty.join(u'|').toStdString();
        for (const QString& t : p.brak)
            EXPECT_FALSE(teksty.contains(t)) << t.toStdString();
    }
}

TEST_F(FormularzReceptyTest, UproszczonyUklad)
{
    const Miary m;
    _ReceptaInfo r = pelnaRecepta();
    r.leki.clear();
    r.typRecepty = QStringLiteral("Rpw");
    // Profile type 1 gives the simplified layout. It is labelled Rp even for Rpw and has no
    // number, number code, NFZ branch or entitlement.
    r.wystawca.TYP_PROFILU = 1;
    const QImage obraz = rysuj(r);
    EXPECT_TRUE(czarny(obraz, m.m(35), m.Y6 - m.m(1)));
    EXPECT_FALSE(czarnyWOknie(obraz, m.D, m.Y6 - m.m(1), 1, 1));
    EXPECT_TRUE(czarny(obraz, m.m(10), m.Y6));
    EXPECT_TRUE(czarny(obraz, m.m(2), m.Y5));
    EXPECT_FALSE(czarny(obraz, m.m(37), m.Y5));
    EXPECT_FALSE(czarnyWOknie(obraz, m.XR, m.Y1 + m.m(10), 1, 1));
    if (!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) {
        EXPECT_EQ(odczytajKody(obraz),
                  QSet<QString>({zCyfra(Pesel), zCyfra(QStringLiteral("30") + Pwz),
                                 zCyfra(u'2' + IdSwiadczeniodawcy + QStringLiteral("000"))}));
    }

    ZapisRysowania zapis(kartka(300).size());
    QPainter painter(&zapis);
    RysujRecepte(r, painter, zapis.width(), zapis.height(), pikseleNaMm(300), 1, 0, 0, 0, 0, 1, 0,
                 true, true);
    painter.end();
    const QStringList teksty = zapis.wszystkie();
    for (const QString& t :
         {QStringLiteral("Recepta    "), QStringLiteral("Rp"), QStringLiteral("Pacjent"),
          QStringLiteral("Dane i podpis lekarza"), QStringLiteral("Gabinet Lekarski"), Pesel})
        EXPECT_TRUE(teksty.contains(t)) << t.toStdString();
    for (const QString& t :
         {QStringLiteral("Rpw"), QStringLiteral("Świadczeniodawca"), QStringLiteral("Odpłatność"),
          QStringLiteral("Oddział NFZ"), QStringLiteral("Uprawnienia"), QStringLiteral("07"),
          QStringLiteral("IB"), r.numer})
        EXPECT_FALSE(teksty.contains(t)) << t.toStdString();
    const ZapisRysowania::Tekst* lekarz = zapis.znajdz(QStringLiteral("Dane i podpis lekarza"));
    ASSERT_TRUE(lekarz);
    // The doctor's label starts one millimetre right of the form's middle.
    EXPECT_EQ(int(lekarz->punkt.x()), m.F / 2 + int(m.k));
}

// ---- drug lines, stamp, picture, entitlement ----

namespace
{

struct Leki {
    // A 2000 by 3000 recording surface with a cell asked to be 40 pixels.
    explicit Leki(const _ReceptaInfo& r, bool ukryj = false) : zapis(QSize(2000, 3000))
    {
        QPainter painter(&zapis);
        QFont f(QStringLiteral("Tahoma"));
        painter.setFont(f);
        UstawWysokoscCzcionki(painter, 40);
        // h is the cell height the request produced; the spacing checks below count in it.
        h = WysokoscTekstu(painter);
        // Drugs start at x 100, y 200 in a column 800 wide. Each drug gets a 400-pixel slot, and
        // 270 is the offset whose third, 90, places the payment level.
        RysujLeki(r, painter, 100, 200, 800, 400, 270, ukryj);
    }
    // The baseline of the first line that equals t; -1 when none.
    double y(const QString& t) const
    {
        const ZapisRysowania::Tekst* tekst = zapis.znajdz(t);
        // Returns -1 when t was never drawn.
        return tekst ? tekst->punkt.y() : -1;
    }
    ZapisRysowania zapis;
    int h = 0;
};

_LekInfo lek(const QString& nazwa)
{
    _LekInfo l;
    l.nazwa = nazwa;
    // With no package size or dosage, only "x 2 OP" follows the name.
    l.IloscWOpakowaniu.clear();
    l.Ilosc = QStringLiteral("2");
    l.JednostkaMiary = QStringLiteral("OP");
    l.Dawakowanie.clear();
    return l;
}

} // namespace

TEST_F(FormularzReceptyTest, LekiWSlotachIDluzszyPrzesuwaNastepny)
{
    _ReceptaInfo r;
    r.leki = {lek(QStringLiteral("Pierwszy")), lek(QStringLiteral("Drugi")),
              lek(QStringLiteral("Trzeci"))};
    const Leki krotkie(r);
    ASSERT_GT(krotkie.y(QStringLiteral("Drugi")), 0);
    // each name line starts in its own slot
    EXPECT_NEAR(krotkie.y(QStringLiteral("Drugi")) - krotkie.y(QStringLiteral("Pierwszy")), 400, 1);
    EXPECT_NEAR(krotkie.y(QStringLiteral("Trzeci")) - krotkie.y(QStringLiteral("Pierwszy")), 800,
                1);
    EXPECT_TRUE(krotkie.zapis.jest(QStringLiteral("x 2 OP")));

    r.leki[0].Dawakowanie = QStringLiteral("jedna\r\ndwie\r\ntrzy\r\ncztery\r\npięć\r\nsześć\r\n"
                                           "siedem\r\nosiem\r\ndziewięć\r\ndziesięć");
    const Leki dlugie(r);
    const double koniec = dlugie.y(QStringLiteral("dziesięć"));
    // Ten dosage lines overflow the first slot.
    ASSERT_GT(koniec, 200 + 400);
    // the second drug follows right below the first, not at its own slot
    EXPECT_NEAR(dlugie.y(QStringLiteral("Drugi")) - koniec, dlugie.h, 2);
    // The third drug still starts at its slot, 800 below the first.
    EXPECT_NEAR(dlugie.y(QStringLiteral("Trzeci")) - dlugie.y(QStringLiteral("Pierwszy")), 800, 1);
}

TEST_F(FormularzReceptyTest, LekRecepturowyKonczyLeki)
{
    _ReceptaInfo r;
    _LekInfo receptura = lek(QStringLiteral("nie drukowana nazwa"));
    receptura.receptura = true;
    receptura.trescRecptury = QStringLiteral("Rp. Mentholi 0,5\r\nSpiritus ad 100,0");
    receptura.cCito = true;
    receptura.odplatnosc = QStringLiteral("30%");
    // A compounded drug ends the list: its name is not drawn, and the drug after it is dropped.
    r.leki = {lek(QStringLiteral("Pierwszy")), receptura, lek(QStringLiteral("Trzeci"))};
    const Leki leki(r);
    const QStringList teksty = leki.zapis.wszystkie();
    EXPECT_TRUE(teksty.contains(QStringLiteral("Pierwszy")));
    EXPECT_TRUE(teksty.contains(QStringLiteral("Rp. Mentholi 0,5")));
    EXPECT_TRUE(teksty.contains(QStringLiteral("Spiritus ad 100,0")));
    // Cito is drawn behind twenty spaces.
    EXPECT_TRUE(teksty.contains(QString(20, u' ') + QStringLiteral("„Cito”")));
    EXPECT_TRUE(teksty.contains(QStringLiteral("30%")));
    EXPECT_FALSE(teksty.contains(QStringLiteral("nie drukowana nazwa")));
    EXPECT_FALSE(teksty.contains(QStringLiteral("Trzeci")));
    // the empty name line takes one line, then the compounded text follows
    EXPECT_NEAR(leki.y(QStringLiteral("Rp. Mentholi 0,5")) - leki.y(QStringLiteral("Pierwszy")),
                400 + leki.h, 2);
}

TEST_F(FormularzReceptyTest, PoziomOdplatnosci)
{
    struct Przypadek {
        QString odplatnosc;
        bool blokuj100;
        bool ukryj;
        bool widoczny;
    };
    const Przypadek przypadki[] = {
        {QStringLiteral("100%"), false, false, true},
        {QStringLiteral("100%"), true, false, false},
        {QStringLiteral(" 100% "), true, false, false},
        {QStringLiteral("30%"), true, false, true},
        {QStringLiteral("50%"), true, false, true},
        {QStringLiteral("R"), true, false, true},
        {QStringLiteral("B"), true, false, true},
        {QStringLiteral("30%"), false, true, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.odplatnosc.toStdString() + (p.blokuj100 ? " blokuj" : "") +
                     (p.ukryj ? " ukryj" : ""));
        // The global flag is set in every case, so one case does not leak into the next.
        gBlokuj100Proc = p.blokuj100;
        _ReceptaInfo r;
        r.leki = {lek(QStringLiteral("Lek"))};
        r.leki[0].odplatnosc = p.odplatnosc;
        const Leki leki(r, p.ukryj);
        const ZapisRysowania::Tekst* t = leki.zapis.znajdz(p.odplatnosc);
        // 100% is hidden under the block even with spaces around it; ukryj hides any level.
        EXPECT_EQ(t != nullptr, p.widoczny);
        if (t) {
            // right of the column, a third of the offset in, one line down
            EXPECT_EQ(int(t->punkt.x()), 100 + 800 + 90);
            EXPECT_NEAR(t->punkt.y() - leki.y(QStringLiteral("Lek")), leki.h, 1);
        }
    }
}

TEST_F(FormularzReceptyTest, IloscIOpakowanieIIloscSlownie)
{
    _ReceptaInfo r;
    r.leki = {lek(QStringLiteral("Bez opakowania")), lek(QStringLiteral("Z opakowaniem"))};
    r.leki[1].IloscWOpakowaniu = QStringLiteral("15 ml");
    r.leki[1].Dawakowanie = QStringLiteral("3 razy dziennie");
    const Leki rp(r);
    EXPECT_TRUE(rp.zapis.jest(QStringLiteral("x 2 OP")));
    // A package size goes in brackets with "w op", ahead of the amount.
    EXPECT_TRUE(rp.zapis.jest(QStringLiteral("(15 ml w op) x 2 OP")));
    const double odstepRp =
        rp.y(QStringLiteral("3 razy dziennie")) - rp.y(QStringLiteral("(15 ml w op) x 2 OP"));
    // Without Rpw the dosage follows the amount one line down.
    EXPECT_NEAR(odstepRp, rp.h, 1);

    // Rpw: the amount in words on its own between two empty lines, even empty
    r.typRecepty = QStringLiteral("Rpw");
    const Leki rpw(r);
    const double odstepRpw =
        rpw.y(QStringLiteral("3 razy dziennie")) - rpw.y(QStringLiteral("(15 ml w op) x 2 OP"));
    // Rpw adds at least two line heights between the amount and the dosage.
    EXPECT_GE(odstepRpw, odstepRp + 2 * rp.h - 2);

    r.typRecepty = QStringLiteral("Rp");
    r.leki[1].calkowitaIloscSubstT = QStringLiteral("sto miligramów");
    r.leki[1].psychotrop = true;
    const Leki slownie(r);
    // For a psychotropic drug the total in words appears both bare and in brackets.
    EXPECT_TRUE(slownie.zapis.jest(QStringLiteral("sto miligramów")));
    EXPECT_TRUE(slownie.zapis.jest(QStringLiteral("(sto miligramów)")));
}

TEST_F(FormularzReceptyTest, PieczatkaWysrodkowanaZPustymiLiniami)
{
    _ReceptaInfo r;
    r.wystawca.nazwa1 = QStringLiteral("Pierwsza linia pieczątki");
    r.wystawca.nazwa2 = QStringLiteral("Druga");
    r.wystawca.nazwa4 = QStringLiteral("Czwarta");
    ZapisRysowania zapis(QSize(2000, 2000));
    QPainter painter(&zapis);
    painter.setFont(QFont(QStringLiteral("Tahoma")));
    // Top 100.7, centre 1000.9, cell 41.6.
    RysujPieczatke(r, painter, 100.7, 1000.9, 41.6);
    const int h = WysokoscTekstu(painter);
    const QFontMetrics miary(painter.font(), painter.device());
    painter.end();
    EXPECT_NEAR(h, 41, 1); // the cell height asked for
    for (const auto& [tekst, k] :
         {std::pair{r.wystawca.nazwa1, 0}, {r.wystawca.nazwa2, 1}, {r.wystawca.nazwa4, 3}}) {
        const ZapisRysowania::Tekst* t = zapis.znajdz(tekst);
        ASSERT_TRUE(t) << tekst.toStdString();
        // Each line is centred on 1000.9, and line k's top lies at 100.7 + k × h, so the empty
        // third line keeps its place.
        EXPECT_EQ(int(t->punkt.x()), int(1000.9 - miary.horizontalAdvance(tekst) / 2));
        EXPECT_EQ(int(t->punkt.y()) - miary.ascent(), int(100.7 + k * h));
    }
}

TEST_F(FormularzReceptyTest, ObrazPieczatkiWPudelku)
{
    struct Przypadek {
        QSize obraz;
        QRect oczekiwany;
    };
    // box 200 x 100 at (10, 20)
    const Przypadek przypadki[] = {
        {QSize(100, 400), QRect(10 + 87, 20, 25, 100)}, // tall: centred across
        {QSize(400, 100), QRect(10, 20, 200, 50)},      // wide: full width, at the top
        {QSize(200, 100), QRect(10, 20, 200, 100)},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.obraz.width() << 'x' << p.obraz.height());
        QImage zrodlo(p.obraz, QImage::Format_RGB32);
        zrodlo.fill(Qt::blue);
        const QString plik = tempPath(QStringLiteral("pieczatka.png"));
        ASSERT_TRUE(zrodlo.save(plik));
        QImage obraz(300, 200, QImage::Format_RGB32);
        obraz.fill(Qt::white);
        QPainter painter(&obraz);
        // The picture keeps its proportions in the box: 100 × 400 becomes 25 × 100 centred, at
        // (200 − 25) / 2 = 87, and 400 × 100 becomes 200 × 50 at the top.
        EXPECT_TRUE(RysujObraz(painter, plik, 10, 20, 200.9, 100.9));
        painter.end();
        QRect niebieskie;
        for (int y = 0; y < obraz.height(); ++y)
            for (int x = 0; x < obraz.width(); ++x)
                if (qBlue(obraz.pixel(x, y)) > 128 && qRed(obraz.pixel(x, y)) < 128)
                    niebieskie |= QRect(x, y, 1, 1);
        EXPECT_EQ(niebieskie, p.oczekiwany);
    }
    QImage obraz(10, 10, QImage::Format_RGB32);
    QPainter painter(&obraz);
    // An empty path, a missing file and a file that is not a picture all make RysujObraz return
    // false.
    EXPECT_FALSE(RysujObraz(painter, QString(), 0, 0, 10, 10));
    EXPECT_FALSE(RysujObraz(painter, tempPath(QStringLiteral("brak.png")), 0, 0, 10, 10));
    const QString smieci = writeFile(QStringLiteral("smieci.png"), "to nie jest obraz");
    EXPECT_FALSE(RysujObraz(painter, smieci, 0, 0, 10, 10));
}

TEST_F(FormularzReceptyTest, KomorkaTekstuMaTruncNRazyKPikseli)
{
    // 10 pixels per millimetre, 300 and 600 dpi: the form's text sizes. The
    // cell is exactly trunc(N k) where Tahoma has such a size, and never
    // taller.
    const struct {
        int dpi;
        double n;
        int dokladnie; // 0: no pixel size gives trunc(N k) exactly
    } przypadki[] = {
        {254, 2, 0},   {254, 3, 30}, {254, 3.5, 35}, {254, 4, 40},  {300, 2, 0},  {300, 3, 35},
        {300, 3.5, 0}, {300, 4, 0},  {600, 3, 0},    {600, 3.5, 0}, {600, 4, 94},
    };
    // 254 dpi is exactly 10 pixels per millimetre.
    for (const auto& p : przypadki) {
        QImage obraz = kartka(p.dpi, 50, 50);
        QPainter painter(&obraz);
        painter.setFont(QFont(QStringLiteral("Tahoma")));
        // The target is truncated: 3 mm at 300 dpi is int(35.43) = 35.
        const int cel = mm(p.dpi, p.n);
        SCOPED_TRACE(QString("%1 dpi, %2 mm").arg(p.dpi).arg(p.n).toStdString());
        UstawWysokoscCzcionki(painter, cel);
        if (p.dokladnie) {
            EXPECT_EQ(WysokoscTekstu(painter), p.dokladnie);
        }
        // Whether or not an exact size exists, the cell never passes the target.
        EXPECT_LE(WysokoscTekstu(painter), cel);
        QFont wieksza = painter.font();
        // One pixel larger must overflow, so the size chosen is the largest that fits.
        wieksza.setPixelSize(wieksza.pixelSize() + 1);
        EXPECT_GT(QFontMetrics(wieksza, &obraz).height(), cel);
    }
}

TEST_F(FormularzReceptyTest, KodUprawnienZTekstuPozycji)
{
    struct Przypadek {
        QString tekst;
        QString kod;
    };
    // The code is the text before the first hyphen, trimmed, so "S-senior-75" gives S.
    for (const Przypadek& p :
         {Przypadek{QStringLiteral("IB - inwalidzi wojenni"), QStringLiteral("IB")},
          {QStringLiteral("X"), QStringLiteral("X")},
          {QString(), QString()},
          {QStringLiteral("  WP  "), QStringLiteral("WP")},
          {QStringLiteral("S-senior-75"), QStringLiteral("S")}}) {
        _ReceptaInfo r;
        r.uprawnienia = p.tekst;
        EXPECT_EQ(KodUprawnien(r), p.kod) << p.tekst.toStdString();
    }
}

// The form's text in a PDF is found by its words: no "fi" or "fl" drawn as
// one glyph in the stamp, the patient's data or the drugs.
TEST_F(FormularzReceptyTest, PdfFormularzaMaZwykleLitery)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "poppler-utils are needed (scripts/install-deps)";
    _ReceptaInfo r = pelnaRecepta();
    r.wystawca.nazwa1 = QStringLiteral("Gabinet profilaktyki");
    r.pacjent.miejscowosc = QStringLiteral("Pniewy Wielkie");
    r.pacjent.ulica = QStringLiteral("Flisacka");
    r.leki = {lek(QStringLiteral("Fluconazolum refluksowa"))};
    r.leki[0].Dawakowanie = QStringLiteral("identyfikacyjny schemat");
    const QString plik = tempPath(QStringLiteral("recepta.pdf"));
    {
        QPdfWriter pdf(plik);
        // 300 dpi with no margins, the same pixels per millimetre as the forms above.
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&pdf);
        RysujRecepte(r, painter, pdf.width(), pdf.height(), pikseleNaMm(300), 1, 0, 0, 0, 0, 1, 0,
                     true, true);
    }
    QProcess proces;
    proces.start(pdftotext, {plik, QStringLiteral("-")});
    ASSERT_TRUE(proces.waitForFinished(30000));
    const QString tekst = QString::fromUtf8(proces.readAllStandardOutput());
    // Each word holds "fi" or "fl", which is found only if those letters were drawn one by one.
    for (const char* slowo :
         {"profilaktyki", "Flisacka", "Fluconazolum", "refluksowa", "identyfikacyjny"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(slowo))) << slowo << "\n"
                                                              << tekst.toStdString();
}
