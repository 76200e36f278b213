#pragma once

#include <QString>

// Prescription numbers: 22 characters read by position -- prefix "01", "02"
// or "07", six pool digits, a twelve-digit sequence, the type digit ('8' Rp,
// '9' Rpw) and the check digit of the 21 characters before it.

inline constexpr int DlugoscNumeruRecepty = 22;

// The check digit as a one-character text: each character's digit (anything
// that is not a digit counts as 0) times the weights 7, 9, 1, 3 repeated from
// the first character, summed, modulo 10. It serves the bar codes too.
QString CyfraKontrolna(const QString& tekst);

// 22 characters beginning with "01", "02" or "07"; the rest is not looked at.
bool PoprawnyFormatNumeru(const QString& numer);

// 1 when the number has a good format and check digit; -1 with the reason in
// komunikat otherwise.
int SprawdzNumerRecepty(const QString& numer, QString& komunikat);

// A 22-character text with its last character replaced by the check digit of
// the others; any other text unchanged.
QString UzupelnijCyfreKontrolna(const QString& numer);
