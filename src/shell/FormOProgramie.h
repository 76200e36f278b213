#pragma once

#include <QDialog>

class QLabel;

// The about box: the program's picture, the edition's text and "Zamknij".
class TFormoprogramie : public QDialog
{
    Q_OBJECT

public:
    explicit TFormoprogramie(QWidget* parent = nullptr);

    // Shows the text of the current edition.
    void PokazEdycje();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_tekstWendora = nullptr;
    QLabel* m_tekstHalvik = nullptr;
};
