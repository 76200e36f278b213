#pragma once

#include "data/Listy.h"

#include <QString>

// Names the examination window shares with whoever works with examinations
// without the window.

// The phrase dictionary of an extra field: "FR_" + its caption, except the
// ICD-10 field, which uses the ICD-10 dictionary.
QString TypSlownikaPola(const QString& podpis);

// The name an attached document is listed under, from a title: the title as
// it is, "/" and all ("INFORMACJA DLA LEKARZA KIERUJACEGO/POZ"), without
// control characters. The name is no file name: the document's file gets a
// safe name of its own.
QString NazwaDokumentu(const QString& tytul);
