#pragma once

#include <QString>

// The steps of the first start that need no window: where the program's
// folders are, which data file to open, when to ask for a new version.

// Settles gSciezkaProgramu, gSciezkaUzytkownika, gSciezkaDokumentow, gPlikIni
// and gTrybPrzenosny and creates the folders. Portable mode when "config.ini"
// lies beside the executable: everything then stays beside it. Otherwise the
// user folder is <dane aplikacji>/Trevalo/<edition folder>/ and the documents
// folder <dokumenty>/<edition folder>/.
void UstalFoldery(const QString& folderProgramu, const QString& folderDanychAplikacji,
                  const QString& folderDokumentow);

// The reimbursed-drug list of this start, by mode.
QString SciezkaListyRefundacji(const QString& plikRefundacji);

// Portable mode: the data file is always BazaDanych/kestrin.kvz beside the
// executable.
QString PlikDanychTrybuPrzenosnego();

// Portable mode: gPlikDanych becomes that file, copied from the edition's
// template on the first start (nothing is written to config.ini). False with
// the reason when the copy failed; gPlikDanych then names the missing file.
bool UstalPlikDanychTrybuPrzenosnego(QString* blad);

// Installed mode, when the settings name no data file: kestrin.kvz in the
// documents folder, copied from the edition's template unless it exists, and
// written to config.ini at once. False with the reason when the copy failed
// (gPlikDanych then stays empty).
bool UstalDomyslnyPlikDanych(QString* blad);

// Copies the edition's template data file to a new data file, creating the
// folders it goes into. False with the reason when it could not be copied (an
// existing file is never overwritten).
bool KopiujSzablonBazy(const QString& cel, QString* blad);

// Writes gPlikDanych to config.ini ([BazaDanych] DataFile) at once; a failure
// is shown, so the user knows the next start will not find this file.
void ZapiszPlikDanychWUstawieniach();

// Reads [Aktualizacja] Sprawdz; a missing or zero value becomes today + 4 and
// is written at once. False when config.ini cannot be read.
bool TerminSprawdzeniaWersji(int* dzien);
