#pragma once

#include "platform/Paginator.h"

#include <QDialog>
#include <QHash>
#include <QTextDocument>
#include <QTextListFormat>

class PoleSzablonu;
class QAction;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QMenu;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QTextCharFormat;
class QTextTable;
class QToolBar;
class QToolButton;
class TFormZnajdzZamien;

// The editor of one header or footer template: a word processor for the
// file named by the parameters of _staleedytor.h (set by EdytujSzablon), made
// for one use and freed afterwards. The template is kept as RTF under its
// ".rvf" name; "Zapisz" writes it whole or not at all.
//
// Every command of the menus and tool bars is also a public operation here,
// so the window can be driven without its dialogs.
class TFormEdytorHTML : public QDialog
{
    Q_OBJECT

public:
    explicit TFormEdytorHTML(QWidget* owner = nullptr);
    ~TFormEdytorHTML() override;

    QString plik;  // folder + file name
    QString tytul; // the window's title, also of its print preview
    // Set while the font boxes follow the caret; their own handlers then do
    // nothing.
    bool aktualizacja = false;

    PoleSzablonu* RichViewEdit1 = nullptr;
    QFontComboBox* cmbFont = nullptr;
    QComboBox* cmbFontSize = nullptr;
    QPushButton* ButtonZapisz = nullptr;
    QPushButton* Button1 = nullptr; // "Zamknij"
    QCheckBox* CheckBoxMonografia = nullptr;
    QMenuBar* MainMenu = nullptr;

    // The template's page: A4 within 20 mm on every side, nothing else on it.
    static UkladStrony UkladSzablonu();
    // The template as the printouts will see it: written and read back.
    void KopiaDoWydruku(QTextDocument* kopia) const;

    // A command of the menus by its object name ("AkcjaPogrubienie").
    QAction* Akcja(const QString& nazwa) const;

    // "Zapisz": writes the file; false after telling the user why, with
    // the document still marked changed.
    bool Zapisz();
    // The close question of a changed document; true when the window may
    // close (saved or the changes dropped).
    bool MoznaZamknac();

    // File
    void Podglad();
    void Drukuj();
    void Eksport();
    // RTF (also ".doc") or PDF by the file's extension; false after a message.
    bool EksportujDo(const QString& plikWynikowy);
    void UstawieniaStrony();

    // Font
    void cmbFontChange();
    void cmbFontSizeChange();
    void UstawCzcionke(const QString& rodzina);
    void UstawRozmiar(double punkty);
    // Next standard size up or down, or one point.
    void ZmienRozmiar(bool wiekszy, bool oJedenPunkt);
    void UstawKolorTekstu(const QColor& kolor);
    // Highlight behind the text; an invalid colour takes it away.
    void UstawKolorTla(const QColor& kolor);
    void ZmienWielkoscLiter(bool wielkie);

    // Paragraph
    void UstawWyrownanie(Qt::Alignment wyrownanie);
    // Bullets or numbers; the same style again takes the list away.
    void PrzelaczListe(QTextListFormat::Style styl);
    void ZmienWciecie(int krok);
    // Line spacing in per cent: 100, 150, 200.
    void UstawInterlinie(int procent);
    // Space before and after the paragraphs, in points.
    void UstawOdstepy(double przed, double po);

    // Insert
    bool WstawObrazZPliku(const QString& plikObrazu);
    void WstawObraz();
    // Width in printout pixels of the picture next to the caret.
    bool UstawSzerokoscObrazu(int szerokosc);
    void WstawHiperlacze(const QString& tekst, const QString& adres);

    // Table
    void WstawTabele(int wiersze, int kolumny);
    void WstawWiersz(bool ponizej);
    void WstawKolumne(bool zPrawej);
    void UsunWiersze();
    void UsunKolumny();
    void UsunTabele();
    void ScalKomorki();
    void PodzielKomorke();
    void WyrownajWKomorce(Qt::Alignment pionowo);
    // Visible lines of the table's cells, or none.
    void UstawLinieTabeli(bool widoczne);
    void UstawKolorKomorki(const QColor& kolor);
    void UstawSzerokoscTabeli(int procent);

    // Find and replace; from the caret on, once round the document.
    bool Znajdz(const QString& tekst, QTextDocument::FindFlags flagi);
    bool Zamien(const QString& tekst, const QString& na, QTextDocument::FindFlags flagi);
    int ZamienWszystko(const QString& tekst, const QString& na, QTextDocument::FindFlags flagi);
    TFormZnajdzZamien* OknoZnajdz();

public Q_SLOTS:
    void reject() override;

private:
    void zbudujAkcje();
    void zbudujMenu();
    QToolBar* zbudujPasekStandardowy();
    QToolBar* zbudujPasekFormatu();
    QToolButton* przyciskTabeli(QToolBar* pasek);
    QAction* akcja(const QString& nazwa, const QString& tekst, const QStringList& ikony,
                   bool przelacznik = false);
    void Tlumacz();
    void wczytaj();
    void wypelnijRozmiary(const QString& rodzina);
    void pokazFormat(const QTextCharFormat& format);
    void pokazAkapit();
    void wrocDoTekstu();
    void polacz(const QTextCharFormat& format);
    void ustawPrzelacznikiTabeli();
    QTextTable* tabela() const;

    QHash<QString, QAction*> m_akcje;
    QSpinBox* m_wiersze = nullptr;
    QSpinBox* m_kolumny = nullptr;
    TFormZnajdzZamien* m_znajdz = nullptr;
};
