// The reference of the start-up benchmark: a Qt hello-world showing one
// window. It says "gotowe" once the window is on the display and painted,
// and ends at once.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel okno(QStringLiteral("Witaj"));
    okno.resize(760, 600);
    okno.show();
    QTimer zegar;
    QObject::connect(&zegar, &QTimer::timeout, [&] {
        if (!okno.windowHandle() || !okno.windowHandle()->isExposed())
            return;
        okno.repaint();
        std::fputs("gotowe\n", stdout);
        std::fflush(stdout);
        _exit(0);
    });
    zegar.start(1);
    return app.exec();
}
