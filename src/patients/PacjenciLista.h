#pragma once

#include <QDialog>
#include <QString>
#include <QVariantList>

class QCheckBox;
class QDateEdit;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QSqlError;
class ListaPacjentow;
class QTableView;
class TFormImportCSV;
class TFormPacjentDodaj;

// The patient base ("Baza pacjentów"): a filtered, sortable grid over the data
// module's patient query, from which patients are added, edited, deleted,
// imported and picked. As a chooser: UstawTrybWyboru, run modally; the
// result WynikTak means wybranyPacjent holds the picked patient's idp.
class TFormBazaPacjentow : public QDialog
{
    Q_OBJECT

public:
    // The modal result of a pick (the old "Yes" result).
    enum { WynikTak = 6 };

    explicit TFormBazaPacjentow(QWidget* parent = nullptr);

    // The idp picked in the grid; -1 until a pick.
    int wybranyPacjent = -1;
    // The ORDER BY clause of the last header click; empty until the first.
    QString sortowanie;

    void UstawTrybWyboru();

public Q_SLOTS:
    void DodajTowar();
    void EdytujTowar();
    void UsunTowarZListy();
    // Picks the current row and closes with WynikTak; nothing on an empty list.
    void DBAdvGridNabywcyDblClick();
    void DBAdvGridNabywcyClickSort(int kolumna);
    // Runs the query of the filter fields and the sort order.
    void ZmianaFiltru();
    void AdvGlowButton6Click();
    void AdvGlowButton5Click();
    void AdvGlowButton7Click();
    void FormActivate();

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void doczytajReszte();
    // Key handlers; true when the key was used.
    bool DBAdvGridNabywcyKeyDown(QKeyEvent* klawisz);
    bool AdvOfficeComboBoxNazwaKeyDown(QKeyEvent* klawisz);
    bool FormShortCut(QObject* obiekt, QKeyEvent* klawisz);

    QWidget* zbudujFiltr();
    QWidget* zbudujSiatke();
    QWidget* zbudujPrzyciski();
    ListaPacjentow* model() const;
    void polaczModel();
    void bladOdczytuListy(const QSqlError& blad);
    void ulozKolumny();
    // The WHERE condition of the filter fields; its values go to wartosci.
    QString warunek(QVariantList& wartosci) const;
    int biezacyWiersz() const;
    int idpWiersza(int wiersz) const;
    void ustawWiersz(int wiersz);
    // Puts the cursor on the patient when the filter lists it.
    void pokazPacjenta(int idp);
    TFormPacjentDodaj& oknoPacjenta();
    TFormImportCSV& oknoImportu();

    QLineEdit* AdvOfficeComboBoxKod = nullptr;
    QLineEdit* AdvOfficeComboBoxNazwa = nullptr;
    QLineEdit* EditDataUr = nullptr;
    QCheckBox* AdvOfficeCheckBox1 = nullptr;
    QDateEdit* DateTimePickerdata = nullptr;
    QPushButton* AdvGlowButton6 = nullptr;
    QPushButton* AdvGlowButton5 = nullptr;
    QPushButton* AdvGlowButton7 = nullptr;
    QTableView* DBAdvGridNabywcy = nullptr;
    QPushButton* ButtonNowy = nullptr;
    QPushButton* ButtonEdytuj = nullptr;
    QPushButton* ButtonUsun = nullptr;
    QPushButton* ButtonWybierz = nullptr;
    TFormPacjentDodaj* m_oknoPacjenta = nullptr;
    TFormImportCSV* m_oknoImportu = nullptr;
    ListaPacjentow* m_model = nullptr;
    // The column of the last header click and its direction, for the arrow.
    QString m_sortPole = QStringLiteral("nazwisko");
    bool m_sortMalejaco = false;
    bool m_wczytano = false;
};
