#pragma once

#include <QString>

class QObject;
class QValidator;

// The amount in words the prescription data window computes from a number
// typed with a decimal comma and a unit: "2,5" and "grama" give "dwa i pięć
// dziesiętnych grama", "1,01" gives "jeden i jedna setna". An empty number
// gives an empty amount, and so does a part that is no whole number of at
// most nine digits.
QString IloscSlownie(const QString& liczba, const QString& jednostka);

// The calculator's number: up to nine digits, then a comma and up to five.
// A typed "." is the decimal comma (the key pad's point types it), so it is
// shown as "," instead of being dropped.
QValidator* WalidatorKalkulatora(QObject* rodzic);
