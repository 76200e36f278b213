#pragma once

#include <QObject>

#include <functional>

// The help key (F1) in any window of the application, a modal window over the
// main window included, asks for the help. Watches the application's keys for
// as long as it lives.
class PomocAplikacji : public QObject
{
public:
    PomocAplikacji(std::function<void()> pokazPomoc, QObject* rodzic);
    ~PomocAplikacji() override;

    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    std::function<void()> m_pokazPomoc;
};
