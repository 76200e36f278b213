#pragma once

// The set-up the benchmarks share.

#include <QString>

// The benchmarks run without a screen unless one is asked for.
void bezEkranu();

// The folders of a practice under the folder given (settings, photographs,
// documents), with the letterhead's header and footer templates in the
// settings folder, as the printouts find them.
void przygotujFolderyPraktyki(const QString& folder);

// Runs the benchmarks the command line asks for.
void uruchomPomiary(int& argc, char** argv);
