#pragma once

#include <QString>

class QWidget;

// Opens the template editor modally on one header or footer template file,
// with the given window title, and frees it when it closes.
void EdytujSzablonPliku(QWidget* wlasciciel, const QString& sciezka, const QString& tytul);

// The same with the file given as folder and name, and the editor's mode.
void EdytujSzablon(QWidget* wlasciciel, int tryb, const QString& folder, const QString& tytul,
                   const QString& plik);
