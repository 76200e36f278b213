#pragma once

#include <QObject>

class QPainter;
class QTextEdit;

// Draws the paragraphs' border lines over an editor's text: Qt's text engine
// keeps them as properties but does not draw them. Paragraphs in a row with
// the same lines share one box, as word processors draw them. The lines get
// the room above and below their paragraphs that they get on paper.
class RamkiNaEkranie : public QObject
{
    Q_OBJECT

public:
    explicit RamkiNaEkranie(QTextEdit* pole);

    // Draws the lines of the visible paragraphs; the painter is in viewport
    // coordinates.
    void Rysuj(QPainter& p) const;

    // Gives the lines their room after a change of the text or a loaded
    // document; the room becomes part of the last undo step, so that undoing
    // a command takes its lines and their room away together.
    void ZrobMiejsce();

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    QTextEdit* m_pole;
    QObject* m_viewport;
    bool m_wRysowaniu = false;
};
