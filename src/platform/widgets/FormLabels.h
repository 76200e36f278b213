#pragma once

class QWidget;

// Gives every form layout under the widget one label column, so forms in
// different group boxes of one page line up.
void alignFormLabels(QWidget* page);
