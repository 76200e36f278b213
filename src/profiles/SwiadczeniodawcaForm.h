#pragma once

#include "data/BazaDanych.h"
#include "data/ReceptaWystawcaInfo.h"
#include "prescriptions/Wniosek.h"

#include <QDialog>
#include <QStringList>

#include <array>

class QCheckBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TFormBadanieTyp;
class TFormObliczSubChemiczna;
class TFormPodsumowanieW;
class TFormPulaDodaj;
class WyborZatwierdzany;

// The provider-profile window: edits one profile (a D_SWIAD row). The caller
// copies the profile into profil, calls PokazDane with the mode and runs the
// window modally; Accepted means that "Zapisz" stored the profile.
//
// Every mode has its own page of the page control and only that page's tab is
// shown:
//   2  "Dane profilu": name, performer, description text, password, own templates
//   3  " Lista szablonów ": the templates of every profile; "Zapisz" is hidden
//   4  "Ogólne" (captioned "Recepty"): stamp lines, identifier, stamp picture,
//      the refund-note switch and, on its sub-pages, the doctor's data shared
//      by all profiles (" Dane lekarza  ") and the profile's number pools
//      ("  Pule numerów recept  ")
class TFormSwiadczeniodawca : public QDialog
{
    Q_OBJECT

public:
    explicit TFormSwiadczeniodawca(QWidget* parent = nullptr);

    _ReceptaWystawcaInfo profil;
    int tryb = 2;
    // The profile's own header and footer templates (they need not exist).
    QString plikNaglowkaProfilu;
    QString plikStopkiProfilu;
    // The built-in template names of the group last chosen in AdvComboBoxTyp.
    QStringList nazwySzablonow;
    // The number file read by the last import.
    _Wniosek wniosek;

    // Fills the controls from profil for the given mode (2, 3 or 4).
    void PokazDane(int tryb);
    // Fills nazwySzablonow with the built-in names of a group of AdvComboBoxTyp
    // (index 1..6); any other index leaves it empty.
    void WypelnijListeSzablonow(int grupa);
    // Reloads gBadaniaTypyLista with the templates of every profile, refills
    // the template list and selects the template with that id, if listed.
    void OdswiezSzablony(int idZaznaczyc);

    // Refills the pool list with this profile's pools, newest first.
    void OdswiezPule();
    // The path of the XML file taken out of an XMZ archive; "" (after telling
    // the user how to unpack it by hand) when nothing could be taken out.
    QString KonwertujXmz(const QString& plikXmz);
    // Reads a number file into wniosek; false after showing why.
    bool WczytajPlikPul(const QString& plik);

    // The dialogs the window opens.
    TFormBadanieTyp* FormBadanieTyp() const { return m_formBadanieTyp; }
    TFormObliczSubChemiczna* FormObliczSubChemiczna() const { return m_formDodawanie; }
    TFormPulaDodaj* FormPulaDodaj() const { return m_formPula; }
    TFormPodsumowanieW* FormPodsumowanieW() const { return m_formPodsumowanie; }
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
    void ListViewBadaniaTypySelectItem();
    // "Nowy", "Edytuj" (also a double click on the list) and "Usuń" of the
    // template list. Templates are stored at once, whatever the window's result.
    void ButtonDodajBadanieClick();
    void ButtonEdytujBadTypClick();
    void ButtonUsunBadTypClick();
    // A ready-made group chosen in "Dodaj do listy szablonów:".
    void AdvComboBoxTypChange(int grupa);
    // "Wstaw / Zmień" and "Usuń" of the stamp picture; stored by "Zapisz".
    void WstawPlikZmien();
    void Button2Click();
    // The pool commands; pools are stored at once, whatever the window's result.
    void ListViewPuleSelectItem();
    void ButtonDodajClick();
    void ButtonEdytujClick();
    void ButtonUsunClick();
    // "Importuj z pliku": a payer's number file (XML or XMZ) into pools.
    void ButtonImportujClick();
    // The header and footer templates, edited in the template editor and
    // stored at once, whatever the window's result: the practice's
    // ("Nagłowek", "Stopka") and the profile's own, which "Usuń" deletes.
    void Button7Click();
    void Button11Click();
    void Button9Click();
    void Button8Click();
    void ButtonUsunNagProfiluClick();
    void ButtonUsunFooterProfiluClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* zbudujStroneOgolne();
    QWidget* zbudujStroneDaneLekarza();
    QWidget* zbudujStronePul();
    QLayout* zbudujWierszPieczatki(QWidget* rodzic);
    QWidget* zbudujStroneDaneProfilu();
    QWidget* zbudujGrupeWykonujacego(QWidget* rodzic);
    QWidget* zbudujGrupeHasla(QWidget* rodzic);
    QWidget* zbudujSzablonyWydruku(QWidget* rodzic);
    // Each "Usuń" of the profile's templates only while its file exists.
    void ustawUsuwanieSzablonow();
    void edytujSzablonWydruku(const QString& plik, const QString& tytul);
    void usunSzablonWydruku(const QString& plik, const QString& pytanie);
    QWidget* zbudujStroneSzablonow();
    QWidget* zbudujPrzyciski();

    // The first failed check's message, empty when the values may be stored.
    QString bladDanych() const;
    // The profile as "Zapisz" stores it: the edits of the current mode's page.
    _ReceptaWystawcaInfo profilDoZapisu() const;
    // The reason of a failed save, empty when the profile was stored.
    QString zapiszProfil();
    // Runs the template editor on the template with that id (-1: a new one).
    void edytujSzablon(int idSzablonu);
    // The id of the row "Edytuj" works on: the current row when it is
    // selected, else the first selected; -1 when nothing is selected.
    int wybranySzablon() const;
    // Runs the pool dialog on the pool with that id (-1: a new one).
    void edytujPule(int idpuli);
    int wybranaPula() const;
    // Which pads of wniosek the user ticked; false when the summary was closed.
    bool wybierzBloczki(QList<int>& wybrane);
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetOgolne = nullptr;
    QWidget* TabSheetDaneProfilu = nullptr;
    QTabWidget* PageControlOgolne = nullptr;
    QWidget* TabSheetDaneLekarza = nullptr;
    QWidget* TabSheetSzablony = nullptr;

    // "Ogólne"
    std::array<QLineEdit*, 6> AdvEditNazwa{};
    QLineEdit* AdvEditID = nullptr;
    QCheckBox* AdvOfficeCheckBoxBezRefundacji = nullptr;
    QLineEdit* AdvEditLog = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    // "  Pule numerów recept  "
    QWidget* TabSheetPule = nullptr;
    QTreeWidget* ListViewPule = nullptr;
    QPushButton* ButtonDodaj = nullptr;
    QPushButton* ButtonEdytuj = nullptr;
    QPushButton* ButtonUsun = nullptr;
    QPushButton* ButtonImportuj = nullptr;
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
    QPushButton* Button7 = nullptr;
    QPushButton* Button11 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* ButtonUsunNagProfilu = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* ButtonUsunFooterProfilu = nullptr;
    // " Lista szablonów "
    QTreeWidget* ListViewBadaniaTypy = nullptr;
    QPushButton* ButtonDodajBadanie = nullptr;
    QPushButton* ButtonEdytujBadTyp = nullptr;
    QPushButton* ButtonUsunBadTyp = nullptr;
    WyborZatwierdzany* AdvComboBoxTyp = nullptr;
    // bottom panel
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;

    TFormBadanieTyp* m_formBadanieTyp = nullptr;
    TFormObliczSubChemiczna* m_formDodawanie = nullptr;
    TFormPulaDodaj* m_formPula = nullptr;
    TFormPodsumowanieW* m_formPodsumowanie = nullptr;
};
