#include "platform/widgets/PomocAplikacji.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

PomocAplikacji::PomocAplikacji(std::function<void(const QString&)> pokazPomoc, QObject* rodzic)
    : QObject(rodzic), m_pokazPomoc(std::move(pokazPomoc))
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

PomocAplikacji::~PomocAplikacji()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

QString PomocAplikacji::Kotwica(const QWidget* widget)
{
    for (const QWidget* okno = widget ? widget->window() : nullptr; okno;
         okno = okno->parentWidget() ? okno->parentWidget()->window() : nullptr) {
        // Every class of Qt's begins with "Q"; none of the program's does.
        const QLatin1String klasa(okno->metaObject()->className());
        if (!klasa.startsWith(u'Q'))
            return klasa;
    }
    return QString();
}

bool PomocAplikacji::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // A shortcut of one window would not reach past a modal window over it.
    if (zdarzenie->type() != QEvent::KeyPress || !obiekt->isWidgetType())
        return false;
    auto* klawisz = static_cast<QKeyEvent*>(zdarzenie);
    if (!klawisz->matches(QKeySequence::HelpContents))
        return false;
    // Held down, the key would open the help again and again.
    if (!klawisz->isAutoRepeat())
        m_pokazPomoc(Kotwica(static_cast<QWidget*>(obiekt)));
    return true;
}
