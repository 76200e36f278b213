#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

// A framed group of radio buttons in columns with one chosen item, read and
// set by its index (-1: none), as the program's radio groups have always
// been. Setting the index from code sends no signal.
class GrupaOpcji : public QGroupBox
{
    Q_OBJECT

public:
    GrupaOpcji(const QString& tytul, const QStringList& pozycje, int kolumny,
               QWidget* rodzic = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int indeks);
    int Ilosc() const;

Q_SIGNALS:
    // The user chose an item.
    void kliknieto(int indeks);

private:
    QButtonGroup* m_przyciski;
};
