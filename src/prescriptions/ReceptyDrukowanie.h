#pragma once

#include "data/Listy.h"
#include "data/PacjentInfo.h"
#include "data/ReceptaWystawcaInfo.h"
#include "settings/ReceptyWymiary.h"

#include <QDialog>

#include <functional>

class GrupaOpcji;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPainter;
class QPushButton;
class QWidget;
class UkladWydrukuRecept;

// "Drukowanie recepty": prints a job of prescription forms on the current
// printer and a paper bin of it, one to three forms a sheet, with a live
// preview of the first sheet. After printing it asks whether everything
// printed correctly; only a Yes sets wydrukowano and closes the window.
//
// Calling pattern: write pacjent, profil, recepty and wydrukPuli, call
// Przygotuj, show modally, read wydrukowano.
class TFormDrukowanieRecept : public QDialog
{
    Q_OBJECT

public:
    explicit TFormDrukowanieRecept(QWidget* parent = nullptr);

    // The settings window belongs to the main program, which registers here
    // how to open it on the page of a print preset ("Ustawienia wydruku").
    using OtwieranieUstawien = std::function<void(QWidget* rodzic, int zestaw)>;
    static void UstawOtwieranieUstawien(OtwieranieUstawien otworz);

    _PacjentInfo pacjent;
    _ReceptaWystawcaInfo profil;
    _ReceptyLista recepty;
    bool wydrukPuli = false;
    bool wydrukowano = false;
    bool ustawianie = false;

    // The current printer's printable page in its device pixels, its pixels
    // per millimetre, and where that page lies in the preview.
    double szerokoscStrony = 0;
    double wysokoscStrony = 0;
    double pikseleNaMm = 0;
    double skala = 0;
    double szerokoscPodgladu = 0;
    double wysokoscPodgladu = 0;
    double lewyPodgladu = 0;
    double gornyPodgladu = 0;

    void Przygotuj();
    void PrzeliczPodglad();
    void WypelnijZestawy();
    // The job's layout as the controls give it; nadruk only where the
    // overprint box is offered.
    UkladWydrukuRecept Uklad() const;

    QLabel* HTMLabelDrukarka = nullptr;
    QPushButton* Button1 = nullptr; // "Zmień"
    QComboBox* AdvComboBoxPodajniki = nullptr;
    GrupaOpcji* AdvOfficeRadioGroupKartka = nullptr;
    GrupaOpcji* AdvOfficeRadioGroupIlosc = nullptr;
    GrupaOpcji* AdvOfficeRadioGroupAlignH = nullptr;
    GrupaOpcji* AdvOfficeRadioGroupAlignV = nullptr;
    GrupaOpcji* AdvOfficeRadioGroupRamka = nullptr;
    QComboBox* AdvOfficeComboBoxZestaw = nullptr;
    QPushButton* Button2 = nullptr; // "..."
    QCheckBox* AdvOfficeCheckBoxPesel = nullptr;
    QCheckBox* AdvOfficeCheckBoxNadruk = nullptr;
    QLabel* HTMLabelIlosc = nullptr;
    QPushButton* ButtonDrukuj = nullptr;
    QFrame* Panel1 = nullptr;
    QWidget* PaintBoxSzer = nullptr;

public Q_SLOTS:
    void Button1Click();
    void AdvComboBoxPodajnikiDropDown();
    void AdvOfficeRadioGroupKartkaClick();
    void AdvOfficeRadioGroupAlignHClick();
    void AdvOfficeRadioGroupRamkaClick();
    void AdvOfficeCheckBoxNadrukClick();
    void AdvOfficeComboBoxZestawChange();
    void Button2Click();
    void ButtonDrukujClick();
    void Panel1Resize();
    void FormActivate();
    void FormClose();

public:
    void PaintBoxSzerPaint(QPainter& painter);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int wynik) override;

private:
    static OtwieranieUstawien& otwieranieUstawien();
    QWidget* zbudujDrukarke();
    QWidget* zbudujUstawienia();
    QWidget* zbudujPodglad();
    _ReceptyWymiary wybranyZestaw() const;
    void zapiszUstawienia();
    // The job on the current printer; false with the reason when it could
    // not be sent.
    bool drukuj(const UkladWydrukuRecept& uklad, QString& blad);
    bool drukujNaDrukarce(const UkladWydrukuRecept& uklad, QString& blad);
    bool przezCups() const;
};
