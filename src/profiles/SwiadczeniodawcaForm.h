#pragma once

#include "data/BazaDanych.h"
#include "data/ReceptaWystawcaInfo.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The provider-profile window: edits one profile (a D_SWIAD row). The caller
// copies the profile into profil, calls PokazDane with the mode and runs the
// window modally; Accepted means that "Zapisz" stored the profile.
//
// Every mode has its own page of the page control and only that page's tab is
// shown:
//   2  "Dane profilu": name, performer, description text, password, own templates
//   4  "Ogólne" (captioned "Recepty"): stamp lines, identifier and, on its
//      sub-page " Dane lekarza  ", the doctor's data shared by all profiles
class TFormSwiadczeniodawca : public QDialog
{
    Q_OBJECT

public:
    explicit TFormSwiadczeniodawca(QWidget* parent = nullptr);

    _ReceptaWystawcaInfo profil;
    int tryb = 2;

    // Fills the controls from profil for the given mode (2 or 4).
    void PokazDane(int tryb);
    // Stores the three quick-button template ids of profil. False when the
    // row could not be written (or is gone).
    bool ZapiszSzybkieBadania();

public Q_SLOTS:
    // Shows the page of the current mode; run on every activation.
    void FormActivate();
    // "Zapisz": checks, stores the profile and closes with OK; a failed check
    // or save leaves the window open with its values.
    void Button3Click();
    void AdvOfficeCheckBoxPassClick();
    void AdvEditProfil1Change(const QString& tekst);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* zbudujStroneOgolne();
    QWidget* zbudujStroneDaneLekarza();
    QWidget* zbudujStroneDaneProfilu();
    QWidget* zbudujGrupeWykonujacego(QWidget* rodzic);
    QWidget* zbudujGrupeHasla(QWidget* rodzic);
    QWidget* zbudujPrzyciski();

    // The first failed check's message, empty when the values may be stored.
    QString bladDanych() const;
    // The D_SWIAD columns that "Zapisz" writes in the current mode.
    TDataModuleFak::Wartosci kolumnyProfilu() const;
    // Both give the reason of a failed save, empty when the profile was stored.
    QString zapiszProfil();
    QString zapiszZLekarzemWeWszystkichProfilach(const TDataModuleFak::Wartosci& kolumny);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetOgolne = nullptr;
    QWidget* TabSheetDaneProfilu = nullptr;
    QTabWidget* PageControlOgolne = nullptr;
    QWidget* TabSheetDaneLekarza = nullptr;

    // "Ogólne"
    std::array<QLineEdit*, 6> AdvEditNazwa{};
    QLineEdit* AdvEditID = nullptr;
    // " Dane lekarza  "
    QLabel* Label3 = nullptr;
    QLineEdit* AdvEditLekImie = nullptr;
    QLineEdit* AdvEditLekNaz = nullptr;
    QLineEdit* AdvEditNazwaSpec = nullptr;
    QLineEdit* AdvEdittPWZ = nullptr;
    QLineEdit* AdvEdittTEL = nullptr;
    // "Dane profilu"
    QLineEdit* AdvEditProfil1 = nullptr;
    QPlainTextEdit* MemoStopka = nullptr;
    QLineEdit* AdvEditLekImie1 = nullptr;
    QLineEdit* AdvEditLekNaz1 = nullptr;
    QLineEdit* AdvEditLekTytul = nullptr;
    QCheckBox* AdvOfficeCheckBoxPass = nullptr;
    QLineEdit* AdvEditPass1 = nullptr;
    QLineEdit* AdvEditPass2 = nullptr;
    QCheckBox* AdvOfficeCheckBoxWlasneSzablony = nullptr;
    // bottom panel
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
};
