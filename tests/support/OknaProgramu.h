#pragma once

// The program's windows as the tests of their look and keyboard see them:
// each window made as it opens, and the small screen every one must fit on.

#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using FabrykaOkna = std::function<std::unique_ptr<QWidget>()>;
using OknaDoSprawdzenia = std::vector<std::pair<const char*, FabrykaOkna>>;

// The program's windows that open with nothing prepared, each with its class name.
OknaDoSprawdzenia oknaBezPrzygotowania();

// A 1024 x 768 screen less a task bar of 40 pixels.
inline constexpr QSize MalyEkran(1024, 728);

// True in the copy of a test program that runs on the small screen.
bool naMalymEkranie();

// Runs the one test the filter names in a copy of this test program whose
// offscreen screen is the small one (a screen's size is fixed when the
// application starts) and checks that it ran and passed. The screen's
// configuration is written into the folder given.
void uruchomNaMalymEkranie(const QString& folder, const QString& filtr);
