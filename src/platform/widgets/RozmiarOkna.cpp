#include "platform/widgets/RozmiarOkna.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace
{

// The window manager's frame is known only once a window is shown; until
// then room is kept for a usual title bar and border.
QSize ramka(const QWidget* okno)
{
    if (okno->isVisible()) {
        const QSize zmierzona = okno->frameGeometry().size() - okno->size();
        if (zmierzona.width() >= 0 && zmierzona.height() >= 0)
            return zmierzona;
    }
    return QSize(8, 36);
}

} // namespace

void UstawRozmiarOkna(QWidget* okno, const QSize& rozmiar)
{
    const QScreen* ekran = okno->screen() ? okno->screen() : QGuiApplication::primaryScreen();
    if (!ekran) {
        okno->resize(rozmiar);
        return;
    }
    const QRect obszar = ekran->availableGeometry();
    const QSize brzegi = ramka(okno);
    const QSize miejsce = (obszar.size() - brzegi).expandedTo(QSize(1, 1));
    if (okno->minimumWidth() > miejsce.width() || okno->minimumHeight() > miejsce.height())
        okno->setMinimumSize(okno->minimumSize().boundedTo(miejsce));
    const QSize cel = rozmiar.boundedTo(miejsce);
    okno->resize(cel);

    QRect calosc(QPoint(), cel + brzegi);
    calosc.moveCenter(obszar.center());
    okno->move(calosc.topLeft());
}
