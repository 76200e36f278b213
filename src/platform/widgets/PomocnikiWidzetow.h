#pragma once

class QAbstractButton;
class QCheckBox;
class QDate;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QTabWidget;
class QToolButton;
class QWidget;

// The small widgets every window builds, named so that tests and the settings
// find them. Each is owned by its parent.

// A push button that Enter presses while it has the focus, as a user on
// Windows expects. Enter elsewhere in a dialog goes to the window's default
// button only: focus passing over a button never makes it the default.
QPushButton* przycisk(const QString& nazwa, const QString& tekst, QWidget* rodzic);

// Enter (and the keypad's Enter) presses the button while it has the focus.
// For buttons made elsewhere than by przycisk(), such as a dialog box's own.
void EnterNaciskaPrzycisk(QAbstractButton* przycisk);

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

// Shows or hides the tab of a page. A hidden page is disabled as well: Ctrl+Tab
// passes over disabled pages only, and would show a page whose tab is hidden.
void pokazZakladke(QTabWidget* zakladki, QWidget* strona, bool widoczna);
