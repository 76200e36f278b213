/*
 * Wraps a source icon in an engine that always reports and returns the exact size it is asked for.
 * The source's picture for that size is taken at scale 1 and, when it is smaller, painted centred
 * on a transparent pixmap. paint() converts the target rectangle to device pixels and draws
 * through pixmap(), so high-DPI screens get the same centring.
 */
#include "platform/widgets/IkonaWysrodkowana.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace
{

class SilnikIkonyWysrodkowanej : public QIconEngine
{
public:
    explicit SilnikIkonyWysrodkowanej(const QIcon& zrodlo) : m_zrodlo(zrodlo) {}

    QIconEngine* clone() const override { return new SilnikIkonyWysrodkowanej(m_zrodlo); }

    QString key() const override { return QStringLiteral("IkonaWysrodkowana"); }

    // Always the size asked for, so a layout reserves the full square whatever sizes the source
    // holds.
    QSize actualSize(const QSize& rozmiar, QIcon::Mode, QIcon::State) override { return rozmiar; }

    QList<QSize> availableSizes(QIcon::Mode tryb, QIcon::State stan) override
    {
        return m_zrodlo.availableSizes(tryb, stan);
    }

    // In device pixels, as Qt asks an engine for a picture.
    QPixmap pixmap(const QSize& rozmiar, QIcon::Mode tryb, QIcon::State stan) override
    {
        // A null picture from the source is passed on unchanged, and a picture of the right size
        // needs no canvas.
        const QPixmap obraz = m_zrodlo.pixmap(rozmiar, 1.0, tryb, stan);
        if (obraz.isNull() || obraz.size() == rozmiar)
            return obraz;
        QPixmap plotno(rozmiar);
        plotno.fill(Qt::transparent);
        QPainter painter(&plotno);
        // The halves are integers: a 16 px picture in 24 gets 4 px on each side. With an odd
        // difference, the extra pixel goes to the right or bottom.
        painter.drawPixmap((rozmiar.width() - obraz.width()) / 2,
                           (rozmiar.height() - obraz.height()) / 2, obraz);
        return plotno;
    }

    // At the pixel size of the device painted on, from pixmap() above.
    void paint(QPainter* painter, const QRect& prostokat, QIcon::Mode tryb,
               QIcon::State stan) override
    {
        const qreal skala = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // A 16x16 rectangle at ratio 2 asks pixmap() for 32x32. The ratio is then set on the
        // result so it covers 16x16 points.
        QPixmap obraz = pixmap(prostokat.size() * skala, tryb, stan);
        obraz.setDevicePixelRatio(skala);
        painter->drawPixmap(prostokat.topLeft(), obraz);
    }

private:
    QIcon m_zrodlo;
};

} // namespace

QIcon IkonaWysrodkowana(const QIcon& zrodlo)
{
    return QIcon(new SilnikIkonyWysrodkowanej(zrodlo));
}
