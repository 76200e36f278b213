#pragma once

#include <QString>

// Copies a stamp picture into the folder (the documents folder) and gives the
// bare file name the profile is to store; "" when the copy fails. A file of
// that name that holds another picture -- another profile's stamp -- is
// never overwritten: the copy takes the next free name ("pieczatka (1).jpg").
// A picture already in the folder, or a file there with the same content, is
// used as it is.
QString KopiujPieczatke(const QString& zrodlo, const QString& folder);
