#include "platform/widgets/IkonaWysrodkowana.h"

#include "platform/widgets/SilnikIkonyZObrazu.h"

#include <QPainter>
#include <QPixmap>

namespace
{

class SilnikIkonyWysrodkowanej : public SilnikIkonyZObrazu
{
public:
    explicit SilnikIkonyWysrodkowanej(const QIcon& zrodlo) : m_zrodlo(zrodlo) {}

    QIconEngine* clone() const override { return new SilnikIkonyWysrodkowanej(m_zrodlo); }

    QString key() const override { return QStringLiteral("IkonaWysrodkowana"); }

    QSize actualSize(const QSize& rozmiar, QIcon::Mode, QIcon::State) override { return rozmiar; }

    QList<QSize> availableSizes(QIcon::Mode tryb, QIcon::State stan) override
    {
        return m_zrodlo.availableSizes(tryb, stan);
    }

    // In device pixels, as Qt asks an engine for a picture.
    QPixmap pixmap(const QSize& rozmiar, QIcon::Mode tryb, QIcon::State stan) override
    {
        const QPixmap obraz = m_zrodlo.pixmap(rozmiar, 1.0, tryb, stan);
        if (obraz.isNull() || obraz.size() == rozmiar)
            return obraz;
        QPixmap plotno(rozmiar);
        plotno.fill(Qt::transparent);
        QPainter painter(&plotno);
        painter.drawPixmap((rozmiar.width() - obraz.width()) / 2,
                           (rozmiar.height() - obraz.height()) / 2, obraz);
        return plotno;
    }

private:
    QIcon m_zrodlo;
};

} // namespace

QIcon IkonaWysrodkowana(const QIcon& zrodlo)
{
    return QIcon(new SilnikIkonyWysrodkowanej(zrodlo));
}
