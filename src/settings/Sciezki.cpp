/*
 * Holds the program's path globals and derives the three data folders that sit next to the data
 * file. gPlikDanych must be set before UstawFolderyDanych, which builds all three folder paths
 * from it and creates them. resetPaths empties every path and turns portable mode off.
 */
#include "settings/Sciezki.h"

#include <QDir>
#include <QFileInfo>

QString gSciezkaProgramu;
QString gSciezkaUzytkownika;
QString gSciezkaDokumentow;
QString gPlikIni;
QString gPlikDanych;
QString gFolderPliki;
QString gFolderUstawienia;
QString gFolderZdjecia;
bool gTrybPrzenosny = false;

void resetPaths()
{
    gSciezkaProgramu.clear();
    gSciezkaUzytkownika.clear();
    gSciezkaDokumentow.clear();
    gPlikIni.clear();
    gPlikDanych.clear();
    gFolderPliki.clear();
    gFolderUstawienia.clear();
    gFolderZdjecia.clear();
    gTrybPrzenosny = false;
}

QString zUkosnikiem(const QString& folder)
{
    // An empty folder stays empty instead of becoming "/". A path already ending in either slash
    // is returned unchanged.
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + u'/';
}

QString folderObokPliku(const QString& plik, const QString& koncowka)
{
    const QFileInfo info(plik);
    const QString nazwa = info.fileName();
    // Only the last extension goes: "a.b.kvz" keeps "a.b".
    const qsizetype kropka = nazwa.lastIndexOf(u'.');
    // Requiring kropka above 0 keeps a name that starts with a dot whole: ".kvz" stays ".kvz",
    // while "dane.kvz" gives "dane".
    const QString rdzen = kropka > 0 ? nazwa.left(kropka) : nazwa;
    // ukosnik is the length of the folder part, so "C:/d/dane.kvz" with "_pliki/" gives
    // "C:/d/dane_pliki/".
    const qsizetype ukosnik = plik.size() - nazwa.size();
    return plik.left(ukosnik) + rdzen + koncowka;
}

void UstawFolderyDanych()
{
    gFolderPliki = folderObokPliku(gPlikDanych, QStringLiteral("_pliki/"));
    gFolderUstawienia = folderObokPliku(gPlikDanych, QStringLiteral("_pliki_ustawienia/"));
    gFolderZdjecia = folderObokPliku(gPlikDanych, QStringLiteral("_pliki_zdjecia/"));
    // mkpath's result is not checked. With an empty gPlikDanych the folders are relative names
    // such as "_pliki/".
    for (const QString& folder : {gFolderPliki, gFolderUstawienia, gFolderZdjecia})
        QDir().mkpath(folder);
}
