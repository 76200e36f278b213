#pragma once

#include <QDialog>
#include <QSqlRecord>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TFormLekDodaj;

// The drug base window: a drug for the prescription picked from the outside
// register, the practice's own list or one of the three reimbursed lists;
// the own list's drugs are added, edited and deleted here too. Calling
// pattern: Przygotuj, show modally; Accepted means a row was picked, and
// ZBazyLekow, ZRefundacji and WybranyWiersz tell which. Source, filters and
// sort orders stay from one opening to the next.
class TFormBazaLekow : public QDialog
{
    Q_OBJECT

public:
    explicit TFormBazaLekow(QWidget* parent = nullptr);

    // The last pick came from the register (BazylOK); from a reimbursed list.
    bool ZBazyLekow = false;
    bool ZRefundacji = false;
    // The sort clause of each query family; empty until a header is clicked.
    QString SortowanieBazyl;
    QString SortowanieWlasne;
    QString SortowanieRefundacji;
    bool FiltrWstrzymany = false;

    void Przygotuj();
    // Rebuilds and reruns the chosen source's query. A query that fails is
    // reported and leaves the grid without rows.
    void ZmianaFiltru();
    // The picked row (the current row of the source's grid).
    QSqlRecord WybranyWiersz() const;
    int Rodzaj() const;
    TFormLekDodaj* FormLekDodaj() const { return m_lekDodaj; }

public Q_SLOTS:
    void ComboBoxRodzajChange();
    void ButtonUsunFiltrClick();
    void AdvGlowButtonWybierzClick();
    void AdvGlowButtonDodajClick();
    void AdvGlowButtonEdytujClick();
    void AdvGlowButtonUsunClick();
    void SpeedButtonPomocClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    QWidget* zbudujFiltr();
    QWidget* zbudujPrzyciski();
    QTableView* zbudujSiatke(const char* nazwa);
    QTableView* siatka() const;
    class QSqlQueryModel* model() const;
    QString& sortowanie();
    void naglowekKlik(int kolumna);
    void wybierz(int wiersz);
    void pokazSiatke();
    void zaznaczLek(int idbl);
    void stanPrzyciskow();
    void edytujLek(bool nowy);

    QComboBox* ComboBoxRodzaj = nullptr;
    QComboBox* AdvComboBoxNazwa = nullptr;
    QComboBox* AdvComboBoxSubstancja = nullptr;
    QComboBox* AdvComboBoxGrupa = nullptr;
    QComboBox* AdvComboBoxZakres = nullptr;
    QComboBox* AdvOfficeComboBoxOdplatnosc = nullptr;
    QList<QWidget*> m_filtryRefundacji;
    QTableView* DBAdvGridNabywcy = nullptr;
    QTableView* DBAdvGridLekiWlasne = nullptr;
    QTableView* DBAdvGridRefundacja = nullptr;
    QPushButton* AdvGlowButtonDodaj = nullptr;
    QPushButton* AdvGlowButtonEdytuj = nullptr;
    QPushButton* AdvGlowButtonUsun = nullptr;
    QPushButton* AdvGlowButtonWybierz = nullptr;
    TFormLekDodaj* m_lekDodaj = nullptr;
    // Per grid: the sort column and whether it runs downwards.
    std::array<int, 3> m_kolumnaSortu{-1, -1, -1};
    std::array<bool, 3> m_malejaco{};
};
