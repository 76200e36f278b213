#pragma once

// The set-up the benchmarks share.

#include <QString>

// The benchmarks run without a screen unless one is asked for.
void bezEkranu();

// The folders of a practice under the folder given (settings, photographs,
// documents), with the letterhead's header and footer templates in the
// settings folder, as the printouts find them.
void przygotujFolderyPraktyki(const QString& folder);

// The program's messages are not the benchmarks' business: from now on they
// go unseen and every question is cancelled.
void bezKomunikatow();

// Runs the benchmarks the command line asks for.
void uruchomPomiary(int& argc, char** argv);

// Reads the benchmarks' options from the command line; false, with the words
// it does not know reported, when it holds any. The set-up goes after it, so
// that a wrong command line does not wait for it.
bool czytajOpcjePomiarow(int& argc, char** argv);

// Runs the benchmarks the options ask for and prints their targets.
void wykonajPomiaryZCelami();
