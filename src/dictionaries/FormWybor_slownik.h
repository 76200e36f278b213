#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFormSlownikEdycja;

// "Wybór ze słownika": one phrase dictionary (the sl_opisy_form rows of one
// typ) by groups. The user ticks phrases, in any number and order, and
// "Wybierz" puts the ticked phrases into the control the caller named. The
// window also adds, edits and deletes phrases, deletes the whole dictionary,
// imports phrases from the clipboard, and offers built-in phrases for three
// dictionaries while they are empty.
//
// Every change reloads the dictionary from the data file and forgets the
// ticks.
//
// Calling pattern: WybierzDoKontrolki; or, to drive the window shown
// non-modally, Przygotuj, then Wybierz, then WstawDoKontrolki.
class TFormSlownikWybor : public QDialog
{
    Q_OBJECT

public:
    static const QString WszystkieGrupy; // "<wszystkie>"

    explicit TFormSlownikWybor(QWidget* parent = nullptr);
    ~TFormSlownikWybor() override;

    // Opens dictionary typ under the caption and, when the user chooses, puts
    // the ticked phrases into cel: a memo (QPlainTextEdit) as lines at the
    // caret, an edit (QLineEdit) after its text, or replacing it when the edit
    // carries the property "zastepujTekst", a combo box replacing its text;
    // any other control, or none, is left alone. caleLinie matters only for
    // the ICD-10 dictionary with an edit: clear, the edit gets the codes
    // alone. True when the user chose.
    bool WybierzDoKontrolki(const QString& typ, const QString& podpis, QWidget* cel,
                            bool caleLinie);
    void Przygotuj(const QString& typ, const QString& podpis);
    void WstawDoKontrolki(QWidget* cel, bool caleLinie);

    // Loads the dictionary named by typSlownika and shows it. grupa: the group
    // to select, or none; without one and with podpowiedz above 0 the group
    // of phrases without a group is selected when there is one.
    void PokazSlownik(const QString& podpis, const std::optional<QString>& grupa,
                      int podpowiedz = 0);
    bool PasujeDoSzukania(const QString& nazwa) const;
    // Puts text into a memo at the caret as WstawDoMemo of SlownikFunkcje.
    static void WstawDoMemo(QPlainTextEdit* memo, const QString& tekst);

    QString typSlownika;
    QString podpisSlownika;
    QString grupaBiezaca; // the group listed, WszystkieGrupy for all
    QStringList wybrane;  // the ticked phrases in tick order
    QStringList grupy;    // the dictionary's groups, sorted, each once
    // The ICD-10 codes of the last choice; empty for other dictionaries.
    QString kodyICD10;

public Q_SLOTS:
    void ListBoxGrupyClick();
    // "Wybierz", a double click and Enter on a phrase.
    void Wybierz();
    void ListViewWizytyClick(QTreeWidgetItem* wiersz);
    void FormActivate();
    void NowaPozycja();
    void Edycja();
    // "Usuń": the selected phrase, without a question.
    void BitBtn3Click();
    void SpeedButtonUsunZaznaczeniaClick();
    // The clipboard import, mode 1..4.
    void Importuj(int tryb);
    // "Usuń zawartość słownika"
    void Usuzawartosownika1Click();
    // "Szukaj", Enter in the search edit and every change of its text.
    void Button2Click();
    void Pomoc1Click();
    void PopupMenu1Popup();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    QWidget* zbudujStrone();
    QWidget* zbudujPrzyciski();
    void wczytaj();
    void lista(bool odUzytkownika);
    bool czyIcd10() const;
    void oznacz(QTreeWidgetItem* wiersz, bool zaznaczony) const;
    // The new phrase's group: none when all groups are listed.
    QString grupaNowejPozycji() const;
    int wybranyId() const;
    // Reloads and tells the user when the phrase is no longer there.
    bool pozycjaIstnieje(int id);
    void pokazBladOdczytu();

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetSlownik = nullptr;
    QWidget* TabSheetProcedury = nullptr;
    QListWidget* ListBoxGrupy = nullptr;
    QTreeWidget* ListViewWizyty = nullptr;
    QLineEdit* AdvEditSzukaj = nullptr;
    QPushButton* Button2 = nullptr;
    QCheckBox* CheckBoxCalaNazwa = nullptr;
    QLabel* LabelIcd10 = nullptr;
    QPushButton* ButtonWybierz = nullptr;
    QPushButton* ButtonZamknij = nullptr;
    QToolButton* BitBtn1 = nullptr; // add
    QToolButton* BitBtn2 = nullptr; // edit
    QToolButton* BitBtn3 = nullptr; // delete
    QToolButton* SpeedButtonUsunZaznaczenia = nullptr;
    QToolButton* SpeedButton2 = nullptr; // "Import do słownika"
    QMenu* PopupMenu1 = nullptr;
    QList<QAction*> importy; // tags 1..4
    QAction* Usuzawartosownika1 = nullptr;
    QAction* Pomoc1 = nullptr;
    TFormSlownikEdycja* edycja = nullptr;
    bool wypelnianie = false;
};
