#pragma once

#include "data/FunkcjeRekordow.h"
#include "data/Listy.h"
#include "data/PacjentInfo.h"
#include "data/ReceptaWystawcaInfo.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTextBrowser;
class QTextDocument;
class QTreeWidget;
class QWidget;
class TFormBadanieForm;
class TFormBazaPacjentow;
class TFormKartaPacjenta;
class TFormPacjentDodaj;
class TFormSwiadczeniodawca;

// The visit panel: the physician's desk for one provider profile. The patient
// is chosen from the patient base, their examinations are listed with a
// preview beside them, new examinations start from templates (the row is
// stored at once and dropped again when the examination window closes
// unsaved), and examinations are opened, printed and deleted here.
//
// Calling pattern: set idProfilu, call Odswiez, show modally.
class TFormKestrinBadania : public QDialog
{
    Q_OBJECT

public:
    // The template menu's modes.
    enum TrybMenu { MenuNoweBadanie = 0, MenuPrzypisz = 2, MenuPrzypiszLubUsun = 4 };
    // The preview choices of "Pokaż w podglądzie ".
    enum Podglad { OpisIWnioski = 0, TylkoOpis, TylkoWnioski, TylkoZdjecia, Wszystko };

    explicit TFormKestrinBadania(QWidget* parent = nullptr);
    ~TFormKestrinBadania() override;

    int idProfilu = -1;
    _ReceptaWystawcaInfo profil;
    _PacjentInfo pacjent;
    _ReceptyLista badania;
    _ReceptyLista recepty;
    bool zaznaczanie = false;
    int szybkiPrzycisk = 1;
    // What the prescription window is told of the eWUŚ status; set before
    // every opening of the examination window, which gets a copy to hand on.
    StatusRecepty statusRecepty;
    // The patient box as its text is built (the label shows it laid out).
    QString tekstPacjenta;

    // Loads the profile and starts the visit afresh. False when the profile
    // no longer exists; nothing else changes then.
    bool Odswiez();
    void PokazPacjenta();
    void OdswiezListe(int idDoZaznaczenia);
    void PokazPodglad(int idBadania);
    // True while the preview of all examinations is still being added to.
    bool PodgladNiepelny() const { return m_podgladNiepelny; }
    static constexpr int BadanWPodgladzieOdRazu = 10;
    static constexpr int BadanWPodgladzieNaRaz = 50;
    void EdytujBadanie(_ReceptaInfo* badanie, bool nowe);
    void UstawStatusRecepty();
    void OdswiezSzybkieBadania(bool wlacz);

    // The row of the list that is selected, or -1.
    int WybranyWiersz() const;
    // The mode the template menu opens in next.
    int trybMenu = MenuNoweBadanie;
    // Fills the template menu for the current mode (run before it opens).
    void PopupMenu1Popup();
    QMenu* PopupMenu1() const { return m_menu; }

    // The windows the panel opens; each made when first wanted, they live
    // as long as the panel.
    TFormBadanieForm* FormBadanie();
    TFormBazaPacjentow* FormBazaPacjentow();
    TFormPacjentDodaj* FormPacjentDodaj();
    TFormSwiadczeniodawca* FormSwiadczeniodawca();
    TFormKartaPacjenta* FormKartaPacjenta();

    // The eWUŚ check of the patient now shown (gEwus): its messages, the two
    // status fields in the status colour and the answer file.
    void SprawdzUbezpieczenie();

public Q_SLOTS:
    void Button2Click();
    void ButtonEdytujDanePacjentaClick();
    // New examination from the template with this id.
    void Gastroskopia1Click(int idSzablonu);
    void AdvGlowButtonEdytujClick();
    void ListViewBadaniaDblClick();
    void AdvGlowButtonUsunClick();
    void AdvGlowButtonDrukujClick();
    void AdvGlowButtonKartaClick();
    void ListViewBadaniaSelectItem();
    void AdvComboBoxPokazChange();
    void Button1Click();
    void AdvGlowButtonBadClick(int numer);
    void ButtonBadClick(int numer);
    void PrzypiszBadanie1Click(int idSzablonu);
    void AdvGlowButton2Click();
    void Edytujtypybada1Click();
    void AdvGlowButtonUstawieniaReceptyClick();
    void FormActivate();
    // "Sprawdź"; without a sender (zPrzycisku false) it only recolours.
    void Button4Click(bool zPrzycisku = true);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* zbudujPacjenta();
    QWidget* zbudujEwus();
    QWidget* zbudujSzybkieBadania();
    QWidget* zbudujListe();
    QWidget* zbudujPodglad();
    QWidget* zbudujDol();
    void ustawPrzyciskiListy(bool zaznaczonyWiersz);
    void drukujZOkna(int idbad);
    void wczytajPacjenta(int idp);
    void wczytajSzablony();
    void otworzMenu(QWidget* przycisk, int tryb);
    void pokazProfil(int tryb);
    QString wykonawcaWiersza(const _ReceptaInfo& badanie) const;
    void dodajBadanieDoPodgladu(QTextDocument* dokument, const _ReceptaInfo& badanie, int pokaz);
    // Adds ile examinations from od to the preview of all, unless a newer
    // preview has replaced it, and schedules the rest.
    void dodajDoPodgladu(int pokolenie, int od, int ile);
    void pokolorujEwus();

    QLabel* m_pacjentEtykieta = nullptr;
    QPushButton* m_edytujPacjenta = nullptr;
    QPushButton* m_karta = nullptr;
    QWidget* m_panelEwus = nullptr;
    QLineEdit* m_ewusStatus = nullptr;
    QLineEdit* m_ewusOperacja = nullptr;
    QPushButton* m_sprawdz = nullptr;
    bool m_sprawdzanieEwus = false;
    QPushButton* m_szybkie[3] = {};
    QPushButton* m_szybkieWybor[3] = {};
    int m_szybkieId[3] = {-1, -1, -1};
    QPushButton* m_listaBadan = nullptr;
    QMenu* m_menu = nullptr;
    QTreeWidget* m_lista = nullptr;
    QPushButton* m_edytuj = nullptr;
    QPushButton* m_drukuj = nullptr;
    QPushButton* m_usun = nullptr;
    QGroupBox* m_grupaPodgladu = nullptr;
    QTextBrowser* m_podglad = nullptr;
    QComboBox* m_pokaz = nullptr;
    QPushButton* m_recepty = nullptr;
    int m_pokoleniePodgladu = 0;
    // The prescriptions of each examination, as positions in recepty.
    QHash<int, QList<int>> m_receptyBadan;
    bool m_podgladNiepelny = false;

    TFormBadanieForm* m_badanie = nullptr;
    TFormBazaPacjentow* m_baza = nullptr;
    TFormPacjentDodaj* m_edycjaPacjenta = nullptr;
    TFormSwiadczeniodawca* m_profil = nullptr;
    TFormKartaPacjenta* m_kartaPacjenta = nullptr;
};
