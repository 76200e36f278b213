#pragma once

// The set-up the benchmarks share.

#include <QString>

#include <functional>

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

// Runs the benchmarks the command line asks for once the set-up given is
// made, then prints what the summary given prints and the targets. Returns 1
// at once, with the words it does not know reported, when the command line
// holds any (a wrong command line does not wait for the set-up); else 0.
int pomiaryZCelami(int& argc, char** argv, const std::function<void()>& przygotuj,
                   const std::function<void()>& podsumuj = {});
