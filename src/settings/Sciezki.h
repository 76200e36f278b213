#pragma once

#include <QString>

// Folders and files the program works with, fixed at start (and, for the data
// file and the folders beside it, whenever another data file is opened).
// Folders end with "/".
extern QString gSciezkaProgramu;    // folder of the executable
extern QString gSciezkaUzytkownika; // config.ini, bazalekow/, dawkowanie.txt
extern QString gSciezkaDokumentow;  // default data file, picture copies, work files
extern QString gPlikIni;            // full path of config.ini
extern QString gPlikDanych;         // the practice data file
extern QString gFolderPliki;        // attached documents, beside the data file
extern QString gFolderUstawienia;   // header and footer templates, beside the data file
extern QString gFolderZdjecia;      // photographs, beside the data file
extern bool gTrybPrzenosny;         // portable mode: config.ini beside the executable

void resetPaths();

// The data file's path with its extension replaced by the given ending:
// "/x/kestrin.kvz" with "_pliki/" gives "/x/kestrin_pliki/".
QString folderObokPliku(const QString& plik, const QString& koncowka);

// Sets gFolderPliki, gFolderUstawienia and gFolderZdjecia from gPlikDanych and
// creates the three folders. Failures to create them are not reported here:
// whatever later writes into them reports its own failure.
void UstawFolderyDanych();

// Makes sure a folder path ends with "/".
QString zUkosnikiem(const QString& folder);
