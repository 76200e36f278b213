#include "KestrinTest.h"

#include "platform/MotywIkon.h"
#include "platform/widgets/IkonaMotywu.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProcess>

namespace
{

const QList<int> Rozmiary = {16, 22, 24, 32, 48, 64, 96, 256};

QImage argb(const QPixmap& p)
{
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The icon against Qt's own icon of the theme: the same sizes, and the same
// pixels at every size and in every state the program draws.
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
            const QImage oczekiwany = argb(qt.pixmap(rozmiar, tryb));
            const QImage obraz = argb(nasza.pixmap(rozmiar, tryb));
            EXPECT_EQ(obraz.size(), oczekiwany.size()) << nazwa.toStdString() << ' ' << bok;
            EXPECT_TRUE(obraz == oczekiwany)
                << nazwa.toStdString() << ' ' << bok << " tryb " << int(tryb);
        }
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
        QIcon::setThemeName(m_nazwa);
        KestrinTest::TearDown();
    }

    void uzyjMotywu(const QString& nazwa, const QStringList& sciezki)
    {
        QIcon::setThemeSearchPaths(sciezki);
        QIcon::setThemeName(nazwa);
    }

    // A theme of the test's own: its index and a square PNG of one colour
    // per picture.
    QString zbudujMotyw(const QByteArray& indeks, const QList<std::pair<QString, QColor>>& obrazy)
    {
        const QString folder = tempPath(QStringLiteral("ikony/Probny"));
        writeFile(QStringLiteral("ikony/Probny/index.theme"), indeks);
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
        const int bok = QFileInfo(plik).path().section(u'/', -2, -2).section(u'x', 0, 0).toInt();
        QImage obraz(bok ? bok : 16, bok ? bok : 16, QImage::Format_ARGB32);
        obraz.fill(kolor);
        ASSERT_TRUE(obraz.save(plik, "PNG"));
    }

    static bool zbudujPamiec(const QString& folder)
    {
        return QProcess::execute(QStringLiteral("gtk-update-icon-cache"),
                                 {QStringLiteral("-f"), QStringLiteral("-q"), folder}) == 0;
    }

    QString m_nazwa;
    QStringList m_sciezki;
};

const QByteArray IndeksProbny = R"([Icon Theme]
Name=Probny
Directories=16x16/apps,24x24/apps,24x24/legacy,32x32/apps,48x48/apps,scalable/apps

[16x16/apps]
Size=16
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
// desktop, as Qt gives them.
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
    const ObrazIkony* obraz = MotywIkon::wybierz(obrazy, 32);
    ASSERT_TRUE(obraz);
    EXPECT_TRUE(obraz->png);
}

// Two pictures made for the same size: the one Qt takes, whatever order the
// cache keeps them in; a picture of another size, an SVG nearer the size, the
// name without its last part, and a name the theme lacks.
TEST_F(IkonaMotywuTest, WybieraJakQtWMotywieZPamiecia)
{
    const QString folder =
        zbudujMotyw(IndeksProbny, {{QStringLiteral("24x24/apps/dwa.png"), Qt::red},
                                   {QStringLiteral("24x24/legacy/dwa.png"), Qt::blue},
                                   {QStringLiteral("16x16/apps/maly.png"), Qt::green},
                                   {QStringLiteral("48x48/apps/duzy.png"), Qt::yellow},
                                   {QStringLiteral("48x48/apps/wektor.png"), Qt::cyan},
                                   {QStringLiteral("scalable/apps/wektor.svg"), Qt::magenta},
                                   {QStringLiteral("32x32/apps/rodzina.png"), Qt::darkRed},
                                   {QStringLiteral("16x16/apps/rodzina-czesc.png"), Qt::darkBlue}});
    ASSERT_TRUE(zbudujPamiec(folder));
    uzyjMotywu(QStringLiteral("Probny"), {tempPath(QStringLiteral("ikony"))});
    ASSERT_TRUE(MotywIkon::biezacy());
    for (const char* nazwa :
         {"dwa", "maly", "duzy", "wektor", "rodzina-czesc-trzecia", "rodzina-inna", "brak"})
        porownajZQt(QLatin1String(nazwa));
}

// A picture added after the cache was written: the cache is not trusted and
// Qt's loader, which looks into the folders, finds it.
TEST_F(IkonaMotywuTest, StaraPamiecOddajeIkoneQt)
{
    const QString folder =
        zbudujMotyw(IndeksProbny, {{QStringLiteral("24x24/apps/stara.png"), Qt::red}});
    ASSERT_TRUE(zbudujPamiec(folder));
    zapiszObraz(folder + QStringLiteral("/16x16/apps/nowa.png"), Qt::blue);
    QFile pamiec(folder + QStringLiteral("/icon-theme.cache"));
    ASSERT_TRUE(pamiec.open(QIODevice::ReadWrite));
    ASSERT_TRUE(pamiec.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                   QFileDevice::FileModificationTime));
    pamiec.close();
    EXPECT_FALSE(MotywIkon::wczytaj(QStringLiteral("Probny"), {tempPath(QStringLiteral("ikony"))}));
    uzyjMotywu(QStringLiteral("Probny"), {tempPath(QStringLiteral("ikony"))});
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

} // namespace
