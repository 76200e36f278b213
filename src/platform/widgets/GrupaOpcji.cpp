/*
 * Builds the radio buttons into a grid and keeps them in an exclusive QButtonGroup whose button
 * ids are the item indexes, so reading and setting the index go straight through the group. A
 * user's click reaches kliknieto through idClicked, while SetItemIndex blocks the group's signals.
 */
#include "platform/widgets/GrupaOpcji.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

GrupaOpcji::GrupaOpcji(const QString& tytul, const QStringList& pozycje, int kolumny,
                       QWidget* rodzic)
    : QGroupBox(tytul, rodzic), m_przyciski(new QButtonGroup(this))
{
    auto* siatka = new QGridLayout(this);
    siatka->setContentsMargins(6, 4, 6, 4);
    siatka->setVerticalSpacing(2);
    // A column count below 1 counts as 1. Item i goes to row i / n and column i % n, so with 3
    // columns item 4 sits at row 1, column 1.
    const int n = std::max(1, kolumny);
    for (int i = 0; i < pozycje.size(); ++i) {
        auto* przycisk = new QRadioButton(pozycje.at(i), this);
        m_przyciski->addButton(przycisk, i);
        siatka->addWidget(przycisk, i / n, i % n);
    }
    connect(m_przyciski, &QButtonGroup::idClicked, this, &GrupaOpcji::kliknieto);
}

int GrupaOpcji::ItemIndex() const
{
    // checkedId() is -1 when no button is checked.
    return m_przyciski->checkedId();
}

// An index with no button clears the choice. Exclusivity is turned off for a moment, because an
// exclusive group will not uncheck its checked button.
void GrupaOpcji::SetItemIndex(int indeks)
{
    const QSignalBlocker cisza(m_przyciski);
    QAbstractButton* przycisk = m_przyciski->button(indeks);
    if (przycisk) {
        przycisk->setChecked(true);
        return;
    }
    if (QAbstractButton* wybrany = m_przyciski->checkedButton()) {
        m_przyciski->setExclusive(false);
        wybrany->setChecked(false);
        m_przyciski->setExclusive(true);
    }
}

int GrupaOpcji::Ilosc() const
{
    return int(m_przyciski->buttons().size());
}
