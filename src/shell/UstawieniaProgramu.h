#pragma once

#include "platform/widgets/StanKontrolek.h"

#include <QDialog>

#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

// The settings window. It moves values between its controls and the settings
// globals; "Zapisz" copies them into the globals, nothing is written to
// config.ini here (the main window writes the globals when the program closes).
//
// Openers call UstawTryb(), may set Zestaw, call UkryjNieuzywaneOpcje() and
// show the window modally.
class TFormUstawieniaProgramu : public QDialog
{
    Q_OBJECT

public:
    explicit TFormUstawieniaProgramu(QWidget* parent = nullptr);

    // 1: the general settings; 2: the prescription print presets.
    int Tryb = 1;
    // The preset (0..2) shown in mode 2.
    int Zestaw = 0;

    // Sets the mode and goes back to the first preset.
    void UstawTryb(int tryb);
    // The portable-mode box and the bar-code scale are not offered to the user;
    // every opener hides them. The new-version box takes the hidden box's place.
    void UkryjNieuzywaneOpcje();
    // Opens the right page and fills every control from the globals. Runs each
    // time the window is shown.
    void FormActivate();
    // Esc, "Zamknij" and the close box: with something changed, asks whether
    // to save it first.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* zbudujStroneOgolne();
    QWidget* zbudujStroneRecepty();
    QWidget* zbudujStroneNadruk();
    QWidget* zbudujStroneEwus();
    QWidget* zbudujPrzyciski();
    QWidget* polaWymiarow(int od, int doo);
    QWidget* edycjaFolderu(QLineEdit*& edycja, const QString& nazwa, const QString& tytul);

    QCheckBox* poleWyboru(const QString& tekst, const QString& nazwa, bool* globalna);
    QLineEdit* poleTekstu(const QString& nazwa, QString* globalna);

    void ustawStrony();
    int wybranyZestaw() const;
    void wypelnijParametry(int zestaw);
    void zapiszParametry(int zestaw);
    void wypelnijZGlobalnych();
    void ustawWidocznoscPaneli();
    void ustawWidocznoscOddzialu();
    void wybierzFolder(QLineEdit* edycja, const QString& tytul);

    void ButtonDomyslneClick();
    void ButtonZapiszClick();
    void zapisz();
    void zapiszDoGlobalnych();
    void zapiszDaneEwus();

    QTabWidget* m_strony = nullptr;
    QWidget* m_stronaNadruk = nullptr;

    QCheckBox* m_lokalneUstawienia = nullptr;
    QWidget* m_skala = nullptr;
    QSpinBox* m_editSkala = nullptr;
    QLineEdit* m_folderZdjec = nullptr;

    QCheckBox* m_wlaczRecepty = nullptr;
    QWidget* m_panelRecepty = nullptr;
    QComboBox* m_oddzialNfz = nullptr;

    QListWidget* m_zestawy = nullptr;
    QGroupBox* m_grupaParametrow = nullptr;
    QLineEdit* m_nazwaZestawu = nullptr;
    std::vector<QSpinBox*> m_wymiary;

    QCheckBox* m_ewusAktive = nullptr;
    QGroupBox* m_panelEwus = nullptr;
    QFormLayout* m_ukladEwus = nullptr;
    QLineEdit* m_ewusLogin = nullptr;
    QLineEdit* m_ewusHaslo = nullptr;
    QComboBox* m_ewusOddzial = nullptr;
    QComboBox* m_ewusTyp = nullptr;
    QLineEdit* m_ewusSwiadczeniodawca = nullptr;
    QLineEdit* m_ewusFolder = nullptr;

    // Controls bound one to one to a global.
    std::vector<std::pair<QCheckBox*, bool*>> m_flagi;
    std::vector<std::pair<QLineEdit*, QString*>> m_teksty;
    // The controls as last filled from the globals or saved into them.
    StanKontrolek m_zapisane;
};

// Lets the prescription printing window open this window on a print preset.
void ZarejestrujOknoUstawien();
