#pragma once

#include <QWidget>

class QTextEdit;

// The ruler over an editor: the caret paragraph's indents (first line, left,
// right) and tab stops. Dragging a mark moves it; a click on the ruler sets
// a tab stop there, a tab stop dragged off the ruler is taken away.
class LinijkaTekstu : public QWidget
{
    Q_OBJECT

public:
    explicit LinijkaTekstu(QTextEdit* pole, QWidget* rodzic = nullptr);

    QSize sizeHint() const override;
    // Ruler x of a distance from the text's left edge, in printout pixels,
    // and back.
    double XZPozycji(double pozycja) const;
    double PozycjaZX(double x) const;

protected:
    void paintEvent(QPaintEvent* zdarzenie) override;
    void mousePressEvent(QMouseEvent* zdarzenie) override;
    void mouseMoveEvent(QMouseEvent* zdarzenie) override;
    void mouseReleaseEvent(QMouseEvent* zdarzenie) override;

private:
    enum class Znacznik { Brak, Pierwszy, Lewy, Prawy, Tabulator };
    double szerokoscTekstu() const;
    void upusc(double pozycja, bool pozaLinijka);

    QTextEdit* m_pole;
    Znacznik m_ciagniety = Znacznik::Brak;
    int m_tabulator = -1;
    double m_pozycja = 0;
};
