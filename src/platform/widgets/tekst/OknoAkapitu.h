#pragma once

#include "platform/widgets/tekst/AkapityTekstu.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QTabWidget;
class PrzyciskKoloru;

// The paragraph dialog: indents, spacing, line spacing and alignment on one
// page, borders and shading on the other.
class OknoAkapitu : public QDialog
{
    Q_OBJECT

public:
    enum Strona { WcieciaIOdstepy, ObramowanieICieniowanie };

    OknoAkapitu(const AkapityTekstu::Akapit& akapit, const AkapityTekstu::Ramki& ramki,
                const QColor& tlo, QWidget* rodzic);

    void PokazStrone(Strona strona);
    AkapityTekstu::Akapit Akapit() const;
    AkapityTekstu::Ramki Ramki() const;
    QColor Tlo() const; // invalid: none

    QTabWidget* Strony = nullptr;
    QComboBox* ComboBoxWyrownanie = nullptr;
    QDoubleSpinBox* SpinLewe = nullptr;
    QDoubleSpinBox* SpinPrawe = nullptr;
    QDoubleSpinBox* SpinPierwszy = nullptr;
    QDoubleSpinBox* SpinPrzed = nullptr;
    QDoubleSpinBox* SpinPo = nullptr;
    QComboBox* ComboBoxInterlinia = nullptr;
    QCheckBox* CheckGora = nullptr;
    QCheckBox* CheckDol = nullptr;
    QCheckBox* CheckLewa = nullptr;
    QCheckBox* CheckPrawa = nullptr;
    QComboBox* ComboBoxStylLinii = nullptr;
    QDoubleSpinBox* SpinGrubosc = nullptr;
    QDoubleSpinBox* SpinOdstep = nullptr;
    PrzyciskKoloru* KolorRamek = nullptr;
    QCheckBox* CheckTlo = nullptr;
    PrzyciskKoloru* KolorTla = nullptr;

private:
    QWidget* stronaWciec(const AkapityTekstu::Akapit& akapit);
    QWidget* stronaRamek(const AkapityTekstu::Ramki& ramki, const QColor& tlo);

    // The paragraph's own line spacing and the choice shown for it: kept
    // unless another is chosen, as the choices are only three.
    int m_interlinia = 100;
    int m_wyborInterlinii = 0;
};
