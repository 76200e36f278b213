#pragma once

#include <QMainWindow>

class QLabel;
class QTabWidget;
class QToolButton;

// The main window: the provider profiles of the open data file as links and
// the ribbon with the data-file commands. It also runs the start-up sequence
// on its first activation and opens the databases.
class TFormPanelGlownyKestrin : public QMainWindow
{
    Q_OBJECT

public:
    // sciezkaProgramu: the executable as started (its name picks the edition).
    explicit TFormPanelGlownyKestrin(const QString& sciezkaProgramu, QWidget* parent = nullptr);

    QString NazwaProgramu;
    QString WersjaProgramu;
    QString PlikBazyLekow;
    int RokRefundacji = 0;
    int MiesiacRefundacji = 0;
    QString PlikRefundacji;
    QString SciezkaRefundacji;
    QString AdresRefundacji;
    QString OpisRefundacji;
    bool PierwszyStart = true;
    int LiczbaProfili = 0;

    // Where start-up looks for the program's own files and the user's
    // folders; tests point them into a temporary folder.
    QString FolderProgramu;
    QString FolderDanychAplikacji;
    QString FolderDokumentow;

    // The start-up sequence; does nothing after its first run.
    void FormActivate();
    void OtworzBazyDanych();
    void WczytajProfile();
    // The data-file command of "  Nowy plik  " and "  Otwórz  "; the start-up
    // form opens the databases even when the dialog is cancelled.
    void AdvToolBarButton3Click(bool formaStartowa = false);

    QTabWidget* Wstazka() const { return m_wstazka; }

protected:
    void showEvent(QShowEvent* event) override;
    // "Czy zamknąć program?"; only Yes closes, and then writes the settings.
    void closeEvent(QCloseEvent* event) override;

private:
    void zbudujWstazke();
    void zbudujListeProfili();
    void pokazStronePlik();
    void ustawTytul(const QString& dopisek);
    void zapiszUstawienia();

    QTabWidget* m_wstazka = nullptr;
    QLabel* m_listaProfili = nullptr;
};
