#pragma once

#include <QHash>
#include <QObject>
#include <functional>

class QAction;
class QColor;
class RamkiNaEkranie;
class QSpinBox;
class QTextEdit;
class QToolButton;
class QWidget;

// The rich-text editing commands of one editor: every command is a QAction
// named "Akcja..." (undo, fonts and styles, paragraphs, borders, lists,
// insertions, tables); a window shows the ones it wants in its menus and
// tool bars, and may give them its own captions. The actions follow the
// caret: styles, alignment, lists and line spacing show what is under it,
// the table commands are enabled only inside a table. After a command the
// focus goes back to the text.
class PoleceniaTekstu : public QObject
{
    Q_OBJECT

public:
    explicit PoleceniaTekstu(QTextEdit* pole);

    QAction* Akcja(const QString& nazwa) const;
    QTextEdit* Pole() const { return m_pole; }

    // Bold, italic, underline and bullets as one set: any of them clicked
    // gives the selection exactly the ones that are on.
    void UstawStyleRazem(bool razem) { m_styleRazem = razem; }
    // Widest a new picture is shown, in printout pixels; 0: the editor's
    // visible width.
    void UstawSzerokoscObrazow(int piksele) { m_szerokoscObrazow = piksele; }

    // The table-size picker: a drop-down tool button inserting a table.
    QToolButton* PrzyciskTabeli(QWidget* rodzic);
    static constexpr int NajwiecejWierszy = 100;
    static constexpr int NajwiecejKolumn = 20;

    // The actions show the text at the caret.
    void Odswiez();
    // After a document is loaded: the paragraphs' lines get the room on the
    // screen that they get on paper, as they do after every command.
    void ZrobMiejsceNaRamki();

    // Commands that ask first (a dialog), then change the text.
    void Czcionka();
    void CzcionkaZaawansowana();
    void KolorTekstu();
    void KolorWyroznienia();
    void KolorAkapitu();
    void Listy();
    void Akapit(bool ramki = false);
    void KolorDokumentu();
    void ObrazTla();
    void KolorWypelnienia();
    void Wlasciwosci();
    void WstawObraz();
    bool WstawObrazZPliku(const QString& plik);
    void RozmiarObrazu();
    void WstawPlik();
    void WstawSymbol();
    void Hiperlacze();
    void WstawTabele();
    void KolorKomorki();
    void SzerokoscTabeli();
    void WlasciwosciTabeli(bool komorki = false);

    // Document background; an invalid colour takes it away.
    void UstawKolorDokumentu(const QColor& kolor);

Q_SIGNALS:
    // After the actions have followed the caret.
    void odswiezono();

private:
    QAction* akcja(const QString& nazwa, const QString& tekst, const QStringList& ikony,
                   bool przelacznik = false);
    void zbudujEdycje();
    void zbudujCzcionke();
    void zbudujAkapit();
    void zbudujWstawianie();
    void zbudujTabele();
    // Runs the command on the text and gives it the focus back.
    void przypnij(const QString& nazwa, std::function<void()> polecenie);
    void przypnijPrzelacznik(const QString& nazwa, std::function<void(bool)> polecenie);
    void styl();
    void odswiezKolorTekstu();
    int szerokoscObrazow() const;
    QWidget* okno() const;

    QTextEdit* m_pole;
    RamkiNaEkranie* m_ramki;
    QHash<QString, QAction*> m_akcje;
    bool m_styleRazem = false;
    int m_szerokoscObrazow = 0;
    QSpinBox* m_wiersze = nullptr;
    QSpinBox* m_kolumny = nullptr;
};
