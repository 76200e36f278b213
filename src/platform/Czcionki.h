#pragma once

#include <QStringList>

// The fonts printouts are written in. Tahoma and MS Sans Serif come with
// Debian's fonts-wine, which keeps them in Wine's own folder where fontconfig
// does not look; they are loaded from there for this process (bold Tahoma is
// the regular face emboldened). Arial is served by Liberation Sans. Runs once;
// later calls do nothing.
void ZaladujCzcionki();

// The folders searched for the Wine fonts, in order.
QStringList FolderyCzcionek();
