/*
 * Builds the "Dodawanie szablonów" dialog in code: one tab holds a hint, the name memo and a form
 * of three caption fields, above a row whose two buttons only accept or reject. UstawPola resets
 * the captions before each run. After exec the caller reads the names and captions from the public
 * members MemoBadani and AdvEditPole.
 */
#include "profiles/UnitObliczSubChemiczna.h"

#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFormObliczSubChemiczna::TFormObliczSubChemiczna(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormObliczSubChemiczna"));
    setWindowTitle(QStringLiteral("Dodawanie szablonów"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* strona = new QWidget(PageControl1);
    strona->setObjectName(QStringLiteral("TabSheetLista"));
    PageControl1->addTab(strona, QStringLiteral("  Lista nowych szablonów  "));

    auto* podpowiedz = new QLabel(
        QStringLiteral("Usuń zbędne szablony lub wpisz nowe (każdy szablon w nowym wierszu)"),
        strona);
    podpowiedz->setObjectName(QStringLiteral("Label1"));
    podpowiedz->setWordWrap(true);
    MemoBadani = new QPlainTextEdit(strona);
    MemoBadani->setObjectName(QStringLiteral("MemoBadani"));
    // Without wrapping, each visible line is one line of text, which matters because the caller
    // reads one template name per line.
    MemoBadani->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* formularz = new QFormLayout;
    formularz->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // k runs 0 to 2 while names and captions count from 1, giving AdvEditPole1 with its label
    // AdvEditPole1Label.
    for (int k = 0; k < 3; ++k) {
        AdvEditPole[k] = new QLineEdit(strona);
        AdvEditPole[k]->setObjectName(QStringLiteral("AdvEditPole%1").arg(k + 1));
        auto* napis =
            new QLabel(QStringLiteral("Nazwa dodatkowego pola edycyjnego #%1").arg(k + 1), strona);
        napis->setObjectName(AdvEditPole[k]->objectName() + QLatin1String("Label"));
        napis->setBuddy(AdvEditPole[k]);
        formularz->addRow(napis, AdvEditPole[k]);
    }

    auto* uklad = new QVBoxLayout(strona);
    uklad->setContentsMargins(12, 12, 12, 12);
    uklad->addWidget(podpowiedz);
    uklad->addWidget(MemoBadani, 1);
    uklad->addSpacing(6);
    uklad->addLayout(formularz);

    ButtonDodaj = przycisk(QStringLiteral("ButtonDodaj"), QStringLiteral("Dodaj szablony"), this);
    ButtonAnuluj = przycisk(QStringLiteral("ButtonAnuluj"), QStringLiteral("Anuluj"), this);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(ButtonDodaj);
    przyciski->addWidget(ButtonAnuluj);

    auto* glowny = new QVBoxLayout(this);
    glowny->addWidget(PageControl1, 1);
    glowny->addLayout(przyciski);

    // Nothing is checked on "Dodaj szablony", so an empty memo or empty captions still accept.
    connect(ButtonDodaj, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(600, 520);
}

TFormObliczSubChemiczna::~TFormObliczSubChemiczna() = default;

void TFormObliczSubChemiczna::UstawPola()
{
    // The window keeps one instance of this dialog, so clearing the other two captions stops
    // values from the previous run carrying over.
    AdvEditPole[0]->setText(QStringLiteral("Rozpoznanie ICD-10"));
    AdvEditPole[1]->clear();
    AdvEditPole[2]->clear();
}
