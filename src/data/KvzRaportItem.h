#pragma once

#include <QString>

// One saved control value of an examination: the control's name and its value.
struct KvzRaportItem {
    QString nazwa;
    QString wartosc;

    bool operator==(const KvzRaportItem&) const = default;
};
