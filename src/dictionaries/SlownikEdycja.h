#pragma once

#include "data/Slownik.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

// The phrase dialog of the dictionaries ("Nowa pozycja" / "Edycja pozycji"):
// the phrase and its group, free text both. The caller sets the caption,
// calls Przygotuj and runs the dialog; on OK the phrase holds what was typed.
class TFormSlownikEdycja : public QDialog
{
    Q_OBJECT

public:
    explicit TFormSlownikEdycja(QWidget* parent = nullptr);

    // The phrase being edited and the groups offered.
    void Przygotuj(const SL_Item& pozycja, const QStringList& grupy);
    SL_Item pozycja;

public Q_SLOTS:
    // "Zapisz": takes the texts (nothing is checked) and closes with OK.
    void Button2Click();
    // "Zamknij"
    void Button1Click();
    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* MemoNazwa = nullptr;
    QComboBox* ComboBoxGrupa = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;
};
