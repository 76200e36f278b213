#pragma once

#include <QString>

// One executable serves two editions, told apart by the executable's name:
// "halvik" (any case, with or without ".exe") starts Halvik, anything else
// Wendora.
extern QString gEdycja; // "WN" or "HV"

void resetEdition();

// Sets gEdycja from the executable's path or name.
void UstalEdycje(const QString& sciezkaProgramu);

// The edition's text for a key: PROGRAM_NAME, PROGRAM_USER_PATH,
// PROGRAM_DOCUMENT_PATH, PROGRAM_VERSION, PROGRAM_DBNAME; empty for any other.
QString ProgramStala(const QString& klucz);
