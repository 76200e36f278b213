/*
 * Defines the template editor's opening parameters; resetStaleEdytora sets them back to empty
 * strings, 0 and false.
 */
#include "templates/_staleedytor.h"

QString gSzablonFolder;
QString gSzablonPlik;
QString gSzablonTytul;
int gSzablonTryb = 0;
bool gSzablonBezObrazow = false;

void resetStaleEdytora()
{
    gSzablonFolder.clear();
    gSzablonPlik.clear();
    gSzablonTytul.clear();
    gSzablonTryb = 0;
    gSzablonBezObrazow = false;
}
