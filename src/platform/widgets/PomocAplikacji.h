#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// The help key (F1) in any window of the application, a modal window over the
// main window included, asks for the help of that window: the help has a
// section for each window, its anchor the window's class name. Watches the
// application's keys for as long as it lives.
class PomocAplikacji : public QObject
{
public:
    // pokazPomoc gets the anchor of the window's section.
    PomocAplikacji(std::function<void(const QString& kotwica)> pokazPomoc, QObject* rodzic);
    ~PomocAplikacji() override;

    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

    // The anchor of the help's section for the window holding the widget: the
    // class name of that window or, for a window of Qt's own (a message box,
    // a colour chooser, the list of a combo box), of the first window of ours
    // it was opened from. Empty when there is none.
    static QString Kotwica(const QWidget* widget);

private:
    std::function<void(const QString&)> m_pokazPomoc;
};
