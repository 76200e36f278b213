/*
 * A tool button whose icon is a swatch of its colour, framed in grey. A click opens the colour
 * dialog, and only a colour picked there is kept and sent with zmieniony; UstawKolor alone changes
 * it silently.
 */
#include "platform/widgets/tekst/PrzyciskKoloru.h"

#include <QColorDialog>
#include <QPainter>

PrzyciskKoloru::PrzyciskKoloru(const QColor& kolor, const QString& tytul, QWidget* rodzic)
    : QToolButton(rodzic), m_tytul(tytul)
{
    setText(tytul);
    setToolTip(tytul);
    setIconSize(QSize(36, 14));
    UstawKolor(kolor);
    connect(this, &QToolButton::clicked, this, [this] {
        const QColor wybrany = QColorDialog::getColor(
            m_kolor.isValid() ? m_kolor : QColor(Qt::white), window(), m_tytul);
        if (wybrany.isValid()) {
            UstawKolor(wybrany);
            Q_EMIT zmieniony(wybrany);
        }
    });
}

void PrzyciskKoloru::UstawKolor(const QColor& kolor)
{
    m_kolor = kolor;
    QPixmap obraz(iconSize());
    // An invalid colour shows as white, the colour the dialog also starts from.
    obraz.fill(kolor.isValid() ? kolor : QColor(Qt::white));
    QPainter p(&obraz);
    p.setPen(Qt::gray);
    p.drawRect(obraz.rect().adjusted(0, 0, -1, -1));
    setIcon(QIcon(obraz));
}
