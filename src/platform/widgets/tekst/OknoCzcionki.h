#pragma once

#include <QDialog>
#include <QTextCharFormat>

class PrzyciskKoloru;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;

// The advanced font dialog: face, size and every style the editor keeps
// (overline and capitals among them), colours, spacing between letters and
// the raised or lowered position, with a sample of the result.
class OknoCzcionki : public QDialog
{
    Q_OBJECT

public:
    OknoCzcionki(const QTextCharFormat& format, const QFont& domyslna, QWidget* rodzic);

    // Only what the dialog sets: merged into the selection it changes
    // nothing else.
    QTextCharFormat Format() const;

    QFontComboBox* ComboBoxCzcionka = nullptr;
    QDoubleSpinBox* SpinRozmiar = nullptr;
    QCheckBox* CheckPogrubienie = nullptr;
    QCheckBox* CheckKursywa = nullptr;
    QCheckBox* CheckPodkreslenie = nullptr;
    QCheckBox* CheckPrzekreslenie = nullptr;
    QCheckBox* CheckNadkreslenie = nullptr;
    QCheckBox* CheckWersaliki = nullptr;
    PrzyciskKoloru* KolorTekstu = nullptr;
    QDoubleSpinBox* SpinOdstepy = nullptr;
    QComboBox* ComboBoxPolozenie = nullptr;
    QLabel* LabelPrzyklad = nullptr;

private:
    void pokazPrzyklad();
};
