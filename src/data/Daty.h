#pragma once

#include <QDate>

// Whole calendar years, then months, then days from od to do_, counted by
// stepping forward from od, so that a step landing exactly on do_ counts.
// Always true; dates that are not valid give zeros.
bool RoznicaDat(const QDate& od, const QDate& do_, int& lata, int& miesiace, int& dni);
