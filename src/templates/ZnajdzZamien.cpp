/*
 * A find-and-replace window that sits beside the template editor and does no searching of its own.
 * Each button reads the search text, the replacement and the two check boxes, and passes them to
 * the editor's Znajdz, Zamien or ZamienWszystko, which search from the caret. Pokaz picks between
 * the find-only and the find-and-replace form by hiding the replace row and its buttons. Closing
 * only hides the window, so the typed text and ticked options are still there at the next Pokaz.
 */
#include "templates/ZnajdzZamien.h"

#include "platform/DialogService.h"
#include "platform/widgets/KolejnoscTab.h"
#include "templates/UnitEdytorHTML.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The editor is both the Qt parent and the target of every command, so the window goes when the
// editor is freed and stays above it.
TFormZnajdzZamien::TFormZnajdzZamien(TFormEdytorHTML* edytor) : QDialog(edytor), m_edytor(edytor)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormZnajdzZamien"));
    setWindowTitle(QStringLiteral("Znajdź i zamień"));

    EditZnajdz = new QLineEdit(this);
    EditZnajdz->setObjectName(QStringLiteral("EditZnajdz"));
    EditZamien = new QLineEdit(this);
    EditZamien->setObjectName(QStringLiteral("EditZamien"));
    CheckBoxWielkoscLiter = new QCheckBox(QStringLiteral("Uwzględniaj wielkość liter"), this);
    CheckBoxWielkoscLiter->setObjectName(QStringLiteral("CheckBoxWielkoscLiter"));
    CheckBoxCaleWyrazy = new QCheckBox(QStringLiteral("Tylko całe wyrazy"), this);
    CheckBoxCaleWyrazy->setObjectName(QStringLiteral("CheckBoxCaleWyrazy"));

    auto* formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Znajdź:"), EditZnajdz);
    // The caption is kept as its own widget so that Pokaz can hide it together with EditZamien; a
    // caption given as text would leave no handle to hide.
    m_wierszZamiany = new QLabel(QStringLiteral("Zamień na:"), this);
    formularz->addRow(m_wierszZamiany, EditZamien);
    // The empty caption puts the check box in the field column, under the edit boxes.
    formularz->addRow(QString(), CheckBoxWielkoscLiter);
    formularz->addRow(QString(), CheckBoxCaleWyrazy);

    ButtonZnajdz = new QPushButton(QStringLiteral("Znajdź następny"), this);
    ButtonZnajdz->setObjectName(QStringLiteral("ButtonZnajdz"));
    // As the default button, it runs on Enter pressed in either edit box.
    ButtonZnajdz->setDefault(true);
    ButtonZamien = new QPushButton(QStringLiteral("Zamień"), this);
    ButtonZamien->setObjectName(QStringLiteral("ButtonZamien"));
    ButtonZamienWszystko = new QPushButton(QStringLiteral("Zamień wszystko"), this);
    ButtonZamienWszystko->setObjectName(QStringLiteral("ButtonZamienWszystko"));
    auto* zamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    zamknij->setObjectName(QStringLiteral("ButtonZamknij"));
    auto* przyciski = new QVBoxLayout;
    for (QPushButton* p : {ButtonZnajdz, ButtonZamien, ButtonZamienWszystko, zamknij})
        przyciski->addWidget(p);
    przyciski->addStretch(1);

    auto* uklad = new QHBoxLayout(this);
    uklad->addLayout(formularz, 1);
    uklad->addLayout(przyciski);

    connect(ButtonZnajdz, &QPushButton::clicked, this, &TFormZnajdzZamien::ZnajdzNastepny);
    connect(ButtonZamien, &QPushButton::clicked, this, &TFormZnajdzZamien::ZamienJeden);
    connect(ButtonZamienWszystko, &QPushButton::clicked, this, &TFormZnajdzZamien::ZamienWszystkie);
    // Hide rather than close, so the object and its contents are kept for the next search.
    connect(zamknij, &QPushButton::clicked, this, &QDialog::hide);
}

// With neither box ticked, the flags are empty: the search ignores case and matches inside words;
// ticking both combines the two flags.
QTextDocument::FindFlags TFormZnajdzZamien::Flagi() const
{
    QTextDocument::FindFlags flagi;
    if (CheckBoxWielkoscLiter->isChecked())
        flagi |= QTextDocument::FindCaseSensitively;
    if (CheckBoxCaleWyrazy->isChecked())
        flagi |= QTextDocument::FindWholeWords;
    return flagi;
}

void TFormZnajdzZamien::Pokaz(bool zZamiana)
{
    setWindowTitle(zZamiana ? QStringLiteral("Znajdź i zamień") : QStringLiteral("Znajdź"));
    // The casts give the braced list one element type, since the label is held as QWidget* and the
    // others as edit and button types.
    for (QWidget* w :
         {m_wierszZamiany, static_cast<QWidget*>(EditZamien), static_cast<QWidget*>(ButtonZamien),
          static_cast<QWidget*>(ButtonZamienWszystko)})
        w->setVisible(zZamiana);
    // Resizes the window to the rows still shown, so the find-only form has no empty gap.
    adjustSize();
    show();
    raise();
    activateWindow();
    EditZnajdz->setFocus();
    // Selecting the old text lets the user type a new search over it at once.
    EditZnajdz->selectAll();
}

void TFormZnajdzZamien::ZnajdzNastepny()
{
    // An empty search text is ignored here and by both replace handlers, so the editor is never
    // asked to find nothing.
    if (!EditZnajdz->text().isEmpty())
        m_edytor->Znajdz(EditZnajdz->text(), Flagi());
}

void TFormZnajdzZamien::ZamienJeden()
{
    if (!EditZnajdz->text().isEmpty())
        m_edytor->Zamien(EditZnajdz->text(), EditZamien->text(), Flagi());
}

void TFormZnajdzZamien::ZamienWszystkie()
{
    if (EditZnajdz->text().isEmpty())
        return;
    // The count chooses the message: 0 gives "not found" with the searched text, and 3 gives
    // "Zamieniono: 3.".
    const int ile = m_edytor->ZamienWszystko(EditZnajdz->text(), EditZamien->text(), Flagi());
    dialogs().message(ile == 0
                          ? QStringLiteral("Nie znaleziono tekstu „%1”.").arg(EditZnajdz->text())
                          : QStringLiteral("Zamieniono: %1.").arg(ile));
}
