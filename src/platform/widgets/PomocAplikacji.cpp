#include "platform/widgets/PomocAplikacji.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>

PomocAplikacji::PomocAplikacji(std::function<void()> pokazPomoc, QObject* rodzic)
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
        m_pokazPomoc();
    return true;
}
