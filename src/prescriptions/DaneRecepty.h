#pragma once

#include "data/ReceptaInfo.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class TFormBazaLekow;
struct PolaLeku;

// "Dane recepty": one prescription before it is stored, its header data and
// up to five drug lines, with the rules of what an "Rp" and an "Rpw"
// prescription may hold. The window never stores anything.
//
// Calling pattern: UstawRecepte, Przygotuj, show modally; Accepted only
// through "Zapisz zmiany i zamknij"; PobierzRecepte gives the record back
// (drug-line changes are in it at once, header changes only after saving).
class TFormDaneRecepty : public QDialog
{
    Q_OBJECT

public:
    explicit TFormDaneRecepty(QWidget* parent = nullptr);

    _ReceptaInfo recepta;
    bool zmiany = false;
    bool zapisano = false;
    // The window is filling the amount fields itself: no recomputation.
    bool wypelnianie = false;
    bool brakUprawnien = false;
    bool statusDN = false;

    // The entitlement and payer-branch items the header offers.
    static const QStringList& Uprawnienia();
    static const QStringList& Oddzialy();

    void UstawRecepte(_ReceptaInfo nowa, bool brakUprawnien, bool statusDN);
    void Przygotuj();
    _ReceptaInfo PobierzRecepte() const { return recepta; }
    // Marks the window changed, so "Zapisz zmiany i zamknij" can be pressed
    // at once (a record handed back after a failed save is such a change).
    void OznaczZmiany();

    void PokazDane();
    void OdswiezLeki();
    void WyczyscLek();
    // Checks the fields against the prescription and, when they may go on
    // it, writes them into lek. A refused drug is reported; nothing changes.
    bool SprawdzLek(bool nowy, _LekInfo& lek);

    TFormBazaLekow* FormBazaLekow() const { return m_bazaLekow; }

public Q_SLOTS:
    void AdvOfficeCheckBox3Click();
    void ListViewLekiSelectItem();
    void BitBtn4Click();
    void BitBtn1Click();
    void BitBtnZmienClick();
    void BitBtnUsunLekClick();
    void ButtonZapiszClick();
    void Button6Click();
    void AdvOfficeCheckBoxProFaClick();
    void Button1Click();
    void AdvEditIloscSubChemChange();
    void AdvOfficeComboBoxDawkowanieBeforeDropDown();
    void AdvOfficeCheckBoxRecepturaClick();
    // Every way of closing ends here: "Zamknij", Esc and the close box.
    void reject() override;

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    QWidget* zbudujNaglowek();
    QWidget* zbudujLek();
    QWidget* zbudujListe();
    QLabel* podpis(const QString& tekst, QWidget* pole);
    void pokaz(QWidget* pole, bool widoczne);
    PolaLeku pola() const;
    void ustawPola(const PolaLeku& p);
    void wyczyscKalkulator();
    int wybranyLek() const;
    void zapytajO100(_LekInfo& lek);
    void zapiszDawkowanie(const QString& dawkowanie);
    void AdvOfficeComboBoxDawkowanieKeyDown();

    // header
    QCheckBox* AdvOfficeCheckBoxProFa = nullptr;
    QCheckBox* AdvOfficeCheckBoxProAuc = nullptr;
    QComboBox* AdvOfficeComboBoxUpr = nullptr;
    QComboBox* AdvOfficeComboBoxOdzial = nullptr;
    QCheckBox* AdvOfficeCheckBoxCykliczna = nullptr;
    QDateEdit* AdvDateTimePickerDataWystawienia = nullptr;
    QCheckBox* AdvOfficeCheckBoxDataRealizacji = nullptr;
    QDateEdit* AdvDateTimePickerDataRealizacji = nullptr;
    // drug
    QLineEdit* AdvEditNazwa = nullptr;
    QCheckBox* AdvOfficeCheckBoxReceptura = nullptr;
    QComboBox* AdvOfficeComboBoxOdplatnosc = nullptr;
    QLineEdit* AdvEditPostac = nullptr;
    QLineEdit* AdvEditDawka = nullptr;
    QLineEdit* AdvEditIloscOpak = nullptr;
    QLineEdit* AdvEditIlosc = nullptr;
    QLineEdit* AdvEditJM = nullptr;
    QComboBox* AdvOfficeComboBoxDawkowanie = nullptr;
    QPlainTextEdit* MemoReceptura = nullptr;
    QLineEdit* AdvEditIloscSubChemT = nullptr;
    QLineEdit* AdvEditIloscSubChem = nullptr;
    QComboBox* AdvOfficeComboBoxJednostka = nullptr;
    QLabel* LabelKalkulator = nullptr;
    QCheckBox* AdvOfficeCheckBoxPrzekroczonaDJ = nullptr;
    QLineEdit* AdvEditPrzekroczonaDJ = nullptr;
    QCheckBox* AdvOfficeCheckBoxPrzekroczonaDD = nullptr;
    QLineEdit* AdvEditPrzekroczonaDD = nullptr;
    QCheckBox* AdvOfficeCheckBoxNieZamieniac = nullptr;
    QCheckBox* AdvOfficeCheckBoxCito = nullptr;
    QCheckBox* AdvOfficeCheckBoxLekPsychotropowy = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    // list
    QWidget* PanelReceptaRpw = nullptr;
    QTreeWidget* ListViewLeki = nullptr;
    QPushButton* BitBtnZmien = nullptr;
    QPushButton* BitBtnUsunLek = nullptr;
    QPushButton* ButtonZapisz = nullptr;
    QPushButton* Button6 = nullptr;

    QHash<QWidget*, QLabel*> m_podpisy;
    TFormBazaLekow* m_bazaLekow = nullptr;
    bool m_ladowanie = false; // filling the header: no change to mark
};
