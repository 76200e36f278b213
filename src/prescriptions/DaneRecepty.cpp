/*
 * A dialog for editing one prescription: its header (pro familia or pro auctore, entitlements, NFZ
 * branch, dates, cyclic) and its list of drugs, with a form for the selected or a new drug.
 * UstawRecepte stores the _ReceptaInfo and Przygotuj fills the widgets from it; drugs pass between
 * the form and recepta.leki through PolaLeku (pola and ustawPola), while the header goes back into
 * recepta only in ButtonZapiszClick. The m_ladowanie flag keeps filling the widgets from marking
 * changes and wypelnianie keeps the calculator from rewriting its words; zmiany and zapisano drive
 * the save button and the question on closing. Which drug fields show depends on the Rpw status
 * and the compounded and psychotropic boxes, and the dosage list is shared through
 * gListaDawkowania and reread from its dictionary before it drops down.
 */
#include "prescriptions/DaneRecepty.h"

#include "data/BazaDanych.h"
#include "data/FunkcjeRekordow.h"
#include "data/ListyGlobalne.h"
#include "platform/DialogService.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"
#include "prescriptions/KalkulatorSlowny.h"
#include "prescriptions/LekiLista.h"
#include "prescriptions/PolaLeku.h"
#include "prescriptions/SlownikDawkowania.h"
#include "prescriptions/ZrodlaLekow.h"
#include "settings/Ustawienia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace
{

// Compared with a drug's odplatnosc to tell whether it already has no refund.
const QString Stoprocent = QStringLiteral("100%");

// The dosage list reads the dictionary file just before it drops down.
class ListaRozwijana : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // Run before the list opens, so its items can be refilled first.
    std::function<void()> przedRozwinieciem;
    void showPopup() override
    {
        if (przedRozwinieciem)
            przedRozwinieciem();
        QComboBox::showPopup();
    }
};

QString doPamieci(const QString& tekst)
{
    // Line feeds are kept as CR LF in memory: "a\nb" becomes "a\r\nb"; doOkna turns it back for
    // the widget.
    return QString(tekst).replace(u'\n', QStringLiteral("\r\n"));
}

QString doOkna(const QString& tekst)
{
    return QString(tekst).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

template <typename T> T* kontrolka(const char* nazwa, QWidget* rodzic)
{
    // The widget is owned by its parent; the object name lets it be found by name.
    auto* k = new T(rodzic);
    k->setObjectName(QLatin1String(nazwa));
    return k;
}

} // namespace

const QStringList& TFormDaneRecepty::Uprawnienia()
{
    return UprawnieniaPacjenta();
}

const QStringList& TFormDaneRecepty::Oddzialy()
{
    return OddzialyNFZ();
}

// Building order matters: the field widgets must exist before WyczyscLek and the visibility rules
// below touch them.
TFormDaneRecepty::TFormDaneRecepty(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormDaneRecepty"));
    setWindowTitle(QStringLiteral("Dane recepty"));
    // One drug-base dialog for the life of this one, prepared again on each Button1Click.
    m_bazaLekow = new TFormBazaLekow(this);

    auto* lewa = new QVBoxLayout;
    lewa->addWidget(zbudujNaglowek());
    lewa->addWidget(zbudujLek(), 1);
    auto* srodek = new QHBoxLayout;
    // Header and drug form share the left side, three parts wide against the list's two.
    srodek->addLayout(lewa, 3);
    srodek->addWidget(zbudujListe(), 2);

    ButtonZapisz = przycisk("ButtonZapisz", QStringLiteral("Zapisz zmiany i zamknij"), this);
    Button6 = przycisk("Button6", QStringLiteral("Zamknij"), this);
    connect(ButtonZapisz, &QPushButton::clicked, this, &TFormDaneRecepty::ButtonZapiszClick);
    connect(Button6, &QPushButton::clicked, this, &TFormDaneRecepty::Button6Click);
    auto* dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(ButtonZapisz);
    dol->addWidget(Button6);

    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(srodek, 1);
    uklad->addLayout(dol);

    // Sets the drug fields to their defaults and their visibility; the save button then waits for
    // a first change.
    WyczyscLek();
    ButtonZapisz->setEnabled(false);
    UstawRozmiarOkna(this, QSize(960, 680));
}

QLabel* TFormDaneRecepty::podpis(const QString& tekst, QWidget* pole)
{
    // The label gets the field's parent, so the field must already have one; kept in m_podpisy so
    // pokaz hides or shows it together with its field.
    auto* etykieta = new QLabel(tekst, pole->parentWidget());
    etykieta->setObjectName(pole->objectName() + QLatin1String("Label"));
    etykieta->setBuddy(pole);
    m_podpisy.insert(pole, etykieta);
    return etykieta;
}

void TFormDaneRecepty::pokaz(QWidget* pole, bool widoczne)
{
    pole->setVisible(widoczne);
    if (QLabel* etykieta = m_podpisy.value(pole))
        etykieta->setVisible(widoczne);
}

QWidget* TFormDaneRecepty::zbudujNaglowek()
{
    auto* grupa = new QGroupBox(QStringLiteral("  Dane recepty  "), this);
    grupa->setObjectName(QStringLiteral("GroupBoxNaglowek"));
    auto* siatka = new QGridLayout(grupa);
    AdvOfficeCheckBoxProFa =
        poleWyboru("AdvOfficeCheckBoxProFa", QStringLiteral("pro familia"), grupa);
    AdvOfficeCheckBoxProAuc =
        poleWyboru("AdvOfficeCheckBoxProAuc", QStringLiteral("pro auctore"), grupa);
    AdvOfficeCheckBoxCykliczna =
        poleWyboru("AdvOfficeCheckBoxCykliczna", QStringLiteral("Recepta cykliczna"), grupa);
    AdvOfficeComboBoxUpr = kontrolka<QComboBox>("AdvOfficeComboBoxUpr", grupa);
    AdvOfficeComboBoxOdzial = kontrolka<QComboBox>("AdvOfficeComboBoxOdzial", grupa);
    // Editable without inserting: typed text stays as edit text but is never added to the items.
    for (QComboBox* c : {AdvOfficeComboBoxUpr, AdvOfficeComboBoxOdzial}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    AdvOfficeComboBoxUpr->addItems(Uprawnienia());
    // These texts are set before the signals are connected further down, so they mark no change.
    AdvOfficeComboBoxUpr->setEditText(QStringLiteral("X"));
    AdvOfficeComboBoxOdzial->addItems(Oddzialy());
    // Needs Oddzialy to hold at least one entry.
    AdvOfficeComboBoxOdzial->setEditText(Oddzialy().constFirst());
    AdvDateTimePickerDataWystawienia =
        wyborDaty("AdvDateTimePickerDataWystawienia", QDate::currentDate(), grupa);
    AdvOfficeCheckBoxDataRealizacji =
        poleWyboru("AdvOfficeCheckBoxDataRealizacji", QStringLiteral("data realizacji"), grupa);
    AdvDateTimePickerDataRealizacji =
        wyborDaty("AdvDateTimePickerDataRealizacji", QDate::currentDate(), grupa);

    siatka->addWidget(AdvOfficeCheckBoxProFa, 0, 0);
    siatka->addWidget(AdvOfficeCheckBoxProAuc, 0, 1);
    siatka->addWidget(AdvOfficeCheckBoxCykliczna, 0, 2, 1, 2);
    siatka->addWidget(podpis(QStringLiteral("Uprawnienia"), AdvOfficeComboBoxUpr), 1, 0);
    siatka->addWidget(AdvOfficeComboBoxUpr, 1, 1, 1, 3);
    siatka->addWidget(
        podpis(QStringLiteral("Oddział NFZ lub symbol instytucji"), AdvOfficeComboBoxOdzial), 2, 0);
    siatka->addWidget(AdvOfficeComboBoxOdzial, 2, 1, 1, 3);
    siatka->addWidget(podpis(QStringLiteral("Data wystawienia"), AdvDateTimePickerDataWystawienia),
                      3, 0);
    siatka->addWidget(AdvDateTimePickerDataWystawienia, 3, 1);
    siatka->addWidget(AdvOfficeCheckBoxDataRealizacji, 3, 2);
    siatka->addWidget(AdvDateTimePickerDataRealizacji, 3, 3);
    siatka->setColumnStretch(3, 1);

    // Pro familia and pro auctore exclude each other: ticking one unticks the other, and
    // setChecked does not emit clicked, so this does not loop back.
    connect(AdvOfficeCheckBoxProFa, &QCheckBox::clicked, this, [this] {
        if (AdvOfficeCheckBoxProFa->isChecked())
            AdvOfficeCheckBoxProAuc->setChecked(false);
        AdvOfficeCheckBoxProFaClick();
    });
    connect(AdvOfficeCheckBoxProAuc, &QCheckBox::clicked, this, [this] {
        if (AdvOfficeCheckBoxProAuc->isChecked())
            AdvOfficeCheckBoxProFa->setChecked(false);
        AdvOfficeCheckBoxProFaClick();
    });
    connect(AdvOfficeCheckBoxCykliczna, &QCheckBox::clicked, this,
            &TFormDaneRecepty::AdvOfficeCheckBoxProFaClick);
    connect(AdvOfficeCheckBoxDataRealizacji, &QCheckBox::clicked, this,
            &TFormDaneRecepty::AdvOfficeCheckBox3Click);
    // Every header edit ends in AdvOfficeCheckBoxProFaClick, which marks a change unless the
    // dialog is being filled.
    for (QComboBox* c : {AdvOfficeComboBoxUpr, AdvOfficeComboBoxOdzial})
        connect(c, &QComboBox::editTextChanged, this,
                &TFormDaneRecepty::AdvOfficeCheckBoxProFaClick);
    for (QDateEdit* d : {AdvDateTimePickerDataWystawienia, AdvDateTimePickerDataRealizacji})
        connect(d, &QDateEdit::dateChanged, this, &TFormDaneRecepty::AdvOfficeCheckBoxProFaClick);
    return grupa;
}

QWidget* TFormDaneRecepty::zbudujLek()
{
    auto* grupa = new QGroupBox(QStringLiteral("  Dane wybranego/nowego leku   "), this);
    grupa->setObjectName(QStringLiteral("GroupBoxLek"));
    auto* s = new QGridLayout(grupa);

    AdvEditNazwa = edycja("AdvEditNazwa", grupa);
    Button1 = przycisk("Button1", QStringLiteral("&Słownik"), grupa);
    AdvOfficeCheckBoxReceptura =
        poleWyboru("AdvOfficeCheckBoxReceptura", QStringLiteral("Lek recepturowy"), grupa);
    AdvOfficeCheckBoxLekPsychotropowy =
        poleWyboru("AdvOfficeCheckBoxLekPsychotropowy", QStringLiteral("Lek psychotropowy"), grupa);
    AdvOfficeComboBoxOdplatnosc = kontrolka<QComboBox>("AdvOfficeComboBoxOdplatnosc", grupa);
    AdvOfficeComboBoxOdplatnosc->addItems(PoziomyOdplatnosci());
    AdvEditPostac = edycja("AdvEditPostac", grupa);
    AdvEditDawka = edycja("AdvEditDawka", grupa);
    AdvEditIloscOpak = edycja("AdvEditIloscOpak", grupa);
    AdvEditIlosc = edycja("AdvEditIlosc", grupa);
    AdvEditJM = edycja("AdvEditJM", grupa);
    auto* dawkowanie = new ListaRozwijana(grupa);
    dawkowanie->setObjectName(QStringLiteral("AdvOfficeComboBoxDawkowanie"));
    dawkowanie->setEditable(true);
    dawkowanie->setInsertPolicy(QComboBox::NoInsert);
    dawkowanie->przedRozwinieciem = [this] { AdvOfficeComboBoxDawkowanieBeforeDropDown(); };
    AdvOfficeComboBoxDawkowanie = dawkowanie;
    MemoReceptura = kontrolka<QPlainTextEdit>("MemoReceptura", grupa);
    AdvEditIloscSubChemT = edycja("AdvEditIloscSubChemT", grupa);
    AdvEditIloscSubChem = edycja("AdvEditIloscSubChem", grupa);
    // Only text the calculator can turn into words is accepted.
    AdvEditIloscSubChem->setValidator(WalidatorKalkulatora(AdvEditIloscSubChem));
    AdvOfficeComboBoxJednostka = kontrolka<QComboBox>("AdvOfficeComboBoxJednostka", grupa);
    AdvOfficeComboBoxJednostka->setEditable(true);
    AdvOfficeComboBoxJednostka->setInsertPolicy(QComboBox::NoInsert);
    AdvOfficeComboBoxJednostka->addItems(
        {QStringLiteral("gramy"), QStringLiteral("gramów"), QStringLiteral("grama"),
         QStringLiteral("miligramy"), QStringLiteral("miligramów"), QStringLiteral("miligrama")});
    // Index 1 is "gramów", the unit the calculator starts with.
    AdvOfficeComboBoxJednostka->setCurrentIndex(1);
    AdvOfficeCheckBoxPrzekroczonaDJ =
        poleWyboru("AdvOfficeCheckBoxPrzekroczonaDJ", QStringLiteral("Przekroczona DJ"), grupa);
    AdvEditPrzekroczonaDJ = edycja("AdvEditPrzekroczonaDJ", grupa);
    AdvOfficeCheckBoxPrzekroczonaDD =
        poleWyboru("AdvOfficeCheckBoxPrzekroczonaDD", QStringLiteral("Przekroczona DD"), grupa);
    AdvEditPrzekroczonaDD = edycja("AdvEditPrzekroczonaDD", grupa);
    AdvOfficeCheckBoxNieZamieniac =
        poleWyboru("AdvOfficeCheckBoxNieZamieniac", QStringLiteral("nie zamieniać"), grupa);
    AdvOfficeCheckBoxCito = poleWyboru("AdvOfficeCheckBoxCito", QStringLiteral("cito"), grupa);
    BitBtn1 = przycisk("BitBtn1", QStringLiteral("&Dodaj"), grupa);
    BitBtn4 = przycisk("BitBtn4", QStringLiteral("&Wyczyść"), grupa);

    s->addWidget(podpis(QStringLiteral("Nazwa"), AdvEditNazwa), 0, 0);
    s->addWidget(AdvEditNazwa, 0, 1, 1, 4);
    s->addWidget(Button1, 0, 5);
    s->addWidget(AdvOfficeCheckBoxReceptura, 1, 1);
    s->addWidget(AdvOfficeCheckBoxLekPsychotropowy, 1, 2, 1, 2);
    s->addWidget(podpis(QStringLiteral("Odpłatność"), AdvOfficeComboBoxOdplatnosc), 1, 4,
                 Qt::AlignRight);
    s->addWidget(AdvOfficeComboBoxOdplatnosc, 1, 5);
    // The compounded text takes the place of the form and package fields.
    s->addWidget(MemoReceptura, 2, 1, 3, 5);
    s->addWidget(podpis(QStringLiteral("Postać"), AdvEditPostac), 2, 0);
    s->addWidget(AdvEditPostac, 2, 1);
    s->addWidget(podpis(QStringLiteral("Dawka"), AdvEditDawka), 2, 2);
    s->addWidget(AdvEditDawka, 2, 3, 1, 3);
    s->addWidget(podpis(QStringLiteral("W opakowaniu"), AdvEditIloscOpak), 3, 0);
    s->addWidget(AdvEditIloscOpak, 3, 1);
    s->addWidget(podpis(QStringLiteral("Ilość"), AdvEditIlosc), 3, 2);
    s->addWidget(AdvEditIlosc, 3, 3);
    s->addWidget(podpis(QStringLiteral("JM"), AdvEditJM), 3, 4, Qt::AlignRight);
    s->addWidget(AdvEditJM, 3, 5);
    s->addWidget(podpis(QStringLiteral("Dawkowanie"), AdvOfficeComboBoxDawkowanie), 4, 0);
    s->addWidget(AdvOfficeComboBoxDawkowanie, 4, 1, 1, 5);
    s->addWidget(AdvOfficeCheckBoxNieZamieniac, 5, 1);
    s->addWidget(AdvOfficeCheckBoxCito, 5, 2);
    s->addWidget(podpis(QStringLiteral("Całkowita ilość substancji chemicznej (słownie) "
                                       "(jeżeli wymagane)"),
                        AdvEditIloscSubChemT),
                 6, 0, 1, 6);
    s->addWidget(AdvEditIloscSubChemT, 7, 0, 1, 6);
    // Kept as a member as well as in m_podpisy.
    LabelKalkulator = podpis(QStringLiteral("Kalkulator słowny"), AdvEditIloscSubChem);
    s->addWidget(LabelKalkulator, 8, 0);
    s->addWidget(AdvEditIloscSubChem, 8, 1);
    s->addWidget(AdvOfficeComboBoxJednostka, 8, 2, 1, 2);
    s->addWidget(AdvOfficeCheckBoxPrzekroczonaDJ, 9, 0);
    s->addWidget(AdvEditPrzekroczonaDJ, 9, 1, 1, 5);
    s->addWidget(AdvOfficeCheckBoxPrzekroczonaDD, 10, 0);
    s->addWidget(AdvEditPrzekroczonaDD, 10, 1, 1, 5);
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(BitBtn1);
    przyciski->addWidget(BitBtn4);
    przyciski->addStretch(1);
    s->addLayout(przyciski, 11, 0, 1, 6);
    s->setRowStretch(12, 1);
    s->setColumnStretch(1, 2);
    s->setColumnStretch(3, 1);
    s->setColumnStretch(5, 1);

    connect(Button1, &QPushButton::clicked, this, &TFormDaneRecepty::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormDaneRecepty::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormDaneRecepty::BitBtn4Click);
    // These four boxes change which fields show or can be edited; they mark no change themselves.
    for (QCheckBox* c : {AdvOfficeCheckBoxReceptura, AdvOfficeCheckBoxLekPsychotropowy,
                         AdvOfficeCheckBoxPrzekroczonaDJ, AdvOfficeCheckBoxPrzekroczonaDD})
        connect(c, &QCheckBox::clicked, this, &TFormDaneRecepty::AdvOfficeCheckBoxRecepturaClick);
    // Both the number and the unit rewrite the amount in words.
    connect(AdvEditIloscSubChem, &QLineEdit::textChanged, this,
            &TFormDaneRecepty::AdvEditIloscSubChemChange);
    connect(AdvOfficeComboBoxJednostka, &QComboBox::currentTextChanged, this,
            &TFormDaneRecepty::AdvEditIloscSubChemChange);
    // Enter in the name field and Ctrl+Delete in the dosage list are caught in eventFilter; the
    // editable combo box's line edit gets the keys itself, so both it and the box are watched.
    AdvEditNazwa->installEventFilter(this);
    AdvOfficeComboBoxDawkowanie->installEventFilter(this);
    AdvOfficeComboBoxDawkowanie->lineEdit()->installEventFilter(this);
    return grupa;
}

QWidget* TFormDaneRecepty::zbudujListe()
{
    auto* grupa = new QGroupBox(QStringLiteral("  Lista leków na recepcie  "), this);
    grupa->setObjectName(QStringLiteral("GroupBoxLista"));
    auto* uklad = new QVBoxLayout(grupa);

    // Shown only for an Rpw prescription (PokazDane), where the list may hold one drug.
    PanelReceptaRpw = kontrolka<QWidget>("PanelReceptaRpw", grupa);
    auto* rpw = new QVBoxLayout(PanelReceptaRpw);
    rpw->setContentsMargins(4, 4, 4, 4);
    auto* tytul = new QLabel(QStringLiteral("Recepta Rpw"), PanelReceptaRpw);
    QFont pogrubiona = tytul->font();
    pogrubiona.setBold(true);
    tytul->setFont(pogrubiona);
    rpw->addWidget(tytul);
    rpw->addWidget(
        new QLabel(QStringLiteral("Na liście może być tylko jeden lek"), PanelReceptaRpw));

    // Row i always stands for recepta.leki at index i, since OdswiezLeki rebuilds the rows in that
    // order.
    ListViewLeki = kontrolka<QTreeWidget>("ListViewLeki", grupa);
    ListViewLeki->setRootIsDecorated(false);
    ListViewLeki->setColumnCount(2);
    ListViewLeki->setHeaderLabels({QStringLiteral("Nazwa leku"), QStringLiteral("Ilość")});
    ListViewLeki->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    ListViewLeki->header()->setStretchLastSection(false);
    ListViewLeki->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ListViewLeki->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewLeki->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(ListViewLeki, &QTreeWidget::itemSelectionChanged, this,
            &TFormDaneRecepty::ListViewLekiSelectItem);

    BitBtnZmien = przycisk("BitBtnZmien", QStringLiteral("Zmień wybrany"), grupa);
    BitBtnUsunLek = przycisk("BitBtnUsunLek", QStringLiteral("Usuń lek z listy"), grupa);
    connect(BitBtnZmien, &QPushButton::clicked, this, &TFormDaneRecepty::BitBtnZmienClick);
    connect(BitBtnUsunLek, &QPushButton::clicked, this, &TFormDaneRecepty::BitBtnUsunLekClick);
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(BitBtnZmien);
    przyciski->addWidget(BitBtnUsunLek);
    przyciski->addStretch(1);

    uklad->addWidget(PanelReceptaRpw);
    uklad->addWidget(ListViewLeki, 1);
    uklad->addLayout(przyciski);
    return grupa;
}

// ---- preparing ----

void TFormDaneRecepty::UstawRecepte(_ReceptaInfo nowa, bool brak, bool dn)
{
    // Only stored; nothing is shown until Przygotuj.
    recepta = std::move(nowa);
    brakUprawnien = brak;
    statusDN = dn;
    // DN status replaces whatever entitlements the prescription had.
    if (statusDN)
        recepta.uprawnienia = QStringLiteral("DN");
}

void TFormDaneRecepty::Przygotuj()
{
    // The state is reset after PokazDane, so a dialog shown again starts with no change and save
    // disabled.
    WyczyscLek();
    PokazDane();
    zmiany = false;
    zapisano = false;
    ButtonZapisz->setEnabled(false);
}

void TFormDaneRecepty::PokazDane()
{
    // setEditText and setDate emit the signals that mark changes; while this flag is set
    // AdvOfficeCheckBoxProFaClick ignores them.
    m_ladowanie = true;
    setWindowTitle(recepta.numer.isEmpty()
                       ? QStringLiteral("Recepta [nowa]")
                       : QStringLiteral("Recepta [") + recepta.numer + QStringLiteral("]"));
    AdvOfficeCheckBoxProFa->setChecked(recepta.proF);
    AdvOfficeCheckBoxProAuc->setChecked(recepta.proA);
    AdvOfficeComboBoxUpr->setEditText(recepta.uprawnienia);
    AdvOfficeCheckBoxDataRealizacji->setChecked(recepta.Realizacja);
    // A prescription without a valid issue date shows today's date.
    AdvDateTimePickerDataWystawienia->setDate(recepta.data.isValid() ? recepta.data
                                                                     : QDate::currentDate());
    // Without a valid realisation date the picker keeps the date it already shows.
    if (recepta.data_realizacji.isValid())
        AdvDateTimePickerDataRealizacji->setDate(recepta.data_realizacji);
    AdvDateTimePickerDataRealizacji->setVisible(recepta.Realizacja);
    AdvOfficeComboBoxOdzial->setEditText(recepta.oddzialNFZ);
    AdvOfficeCheckBoxCykliczna->setChecked(recepta.cykliczna);
    OdswiezLeki();
    PanelReceptaRpw->setVisible(recepta.JestRpw());
    // Run once more after the list, because the Rpw status decides which drug fields show.
    AdvOfficeCheckBoxRecepturaClick();
    m_ladowanie = false;
}

void TFormDaneRecepty::OdswiezLeki()
{
    // Clearing the rows would emit itemSelectionChanged and run ListViewLekiSelectItem; blocked,
    // the form keeps its contents and the buttons are disabled here, as no row is selected.
    const QSignalBlocker cisza(ListViewLeki);
    ListViewLeki->clear();
    for (const _LekInfo& lek : std::as_const(recepta.leki)) {
        auto* wiersz = new QTreeWidgetItem(ListViewLeki, {lek.nazwa, lek.Ilosc});
        wiersz->setTextAlignment(1, Qt::AlignCenter);
    }
    BitBtnZmien->setEnabled(false);
    BitBtnUsunLek->setEnabled(false);
}

void TFormDaneRecepty::OznaczZmiany()
{
    // Enables saving; nothing here sets it back except Przygotuj.
    zmiany = true;
    ButtonZapisz->setEnabled(true);
}

void TFormDaneRecepty::AdvOfficeCheckBoxProFaClick()
{
    if (!m_ladowanie)
        OznaczZmiany();
}

void TFormDaneRecepty::AdvOfficeCheckBox3Click()
{
    // The realisation date shows only while its box is ticked; the box's click also counts as a
    // change.
    AdvDateTimePickerDataRealizacji->setVisible(AdvOfficeCheckBoxDataRealizacji->isChecked());
    AdvOfficeCheckBoxProFaClick();
}

// ---- drug fields ----

PolaLeku TFormDaneRecepty::pola() const
{
    PolaLeku p;
    p.nazwa = AdvEditNazwa->text();
    p.dawkowanie = AdvOfficeComboBoxDawkowanie->currentText();
    p.postac = AdvEditPostac->text();
    p.dawka = AdvEditDawka->text();
    p.iloscWOpakowaniu = AdvEditIloscOpak->text();
    p.jednostkaMiary = AdvEditJM->text();
    p.ilosc = AdvEditIlosc->text();
    p.nieZamieniac = AdvOfficeCheckBoxNieZamieniac->isChecked();
    p.cito = AdvOfficeCheckBoxCito->isChecked();
    p.receptura = AdvOfficeCheckBoxReceptura->isChecked();
    p.psychotrop = AdvOfficeCheckBoxLekPsychotropowy->isChecked();
    // The compounded text is stored with CR LF line ends.
    p.trescReceptury = doPamieci(MemoReceptura->toPlainText());
    p.iloscSubstancji = AdvEditIloscSubChemT->text();
    p.przekroczonaDJ = AdvOfficeCheckBoxPrzekroczonaDJ->isChecked();
    p.dawkaJednorazowa = AdvEditPrzekroczonaDJ->text();
    p.przekroczonaDD = AdvOfficeCheckBoxPrzekroczonaDD->isChecked();
    p.dawkaDobowa = AdvEditPrzekroczonaDD->text();
    p.odplatnosc = AdvOfficeComboBoxOdplatnosc->currentText();
    return p;
}

void TFormDaneRecepty::ustawPola(const PolaLeku& p)
{
    AdvEditNazwa->setText(p.nazwa);
    AdvOfficeComboBoxDawkowanie->setEditText(p.dawkowanie);
    AdvEditPostac->setText(p.postac);
    AdvEditDawka->setText(p.dawka);
    AdvEditIloscOpak->setText(p.iloscWOpakowaniu);
    AdvEditJM->setText(p.jednostkaMiary);
    AdvEditIlosc->setText(p.ilosc);
    AdvOfficeCheckBoxNieZamieniac->setChecked(p.nieZamieniac);
    AdvOfficeCheckBoxCito->setChecked(p.cito);
    AdvOfficeCheckBoxReceptura->setChecked(p.receptura);
    AdvOfficeCheckBoxLekPsychotropowy->setChecked(p.psychotrop);
    MemoReceptura->setPlainText(doOkna(p.trescReceptury));
    AdvEditIloscSubChemT->setText(p.iloscSubstancji);
    AdvOfficeCheckBoxPrzekroczonaDJ->setChecked(p.przekroczonaDJ);
    AdvEditPrzekroczonaDJ->setText(p.dawkaJednorazowa);
    AdvOfficeCheckBoxPrzekroczonaDD->setChecked(p.przekroczonaDD);
    AdvEditPrzekroczonaDD->setText(p.dawkaDobowa);
    // PoziomOdplatnosci turns the stored value into the list's text; on a list that cannot be
    // edited, setCurrentText selects only an item that matches.
    AdvOfficeComboBoxOdplatnosc->setCurrentText(PoziomOdplatnosci(p.odplatnosc));
}

void TFormDaneRecepty::wyczyscKalkulator()
{
    // Setting "0" and an empty unit emits the signals that rewrite the amount in words; the flag
    // keeps the words as they are.
    wypelnianie = true;
    AdvOfficeComboBoxJednostka->setEditText(QString());
    AdvEditIloscSubChem->setText(QStringLiteral("0"));
    wypelnianie = false;
}

void TFormDaneRecepty::WyczyscLek()
{
    PolaLeku p;
    // A cleared drug still gets DomyslnyJM as its unit.
    p.jednostkaMiary = DomyslnyJM;
    ustawPola(p);
    wyczyscKalkulator();
    // The words are cleared on their own, as clearing the calculator leaves them untouched.
    AdvEditIloscSubChemT->clear();
    AdvOfficeCheckBoxRecepturaClick();
}

void TFormDaneRecepty::AdvOfficeCheckBoxRecepturaClick()
{
    const bool r = recepta.JestRpw();
    const bool c = AdvOfficeCheckBoxReceptura->isChecked();
    const bool p = AdvOfficeCheckBoxLekPsychotropowy->isChecked();
    // A compounded drug shows the recipe text and cito in place of the form, dose, package, amount
    // and dosage fields.
    MemoReceptura->setVisible(c);
    AdvOfficeCheckBoxCito->setVisible(c);
    for (QWidget* w :
         {static_cast<QWidget*>(AdvOfficeComboBoxDawkowanie), static_cast<QWidget*>(AdvEditPostac),
          static_cast<QWidget*>(AdvEditDawka), static_cast<QWidget*>(AdvEditIloscOpak),
          static_cast<QWidget*>(AdvEditJM), static_cast<QWidget*>(AdvEditIlosc),
          static_cast<QWidget*>(AdvOfficeCheckBoxNieZamieniac)})
        pokaz(w, !c);
    // The amount in words and its calculator show for a drug that is not compounded on an Rpw
    // prescription or marked psychotropic; example: Rpw and not compounded shows them and the DJ
    // and DD rows, and hides the psychotropic box.
    const bool ilosc = !c && (r || p);
    pokaz(AdvEditIloscSubChemT, ilosc);
    pokaz(AdvEditIloscSubChem, ilosc);
    // The unit list has no label of its own, so it is shown directly.
    AdvOfficeComboBoxJednostka->setVisible(ilosc);
    for (QWidget* w : {static_cast<QWidget*>(AdvOfficeCheckBoxPrzekroczonaDJ),
                       static_cast<QWidget*>(AdvEditPrzekroczonaDJ),
                       static_cast<QWidget*>(AdvOfficeCheckBoxPrzekroczonaDD),
                       static_cast<QWidget*>(AdvEditPrzekroczonaDD)})
        w->setVisible(r && !c);
    // The DJ and DD texts can be edited only while their boxes are ticked.
    AdvEditPrzekroczonaDJ->setEnabled(AdvOfficeCheckBoxPrzekroczonaDJ->isChecked());
    AdvEditPrzekroczonaDD->setEnabled(AdvOfficeCheckBoxPrzekroczonaDD->isChecked());
    AdvOfficeCheckBoxLekPsychotropowy->setVisible(!r && !c);
}

void TFormDaneRecepty::AdvEditIloscSubChemChange()
{
    if (wypelnianie)
        return;
    // The words are built from the calculator's number and the chosen unit.
    AdvEditIloscSubChemT->setText(
        IloscSlownie(AdvEditIloscSubChem->text(), AdvOfficeComboBoxJednostka->currentText()));
}

// ---- the drug list ----

int TFormDaneRecepty::wybranyLek() const
{
    const QList<QTreeWidgetItem*> wybrane = ListViewLeki->selectedItems();
    // -1 when no row is selected.
    return wybrane.isEmpty() ? -1 : ListViewLeki->indexOfTopLevelItem(wybrane.constFirst());
}

void TFormDaneRecepty::ListViewLekiSelectItem()
{
    const int i = wybranyLek();
    // Checked against recepta as well, so a row without a drug behind it clears the form.
    const bool wybrany = i >= 0 && i < recepta.LiczbaLekow();
    BitBtnZmien->setEnabled(wybrany);
    BitBtnUsunLek->setEnabled(wybrany);
    if (!wybrany) {
        WyczyscLek();
        return;
    }
    // Loading a drug starts a fresh calculator and reapplies visibility, as the drug may be
    // compounded where the last was not.
    ustawPola(PolaLeku::ZLeku(recepta.Lek(i)));
    wyczyscKalkulator();
    AdvOfficeCheckBoxRecepturaClick();
}

bool TFormDaneRecepty::SprawdzLek(bool nowy, _LekInfo& lek)
{
    const PolaLeku p = pola();
    // A non-empty text from Sprawdz is the reason the drug cannot be taken; lek is then left
    // unchanged.
    const QString blad = p.Sprawdz(recepta, nowy);
    if (!blad.isEmpty()) {
        dialogs().message(blad);
        return false;
    }
    p.ZapiszDo(lek, recepta.JestRpw());
    // Only a dosage of a drug that is not compounded is added to the dictionary.
    if (!p.receptura && !p.dawkowanie.isEmpty())
        zapiszDawkowanie(p.dawkowanie);
    OznaczZmiany();
    return true;
}

void TFormDaneRecepty::zapytajO100(_LekInfo& lek)
{
    // The question is asked only for a patient without entitlements and a drug not yet at 100%.
    if (!brakUprawnien || lek.odplatnosc == Stoprocent)
        return;
    if (dialogs().question(QStringLiteral("Pacjent nie ma uprawnień do refundacji. Czy zmienić "
                                          "odpłatność na 100%!")) == DialogService::Answer::Yes)
        lek.odplatnosc = Stoprocent;
}

void TFormDaneRecepty::BitBtn1Click()
{
    _LekInfo lek;
    // -1 in idl marks a drug not yet stored anywhere.
    lek.idl = -1;
    if (!SprawdzLek(true, lek))
        return;
    zapytajO100(lek);
    recepta.DodajLek(lek);
    OdswiezLeki();
    WyczyscLek();
    // Focus goes back to the name only when it can take it.
    if (AdvEditNazwa->isVisible() && AdvEditNazwa->isEnabled())
        AdvEditNazwa->setFocus();
}

void TFormDaneRecepty::BitBtnZmienClick()
{
    const int i = wybranyLek();
    if (i < 0 || i >= recepta.LiczbaLekow())
        return;
    // Starts from the stored drug, so whatever ZapiszDo does not write, such as idl, keeps its
    // value.
    _LekInfo lek = recepta.Lek(i);
    if (!SprawdzLek(false, lek))
        return;
    zapytajO100(lek);
    recepta.Lek(i) = lek;
    OdswiezLeki();
    // Marked, not selected: the buttons wait for the user to select again.
    QTreeWidgetItem* wiersz = ListViewLeki->topLevelItem(i);
    // NoUpdate makes the row current without selecting it, so no selection signal reloads the
    // form; the row is painted in the inactive highlight by hand instead, and OdswiezLeki removes
    // the painting with the rows.
    ListViewLeki->setCurrentItem(wiersz, 0, QItemSelectionModel::NoUpdate);
    for (int k = 0; k < ListViewLeki->columnCount(); ++k) {
        wiersz->setBackground(
            k, ListViewLeki->palette().brush(QPalette::Inactive, QPalette::Highlight));
        wiersz->setForeground(
            k, ListViewLeki->palette().brush(QPalette::Inactive, QPalette::HighlightedText));
    }
    ListViewLeki->setFocus();
}

void TFormDaneRecepty::BitBtnUsunLekClick()
{
    const int i = wybranyLek();
    if (i < 0 || i >= recepta.LiczbaLekow())
        return;
    // Nothing is removed unless the answer is Yes.
    if (dialogs().question(QStringLiteral("Czy chcesz usunąć wybrany lek?")) !=
        DialogService::Answer::Yes)
        return;
    // The drug goes first, then the rows are rebuilt from recepta and the form is emptied.
    recepta.UsunLek(i);
    OznaczZmiany();
    OdswiezLeki();
    WyczyscLek();
}

void TFormDaneRecepty::BitBtn4Click()
{
    WyczyscLek();
    // Blocked, so clearing the selection does not run ListViewLekiSelectItem, which would clear
    // the form a second time.
    const QSignalBlocker cisza(ListViewLeki);
    ListViewLeki->clearSelection();
    BitBtnZmien->setEnabled(false);
    BitBtnUsunLek->setEnabled(false);
    if (AdvEditNazwa->isVisible() && AdvEditNazwa->isEnabled())
        AdvEditNazwa->setFocus();
}

// ---- the drug bases ----

void TFormDaneRecepty::Button1Click()
{
    m_bazaLekow->Przygotuj();
    // A cancelled choice leaves the form as it was.
    if (m_bazaLekow->exec() != QDialog::Accepted)
        return;
    PolaLeku p = pola();
    // The drug's description is emptied before a base fills it, while the boxes, quantity, unit
    // and payment level go to the base as they are.
    p.nazwa.clear();
    p.postac.clear();
    p.dawka.clear();
    p.iloscWOpakowaniu.clear();
    p.dawkowanie.clear();
    p.trescReceptury.clear();
    const QSqlRecord wiersz = m_bazaLekow->WybranyWiersz();
    // The base the user picked from decides how the row is read: the drug base, the refund list,
    // or the user's own list when neither flag is set.
    if (m_bazaLekow->ZBazyLekow)
        p = ZrodlaLekow::ZBazyl(wiersz, p);
    else if (m_bazaLekow->ZRefundacji)
        p = ZrodlaLekow::ZRefundacji(wiersz, p);
    else
        p = ZrodlaLekow::ZWlasnej(wiersz, p);
    ustawPola(p);
    wyczyscKalkulator();
    AdvEditIloscSubChemT->clear();
    AdvOfficeCheckBoxRecepturaClick();
    // Focus moves to Add, so Enter can add the drug at once.
    if (BitBtn1->isVisible() && BitBtn1->isEnabled())
        BitBtn1->setFocus();
}

// ---- dosage dictionary ----

void TFormDaneRecepty::zapiszDawkowanie(const QString& dawkowanie)
{
    SlownikDawkowania::Dodaj(gListaDawkowania, dawkowanie);
    // Kept in memory even when the file cannot be written.
    SlownikDawkowania::Zapisz(gListaDawkowania); // a failure only loses a suggestion
}

void TFormDaneRecepty::AdvOfficeComboBoxDawkowanieBeforeDropDown()
{
    // The file is read again each time, so entries saved by another window appear; an empty
    // dictionary gets the default dosages.
    SlownikDawkowania::Wczytaj(gListaDawkowania);
    if (gListaDawkowania.isEmpty())
        for (const QString& d : SlownikDawkowania::Domyslne())
            SlownikDawkowania::Dodaj(gListaDawkowania, d);
    const QString tekst = AdvOfficeComboBoxDawkowanie->currentText();
    // Refilling the list would replace the typed text and emit its signals; the text is saved
    // first, the list left with no item chosen and the text put back.
    const QSignalBlocker cisza(AdvOfficeComboBoxDawkowanie);
    AdvOfficeComboBoxDawkowanie->clear();
    AdvOfficeComboBoxDawkowanie->addItems(gListaDawkowania);
    AdvOfficeComboBoxDawkowanie->setCurrentIndex(-1);
    AdvOfficeComboBoxDawkowanie->setEditText(tekst);
}

void TFormDaneRecepty::AdvOfficeComboBoxDawkowanieKeyDown()
{
    const QString tekst = AdvOfficeComboBoxDawkowanie->currentText();
    // The edit text is emptied even when it is not in the dictionary.
    AdvOfficeComboBoxDawkowanie->setEditText(QString());
    if (!gListaDawkowania.contains(tekst))
        return;
    gListaDawkowania.removeAll(tekst);
    const int i = AdvOfficeComboBoxDawkowanie->findText(tekst);
    if (i >= 0)
        AdvOfficeComboBoxDawkowanie->removeItem(i);
    AdvOfficeComboBoxDawkowanie->setEditText(QString());
    // The file is written with the removed entry passed along.
    SlownikDawkowania::Zapisz(gListaDawkowania, {tekst});
}

bool TFormDaneRecepty::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (zdarzenie->type() == QEvent::KeyPress) {
        const auto* klawisz = static_cast<QKeyEvent*>(zdarzenie);
        const bool enter = klawisz->key() == Qt::Key_Return || klawisz->key() == Qt::Key_Enter;
        // Enter in the name opens the drug base; returning true ends the key there, so it goes no
        // further.
        if (obiekt == AdvEditNazwa && enter && Button1->isEnabled()) {
            Button1Click();
            return true;
        }
        const bool wDawkowaniu = obiekt == AdvOfficeComboBoxDawkowanie ||
                                 obiekt == AdvOfficeComboBoxDawkowanie->lineEdit();
        // Ctrl+Delete in the dosage list removes its current text from the dictionary.
        if (wDawkowaniu && klawisz->key() == Qt::Key_Delete &&
            (klawisz->modifiers() & Qt::ControlModifier)) {
            AdvOfficeComboBoxDawkowanieKeyDown();
            return true;
        }
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

// ---- saving and closing ----

void TFormDaneRecepty::ButtonZapiszClick()
{
    // The header goes into recepta only here; closing any other way leaves it as it was.
    recepta.proF = AdvOfficeCheckBoxProFa->isChecked();
    recepta.proA = AdvOfficeCheckBoxProAuc->isChecked();
    recepta.uprawnienia = AdvOfficeComboBoxUpr->currentText();
    recepta.Realizacja = AdvOfficeCheckBoxDataRealizacji->isChecked();
    recepta.data_realizacji = AdvDateTimePickerDataRealizacji->date();
    recepta.oddzialNFZ = AdvOfficeComboBoxOdzial->currentText();
    recepta.cykliczna = AdvOfficeCheckBoxCykliczna->isChecked();
    recepta.data = AdvDateTimePickerDataWystawienia->date();
    // Set before accept, so reject no longer asks.
    zapisano = true;
    accept();
}

void TFormDaneRecepty::Button6Click()
{
    reject();
}

void TFormDaneRecepty::reject()
{
    // Closing with the button, Escape or the window's frame all come here; the question is asked
    // only when there are changes not saved.
    if (zmiany && !zapisano &&
        dialogs().question(QStringLiteral("Wprowadzono zmiany do recepty!\n\nCzy na pewno "
                                          "zamknąć?")) != DialogService::Answer::Yes)
        return;
    QDialog::reject();
}
