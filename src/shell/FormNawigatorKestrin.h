#pragma once

#include "platform/HttpClient.h"
#include "shell/NowaWersja.h"
#include "shell/PobieranieRefundacji.h"

#include <QMainWindow>

class ListaOdnosnikow;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class TFormLogin;
class TFormoprogramie;
class TFormUstawieniaProgramu;
class TFormSwiadczeniodawca;
class TFormKestrinBadania;
class _ReceptaWystawcaInfo;

// The main window: the provider profiles of the open data file as links and
// the ribbon with the data-file commands, settings, help and the new-version
// page. It runs the start-up sequence on its first activation, opens the
// databases, downloads the reimbursed-drug list and asks for a new version.
class TFormPanelGlownyKestrin : public QMainWindow
{
    Q_OBJECT

public:
    // sciezkaProgramu: the executable as started (its name picks the edition).
    explicit TFormPanelGlownyKestrin(const QString& sciezkaProgramu, QWidget* parent = nullptr);
    ~TFormPanelGlownyKestrin() override;

    QString NazwaProgramu;
    QString WersjaProgramu;
    QString PlikBazyLekow;
    int RokRefundacji = 0;
    int MiesiacRefundacji = 0;
    QString PlikRefundacji;
    QString SciezkaRefundacji;
    QString AdresRefundacji;
    qint64 MaksRozmiarListy = MaksRozmiarListyRefundacji;
    int LimitCzasuListyMs = LimitCzasuListyRefundacjiMs;
    int LimitCzasuWersjiMs = LimitCzasuZapytaniaOWersjeMs;
    QString OpisRefundacji;
    bool PierwszyStart = true;
    bool TrybUsuwania = false;
    int LiczbaProfili = 0;

    // Where start-up looks for the program's own files and the user's
    // folders, and the maker's server; tests point them elsewhere.
    QString FolderProgramu;
    QString FolderDanychAplikacji;
    QString FolderDokumentow;
    QString AdresSerwera;

    // The start-up sequence; does nothing after its first run.
    void FormActivate();
    void OtworzBazyDanych();
    void WczytajProfile();
    // The data-file command of "  Nowy plik  " and "  Otwórz  "; the start-up
    // form opens the databases even when the dialog is cancelled.
    void AdvToolBarButton3Click(bool formaStartowa = false);
    void HTMLabel5AnchorClick(const QString& kotwica);
    void AdvGlowButton1Click();
    void AdvGlowButtonDeleteClick();
    bool JestNowaWersja();
    void SprawdzNowaWersja();
    // The reimbursed-drug download; the start-up form first says which list
    // is missing and leaves connecting to its caller.
    void PobierzBazeLekow(bool formaStartowa = false);
    // The help beside the program, at the section the anchor names.
    void PokazPomoc(const QString& kotwica = QString());
    void UstawieniaProgramu();
    void UstawDrukarke();

    // The windows opened from here, each made when it is first wanted: none
    // of them shows at start.
    TFormLogin* FormLogin();
    TFormoprogramie* Formoprogramie();
    TFormUstawieniaProgramu* FormUstawienia();
    TFormSwiadczeniodawca* FormSwiadczeniodawca();
    TFormKestrinBadania* FormKestrinBadania();

protected:
    void showEvent(QShowEvent* event) override;
    // "Czy zamknąć program?"; only Yes closes, and then writes the settings.
    void closeEvent(QCloseEvent* event) override;

private:
    void zbudujWstazke();
    QWidget* zbudujStronePlik();
    QWidget* zbudujStronePomoc();
    void zbudujSrodek();
    void pokazStronePlik();
    void ustawTytul(const QString& dopisek);
    void zapiszUstawienia();
    void powiedzONieczytelnychUstawieniach(const QString& blad);
    void pokazPrzyciskPobierania();
    // While the list downloads only its cancel button can be used.
    void ustawPobieranie(bool trwa);
    bool sprawdzHaslo(const _ReceptaWystawcaInfo& profil);
    QString linkProfilu(int ids, const QString& nazwa) const;
    QString tytulOProgramie() const;

    HttpClient m_http;
    // config.ini could not be read at start: it is not written back at
    // closing, which would put the defaults over the user's settings.
    bool m_ustawieniaNieczytelne = false;
    QTabWidget* m_wstazka = nullptr;
    QToolButton* m_pobierz = nullptr;
    QWidget* m_separatorPobierania = nullptr;
    ListaOdnosnikow* m_listaProfili = nullptr;
    QPushButton* m_usun = nullptr;
    QProgressBar* m_postep = nullptr;
    QPushButton* m_przerwij = nullptr;
    QPushButton* m_dodaj = nullptr;
    QWidget* m_przewijanie = nullptr;
    bool m_pobieranie = false;
    TFormLogin* m_login = nullptr;
    TFormoprogramie* m_oProgramie = nullptr;
    TFormUstawieniaProgramu* m_ustawienia = nullptr;
    TFormSwiadczeniodawca* m_profil = nullptr;
    TFormKestrinBadania* m_panel = nullptr;
};
