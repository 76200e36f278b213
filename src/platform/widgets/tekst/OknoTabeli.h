/*
 * Declares the table properties dialog. It is filled from a table's Wlasciwosci, the selected
 * cells' RamkiKomorki and a cell background colour. The same three values are read back through
 * the getters after the dialog closes. The widget pointers are public and are set by the
 * constructor, so they are null until it has run.
 */
#pragma once

#include "platform/widgets/tekst/TabeleTekstu.h"

#include <QDialog>

class PrzyciskKoloru;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class QTabWidget;

// Table properties: the table's width, place, cell margins and background on
// one page; the lines and shading of the selected cells on the other.
class OknoTabeli : public QDialog
{
    Q_OBJECT

public:
    // The values are tab indices, in the order the constructor adds the tabs.
    enum Strona { Tabela, Komorki };

    OknoTabeli(const TabeleTekstu::Wlasciwosci& tabela, const TabeleTekstu::RamkiKomorki& ramki,
               const QColor& tloKomorki, QWidget* rodzic);

    void PokazStrone(Strona strona);
    TabeleTekstu::Wlasciwosci Wlasciwosci() const;
    TabeleTekstu::RamkiKomorki RamkiKomorki() const;
    QColor TloKomorki() const; // invalid: none

    QTabWidget* Strony = nullptr;
    QSpinBox* SpinSzerokosc = nullptr;
    QComboBox* ComboBoxWyrownanie = nullptr;
    QDoubleSpinBox* SpinMargines = nullptr;
    QDoubleSpinBox* SpinOdstep = nullptr;
    QCheckBox* CheckTloTabeli = nullptr;
    PrzyciskKoloru* KolorTabeli = nullptr;
    QCheckBox* CheckGora = nullptr;
    QCheckBox* CheckDol = nullptr;
    QCheckBox* CheckLewa = nullptr;
    QCheckBox* CheckPrawa = nullptr;
    QDoubleSpinBox* SpinGrubosc = nullptr;
    PrzyciskKoloru* KolorLinii = nullptr;
    QCheckBox* CheckTloKomorki = nullptr;
    PrzyciskKoloru* KolorKomorki = nullptr;

private:
    QWidget* stronaTabeli(const TabeleTekstu::Wlasciwosci& w);
    QWidget* stronaKomorek(const TabeleTekstu::RamkiKomorki& r, const QColor& tlo);
};
