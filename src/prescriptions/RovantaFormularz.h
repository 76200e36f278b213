#pragma once

#include "data/Listy.h"
#include "data/PacjentInfo.h"
#include "data/ReceptaWystawcaInfo.h"
#include "prescriptions/PulaNumerow.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TFormDaneRecepty;
class TFormPacjentDodaj;

// The prescriptions of one patient during an examination: the list with its
// filter, the drugs of the selected one, the commands that issue, copy,
// edit, delete and print prescriptions, and a page that prints blank
// numbered forms from a pool.
//
// Calling pattern (the examination window): copy the patient into pacjent,
// write idProfilu, brakUprawnien and statusDN, PrzygotujOkno with the
// examination's id, show modally; then read zmienionyPacjent (and pacjent)
// and zmienioneRecepty (and recepty).
class TFormWystawRecepte : public QDialog
{
    Q_OBJECT

public:
    explicit TFormWystawRecepte(QWidget* parent = nullptr);
    ~TFormWystawRecepte() override;

    _PacjentInfo pacjent;
    _ReceptaWystawcaInfo profil;
    _ReceptyLista recepty;
    _PulaNumerowLista pule;
    int idProfilu = -1;
    int idBadania = -1;
    bool zmienioneRecepty = false;
    bool zmienionyPacjent = false;
    bool brakUprawnien = false;
    bool statusDN = false;

    void PrzygotujOkno(int idBadania);
    void PokazPacjenta();
    void OdswiezListe();
    void OdswiezPule();
    void NowaRecepta(const QString& typ);

    // The record of the selected list row, or nullptr.
    const _ReceptaInfo* WybranaRecepta() const;
    // The pool chosen on the printing page (its idpuli), or -1.
    int WybranaPula() const;
    // The number of blank forms chosen on the printing page.
    int LiczbaDoWydruku() const;
    bool DrukujDaneSwiadczeniodawcy() const;
    bool DrukujDaneLekarza() const;

    TFormDaneRecepty* FormDaneRecepty() const { return m_dane; }
    TFormPacjentDodaj* FormPacjentDodaj();

public Q_SLOTS:
    void nowareceptawzorRp();
    void AdvGlowButtonNowaReceptaRpwClick();
    void AdvGlowButtonKopiujClick();
    void AdvGlowButtonEdytujClick();
    void ListViewReceptyDblClick();
    void AdvGlowButtonUsunClick();
    void AdvGlowButtonDrukujClick();
    void Drukujponowniewybranrecept1Click();
    void AdvGlowButton2Click();
    void ButtonEdytujDanePacjentaClick();
    void AdvOfficeComboBoxZakresChange();
    void ListViewReceptySelectItem();
    void AdvGlowButton1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    using Zapis = std::function<bool(_ReceptaInfo&, QString&)>;

    QWidget* zbudujStroneWystawiania();
    QWidget* zbudujStroneDrukowania();
    QWidget* zbudujPacjenta(QWidget* rodzic);
    QWidget* zbudujPolecenia(QWidget* rodzic);
    bool jestPacjent() const { return pacjent.idp >= 0; }
    bool bezNumerow() const { return profil.TYP_PROFILU == 1; }
    // Runs the data window on the record until what it gives back is stored
    // or the user gives up; a failed save opens it again with what was
    // typed. zawsze: the record is stored already, so a first closing
    // without saving counts as stored -- with what the user gave up left out.
    bool edytujIZapisz(_ReceptaInfo& recepta, const Zapis& zapisz, bool zawsze);
    void zapisano();
    // FormShortCut: the button a letter key stands for, when it may act now.
    QPushButton* przyciskKlawisza(int klawisz) const;

    QTabWidget* AdvOfficePager1 = nullptr;
    QLabel* HTMLabelPacjent = nullptr;
    QPushButton* ButtonWybierzPacjenta = nullptr;
    QPushButton* ButtonEdytujDanePacjenta = nullptr;
    QTreeWidget* ListViewRecepty = nullptr;
    QMenu* PopupMenuRecepty = nullptr;
    QComboBox* AdvOfficeComboBoxZakres = nullptr;
    QCheckBox* AdvOfficeCheckBoxTylkoCykliczne = nullptr;
    QPlainTextEdit* MemoLeki = nullptr;
    QPushButton* AdvGlowButtonNowaRecepta = nullptr;
    QPushButton* AdvGlowButtonNowaReceptaRpw = nullptr;
    QPushButton* AdvGlowButtonKopiuj = nullptr;
    QPushButton* AdvGlowButtonEdytuj = nullptr;
    QPushButton* AdvGlowButtonDrukuj = nullptr;
    QPushButton* AdvGlowButtonUsun = nullptr;
    QPushButton* AdvGlowButtonEdytujProfil = nullptr;
    QPushButton* AdvGlowButton1 = nullptr;
    QCheckBox* AdvOfficeCheckBoxDrukujSwiadczeniodawce = nullptr;
    QCheckBox* AdvOfficeCheckBoxDrukujLekarza = nullptr;
    QComboBox* AdvOfficeComboBoxPule = nullptr;
    QComboBox* AdvOfficeComboBoxLiczba = nullptr;
    QPushButton* AdvGlowButton2 = nullptr;

    TFormDaneRecepty* m_dane = nullptr;
    TFormPacjentDodaj* m_pacjentDodaj = nullptr;
    bool m_filtrKlawiszy = false;
};
