#pragma once

class QWidget;
class TFormCreateWydruk;

// The preview of whatever the workspace holds, on the current printer;
// "Drukarka" in the preview runs the printer set-up and shows the pages
// again laid out for the printer now chosen. A workspace without pages is
// not previewed.
void PodgladWydruku(TFormCreateWydruk& wydruk, QWidget* rodzic = nullptr);
