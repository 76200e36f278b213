#pragma once

#include "prescriptions/LekWlasny.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// "Nowy lek" / "Edycja leku": one drug of the practice's own list. The caller
// sets Zapytanie to the drug to edit (or leaves it for a new one), calls
// Przygotuj and runs the dialog; Accepted means "Zapisz" stored the row and
// Zapytanie holds what was stored, its key included.
class TFormLekDodaj : public QDialog
{
    Q_OBJECT

public:
    explicit TFormLekDodaj(QWidget* parent = nullptr);

    bool Nowy = true;
    LekWlasny Zapytanie;

    void Przygotuj(bool nowy);

public Q_SLOTS:
    // "Zapisz"
    void ButtonZapiszClick();
    // "Lek recepturowy": the compounded text instead of the other fields.
    void AdvOfficeCheckBoxRecepturaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* AdvEditNazwa = nullptr;
    QLineEdit* AdvEditDawkowanie = nullptr;
    QLineEdit* AdvEditPostac = nullptr;
    QLineEdit* AdvEditDawka = nullptr;
    QLineEdit* AdvEditOpakowanie = nullptr;
    QLineEdit* AdvEditJM = nullptr;
    QLineEdit* AdvEditIlosc = nullptr;
    QCheckBox* AdvOfficeCheckBoxReceptura = nullptr;
    QPlainTextEdit* MemoTresc = nullptr;
    QComboBox* AdvOfficeComboBoxOdplatnosc = nullptr;
    QList<QWidget*> m_zwykle; // the fields of an ordinary drug, with their labels
};
