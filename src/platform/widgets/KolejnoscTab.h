#pragma once

class QWidget;

// Tab moves through a window's controls as the window is read: top to bottom
// and left to right, one block of its layouts after another, so a group's
// controls come before the next group's and a tab page's before what follows
// the pages. The order is taken from the layouts each time the window is
// shown, so controls added after its constructor find their place as well.
// Multi-line text fields of the window pass Tab on to the next control, except
// those that keep it as text (ZachowajTabulator). A window that opens with no
// control chosen for the focus gives it to its first control.
void UstawKolejnoscTab(QWidget* okno);

// A text editor in which Tab types a tab: an examination's description, a
// template. Ctrl+Tab and Ctrl+Shift+Tab leave it for the next and the previous
// control, as in a multi-line edit of Windows.
void ZachowajTabulator(QWidget* edytor);
