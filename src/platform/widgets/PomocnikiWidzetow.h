#pragma once

class QCheckBox;
class QDate;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QToolButton;
class QWidget;

// The small widgets every window builds, named so that tests and the settings
// find them. Each is owned by its parent.

// Whether Enter presses a push button while it has the focus. In most windows
// Enter belongs to the edits, the grids and the window's default button.
enum class EnterNaPrzycisku { Nie, GdyMaFokus };

QPushButton* przycisk(const QString& nazwa, const QString& tekst, QWidget* rodzic,
                      EnterNaPrzycisku enter = EnterNaPrzycisku::Nie);

QToolButton* przyciskNarzedzi(const QString& nazwa, const QString& tekst, QWidget* rodzic);

QCheckBox* poleWyboru(const QString& nazwa, const QString& tekst, QWidget* rodzic);

QLineEdit* edycja(const QString& nazwa, QWidget* rodzic);

// A date in the program's format, with the calendar a click away.
QDateEdit* wyborDaty(const QString& nazwa, const QDate& data, QWidget* rodzic);

// The caption of an edit, beside it in its parent, named after the edit
// ("...Label"), and its buddy.
QLabel* etykieta(const QString& tekst, QWidget* pole);

// A form whose captions stand left of their edits, the edits taking the width.
QFormLayout* ukladFormularza();
