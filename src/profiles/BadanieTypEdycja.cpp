/*
 * Edits one examination template in a two-page dialog: names and three extra field captions on the
 * first page, a formatted default description on the second. Ustaw has to run before each show. It
 * resets every control and, for an existing template, fills them from typ through wczytajWiersz,
 * which also records idWiersza. "Zapisz" builds a fresh row from the controls, hands it to
 * DataModuleFak->ZapiszTypBadania and closes with Accepted only when that succeeds; "Zamknij"
 * rejects. Every show opens the first page with focus on the short name.
 */
#include "profiles/BadanieTypEdycja.h"

#include "data/BazaDanych.h"
#include "platform/DialogService.h"
#include "platform/rtf/Rtf.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"
#include "platform/widgets/tekst/PasekFormatowania.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace
{

const QString StronaOgolna = QStringLiteral(" Dane ogólne szablonu  ");
const QString StronaOpisu = QStringLiteral("  Domyślny opis     ");
// Caption that Ustaw puts in the first extra field; an existing template replaces it with its own
// pole1.
const QString DomyslnePole1 = QStringLiteral("Rozpoznanie ICD-10");

void dodajWiersz(QFormLayout* uklad, const QString& tekst, QWidget* pole)
{
    uklad->addRow(etykieta(tekst, pole), pole);
}

} // namespace

TFormBadanieTyp::TFormBadanieTyp(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormBadanieTyp"));
    setWindowTitle(QStringLiteral("Nowy szablon"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(zbudujStroneOgolna(), StronaOgolna);
    PageControl1->addTab(zbudujStroneOpisu(), StronaOpisu);

    Button3 = przycisk(QStringLiteral("Button3"), QStringLiteral("Zapisz"), this);
    Button4 = przycisk(QStringLiteral("Button4"), QStringLiteral("Zamknij"), this);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(Button3);
    przyciski->addWidget(Button4);

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(PageControl1, 1);
    uklad->addLayout(przyciski);

    connect(Button3, &QPushButton::clicked, this, &TFormBadanieTyp::Button3Click);
    // "Zamknij" rejects without touching the database.
    connect(Button4, &QPushButton::clicked, this, &TFormBadanieTyp::reject);
    UstawRozmiarOkna(this, QSize(760, 560));
}

TFormBadanieTyp::~TFormBadanieTyp() = default;

QWidget* TFormBadanieTyp::zbudujStroneOgolna()
{
    TabSheetOgolne = new QWidget(this);
    TabSheetOgolne->setObjectName(QStringLiteral("TabSheetOgolne"));
    AdvEditSkrot = edycja(QStringLiteral("AdvEditSkrot"), TabSheetOgolne);
    AdvEditNazwa = edycja(QStringLiteral("AdvEditNazwa"), TabSheetOgolne);
    // Three edits named AdvEditPole1 to AdvEditPole3; Ustaw, wczytajWiersz and Button3Click index
    // them 0 to 2 in the same order as pole1 to pole3.
    for (int k = 0; k < 3; ++k)
        AdvEditPole[k] = edycja(QStringLiteral("AdvEditPole%1").arg(k + 1), TabSheetOgolne);
    AdvOfficeCheckBoxZdjecia =
        new QCheckBox(QStringLiteral("Dodawanie zdjęć dla szablonu"), TabSheetOgolne);
    AdvOfficeCheckBoxZdjecia->setObjectName(QStringLiteral("AdvOfficeCheckBoxZdjecia"));
    AdvOfficeCheckBoxAktywna = new QCheckBox(QStringLiteral("Szablon aktywny"), TabSheetOgolne);
    AdvOfficeCheckBoxAktywna->setObjectName(QStringLiteral("AdvOfficeCheckBoxAktywna"));
    ButtonEdytujOpis = przycisk(QStringLiteral("ButtonEdytujOpis"),
                                QStringLiteral("Edytuj domyślny opis ..."), TabSheetOgolne);

    auto* formularz = new QFormLayout;
    formularz->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    formularz->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    formularz->setVerticalSpacing(8);
    dodajWiersz(formularz, QStringLiteral("Nazwa szablonu"), AdvEditSkrot);
    dodajWiersz(formularz, QStringLiteral("Nazwa szablonu na wydruku"), AdvEditNazwa);
    formularz->addItem(new QSpacerItem(0, 8));
    for (int k = 0; k < 3; ++k)
        dodajWiersz(formularz, QStringLiteral("Nazwa dodatkowego pola edycyjnego #%1").arg(k + 1),
                    AdvEditPole[k]);
    formularz->addItem(new QSpacerItem(0, 8));
    formularz->addRow(QString(), AdvOfficeCheckBoxZdjecia);
    formularz->addRow(QString(), AdvOfficeCheckBoxAktywna);
    // Stored and kept, but nothing depends on it any more.
    formularz->setRowVisible(AdvOfficeCheckBoxZdjecia, false);

    auto* dolny = new QHBoxLayout;
    dolny->addWidget(ButtonEdytujOpis);
    dolny->addStretch(1);

    auto* uklad = new QVBoxLayout(TabSheetOgolne);
    uklad->setContentsMargins(14, 14, 14, 14);
    uklad->addLayout(formularz);
    uklad->addSpacing(8);
    uklad->addLayout(dolny);
    uklad->addStretch(1);

    connect(ButtonEdytujOpis, &QPushButton::clicked, this, &TFormBadanieTyp::ButtonEdytujOpisClick);
    return TabSheetOgolne;
}

QWidget* TFormBadanieTyp::zbudujStroneOpisu()
{
    TabSheetOpis = new QWidget(this);
    TabSheetOpis->setObjectName(QStringLiteral("TabSheetOpis"));
    RichEdit1 = new QTextEdit(TabSheetOpis);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAcceptRichText(true);
    ZachowajTabulator(RichEdit1); // tabs belong to the text
    // The formatting bar works on RichEdit1; Ustaw refreshes its buttons after each load.
    PasekOpisu = new PasekFormatowania(RichEdit1, TabSheetOpis);
    auto* uklad = new QVBoxLayout(TabSheetOpis);
    uklad->setContentsMargins(4, 4, 4, 4);
    uklad->setSpacing(2);
    uklad->addWidget(PasekOpisu);
    uklad->addWidget(RichEdit1, 1);
    return TabSheetOpis;
}

void TFormBadanieTyp::Ustaw(bool nowy)
{
    // Both ids are cleared first so that nothing from the previously edited template survives into
    // this edit; wczytajWiersz sets idWiersza again only for a readable row.
    idSzablonu = -1;
    idWiersza = -1;
    nowySzablon = nowy;
    setWindowTitle(nowy ? QStringLiteral("Nowy szablon") : QStringLiteral("Edycja szablonu"));

    AdvEditSkrot->clear();
    AdvEditNazwa->clear();
    AdvEditPole[0]->setText(DomyslnePole1);
    AdvEditPole[1]->clear();
    AdvEditPole[2]->clear();
    // A new template starts with both boxes ticked. The hidden photo box is still written by
    // Button3Click.
    AdvOfficeCheckBoxZdjecia->setChecked(true);
    AdvOfficeCheckBoxAktywna->setChecked(true);
    RichEdit1->clear();
    // Only an existing template is filled from typ; a new one keeps the reset values above.
    if (!nowy)
        wczytajWiersz();
    // The cursor is moved after the load so the description opens at its top rather than at its
    // end.
    QTextCursor kursor = RichEdit1->textCursor();
    kursor.movePosition(QTextCursor::Start);
    RichEdit1->setTextCursor(kursor);
    // Refreshed last so the bar shows the formatting at the cursor's new place.
    PasekOpisu->OdswiezPrzyciski();
}

void TFormBadanieTyp::wczytajWiersz()
{
    // With a negative idbadtyp the controls stay reset and idWiersza stays -1. Button3Click then
    // refuses to save an existing template.
    if (typ.idbadtyp < 0)
        return;
    idWiersza = typ.idbadtyp;
    AdvEditSkrot->setText(typ.nazwaSkrot);
    AdvEditNazwa->setText(typ.nazwa);
    const std::array<const QString*, 3> pola = {&typ.pole1, &typ.pole2, &typ.pole3};
    for (int k = 0; k < 3; ++k)
        AdvEditPole[k]->setText(*pola[k]);
    AdvOfficeCheckBoxZdjecia->setChecked(typ.zdjecia);
    AdvOfficeCheckBoxAktywna->setChecked(typ.aktywne);
    const QString& szablon = typ.szablon;
    // isRtf picks the reader: formatted text goes through readRtf into the document, anything else
    // is shown as plain text.
    if (isRtf(szablon))
        readRtf(szablon, RichEdit1->document());
    else
        RichEdit1->setPlainText(szablon);
    // Room between the text and the editor's border; the stored text does not
    // depend on it.
    RichEdit1->document()->setDocumentMargin(6);
}

void TFormBadanieTyp::showEvent(QShowEvent* event)
{
    // FormActivate runs after the base show on every show, so the editor always reopens on the
    // first page.
    QDialog::showEvent(event);
    FormActivate();
}

void TFormBadanieTyp::FormActivate()
{
    PageControl1->setCurrentWidget(TabSheetOgolne);
    AdvEditSkrot->setFocus();
}

void TFormBadanieTyp::ButtonEdytujOpisClick()
{
    PageControl1->setCurrentWidget(TabSheetOpis);
    RichEdit1->setFocus();
}

void TFormBadanieTyp::Button3Click()
{
    // Without a data module nothing happens and the dialog stays open.
    if (!DataModuleFak)
        return;
    // An existing template whose row could not be read is never saved as a new row; the dialog
    // stays open.
    if (!nowySzablon && idWiersza < 0) {
        dialogs().message(QStringLiteral("Nie udało się zapisać szablonu: nie ma go już w bazie "
                                         "danych."));
        return;
    }
    // This local row shadows the member typ, so the member keeps the version loaded by the caller.
    _BadaniaTyp typ;
    // -1 marks a new row; an existing template keeps the id read in wczytajWiersz.
    typ.idbadtyp = nowySzablon ? -1 : idWiersza;
    typ.id_profil = idProfilu;
    typ.nazwaSkrot = AdvEditSkrot->text();
    typ.nazwa = AdvEditNazwa->text();
    typ.pole1 = AdvEditPole[0]->text();
    typ.pole2 = AdvEditPole[1]->text();
    typ.pole3 = AdvEditPole[2]->text();
    typ.zdjecia = AdvOfficeCheckBoxZdjecia->isChecked();
    typ.aktywne = AdvOfficeCheckBoxAktywna->isChecked();
    // The description is always written with writeRtfText, even when it was loaded as plain text.
    typ.szablon = writeRtfText(*RichEdit1->document());
    // One statement: a failure leaves no part of the row written.
    if (!DataModuleFak->ZapiszTypBadania(typ)) {
        dialogs().message(QStringLiteral("Nie udało się zapisać szablonu.\n\n") +
                          DataModuleFak->OstatniBlad());
        return;
    }
    // Read back from the local row after the save; the caller selects the list row with it.
    idSzablonu = typ.idbadtyp;
    accept();
}
