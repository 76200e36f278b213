#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// Checks a PESEL: 1 when valid, -1 otherwise. As soon as its first six digits
// make a real date, dataUrodzenia gets that date and plec 0 (female, even tenth
// digit) or 1 (male, odd tenth digit), whatever the result; a text whose date
// does not decode leaves both untouched.
int SprawdzPesel(QStringView pesel, QDate& dataUrodzenia, int& plec);

// The birth date as the patient records keep it: "dd-MM-yyyy".
QString DataUrodzeniaTekst(const QDate& data);
