#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

// "Informacja o wydruku": what a payer's number file holds -- the doctor, the
// counts and one item per pad -- for the user to tick the pads to import.
// Accepted ("Wybierz") only with at least one pad ticked.
class TFormPodsumowanieW : public QDialog
{
    Q_OBJECT

public:
    explicit TFormPodsumowanieW(QWidget* parent = nullptr);

    void UstawDane(const QString& nazwisko, const QString& imie, const QString& pesel,
                   int liczbaBloczkow, qint64 liczbaRecept);
    // With wyczysc the list is emptied; otherwise the unticked item
    // "Pula numerów <pozycja> [<liczba>]" is appended.
    void DodajPule(int pozycja, int liczba, bool wyczysc);
    // The item (from 1) stands for a pad stored already, under the profile
    // named: it is shown greyed, as such, and cannot be ticked.
    void OznaczZaimportowana(int pozycja, const QString& profil);
    // The item stands for a pad that cannot become a pool, for that reason:
    // shown greyed with the reason, it cannot be ticked.
    void OdrzucBloczek(int pozycja, const QString& powod);
    // Says how many repeated numbers the item's pad loses.
    void OznaczPowtorzenia(int pozycja, int pominiete);
    // Whether item number pozycja (from 1) is ticked; false beyond the list.
    bool CzyZaznaczona(int pozycja) const;

public Q_SLOTS:
    void Button1Click();
    void Button2Click();
    void Button3Click();

private:
    void zaznaczWszystkie(bool zaznacz);
    void wylacz(int pozycja, const QString& dopisek);

    QTabWidget* PageControl1 = nullptr;
    QLabel* LabelLNaz = nullptr;
    QLabel* LabelLImie = nullptr;
    QLabel* LabelLPesel = nullptr;
    QLabel* LabelBloczkiLiczba = nullptr;
    QLabel* LabelReceptyLiczba = nullptr;
    QListWidget* CheckListBoxBloczki = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
};
