#pragma once

#include <QApplication>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Drives modal windows a test opens through their exec(): each step runs once
// the window on top is of its class and showing, in turn. A step may open the
// next modal window itself (its exec() then runs inside the step); two steps
// in a row for one window run on it one after the other.
class KrokiOkien
{
public:
    template <typename T> KrokiOkien& potem(std::function<void(T&)> krok)
    {
        m_stan->kroki.append({[](QWidget* okno) { return qobject_cast<T*>(okno) != nullptr; },
                              [krok](QWidget* okno) { krok(*qobject_cast<T*>(okno)); }});
        return *this;
    }

    // Starts watching; call before the call that opens the first window.
    void start()
    {
        auto* zegar = new QTimer;
        zegar->setInterval(10);
        std::shared_ptr<Stan> stan = m_stan;
        QObject::connect(zegar, &QTimer::timeout, zegar, [zegar, stan] {
            if (stan->kroki.isEmpty()) {
                zegar->deleteLater();
                return;
            }
            QWidget* okno = QApplication::activeModalWidget();
            if (stan->czeka || !okno || !okno->isVisible() || !stan->kroki.first().pasuje(okno))
                return;
            // The step runs outside the timer's own call, so the timer goes on
            // while a window the step opens runs its exec().
            const Krok krok = stan->kroki.takeFirst();
            stan->czeka = true;
            QTimer::singleShot(0, okno, [stan, krok, okno] {
                stan->czeka = false;
                krok.wykonaj(okno);
            });
        });
        zegar->start();
    }

    bool wykonane() const { return m_stan->kroki.isEmpty(); }

private:
    struct Krok {
        std::function<bool(QWidget*)> pasuje;
        std::function<void(QWidget*)> wykonaj;
    };
    struct Stan {
        QList<Krok> kroki;
        bool czeka = false;
    };
    std::shared_ptr<Stan> m_stan = std::make_shared<Stan>();
};
