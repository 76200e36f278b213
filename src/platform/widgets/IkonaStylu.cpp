/*
 * Gives standard style icons an engine that knows the PNG files of Qt's common style for a few
 * icons, and reads each size only when it is first drawn, caching it per size. Icons outside that
 * list, or whose files are not among the resources, fall back on the style's own standardIcon,
 * which is also made only when first needed. pixmap() takes the size from actualSize, loads the
 * smallest picture that needs no enlarging, scales it to that size, and lets the style make the
 * disabled or selected look.
 */
#include "platform/widgets/IkonaStylu.h"

#include "platform/widgets/ObrazPng.h"
#include "platform/widgets/SilnikIkonyZObrazu.h"

#include <QApplication>
#include <QFile>
#include <QStyleOption>

#include <optional>
#include <vector>

namespace
{

// One resource picture of an icon; the list keeps them smallest first.
struct Obraz {
    int rozmiar; // the picture is rozmiar x rozmiar pixels
    QString plik;
};

// The pictures Qt's common style makes these icons of, smallest first; the
// test of this file checks them against the style's own icons. Icons not
// listed come from the style whole, when first drawn.
std::vector<Obraz> obrazyStylu(QStyle::StandardPixmap ikona)
{
    const char* nazwa = nullptr;
    // The default sizes; a case may replace them, as SP_DriveHDIcon does with 16 px only.
    std::vector<int> rozmiary = {16, 32, 128};
    switch (ikona) {
    case QStyle::SP_FileIcon:
        nazwa = "file";
        break;
    case QStyle::SP_DialogOpenButton:
        nazwa = "standardbutton-open";
        break;
    case QStyle::SP_DialogCloseButton:
        nazwa = "standardbutton-close";
        break;
    case QStyle::SP_DialogHelpButton:
        nazwa = "standardbutton-help";
        break;
    case QStyle::SP_ArrowDown:
        nazwa = "down";
        break;
    case QStyle::SP_FileDialogDetailedView:
        nazwa = "viewdetailed";
        break;
    case QStyle::SP_DriveHDIcon:
        nazwa = "harddrive";
        rozmiary = {16};
        break;
    default:
        return {};
    }
    std::vector<Obraz> obrazy;
    for (int rozmiar : rozmiary) {
        // For example, SP_FileIcon at 32 gives ".../commonstyle/images/file-32.png".
        const QString plik = QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                 .arg(QLatin1String(nazwa))
                                 .arg(rozmiar);
        // Another Qt may keep other pictures: then the style makes the icon.
        if (!QFile::exists(plik))
            return {};
        obrazy.push_back({rozmiar, plik});
    }
    return obrazy;
}

class SilnikIkonyStylu : public SilnikIkonyZObrazu
{
public:
    // m_wczytane gets one empty slot per picture, so it must be built after m_obrazy; the order of
    // the members ensures that.
    explicit SilnikIkonyStylu(QStyle::StandardPixmap ikona)
        : m_ikona(ikona), m_obrazy(obrazyStylu(ikona)), m_wczytane(m_obrazy.size())
    {
    }

    // A clone starts with an empty cache and rebuilds its list from the icon id.
    QIconEngine* clone() const override { return new SilnikIkonyStylu(m_ikona); }

    QString key() const override { return QStringLiteral("IkonaStylu"); }

    QSize actualSize(const QSize& rozmiar, QIcon::Mode tryb, QIcon::State stan) override
    {
        if (m_obrazy.empty())
            return ikonaStylu().actualSize(rozmiar, tryb, stan);
        // Square, and never larger than the largest picture. Asked for 48x40 with pictures up to
        // 128 it gives 40x40; asked for 24 for the 16-only drive icon it gives 16x16.
        const int bok = std::min({rozmiar.width(), rozmiar.height(), m_obrazy.back().rozmiar});
        return QSize(bok, bok);
    }

    QList<QSize> availableSizes(QIcon::Mode tryb, QIcon::State stan) override
    {
        if (m_obrazy.empty())
            return ikonaStylu().availableSizes(tryb, stan);
        QList<QSize> rozmiary;
        for (const Obraz& o : m_obrazy)
            rozmiary.append(QSize(o.rozmiar, o.rozmiar));
        return rozmiary;
    }

    QPixmap pixmap(const QSize& rozmiar, QIcon::Mode tryb, QIcon::State stan) override
    {
        if (m_obrazy.empty())
            return ikonaStylu().pixmap(rozmiar, tryb, stan);
        // wlasny is the square the result will have. A picture that failed to read falls back on
        // the style below.
        const QSize wlasny = actualSize(rozmiar, tryb, stan);
        QPixmap obraz = obrazNaRozmiar(wlasny);
        if (obraz.isNull())
            return ikonaStylu().pixmap(rozmiar, tryb, stan);
        // Asked for 24, the 32 px picture is chosen and scaled down to 24. Asked for 20 for the
        // drive icon, wlasny is 16 and no scaling happens.
        if (obraz.size() != wlasny)
            obraz = obraz.scaled(wlasny, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (tryb == QIcon::Normal)
            return obraz;
        // Greyed or selected as the style makes them of any picture.
        QStyleOption opcje;
        opcje.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(tryb, obraz, &opcje);
    }

private:
    // The smallest picture that needs no enlarging, read the first time.
    QPixmap obrazNaRozmiar(const QSize& rozmiar)
    {
        // Steps up the sizes until one is at least the width, or stops at the last one: a width of
        // 20 picks 32 and a width of 200 picks 128.
        size_t i = 0;
        while (i + 1 < m_obrazy.size() && m_obrazy[i].rozmiar < rozmiar.width())
            ++i;
        // A failed read caches a null pixmap, so the file is not read again; pixmap() then uses
        // the style's icon.
        if (!m_wczytane[i])
            m_wczytane[i] = QPixmap::fromImage(CzytajPng(m_obrazy[i].plik));
        return *m_wczytane[i];
    }

    QIcon& ikonaStylu()
    {
        // Made only when a fallback is needed, so listed icons whose files read well never build
        // the style's icon.
        if (!m_zeStylu)
            m_zeStylu = QApplication::style()->standardIcon(m_ikona);
        return *m_zeStylu;
    }

    QStyle::StandardPixmap m_ikona;
    std::vector<Obraz> m_obrazy;
    std::vector<std::optional<QPixmap>> m_wczytane;
    std::optional<QIcon> m_zeStylu;
};

} // namespace

// The QIcon takes ownership of the engine.
QIcon IkonaStylu(QStyle::StandardPixmap ikona)
{
    return QIcon(new SilnikIkonyStylu(ikona));
}
