#pragma once

#include "data/PacjentInfo.h"
#include "data/ReceptaWystawcaInfo.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
struct PoleDokumentu;
class TFormSlownikWybor;

// The medical-document generator: a form of named fields for one kind of
// document (RodzajeDokumentow), filled by the user with the help of the phrase
// dictionaries; "Generuj raport" writes the document into the printout
// workspace and shows its preview.
//
// Calling pattern: set profil and pacjent, UtworzFormularz(kind), preset
// fields with UstawPole, show modally; afterwards wygenerowano tells whether
// a document was generated (it stays in the workspace) and tytul its title.
class TFormRaportGen : public QDialog
{
    Q_OBJECT

public:
    explicit TFormRaportGen(QWidget* parent = nullptr);
    ~TFormRaportGen() override;

    _ReceptaWystawcaInfo profil;
    _PacjentInfo pacjent;
    int rodzaj = 0;
    bool wygenerowano = false;
    QString tytul;

    // Layout in pixels: left edge of the rows, top of the next row, the gap
    // after each row and the width of the field column.
    int margines = 20;
    int pozycjaY = 25;
    int odstep = 2;
    int szerokosc = 500;

    // Dictionary buttons in button order; a button's tag is its position
    // from 1.
    QStringList slownikPodpisy;
    QStringList slownikTypy;
    QList<QPointer<QWidget>> slownikKontrolki;

    void UtworzFormularz(int rodzaj);
    // Sets an edit's or memo's text; any other or missing field is left alone.
    void UstawPole(const QString& nazwa, const QString& tekst);
    // An edit's, list's or memo's text, a date as "dd-MM-yyyy"; "" for a
    // field the form does not have.
    QString WartoscPola(const QString& nazwa) const;

    // The field-building primitives. kolumna is the label column's width; 0
    // puts the caption above. Each places its control at the current row and
    // moves pozycjaY below it.
    QLabel* DodajEtykiete(const QString& tekst, bool pogrubiona);
    QLineEdit* DodajEdit(const QString& nazwa, const QString& podpis, const QString& tekst,
                         int szerokosc, int kolumna);
    QPlainTextEdit* DodajMemo(const QString& nazwa, const QString& podpis, const QString& tekst,
                              int szerokosc, int wysokosc, int kolumna);
    QComboBox* DodajCombo(const QString& nazwa, const QString& podpis, const QStringList& pozycje,
                          int wybrana, int szerokosc, int kolumna);
    QDateEdit* DodajDate(const QString& nazwa, const QString& podpis, const QString& data,
                         int szerokosc, int kolumna);
    // A dictionary button to the right of the field. tylkoKody: the button
    // puts nothing into the field and only fills the ICD-10 code field.
    QToolButton* DodajPrzyciskSlownika(const QString& podpis, const QString& typ, QWidget* pole,
                                       bool tylkoKody, const QString& nazwa = QString());

    // The chooser the dictionary buttons open.
    TFormSlownikWybor* Slownik() const { return slownik; }

public Q_SLOTS:
    // "Generuj raport"
    void ButtonZapiszClick();
    // The dictionary button with that tag.
    void ObslugaSlownika(int tag);
    // A change of the guideline list of kind 3.
    void ZmianaPola();
    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* dodajPole(const PoleDokumentu& pole);
    QLabel* etykieta(const QString& tekst, bool pogrubiona = false);
    void etykietaObok(QLabel* podpis, QWidget* kontrolka, int kolumna);
    void etykietaNad(QLabel* podpis, QWidget* kontrolka);
    int lewa(int kolumna) const;
    int szerokoscPola(int szerokosc, int kolumna) const;
    void pokazPole(const QString& nazwa, bool widoczne);

    QScrollArea* ScrollBoxCont = nullptr;
    QWidget* obszar = nullptr; // the scrolled area the fields live in
    QWidget* PanelDolny = nullptr;
    QPushButton* ButtonZapisz = nullptr;
    QPushButton* ButtonZamknij = nullptr;
    QCheckBox* AdvOfficeCheckBoxHidePESEL = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    TFormSlownikWybor* slownik = nullptr;
    // The caption that belongs to a field, hidden and shown with it.
    QHash<QWidget*, QLabel*> podpisy;
};
