/*
 * Paints an icon from the picture pixmap() makes at the device's pixel size.
 */
#include "platform/widgets/SilnikIkonyZObrazu.h"

#include <QPainter>
#include <QPixmap>

void SilnikIkonyZObrazu::paint(QPainter* painter, const QRect& prostokat, QIcon::Mode tryb,
                               QIcon::State stan)
{
    const qreal skala = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap obraz = pixmap(prostokat.size() * skala, tryb, stan);
    // Without the ratio, the larger pixmap would be drawn skala times too large.
    obraz.setDevicePixelRatio(skala);
    painter->drawPixmap(prostokat.topLeft(), obraz);
}
