#pragma once

#include <QString>

// What the template editor opens next, set by EdytujSzablon before the editor
// is made; they keep the values of the last opening.
extern QString gSzablonFolder;  // ends with "/"
extern QString gSzablonPlik;    // the file name alone
extern QString gSzablonTytul;   // the editor's title
extern int gSzablonTryb;        // 10 for the header and footer templates
extern bool gSzablonBezObrazow; // hides the picture commands

void resetStaleEdytora();
