#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The template list of the provider-profile window without its widgets: the
// ready-made template groups, adding a group and deleting templates.

// The PROFIL_NAZWA of the profile with that ids in gProfile; "?" when there
// is none (the profile was deleted, its templates stay).
QString NazwaProfilu(int id);

// The built-in template names of a ready-made group, by its index in the
// group combo: 1 "Badania endoskopowe", 2 "Tomografia komputerowa",
// 3 "Rezonans magnetyczny", 4 "USG", 5 "RTG"; 6 "Własna lista" and any other
// index have none.
QStringList WbudowaneSzablony(int grupa);

// The names typed in the "Dodawanie szablonów" memo, one a line, each
// trimmed; lines left blank are no names.
QStringList NazwyZListy(const QString& tekst);

// Inserts one active template with photographs per name, owned by the
// profile, all in one transaction: on failure nothing is added, dodane is
// empty and the reason is in blad. The endoscopies get their own printout
// names and captions; every other name gets the captions pola.
bool DodajGotoweSzablony(int idProfilu, const QStringList& nazwy,
                         const std::array<QString, 3>& pola, QList<int>& dodane, QString& blad);

// Deletes the templates that no examination is based on, in one transaction;
// zachowane counts the ones kept for their examinations. On failure nothing
// is deleted and the reason is in blad.
bool UsunSzablony(const QList<int>& idSzablonow, int& zachowane, QString& blad);
