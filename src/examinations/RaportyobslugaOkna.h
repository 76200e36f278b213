#pragma once

class KvzRaportForm;
class QWidget;

// What Obsluz does with the saved controls of a window.
enum TrybObsluz : int {
    ObsluzWyczysc = 1, // empties the controls
    ObsluzZbierz = 2,  // replaces the list by the controls' values
    ObsluzUstaw = 3,   // sets the controls from the list
};

// Walks the named controls of the window that carry the property "tag" = 10,
// hidden ones included, in the window's child order. Only line edits and plain
// text memos take part; every other kind of control is left alone, whatever its
// tag. Line breaks are "\n" in the controls and CR LF in the list.
void Obsluz(KvzRaportForm& lista, QWidget* forma, int tryb);
