#include "data/DocFile.h"

#include "data/Narzedzia.h"
#include "settings/Sciezki.h"

#include <QFile>
#include <QFileInfo>

QString P_DocFile::NazwaPliku() const
{
    return plik;
}

QString P_DocFile::PelnaSciezka() const
{
    return gFolderPliki + plik;
}

QString P_DocFile::rozszerzenie(const QString& zrodlo)
{
    const QString koncowka = QFileInfo(zrodlo).suffix();
    return koncowka.isEmpty() ? QString() : u'.' + koncowka;
}

bool P_DocFile::UstawPlik(const QString& zrodlo, bool kopiuj)
{
    if (!kopiuj) {
        plik = zrodlo;
        return true;
    }
    // Without a data file open there is no folder to copy into; copying into
    // the working folder instead would lose the document.
    if (gFolderPliki.isEmpty() || zrodlo.isEmpty() || !QFileInfo(zrodlo).isFile())
        return false;
    const QString nowaNazwa = NowyGUID() + rozszerzenie(zrodlo);
    // QFile::copy never overwrites an existing file.
    if (!QFile::copy(zrodlo, gFolderPliki + nowaNazwa))
        return false;
    plik = nowaNazwa;
    return true;
}
