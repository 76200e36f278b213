/*
 * Builds the phrase dialog: a memo for the phrase text, an editable combo for its group, and
 * "Zapisz" and "Zamknij" buttons. Przygotuj copies the phrase and fills both fields from it.
 * Button2Click writes the typed texts back into pozycja and accepts, so the caller should read
 * pozycja only after an OK. Each time the window is shown, the memo gets the focus.
 */
#include "dictionaries/SlownikEdycja.h"

#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/RozmiarOkna.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormSlownikEdycja::TFormSlownikEdycja(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormSlownikEdycja"));
    setWindowTitle(QStringLiteral("Nowa pozycja"));

    MemoNazwa = new QPlainTextEdit(this);
    MemoNazwa->setObjectName(QStringLiteral("MemoNazwa"));
    ComboBoxGrupa = new QComboBox(this);
    ComboBoxGrupa->setObjectName(QStringLiteral("ComboBoxGrupa"));
    ComboBoxGrupa->setEditable(true);
    // With NoInsert, typing a new group does not add it to the list; Button2Click reads the typed
    // text through currentText.
    ComboBoxGrupa->setInsertPolicy(QComboBox::NoInsert);

    auto* pola = new QFormLayout;
    pola->addRow(QStringLiteral("Nazwa"), MemoNazwa);
    pola->addRow(QStringLiteral("Grupa"), ComboBoxGrupa);

    Button2 = new QPushButton(QStringLiteral("Zapisz"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button2);
    przyciski->addWidget(Button1);

    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(pola);
    uklad->addLayout(przyciski);

    connect(Button2, &QPushButton::clicked, this, &TFormSlownikEdycja::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TFormSlownikEdycja::Button1Click);

    UstawRozmiarOkna(this, QSize(460, 260));
    // Freezes whatever size the window has after UstawRozmiarOkna, so the user cannot resize it.
    setFixedSize(size());
}

void TFormSlownikEdycja::Przygotuj(const SL_Item& p, const QStringList& grupy)
{
    pozycja = p;
    // Only the shown copy is converted to LF breaks; pozycja keeps its stored CR LF text until
    // Zapisz.
    MemoNazwa->setPlainText(
        QString(pozycja.nazwa).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    ComboBoxGrupa->clear();
    ComboBoxGrupa->addItems(grupy);
    // Clearing the index first leaves no list entry selected, so the edit text shows the phrase's
    // own group even when it is empty or not one of grupy.
    ComboBoxGrupa->setCurrentIndex(-1);
    ComboBoxGrupa->setEditText(pozycja.grupa);
}

void TFormSlownikEdycja::Button2Click()
{
    // Stored texts keep CR LF line breaks.
    pozycja.nazwa = MemoNazwa->toPlainText().replace(u'\n', QLatin1String("\r\n"));
    pozycja.grupa = ComboBoxGrupa->currentText();
    accept();
}

void TFormSlownikEdycja::Button1Click()
{
    reject();
}

void TFormSlownikEdycja::FormActivate()
{
    MemoNazwa->setFocus();
}

void TFormSlownikEdycja::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base handler on every showing, so a reused dialog starts in the memo each
    // time.
    FormActivate();
}
