#include "platform/widgets/IkonaMotywu.h"

#include "platform/MotywIkon.h"
#include "platform/widgets/ObrazPng.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <optional>
#include <vector>

namespace
{

class SilnikIkonyMotywu : public QIconEngine
{
public:
    SilnikIkonyMotywu(const QString& nazwa, std::vector<ObrazIkony> obrazy)
        : m_nazwa(nazwa), m_obrazy(std::move(obrazy))
    {
    }

    QIconEngine* clone() const override { return new SilnikIkonyMotywu(m_nazwa, m_obrazy); }

    QString key() const override { return QStringLiteral("IkonaMotywu"); }

    QString iconName() override { return m_nazwa; }

    QSize actualSize(const QSize& rozmiar, QIcon::Mode tryb, QIcon::State stan) override
    {
        const ObrazIkony* obraz = MotywIkon::wybierz(m_obrazy, bok(rozmiar));
        if (!obraz || !obraz->png)
            return ikonaQt().actualSize(rozmiar, tryb, stan);
        if (obraz->folder.typ == FolderIkon::Typ::Skalowalny)
            return rozmiar;
        // The folder's size in points, whatever its scale, as Qt's loader says.
        const int wynik = std::min(obraz->folder.rozmiar, bok(rozmiar));
        return QSize(wynik, wynik);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> rozmiary;
        for (const ObrazIkony& o : m_obrazy)
            rozmiary.append(QSize(o.folder.rozmiar, o.folder.rozmiar));
        return rozmiary;
    }

    // The picture, made smaller when it is larger than asked, never larger;
    // greyed or selected as the style makes it, as Qt's loader does.
    QPixmap pixmap(const QSize& rozmiar, QIcon::Mode tryb, QIcon::State stan) override
    {
        const ObrazIkony* obraz = MotywIkon::wybierz(m_obrazy, bok(rozmiar));
        if (!obraz || !obraz->png)
            return ikonaQt().pixmap(rozmiar, tryb, stan);
        QPixmap wynik = wczytany(obraz->plik);
        if (wynik.isNull())
            return ikonaQt().pixmap(rozmiar, tryb, stan);
        if (wynik.width() > rozmiar.width() || wynik.height() > rozmiar.height())
            wynik = wynik.scaled(wynik.size().scaled(rozmiar, Qt::KeepAspectRatio),
                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QStyleOption opcje;
        opcje.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(tryb, wynik, &opcje);
    }

    // On a screen of more pixels per point Qt's loader chooses among folders
    // for that scale: its own icon draws there.
    QPixmap scaledPixmap(const QSize& rozmiar, QIcon::Mode tryb, QIcon::State stan,
                         qreal skala) override
    {
        if (qFuzzyCompare(skala, 1.0))
            return pixmap(rozmiar, tryb, stan);
        const QSize logiczny(qRound(rozmiar.width() / skala), qRound(rozmiar.height() / skala));
        return ikonaQt().pixmap(logiczny, skala, tryb, stan);
    }

    // Painted straight onto a device, the icon is Qt's own: the program's
    // windows draw their icons through pixmap() (IkonaWysrodkowana), so this
    // costs nothing at start.
    void paint(QPainter* painter, const QRect& prostokat, QIcon::Mode tryb,
               QIcon::State stan) override
    {
        ikonaQt().paint(painter, prostokat, Qt::AlignCenter, tryb, stan);
    }

private:
    static int bok(const QSize& rozmiar) { return std::min(rozmiar.width(), rozmiar.height()); }

    QPixmap wczytany(const QString& plik)
    {
        auto it = m_wczytane.find(plik);
        if (it == m_wczytane.end())
            it = m_wczytane.insert(plik, QPixmap::fromImage(CzytajPng(plik)));
        return *it;
    }

    // Qt's own icon, for the sizes whose picture is not a PNG.
    QIcon& ikonaQt()
    {
        if (!m_qt)
            m_qt = QIcon::fromTheme(m_nazwa);
        return *m_qt;
    }

    QString m_nazwa;
    std::vector<ObrazIkony> m_obrazy;
    QHash<QString, QPixmap> m_wczytane;
    std::optional<QIcon> m_qt;
};

} // namespace

QIcon IkonaMotywu(const QString& nazwa)
{
    if (const auto motyw = MotywIkon::biezacy()) {
        auto obrazy = motyw->obrazy(nazwa);
        // Qt's loader would walk the damaged cache with no end to a loop in
        // it: the caller's own picture stands in.
        if (!obrazy)
            return QIcon();
        if (!obrazy->empty())
            return QIcon(new SilnikIkonyMotywu(nazwa, std::move(*obrazy)));
    }
    return QIcon::fromTheme(nazwa);
}
