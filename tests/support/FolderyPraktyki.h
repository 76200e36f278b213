#pragma once

#include "settings/Sciezki.h"

#include <QDir>
#include <QString>

// The practice's settings and documents folders inside the folder given (it
// ends with "/"), made and named where the program looks for them.
inline void folderyPraktyki(const QString& folder)
{
    gFolderUstawienia = folder + QStringLiteral("dane_pliki_ustawienia/");
    gSciezkaDokumentow = folder + QStringLiteral("dokumenty/");
    QDir().mkpath(gFolderUstawienia);
    QDir().mkpath(gSciezkaDokumentow);
}
