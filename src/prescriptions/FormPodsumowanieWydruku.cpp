/*
 * Shows a summary before printing: the patient, the number of pads and prescriptions, and a
 * checkable list of number pools. Pools are added in order through DodajPule, so a pool's 1-based
 * position is its row plus one. OznaczZaimportowana and OdrzucBloczek lock a pool, appending a
 * note to it, and "+" and "-" then skip it. OznaczPowtorzenia only appends a note. "Wybierz"
 * accepts only when at least one pool is checked, and callers read the choice back with
 * CzyZaznaczona.
 */
#include "prescriptions/FormPodsumowanieWydruku.h"

#include "platform/DialogService.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

// Value labels are bold and can be selected with the mouse, so a shown value can be copied.
QLabel* wartosc(const QString& nazwa, QWidget* rodzic)
{
    auto* napis = new QLabel(rodzic);
    napis->setObjectName(nazwa);
    QFont pogrubiona = napis->font();
    pogrubiona.setBold(true);
    napis->setFont(pogrubiona);
    napis->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return napis;
}

// Marks pools locked by wylacz, so that selecting or clearing all leaves them unchecked.
constexpr int RolaZaimportowana = Qt::UserRole + 1;

// A note on a pad goes on a line of its own under it, and whole in the tip.
void dopiszUwage(QListWidgetItem* element, const QString& uwaga)
{
    // The tooltip repeats the whole two-line text, because a row can be too narrow to show it.
    element->setText(element->text() + u'\n' + uwaga);
    element->setToolTip(element->text());
}

} // namespace

TFormPodsumowanieW::TFormPodsumowanieW(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormPodsumowanieW"));
    setWindowTitle(QStringLiteral("Informacja o wydruku"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* strona = new QWidget(PageControl1);
    strona->setObjectName(QStringLiteral("TabSheetOgolne"));
    PageControl1->addTab(strona, QStringLiteral("Ogólne"));

    LabelLNaz = wartosc(QStringLiteral("LabelLNaz"), strona);
    LabelLImie = wartosc(QStringLiteral("LabelLImie"), strona);
    LabelLPesel = wartosc(QStringLiteral("LabelLPesel"), strona);
    LabelBloczkiLiczba = wartosc(QStringLiteral("LabelBloczkiLiczba"), strona);
    LabelReceptyLiczba = wartosc(QStringLiteral("LabelReceptyLiczba"), strona);
    auto* dane = new QFormLayout;
    dane->addRow(QStringLiteral("Nazwisko"), LabelLNaz);
    dane->addRow(QStringLiteral("Imię"), LabelLImie);
    dane->addRow(QStringLiteral("PESEL"), LabelLPesel);
    dane->addRow(QStringLiteral("Liczba bloczków"), LabelBloczkiLiczba);
    dane->addRow(QStringLiteral("Liczba recept"), LabelReceptyLiczba);

    auto* podpis = new QLabel(QStringLiteral("Zaznacz bloczki do wydruku"), strona);
    podpis->setObjectName(QStringLiteral("LabelZaznacz"));
    CheckListBoxBloczki = new QListWidget(strona);
    CheckListBoxBloczki->setObjectName(QStringLiteral("CheckListBoxBloczki"));
    podpis->setBuddy(CheckListBoxBloczki);
    Button1 = przycisk(QStringLiteral("Button1"), QStringLiteral("+"), strona);
    Button2 = przycisk(QStringLiteral("Button2"), QStringLiteral("-"), strona);
    // Each button is made about square: as wide as its height plus 8.
    for (QPushButton* p : {Button1, Button2})
        p->setFixedWidth(p->sizeHint().height() + 8);
    connect(Button1, &QPushButton::clicked, this, &TFormPodsumowanieW::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormPodsumowanieW::Button2Click);
    auto* plusMinus = new QVBoxLayout;
    plusMinus->addWidget(Button1);
    plusMinus->addWidget(Button2);
    plusMinus->addStretch(1);
    auto* lista = new QHBoxLayout;
    lista->addWidget(CheckListBoxBloczki, 1);
    lista->addLayout(plusMinus);

    auto* uklad = new QVBoxLayout(strona);
    uklad->setContentsMargins(12, 12, 12, 12);
    uklad->addLayout(dane);
    uklad->addSpacing(8);
    uklad->addWidget(podpis);
    uklad->addLayout(lista, 1);

    Button3 = przycisk(QStringLiteral("Button3"), QStringLiteral("Wybierz"), this);
    Button3->setDefault(true);
    Button4 = przycisk(QStringLiteral("Button4"), QStringLiteral("Zamknij"), this);
    connect(Button3, &QPushButton::clicked, this, &TFormPodsumowanieW::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(Button3);
    przyciski->addWidget(Button4);

    auto* glowny = new QVBoxLayout(this);
    glowny->addWidget(PageControl1, 1);
    glowny->addLayout(przyciski);
    // The window opens at 760 by 460 at least, or larger if the layout needs more room.
    UstawRozmiarOkna(this, QSize(760, 460).expandedTo(sizeHint()));
}

void TFormPodsumowanieW::UstawDane(const QString& nazwisko, const QString& imie,
                                   const QString& pesel, int liczbaBloczkow, qint64 liczbaRecept)
{
    LabelLNaz->setText(nazwisko);
    LabelLImie->setText(imie);
    LabelLPesel->setText(pesel);
    LabelBloczkiLiczba->setText(QString::number(liczbaBloczkow));
    LabelReceptyLiczba->setText(QString::number(liczbaRecept));
}

// With wyczysc true, the list is only cleared and pozycja and liczba are ignored. Otherwise a row
// is appended, so the number shown in its text should match its order of addition. For example,
// pozycja 3 and liczba 25 give "Pula numerów 3 [25]" unchecked.
void TFormPodsumowanieW::DodajPule(int pozycja, int liczba, bool wyczysc)
{
    if (wyczysc) {
        CheckListBoxBloczki->clear();
        return;
    }
    auto* element = new QListWidgetItem(
        QStringLiteral("Pula numerów %1 [%2]").arg(pozycja).arg(liczba), CheckListBoxBloczki);
    element->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    element->setCheckState(Qt::Unchecked);
}

void TFormPodsumowanieW::wylacz(int pozycja, const QString& dopisek)
{
    // pozycja counts from 1. A position outside the list gives a null item, and the call then does
    // nothing.
    QListWidgetItem* element = CheckListBoxBloczki->item(pozycja - 1);
    if (!element)
        return;
    dopiszUwage(element, dopisek);
    // The pool is unchecked before its flags are cleared, so a locked pool can neither stay chosen
    // nor be clicked again.
    element->setCheckState(Qt::Unchecked);
    element->setFlags(Qt::NoItemFlags);
    element->setData(RolaZaimportowana, true);
}

void TFormPodsumowanieW::OznaczZaimportowana(int pozycja, const QString& profil)
{
    wylacz(pozycja, QStringLiteral("już zaimportowana (profil: %1)").arg(profil));
}

void TFormPodsumowanieW::OdrzucBloczek(int pozycja, const QString& powod)
{
    wylacz(pozycja, QStringLiteral("odrzucona: ") + powod);
}

void TFormPodsumowanieW::OznaczPowtorzenia(int pozycja, int pominiete)
{
    QListWidgetItem* element = CheckListBoxBloczki->item(pozycja - 1);
    // Nothing is noted when no repeated numbers were skipped, and the pool stays selectable.
    if (element && pominiete > 0)
        dopiszUwage(element, QStringLiteral("pominięte powtórzone numery: %1").arg(pominiete));
}

bool TFormPodsumowanieW::CzyZaznaczona(int pozycja) const
{
    const QListWidgetItem* element = CheckListBoxBloczki->item(pozycja - 1);
    // A missing item, a position below 1 or any state but checked counts as not chosen.
    return element && pozycja >= 1 && element->checkState() == Qt::Checked;
}

void TFormPodsumowanieW::zaznaczWszystkie(bool zaznacz)
{
    for (int i = 0; i < CheckListBoxBloczki->count(); ++i) {
        QListWidgetItem* element = CheckListBoxBloczki->item(i);
        if (!element->data(RolaZaimportowana).toBool())
            element->setCheckState(zaznacz ? Qt::Checked : Qt::Unchecked);
    }
}

void TFormPodsumowanieW::Button1Click()
{
    zaznaczWszystkie(true);
}

void TFormPodsumowanieW::Button2Click()
{
    zaznaczWszystkie(false);
}

void TFormPodsumowanieW::Button3Click()
{
    // Positions run from 1 to count, matching CzyZaznaczona. The first checked pool accepts the
    // dialog. With none checked, a message is shown and the window stays open.
    for (int i = 1; i <= CheckListBoxBloczki->count(); ++i) {
        if (CzyZaznaczona(i)) {
            accept();
            return;
        }
    }
    dialogs().message(QStringLiteral("Należy zazanczyć przynajmniej jedną pozycję!"));
}
