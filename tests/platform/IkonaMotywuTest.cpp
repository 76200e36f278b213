#include "KestrinTest.h"
#include "PamiecIkonTestowa.h"

#include "platform/MotywIkon.h"
#include "platform/widgets/IkonaMotywu.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <filesystem>

namespace
{

const QList<int> Rozmiary = {16, 22, 24, 32, 48, 64, 96, 256};

QImage argb(const QPixmap& p)
{
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The icon painted into a square of bok points, on a device of that scale.
QImage namalowana(const QIcon& ikona, int bok, qreal skala)
{
    QImage obraz(QSize(bok + 8, bok + 8) * skala, QImage::Format_ARGB32);
    obraz.setDevicePixelRatio(skala);
    obraz.fill(Qt::transparent);
    QPainter painter(&obraz);
    ikona.paint(&painter, QRect(4, 4, bok, bok));
    return obraz;
}

// The icon against Qt's own icon of the theme: the same sizes, and the same
// pixels at every size, in every state and on screens of one and two pixels
// a point, asked for or painted.
void porownajZQt(const QString& nazwa)
{
    const QIcon qt = QIcon::fromTheme(nazwa);
    const QIcon nasza = IkonaMotywu(nazwa);
    ASSERT_EQ(nasza.isNull(), qt.isNull()) << nazwa.toStdString();
    if (qt.isNull())
        return;
    EXPECT_EQ(nasza.availableSizes(), qt.availableSizes()) << nazwa.toStdString();
    for (int bok : Rozmiary) {
        const QSize rozmiar(bok, bok);
        EXPECT_EQ(nasza.actualSize(rozmiar), qt.actualSize(rozmiar))
            << nazwa.toStdString() << ' ' << bok;
        for (QIcon::Mode tryb : {QIcon::Normal, QIcon::Disabled, QIcon::Selected}) {
            for (qreal skala : {1.0, 2.0}) {
                const QImage oczekiwany = argb(qt.pixmap(rozmiar, skala, tryb));
                const QImage obraz = argb(nasza.pixmap(rozmiar, skala, tryb));
                EXPECT_EQ(obraz.size(), oczekiwany.size()) << nazwa.toStdString() << ' ' << bok;
                EXPECT_TRUE(obraz == oczekiwany) << nazwa.toStdString() << ' ' << bok << " tryb "
                                                 << int(tryb) << " skala " << skala;
            }
        }
        for (qreal skala : {1.0, 2.0})
            EXPECT_TRUE(namalowana(nasza, bok, skala) == namalowana(qt, bok, skala))
                << nazwa.toStdString() << ' ' << bok << " skala " << skala;
    }
}

class IkonaMotywuTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        m_nazwa = QIcon::themeName();
        m_sciezki = QIcon::themeSearchPaths();
    }
    void TearDown() override
    {
        QIcon::setThemeSearchPaths(m_sciezki);
        MotywIkon::ustaw(m_nazwa);
        KestrinTest::TearDown();
    }

    // The theme as the program sets it where the desktop gives none.
    void uzyjMotywu(const QString& nazwa, const QStringList& sciezki)
    {
        QIcon::setThemeSearchPaths(sciezki);
        MotywIkon::ustaw(nazwa);
    }

    // A theme of the test's own: its index and a square PNG of one colour
    // per picture.
    QString zbudujMotyw(const QByteArray& indeks, const QList<std::pair<QString, QColor>>& obrazy,
                        const QString& sciezka = QStringLiteral("ikony"))
    {
        const QString folder = tempPath(sciezka + QStringLiteral("/Probny"));
        writeFile(sciezka + QStringLiteral("/Probny/index.theme"), indeks);
        for (const auto& [plik, kolor] : obrazy)
            zapiszObraz(folder + u'/' + plik, kolor);
        return folder;
    }

    static void zapiszObraz(const QString& plik, const QColor& kolor)
    {
        QDir().mkpath(QFileInfo(plik).path());
        if (plik.endsWith(QLatin1String(".svg"))) {
            QFile svg(plik);
            ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
            svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                      "<rect width=\"16\" height=\"16\" fill=\"" +
                      kolor.name().toLatin1() + "\"/></svg>");
            return;
        }
        // The folder's size, doubled in a folder for twice the pixels.
        const QString folder = QFileInfo(plik).path().section(u'/', -2, -2);
        int bok = folder.section(u'x', 0, 0).toInt();
        bok = bok ? bok * (folder.endsWith(QLatin1String("@2")) ? 2 : 1) : 16;
        // "-16bit" and "-gamma" in the name: pictures the two PNG readers
        // could take apart.
        QImage obraz(bok, bok,
                     plik.contains(QLatin1String("-16bit")) ? QImage::Format_RGBA64
                                                            : QImage::Format_ARGB32);
        obraz.fill(kolor);
        ASSERT_TRUE(obraz.save(plik, "PNG"));
        if (plik.contains(QLatin1String("-gamma")))
            dopiszGamme(plik);
    }

    // A gAMA chunk of 1.0 after the header, as some drawing programs write:
    // libpng's simple reader would turn the colours to sRGB, Qt keeps them.
    static void dopiszGamme(const QString& plik)
    {
        QByteArray png = readFile(plik);
        QByteArray kawalek("gAMA\0\1\x86\xa0", 8); // 100000: gamma 1.0
        quint32 crc = 0xffffffff;
        for (const char bajt : kawalek) {
            crc ^= uchar(bajt);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        crc = ~crc;
        QByteArray wstawka("\0\0\0\4", 4);
        wstawka += kawalek;
        for (int b = 3; b >= 0; --b)
            wstawka += char((crc >> (8 * b)) & 0xff);
        png.insert(8 + 25, wstawka); // after the signature and IHDR
        QFile zapis(plik);
        ASSERT_TRUE(zapis.open(QIODevice::WriteOnly));
        zapis.write(png);
    }

    QString m_nazwa;
    QStringList m_sciezki;
};

const QByteArray IndeksProbny = R"([Icon Theme]
Name=Probny
Directories=16x16/apps,16x16@2/apps,24x24/apps,24x24/legacy,32x32/apps,48x48/apps,scalable/apps

[16x16/apps]
Size=16
Type=Fixed

[16x16@2/apps]
Size=16
Scale=2
Type=Fixed

[24x24/apps]
Size=24
Type=Fixed

[24x24/legacy]
Size=24
Type=Fixed

[32x32/apps]
Size=32
Type=Threshold

[48x48/apps]
Size=48
Type=Fixed

[scalable/apps]
Size=16
MinSize=8
MaxSize=512
Type=Scalable
)";

// The ribbon's icons and others of the theme the program uses on a Linux
// display without a desktop theme, as Qt gives them.
TEST_F(IkonaMotywuTest, TeSameObrazyCoQtWMotywieAdwaita)
{
    if (!QFileInfo::exists(QStringLiteral("/usr/share/icons/Adwaita/icon-theme.cache")))
        GTEST_SKIP() << "brak motywu Adwaita";
    uzyjMotywu(QStringLiteral("Adwaita"), {QStringLiteral("/usr/share/icons")});
    ASSERT_TRUE(MotywIkon::biezacy());
    for (const char* nazwa :
         {"document-new", "document-open", "folder-download", "preferences-system", "printer",
          "application-exit", "help-browser", "help-about", "system-software-update", "edit-copy",
          "folder", "dialog-information", "text-x-generic", "go-next",
          "media-playback-start-symbolic", "document-new-extra-name", "brak-takiej-ikony"})
        porownajZQt(QLatin1String(nazwa));
    // The ribbon's pictures are PNG ones: read by the program, not by Qt's loader.
    const auto obrazy = MotywIkon::biezacy()->obrazy(QStringLiteral("printer"));
    ASSERT_TRUE(obrazy);
    const ObrazIkony* obraz = MotywIkon::wybierz(*obrazy, 32);
    ASSERT_TRUE(obraz);
    EXPECT_TRUE(obraz->png);
}

// Two pictures made for the same size: the one Qt takes, whatever order the
// cache keeps them in. A picture of another size, an SVG nearer the size, the
// name without its last part, folders for twice the pixels, a PNG in a
// scalable folder, pictures of 16 bits a channel or with a gamma, and a name
// the theme lacks.
TEST_F(IkonaMotywuTest, WybieraJakQtWMotywieZPamiecia)
{
    const QList<std::pair<QString, QColor>> obrazy = {
        {QStringLiteral("24x24/apps/dwa.png"), Qt::red},
        {QStringLiteral("24x24/legacy/dwa.png"), Qt::blue},
        {QStringLiteral("16x16/apps/maly.png"), Qt::green},
        {QStringLiteral("48x48/apps/duzy.png"), Qt::yellow},
        {QStringLiteral("48x48/apps/wektor.png"), Qt::cyan},
        {QStringLiteral("scalable/apps/wektor.svg"), Qt::magenta},
        {QStringLiteral("32x32/apps/rodzina.png"), Qt::darkRed},
        {QStringLiteral("16x16/apps/rodzina-czesc.png"), Qt::darkBlue},
        {QStringLiteral("16x16/apps/ostra.png"), Qt::red},
        {QStringLiteral("16x16@2/apps/ostra.png"), Qt::green},
        {QStringLiteral("32x32/apps/ostra.png"), Qt::blue},
        {QStringLiteral("scalable/apps/skalowana.png"), Qt::gray},
        {QStringLiteral("24x24/apps/barwy-16bit.png"), QColor(100, 150, 200)},
        {QStringLiteral("24x24/apps/barwy-gamma.png"), QColor(100, 150, 200)},
    };
    ASSERT_TRUE(zbudujPamiecIkon(zbudujMotyw(IndeksProbny, obrazy)));
    uzyjMotywu(QStringLiteral("Probny"), {tempPath(QStringLiteral("ikony"))});
    ASSERT_TRUE(MotywIkon::biezacy());
    for (const char* nazwa :
         {"dwa", "maly", "duzy", "wektor", "rodzina-czesc-trzecia", "rodzina-inna", "ostra",
          "skalowana", "barwy-16bit", "barwy-gamma", "brak"})
        porownajZQt(QLatin1String(nazwa));
}

// A theme in a folder whose path has Polish letters, split over two search
// paths.
TEST_F(IkonaMotywuTest, MotywWFolderzeZPolskimiLiterami)
{
    const QString pierwszy = QStringLiteral("ikony-żółć");
    const QString drugi = QStringLiteral("ikony-żółć-2");
    ASSERT_TRUE(zbudujPamiecIkon(
        zbudujMotyw(IndeksProbny, {{QStringLiteral("24x24/apps/jedna.png"), Qt::red}}, pierwszy)));
    ASSERT_TRUE(zbudujPamiecIkon(
        zbudujMotyw(IndeksProbny, {{QStringLiteral("16x16/apps/jedna.png"), Qt::blue}}, drugi)));
    uzyjMotywu(QStringLiteral("Probny"), {tempPath(pierwszy), tempPath(drugi)});
    ASSERT_TRUE(MotywIkon::biezacy());
    EXPECT_EQ(MotywIkon::biezacy()->obrazy(QStringLiteral("jedna"))->size(), 2u);
    porownajZQt(QStringLiteral("jedna"));
}

// A theme the desktop chose, not the program: a desktop's own icon engine
// may stand behind QIcon::fromTheme(), so Qt finds the icon.
TEST_F(IkonaMotywuTest, MotywPulpituZostajeQt)
{
    ASSERT_TRUE(zbudujPamiecIkon(
        zbudujMotyw(IndeksProbny, {{QStringLiteral("24x24/apps/jedna.png"), Qt::red}})));
    QIcon::setThemeSearchPaths({tempPath(QStringLiteral("ikony"))});
    QIcon::setThemeName(QStringLiteral("Probny"));
    EXPECT_FALSE(MotywIkon::biezacy());
    porownajZQt(QStringLiteral("jedna"));
}

// A picture added to a subfolder after the cache was written: the cache is
// not trusted, and Qt's loader, which looks into the folders, finds it.
TEST_F(IkonaMotywuTest, StaraPamiecOddajeIkoneQt)
{
    namespace fs = std::filesystem;
    const QString folder =
        zbudujMotyw(IndeksProbny, {{QStringLiteral("24x24/apps/stara.png"), Qt::red},
                                   {QStringLiteral("16x16/apps/inna.png"), Qt::green}});
    ASSERT_TRUE(zbudujPamiecIkon(folder));
    const auto teraz = fs::file_time_type::clock::now();
    const auto cofnij = [&](const QString& sciezka, int minut) {
        fs::last_write_time(fs::path(QFile::encodeName(sciezka).toStdString()),
                            teraz - std::chrono::minutes(minut));
    };
    // The cache half an hour old, the theme's folder and subfolders older:
    // trusted.
    for (const char* p : {"/16x16/apps", "/24x24/apps", "/16x16", "/24x24"})
        cofnij(folder + QLatin1String(p), 120);
    cofnij(folder + QStringLiteral("/icon-theme.cache"), 30);
    cofnij(folder, 60);
    const QStringList sciezki = {tempPath(QStringLiteral("ikony"))};
    EXPECT_TRUE(MotywIkon::wczytaj(QStringLiteral("Probny"), sciezki));

    // A picture added to a subfolder: only that subfolder is newer.
    zapiszObraz(folder + QStringLiteral("/16x16/apps/nowa.png"), Qt::blue);
    cofnij(folder, 60);
    EXPECT_FALSE(MotywIkon::wczytaj(QStringLiteral("Probny"), sciezki));
    uzyjMotywu(QStringLiteral("Probny"), sciezki);
    EXPECT_FALSE(IkonaMotywu(QStringLiteral("nowa")).isNull());
    porownajZQt(QStringLiteral("nowa"));
    porownajZQt(QStringLiteral("stara"));
}

// A theme without a cache, and no theme at all (as on Windows): Qt's loader
// answers, as before.
TEST_F(IkonaMotywuTest, BezPamieciIBezMotywuIkonaQt)
{
    zbudujMotyw(IndeksProbny, {{QStringLiteral("24x24/apps/jedna.png"), Qt::red}});
    uzyjMotywu(QStringLiteral("Probny"), {tempPath(QStringLiteral("ikony"))});
    EXPECT_FALSE(MotywIkon::biezacy());
    porownajZQt(QStringLiteral("jedna"));

    uzyjMotywu(QStringLiteral("Probny"), {tempPath(QStringLiteral("nie-ma"))});
    EXPECT_FALSE(MotywIkon::biezacy());
    EXPECT_TRUE(IkonaMotywu(QStringLiteral("jedna")).isNull());
}

// A cache whose chains loop: the icon is null, and Qt's loader, which would
// walk the loop for ever, is not asked.
TEST_F(IkonaMotywuTest, PetlaWPamieciDajePustaIkone)
{
    const QString folder = zbudujMotyw(IndeksProbny, {});
    for (int i = 0; i < 40; ++i)
        zapiszObraz(folder + QStringLiteral("/16x16/apps/x%1.png").arg(i), Qt::red);
    ASSERT_TRUE(zbudujPamiecIkon(folder));
    const QString plik = folder + QStringLiteral("/icon-theme.cache");
    QByteArray dane = readFile(plik);
    zapetlLancuchyPamieci(dane);
    QFile zapis(plik);
    ASSERT_TRUE(zapis.open(QIODevice::WriteOnly));
    zapis.write(dane);
    zapis.close();
    uzyjMotywu(QStringLiteral("Probny"), {tempPath(QStringLiteral("ikony"))});
    ASSERT_TRUE(MotywIkon::biezacy());
    int puste = 0;
    for (int i = 0; i < 40; ++i)
        puste += IkonaMotywu(QStringLiteral("x%1").arg(i)).isNull();
    EXPECT_GT(puste, 0);
}

} // namespace
