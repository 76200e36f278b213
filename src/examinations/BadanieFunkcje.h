#pragma once

#include "data/Listy.h"

#include <QString>

// Names the examination window shares with whoever works with examinations
// without the window.

// The phrase dictionary of an extra field: "FR_" + its caption, except the
// ICD-10 field, which uses the ICD-10 dictionary.
QString TypSlownikaPola(const QString& podpis);

// The name an attached document gets from a title: the title with only the
// characters a file name cannot hold (\ / : * ? " < > | and control
// characters) removed, so "Skierowanie 12.05.2024" stays whole.
QString NazwaDokumentu(const QString& tytul);

// The patient box's text with its tab stops (<IND x="20">, <BR>) as Qt rich
// text: each line a table row, each stop a column starting at its x.
QString HtmlZWcieciami(const QString& tekst);
