#pragma once

#include "data/PacjentInfo.h"
#include "platform/widgets/StanKontrolek.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The patient window ("Dane pacjenta"): the form for one patient. The caller
// puts the patient to edit into zbior (for a new one it may leave it as it
// is), calls Przygotuj and runs the window modally; Accepted means "Zapisz"
// stored the row and zbior holds what was stored, its idp included.
class TFormPacjentDodaj : public QDialog
{
    Q_OBJECT

public:
    explicit TFormPacjentDodaj(QWidget* parent = nullptr);

    // The payer branches and entitlements the lists offer, in their order.
    static const QStringList& OddzialyNFZ();
    static const QStringList& Uprawnienia();

    // The patient the window writes.
    _PacjentInfo zbior;
    // True: "Zapisz" adds a new patient; false: it updates zbior's row.
    bool nowy = true;

    // Resets every control and, for editing, fills them from zbior.
    void Przygotuj(bool nowy);

public Q_SLOTS:
    // "Zapisz": refuses a new patient whose 11-character PESEL is already in
    // the file, stores the row and closes with OK. A refused or failed save
    // leaves the window open with its values.
    void Button3Click();
    // The PESEL check: a valid PESEL writes its birth date, an invalid one
    // shows "{Błędny PESEL}". It never blocks saving.
    void AdvEditNazwaPeselExit();
    void AdvEditNazwaPeselChange();
    // "pro familia" and "pro auctore" exclude each other.
    void AdvOfficeCheckBoxProFClick(QCheckBox* kliknieta);
    void FormActivate();
    // Esc, "Zamknij" and the close box: with something typed, asks whether to
    // save it first.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* zbudujStroneOgolne();
    QGroupBox* zbudujGrupeRecept(QWidget* rodzic);
    QWidget* zbudujPrzyciski();
    void wyczysc();
    void pokaz(const _PacjentInfo& p);
    _PacjentInfo zKontrolek() const;
    // The reason a new patient may not be stored, empty when it may.
    QString peselZajety();
    // False when the stored patient cannot be read, or another copy changed
    // him since the window read him and the user does not want that replaced.
    bool zmianyGdzieIndziejPotwierdzone();

    QLineEdit* AdvEditNazwaPesel = nullptr;
    QLabel* LabelBlednyPesel = nullptr;
    QLineEdit* AdvEditImie = nullptr;
    QLineEdit* AdvEditNazwisko = nullptr;
    QLineEdit* AdvEditDataUr = nullptr;
    QLineEdit* AdvEditInny = nullptr;
    QLineEdit* AdvEditKod = nullptr;
    QLineEdit* AdvEditMiejscowosc = nullptr;
    QLineEdit* AdvEditUlica = nullptr;
    QLineEdit* AdvEditNumerDomu = nullptr;
    QLineEdit* AdvEditNumerMieszkania = nullptr;
    QLineEdit* AdvEditTelefon = nullptr;
    QGroupBox* GroupBoxRecepty = nullptr;
    QComboBox* AdvOfficeComboBoxOdzial = nullptr;
    QComboBox* AdvOfficeComboBoxUpr = nullptr;
    QCheckBox* AdvOfficeCheckBoxProF = nullptr;
    QCheckBox* AdvOfficeCheckBoxProA = nullptr;
    QComboBox* AdvOfficeComboBoxPrzewlekle = nullptr;
    QPushButton* Button3 = nullptr;
    // The controls as Przygotuj filled them.
    StanKontrolek m_wypelnione;
};
