#pragma once

#include <QIconEngine>

// An icon engine that paints the picture its pixmap() makes, at the pixel
// size of the device painted on, so an engine of ours says only how its
// pictures are made.
class SilnikIkonyZObrazu : public QIconEngine
{
public:
    void paint(QPainter* painter, const QRect& prostokat, QIcon::Mode tryb,
               QIcon::State stan) override;
};
