// Linked with the program's own main() into the program the start-up
// benchmark starts: once the main window is on the display with its data
// file open and its profiles listed (the start-up sequence done), it is
// painted, "gotowe" is said and the process ends at once.

#include "data/BazaDanych.h"
#include "shell/FormNawigatorKestrin.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

namespace
{

void sprawdz()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* okno = qobject_cast<TFormPanelGlownyKestrin*>(w);
        if (!okno || okno->PierwszyStart || !okno->windowHandle() ||
            !okno->windowHandle()->isExposed())
            continue;
        okno->repaint();
        const bool otwarty = DataModuleFak && DataModuleFak->ADOBaza.isOpen();
        std::fputs(otwarty ? "gotowe\n" : "brak pliku z danymi\n", stdout);
        std::fflush(stdout);
        _exit(otwarty ? 0 : 1);
    }
}

void zacznij()
{
    auto* zegar = new QTimer(QCoreApplication::instance());
    QObject::connect(zegar, &QTimer::timeout, &sprawdz);
    zegar->start(1);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(zacznij)
