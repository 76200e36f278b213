#pragma once

#include <QSize>

class QWidget;

// Gives a window the size it asks for, but never more than the part of its
// screen windows may use (the screen less its task bars), frame included, and
// centres it there. A minimum size larger than that room is lowered to it.
// Every window that chooses its own size opens through this, so a small
// screen (1024 x 768) shows each one whole.
void UstawRozmiarOkna(QWidget* okno, const QSize& rozmiar);
