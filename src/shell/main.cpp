#include "data/BazaDanych.h"
#include "platform/DialogService.h"
#include "platform/widgets/WidgetDialogService.h"
#include "shell/FormNawigatorKestrin.h"
#include "shell/TlumaczeniaQt.h"

#include "shell/Aplikacja.h"

#include <QApplication>
#include <QIcon>

#include <memory>

int main(int argc, char** argv)
{
    Aplikacja app(argc, argv);
    UstawPolskieFormaty();
    WczytajTlumaczeniaQt();
    // Outside a desktop session no icon theme is set; use the common one.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));

    WidgetDialogService dialogService;
    setDialogService(&dialogService);

    // The main window first, so it is the main window; the data module after
    // it, so the window's constructor touches no database.
    auto okno = std::make_unique<TFormPanelGlownyKestrin>(QString::fromLocal8Bit(argv[0]));
    auto dane = std::make_unique<TDataModuleFak>();
    DataModuleFak = dane.get();

    okno->show();
    const int wynik = app.exec();

    okno.reset();
    DataModuleFak = nullptr;
    return wynik;
}
