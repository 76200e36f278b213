#pragma once

#include <QDialog>

class QLabel;

// Characters a keyboard does not give: a click picks one, "Wstaw" puts it
// at the caret.
class OknoSymbolu : public QDialog
{
    Q_OBJECT

public:
    OknoSymbolu(const QFont& czcionka, QWidget* rodzic);

    // The symbols offered, in order.
    static QString Symbole();
    QString Wybrany() const { return m_wybrany; }
    void Wybierz(const QString& znak);

    QLabel* LabelPodglad = nullptr;

private:
    QString m_wybrany;
};
