#pragma once

#include <QLabel>

// Rich-text links one under another that the keyboard reaches as well as the
// mouse: Tab comes to the list and goes on past it, the arrows move from link
// to link, Enter or Space follows the focused link (linkActivated). The
// focused link is drawn selected; it is kept when the text is set again and
// when the focus comes back to the list.
class ListaOdnosnikow : public QLabel
{
    Q_OBJECT

public:
    explicit ListaOdnosnikow(QWidget* rodzic = nullptr);

    // Sets the links' HTML, the focused one staying where it was.
    void UstawOdnosniki(const QString& html);
    // The link the keyboard is on, from 0; -1 for none.
    int BiezacyOdnosnik() const;
    int LiczbaOdnosnikow() const;

protected:
    void keyPressEvent(QKeyEvent* zdarzenie) override;
    void focusInEvent(QFocusEvent* zdarzenie) override;
    bool focusNextPrevChild(bool dalej) override;

private:
    struct Odnosnik {
        int poczatek;
        QString adres;
    };
    QList<Odnosnik> odnosniki() const;
    void wybierz(int indeks);

    int m_ostatni = 0;
};
