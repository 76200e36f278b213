#pragma once

#include <QToolBar>

class PoleceniaTekstu;
class QComboBox;
class QFontComboBox;
class QTextEdit;
class QToolButton;

// The formatting tools of a description editor (the examination's description
// and a template's default description): font face and size, bold, italic,
// underline and bullets as independent toggles, three alignments, first-line
// indent, text colour, the font dialog, and inserting a table or a picture.
// The commands are the shared editing core's; the buttons follow the
// selection as it moves.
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
    PoleceniaTekstu* Polecenia() const { return m_polecenia; }

public Q_SLOTS:
    void WstawTabele(int wiersze, int kolumny);
    // False (with a message) when the file is not a picture that can be read.
    bool WstawObrazZPliku(const QString& plik);
    // The buttons show the style and paragraph at the caret.
    void OdswiezPrzyciski();

private:
    QToolButton* przycisk(const QString& akcja, const QString& nazwa, const QString& podpowiedz);
    void dodajWyborCzcionki();
    void pokazCzcionke();

    QTextEdit* edytor;
    PoleceniaTekstu* m_polecenia;
    QFontComboBox* FontComboBoxNazwa = nullptr;
    QComboBox* ComboBoxRozmiar = nullptr;
};
