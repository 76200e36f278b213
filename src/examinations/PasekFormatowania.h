#pragma once

#include <QToolBar>

class QComboBox;
class QFontComboBox;
class QSpinBox;
class QTextCharFormat;
class QTextEdit;
class QToolButton;

// The formatting tools of a description editor (the examination's description
// and a template's default description): font face and size, bold, italic,
// underline and bullets as independent toggles, three alignments, first-line
// indent, text colour, the font dialog, and inserting a table or a picture.
// The buttons follow the selection as it moves.
class PasekFormatowania : public QToolBar
{
    Q_OBJECT

public:
    // Steps of the first-line indent and its range, in points.
    static constexpr int KrokWciecia = 10;
    static constexpr int MaksymalneWciecie = 200;

    explicit PasekFormatowania(QTextEdit* edytor, QWidget* parent = nullptr);

    // The first-line indent of the paragraph at the caret, in points.
    double WciecieWPunktach() const;

public Q_SLOTS:
    // Bold, italic, underline and bullets: the selection gets exactly the
    // pressed ones, the paragraph bullets exactly when that button is down.
    void PrzelaczStyl();
    void WyrownajDoLewej();
    void WyrownajDoSrodka();
    void WyrownajDoPrawej();
    void ZmniejszWciecie();
    void ZwiekszWciecie();
    void KolorTekstu();
    void Czcionka();
    void WstawTabele(int wiersze, int kolumny);
    // Asks for a picture file and inserts it at the caret.
    void WstawObraz();
    // False (with a message) when the file is not a picture that can be read.
    bool WstawObrazZPliku(const QString& plik);
    // The buttons show the style and paragraph at the caret.
    void OdswiezPrzyciski();

private:
    QToolButton* przycisk(const QString& nazwa, const QString& podpowiedz, const QStringList& ikony,
                          bool przelacznik);
    QToolButton* przyciskTabeli();
    void dodajWyborCzcionki();
    void ustawWyrownanie(Qt::Alignment wyrownanie);
    void zmienWciecie(int krok);
    void ustawListe(bool wypunktowanie);
    void polaczZWyborem(const QTextCharFormat& format);
    void odswiezKolor(const QColor& kolor);

    QTextEdit* edytor;
    QFontComboBox* FontComboBoxNazwa = nullptr;
    QComboBox* ComboBoxRozmiar = nullptr;
    QToolButton* ToolButtonPogrubienie = nullptr;
    QToolButton* ToolButtonKursywa = nullptr;
    QToolButton* ToolButtonPodkreslenie = nullptr;
    QToolButton* ToolButtonKolor = nullptr;
    QToolButton* ToolButtonCzcionka = nullptr;
    QToolButton* ToolButtonDoLewej = nullptr;
    QToolButton* ToolButtonDoSrodka = nullptr;
    QToolButton* ToolButtonDoPrawej = nullptr;
    QToolButton* ToolButtonWypunktowanie = nullptr;
    QToolButton* ToolButtonZmniejszWciecie = nullptr;
    QToolButton* ToolButtonZwiekszWciecie = nullptr;
    QToolButton* ToolButtonTabela = nullptr;
    QToolButton* ToolButtonObraz = nullptr;
    QSpinBox* SpinBoxWiersze = nullptr;
    QSpinBox* SpinBoxKolumny = nullptr;
};
