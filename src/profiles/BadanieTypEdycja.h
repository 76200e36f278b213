#pragma once

#include "data/BadaniaTyp.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class PasekFormatowania;

// The template editor ("Nowy szablon" / "Edycja szablonu"): one row of
// D_BADANIA_TYP. The caller loads the template into typ (or leaves it new
// for a new template), sets idProfilu, calls Ustaw and runs the dialog;
// Accepted means "Zapisz" stored the row and idSzablonu holds its id.
class TFormBadanieTyp : public QDialog
{
    Q_OBJECT

public:
    explicit TFormBadanieTyp(QWidget* parent = nullptr);
    ~TFormBadanieTyp() override;

    _BadaniaTyp typ;     // the template as loaded
    int idProfilu = -1; // the owner of a new template
    bool nowySzablon = false;
    int idSzablonu = -1; // the saved row's idbadtyp; -1 until a save

    // Resets every control and, for an existing template, fills them from the
    // template in typ.
    void Ustaw(bool nowy);

public Q_SLOTS:
    void FormActivate();
    // "Zapisz": stores the row and closes with OK. A failure is reported and
    // the editor stays open with its values; no part of the row is written.
    void Button3Click();
    // "Edytuj domyślny opis ..."
    void ButtonEdytujOpisClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* zbudujStroneOgolna();
    QWidget* zbudujStroneOpisu();
    void wczytajWiersz();

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetOgolne = nullptr;
    QWidget* TabSheetOpis = nullptr;
    QLineEdit* AdvEditSkrot = nullptr;
    QLineEdit* AdvEditNazwa = nullptr;
    std::array<QLineEdit*, 3> AdvEditPole{};
    QCheckBox* AdvOfficeCheckBoxZdjecia = nullptr;
    QCheckBox* AdvOfficeCheckBoxAktywna = nullptr;
    QPushButton* ButtonEdytujOpis = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    PasekFormatowania* PasekOpisu = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;

    // idbadtyp of the row being edited; -1 for a new template or when the
    // row could not be read.
    int idWiersza = -1;
};
