#pragma once

#include <QDialog>
#include <QTextDocument>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TFormEdytorHTML;

// "Znajdź i zamień" of the template editor: stays open beside the text while
// the user looks through it.
class TFormZnajdzZamien : public QDialog
{
    Q_OBJECT

public:
    explicit TFormZnajdzZamien(TFormEdytorHTML* edytor);

    QLineEdit* EditZnajdz = nullptr;
    QLineEdit* EditZamien = nullptr;
    QCheckBox* CheckBoxWielkoscLiter = nullptr;
    QCheckBox* CheckBoxCaleWyrazy = nullptr;
    QPushButton* ButtonZnajdz = nullptr;
    QPushButton* ButtonZamien = nullptr;
    QPushButton* ButtonZamienWszystko = nullptr;

    QTextDocument::FindFlags Flagi() const;
    // Shows the window, with the replace part or without it.
    void Pokaz(bool zZamiana);

public Q_SLOTS:
    void ZnajdzNastepny();
    void ZamienJeden();
    void ZamienWszystkie();

private:
    TFormEdytorHTML* m_edytor;
    QWidget* m_wierszZamiany = nullptr;
};
