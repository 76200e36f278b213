#pragma once

class QLabel;
class QString;
class QWidget;

// Gives every form layout under the widget one label column, so forms in
// different group boxes of one page line up.
void alignFormLabels(QWidget* page);

// The caption of an edit, beside it in its parent, named after the edit
// ("...Label") so tests and the settings find it, and its buddy.
QLabel* etykietaPola(const QString& tekst, QWidget* pole);
