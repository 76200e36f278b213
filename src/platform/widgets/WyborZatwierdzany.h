#pragma once

#include <QComboBox>

// A list whose item starts something only once the user confirms it: a click
// or Enter in the open list, or Enter on the closed one. The arrow keys, the
// wheel and typed letters only move the choice, where a plain combo box would
// report each item passed over as chosen.
class WyborZatwierdzany : public QComboBox
{
    Q_OBJECT

public:
    explicit WyborZatwierdzany(QWidget* rodzic = nullptr);

    void hidePopup() override;

Q_SIGNALS:
    // The item confirmed; the same item again is reported again.
    void zatwierdzono(int indeks);

protected:
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    void wheelEvent(QWheelEvent* zdarzenie) override;

private:
    // Set while the open list closes: a choice that follows was made in it.
    bool m_wybranoZListy = false;
};
