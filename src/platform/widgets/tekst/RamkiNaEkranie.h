#pragma once

#include <QObject>

class QPainter;
class QTextEdit;

// Draws the paragraphs' border lines over an editor's text: Qt's text engine
// keeps them as properties but does not draw them. Paragraphs in a row with
// the same lines share one box, as word processors draw them.
class RamkiNaEkranie : public QObject
{
    Q_OBJECT

public:
    explicit RamkiNaEkranie(QTextEdit* pole);

    // Draws the lines of the visible paragraphs; the painter is in viewport
    // coordinates.
    void Rysuj(QPainter& p) const;

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    QTextEdit* m_pole;
    bool m_wRysowaniu = false;
};
