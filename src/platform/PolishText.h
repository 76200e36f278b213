#pragma once

#include <QChar>
#include <QString>

// Polish text comparison shared by SQL and the windows: case-insensitive, in
// Polish alphabetical order ("Łódź" after "Lublin", before "Mława").
int polishCompare(const QString& a, const QString& b);

// SQL LIKE: "%" any run, "_" one character, an optional escape character;
// letters compared without regard to case, Polish letters included.
bool polishLike(const QString& text, const QString& pattern, QChar escape = QChar());
