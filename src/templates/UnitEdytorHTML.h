#pragma once

#include "platform/Paginator.h"

#include <QDialog>
#include <QHash>
#include <QTextDocument>

class LinijkaTekstu;
class PoleSzablonu;
class PoleceniaTekstu;
class QAction;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QMenuBar;
class QPushButton;
class QTextCharFormat;
class QToolBar;
class TFormZnajdzZamien;

// The editor of one header or footer template: a word processor for the
// file named by the parameters of _staleedytor.h (set by EdytujSzablon), made
// for one use and freed afterwards. The template is kept as RTF under its
// ".rvf" name; "Zapisz" writes it whole or not at all.
//
// The editing commands are the shared ones of PoleceniaTekstu; this window
// chooses which it shows and adds its file and find commands.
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

    // The editing commands of the menus and tool bars.
    PoleceniaTekstu* Polecenia = nullptr;
    LinijkaTekstu* Linijka = nullptr;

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

    // Font boxes
    void cmbFontChange();
    void cmbFontSizeChange();

    // Find and replace; from the caret on, once round the document.
    bool Znajdz(const QString& tekst, QTextDocument::FindFlags flagi);
    bool Zamien(const QString& tekst, const QString& na, QTextDocument::FindFlags flagi);
    int ZamienWszystko(const QString& tekst, const QString& na, QTextDocument::FindFlags flagi);
    TFormZnajdzZamien* OknoZnajdz();

public Q_SLOTS:
    void reject() override;

protected:
    // The window opens with the caret in the page, ready for typing.
    void showEvent(QShowEvent* event) override;

private:
    void zbudujAkcje();
    void zbudujMenu();
    QToolBar* zbudujPasek(const QString& nazwa, const QStringList& akcje);
    QToolBar* zbudujPasekFormatu();
    QAction* akcja(const QString& nazwa, const QString& tekst, const QString& ikona);
    void Tlumacz();
    void wczytaj();
    void wypelnijRozmiary(const QString& rodzina);
    void pokazFormat(const QTextCharFormat& format);
    void wrocDoTekstu();

    QHash<QString, QAction*> m_akcje;
    TFormZnajdzZamien* m_znajdz = nullptr;
};
