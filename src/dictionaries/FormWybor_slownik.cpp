/*
 * A dialog for picking entries of one dictionary type. Przygotuj sets the type; PokazSlownik loads
 * the entries into gSlownik through DataModuleFak, fills the group list and calls lista, which
 * fills the grid filtered by group and search text. Clicks toggle ticks, kept by name in wybrane;
 * a change of group keeps them, a reload clears them. On accept, WstawDoKontrolki writes the
 * ticked names into the target control. Add, edit, delete, clear and clipboard import write
 * through DataModuleFak and then reload with PokazSlownik. The wypelnianie flag stops handlers
 * from reloading while the lists are being refilled.
 */
#include "dictionaries/FormWybor_slownik.h"

#include "data/BazaDanych.h"
#include "data/ListyGlobalne.h"
#include "dictionaries/SlownikEdycja.h"
#include "dictionaries/SlownikFunkcje.h"
#include "platform/DialogService.h"
#include "platform/PolishText.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// A public ICD-10 code browser.
const QString AdresIcd10 = QStringLiteral("https://icd.who.int/browse10/2019/en");

// The stored name is kept apart from the shown text, which TekstWiersza may change; the id and the
// tick state sit beside it.
constexpr int RolaNazwy = Qt::UserRole;
constexpr int RolaId = Qt::UserRole + 1;
constexpr int RolaZaznaczenia = Qt::UserRole + 2;

QString linkIcd10()
{
    return QStringLiteral("<a href=\"%1\">Baza kodów ICD-10</a>").arg(AdresIcd10);
}

// The unticked icon is a blank 16×16 image, so ticked and unticked rows keep their text at the
// same place.
QIcon ikonaZaznaczenia(bool zaznaczony)
{
    QPixmap obraz(16, 16);
    obraz.fill(Qt::transparent);
    if (zaznaczony) {
        QPainter p(&obraz);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 128, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    }
    return QIcon(obraz);
}

// A theme icon is used when the desktop has one; otherwise the style's standard icon.
QToolButton* przyciskIkony(QWidget* rodzic, const QString& nazwa, const QString& podpowiedz,
                           QStyle::StandardPixmap ikona, const QString& motyw)
{
    QToolButton* p = przyciskNarzedzi(nazwa, QString(), rodzic);
    p->setToolTip(podpowiedz);
    p->setIcon(QIcon::hasThemeIcon(motyw) ? QIcon::fromTheme(motyw)
                                          : rodzic->style()->standardIcon(ikona));
    p->setIconSize(QSize(20, 20));
    p->setAutoRaise(true);
    return p;
}

} // namespace

// This label heads the group list and also marks grupaBiezaca when no single group is chosen.
const QString TFormSlownikWybor::WszystkieGrupy = QStringLiteral("<wszystkie>");

TFormSlownikWybor::TFormSlownikWybor(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormSlownikWybor"));
    setWindowTitle(QStringLiteral("Wybór ze słownika"));
    setSizeGripEnabled(true);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheetSlownik = zbudujStrone();
    PageControl1->addTab(TabSheetSlownik, QString());
    TabSheetProcedury = new QWidget(this);
    TabSheetProcedury->setObjectName(QStringLiteral("TabSheetProcedury"));
    PageControl1->addTab(TabSheetProcedury, QStringLiteral("Klasyfikacji Procedur Medycznych"));
    // The procedures tab is created but hidden.
    pokazZakladke(PageControl1, TabSheetProcedury, false);

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(PageControl1, 1);
    uklad->addWidget(zbudujPrzyciski());

    // One editor dialog is created here and reused for every new or edited entry.
    edycja = new TFormSlownikEdycja(this);
    UstawRozmiarOkna(this, QSize(820, 600));
}

TFormSlownikWybor::~TFormSlownikWybor() = default;

QWidget* TFormSlownikWybor::zbudujStrone()
{
    auto* strona = new QWidget(this);
    strona->setObjectName(QStringLiteral("TabSheetSlownik"));

    auto* etykietaGrup = new QLabel(QStringLiteral("Grupy"), strona);
    ListBoxGrupy = new QListWidget(strona);
    ListBoxGrupy->setObjectName(QStringLiteral("ListBoxGrupy"));
    ListBoxGrupy->setMaximumWidth(200);
    etykietaGrup->setBuddy(ListBoxGrupy);

    ListViewWizyty = new QTreeWidget(strona);
    ListViewWizyty->setObjectName(QStringLiteral("ListViewWizyty"));
    ListViewWizyty->setColumnCount(1);
    ListViewWizyty->setHeaderLabels({QStringLiteral("Nazwa")});
    ListViewWizyty->setRootIsDecorated(false);
    ListViewWizyty->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewWizyty->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewWizyty->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewWizyty->setUniformRowHeights(true);
    // The filter catches Enter in the grid; eventFilter handles it.
    ListViewWizyty->installEventFilter(this);

    auto* etykietaSzukaj = new QLabel(QStringLiteral("Szukaj w polu nazwa"), strona);
    AdvEditSzukaj = new QLineEdit(strona);
    AdvEditSzukaj->setObjectName(QStringLiteral("AdvEditSzukaj"));
    AdvEditSzukaj->installEventFilter(this);
    etykietaSzukaj->setBuddy(AdvEditSzukaj);
    Button2 = przycisk(QStringLiteral("Button2"), QStringLiteral("Szukaj"), strona);
    CheckBoxCalaNazwa = new QCheckBox(QStringLiteral("Szukaj w całej nazwie"), strona);
    CheckBoxCalaNazwa->setObjectName(QStringLiteral("CheckBoxCalaNazwa"));

    auto* szukanie = new QHBoxLayout;
    szukanie->addWidget(etykietaSzukaj);
    szukanie->addWidget(AdvEditSzukaj, 1);
    szukanie->addWidget(Button2);
    szukanie->addWidget(CheckBoxCalaNazwa);

    auto* uklad = new QGridLayout(strona);
    uklad->addWidget(etykietaGrup, 0, 0);
    uklad->addLayout(szukanie, 0, 1);
    uklad->addWidget(ListBoxGrupy, 1, 0);
    uklad->addWidget(ListViewWizyty, 1, 1);
    uklad->setColumnStretch(1, 1);

    connect(ListBoxGrupy, &QListWidget::itemClicked, this, &TFormSlownikWybor::ListBoxGrupyClick);
    connect(ListViewWizyty, &QTreeWidget::itemClicked, this,
            &TFormSlownikWybor::ListViewWizytyClick);
    connect(ListViewWizyty, &QTreeWidget::itemDoubleClicked, this, &TFormSlownikWybor::Wybierz);
    connect(Button2, &QPushButton::clicked, this, &TFormSlownikWybor::Button2Click);
    // Every keystroke reloads the dictionary through Button2Click, unless the text is being
    // changed while the lists refill.
    connect(AdvEditSzukaj, &QLineEdit::textChanged, this, [this] {
        if (!wypelnianie)
            Button2Click();
    });
    return strona;
}

QWidget* TFormSlownikWybor::zbudujPrzyciski()
{
    auto* panel = new QWidget(this);
    LabelIcd10 = new QLabel(panel);
    LabelIcd10->setObjectName(QStringLiteral("LabelIcd10"));
    LabelIcd10->setWordWrap(true);
    LabelIcd10->setTextFormat(Qt::RichText);
    LabelIcd10->setText(
        QStringLiteral("Wyszukiwarka kodów ICD-10 dostępna jest na stronie: ") + linkIcd10() +
        QStringLiteral("<br>(w pole  Kod  wpisz np. A,. zaznacz wiersze i skopiuj do schowka. "
                       "Następnie wybierz funkcję Importuj...) "));
    connect(LabelIcd10, &QLabel::linkActivated, this,
            [](const QString& adres) { dialogs().openExternal(adres); });

    BitBtn1 = przyciskIkony(panel, QStringLiteral("BitBtn1"), QStringLiteral("Dodaj  nową pozycję"),
                            QStyle::SP_FileDialogNewFolder, QStringLiteral("list-add"));
    BitBtn2 = przyciskIkony(panel, QStringLiteral("BitBtn2"), QStringLiteral("Edytuj"),
                            QStyle::SP_FileDialogDetailedView, QStringLiteral("document-edit"));
    BitBtn3 = przyciskIkony(panel, QStringLiteral("BitBtn3"), QStringLiteral("Usuń"),
                            QStyle::SP_TrashIcon, QStringLiteral("list-remove"));
    SpeedButtonUsunZaznaczenia =
        przyciskNarzedzi(QStringLiteral("SpeedButtonUsunZaznaczenia"),
                         QStringLiteral("Usuń wszystkie zaznaczenia"), panel);

    SpeedButton2 = przyciskNarzedzi(QStringLiteral("SpeedButton2"),
                                    QStringLiteral("Import do słownika"), panel);
    SpeedButton2->setPopupMode(QToolButton::InstantPopup);
    PopupMenu1 = new QMenu(SpeedButton2);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const QStringList tytuly = {
        QStringLiteral("Wstaw skopiowane kody ICD-10 (tylko kody 3 znakowe)"),
        QStringLiteral("Wstaw skopiowane kody ICD-10 (kody 3 i 5 znakowe)"),
        QStringLiteral("Wstaw skopiowany tekst  (każda linia to oddzielna pozycja słownika)"),
        QStringLiteral("Wstaw skopiowany tekst  (całość jako jedna pozycja w słowniku)")};
    // Tags 1 to 4 are cast to TrybImportu in Importuj, so the titles must stay in that order.
    // PopupMenu1Popup relies on importy holding them at indices 0 to 3.
    for (int tag = 1; tag <= 4; ++tag) {
        QAction* akcja = PopupMenu1->addAction(tytuly.at(tag - 1));
        akcja->setProperty("tag", tag);
        connect(akcja, &QAction::triggered, this, [this, tag] { Importuj(tag); });
        importy.append(akcja);
    }
    PopupMenu1->addSeparator();
    Usuzawartosownika1 = PopupMenu1->addAction(QStringLiteral("Usuń zawartość słownika"));
    Pomoc1 = PopupMenu1->addAction(QStringLiteral("Pomoc"));
    SpeedButton2->setMenu(PopupMenu1);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TFormSlownikWybor::PopupMenu1Popup);
    connect(Usuzawartosownika1, &QAction::triggered, this,
            &TFormSlownikWybor::Usuzawartosownika1Click);
    connect(Pomoc1, &QAction::triggered, this, &TFormSlownikWybor::Pomoc1Click);

    ButtonWybierz = przycisk(QStringLiteral("ButtonWybierz"), QStringLiteral("Wybierz"), panel);
    ButtonZamknij = przycisk(QStringLiteral("ButtonZamknij"), QStringLiteral("Zamknij"), panel);

    auto* rzad = new QHBoxLayout;
    for (QToolButton* p : {BitBtn1, BitBtn2, BitBtn3, SpeedButtonUsunZaznaczenia, SpeedButton2})
        rzad->addWidget(p);
    rzad->addStretch();
    rzad->addWidget(ButtonWybierz);
    rzad->addWidget(ButtonZamknij);
    auto* uklad = new QVBoxLayout(panel);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(LabelIcd10);
    uklad->addLayout(rzad);

    connect(BitBtn1, &QToolButton::clicked, this, &TFormSlownikWybor::NowaPozycja);
    connect(BitBtn2, &QToolButton::clicked, this, &TFormSlownikWybor::Edycja);
    connect(BitBtn3, &QToolButton::clicked, this, &TFormSlownikWybor::BitBtn3Click);
    connect(SpeedButtonUsunZaznaczenia, &QToolButton::clicked, this,
            &TFormSlownikWybor::SpeedButtonUsunZaznaczeniaClick);
    connect(ButtonWybierz, &QPushButton::clicked, this, &TFormSlownikWybor::Wybierz);
    connect(ButtonZamknij, &QPushButton::clicked, this, &TFormSlownikWybor::reject);
    return panel;
}

// ---- entry point ----

bool TFormSlownikWybor::WybierzDoKontrolki(const QString& typ, const QString& podpis, QWidget* cel,
                                           bool caleLinie)
{
    // The grid is filled before the dialog opens. Close, Escape or Wybierz without a selected row
    // returns false and leaves the target untouched.
    Przygotuj(typ, podpis);
    if (exec() != QDialog::Accepted)
        return false;
    WstawDoKontrolki(cel, caleLinie);
    return true;
}

void TFormSlownikWybor::Przygotuj(const QString& typ, const QString& podpis)
{
    typSlownika = typ;
    // Cleared so that a cancelled pick leaves no codes from an earlier one.
    kodyICD10.clear();
    {
        // A new dictionary starts without a search.
        const QSignalBlocker blokada(AdvEditSzukaj);
        AdvEditSzukaj->clear();
    }
    // With no group named and a hint of 1, the group with an empty name is preselected when one
    // exists.
    PokazSlownik(podpis, std::nullopt, 1);
}

void TFormSlownikWybor::WstawDoKontrolki(QWidget* cel, bool caleLinie)
{
    // The codes are worked out from the ticked names even when there is no target control.
    kodyICD10 = czyIcd10() ? KodyICD10(wybrane) : QString();
    if (!cel)
        return;
    if (auto* memo = qobject_cast<QPlainTextEdit*>(cel)) {
        const TekstZKursorem stan =
            TekstPoWyborze(RodzajCelu::Memo, typSlownika, caleLinie, wybrane, memo->toPlainText(),
                           memo->textCursor().position());
        memo->setPlainText(stan.tekst);
        QTextCursor kursor = memo->textCursor();
        // The returned cursor is clamped to the new text's length before it is set.
        kursor.setPosition(std::min(stan.kursor, int(stan.tekst.size())));
        memo->setTextCursor(kursor);
    } else if (auto* edycja = qobject_cast<QLineEdit*>(cel)) {
        // A line edit with the property zastepujTekst set takes the EdycjaTms mode; any other line
        // edit takes EdycjaZEtykieta.
        const RodzajCelu rodzaj = edycja->property("zastepujTekst").toBool()
                                      ? RodzajCelu::EdycjaTms
                                      : RodzajCelu::EdycjaZEtykieta;
        edycja->setText(
            TekstPoWyborze(rodzaj, typSlownika, caleLinie, wybrane, edycja->text(), 0).tekst);
    } else if (auto* lista = qobject_cast<QComboBox*>(cel)) {
        // A combo box's current text is not passed on; the result simply replaces it.
        lista->setCurrentText(
            TekstPoWyborze(RodzajCelu::Lista, typSlownika, caleLinie, wybrane, QString(), 0).tekst);
    }
}

void TFormSlownikWybor::WstawDoMemo(QPlainTextEdit* memo, const QString& tekst)
{
    const TekstZKursorem stan =
        ::WstawDoMemo(memo->toPlainText(), memo->textCursor().position(), tekst);
    memo->setPlainText(stan.tekst);
    QTextCursor kursor = memo->textCursor();
    kursor.setPosition(stan.kursor);
    memo->setTextCursor(kursor);
}

// ---- loading and listing ----

bool TFormSlownikWybor::czyIcd10() const
{
    return typSlownika == QLatin1String("ICD10");
}

// Without a data module the dictionary is simply emptied. Groups are gathered once each, ignoring
// case, keeping the first spelling met; an empty group name counts as a group.
void TFormSlownikWybor::wczytaj()
{
    if (!DataModuleFak)
        gSlownik.Wyczysc();
    else if (!DataModuleFak->WczytajSlownik(typSlownika))
        pokazBladOdczytu();
    grupy.clear();
    for (const SL_Item& pozycja : gSlownik) {
        const bool jest = std::any_of(grupy.cbegin(), grupy.cend(), [&](const QString& g) {
            return g.compare(pozycja.grupa, Qt::CaseInsensitive) == 0;
        });
        if (!jest)
            grupy.append(pozycja.grupa);
    }
    // Groups are sorted in Polish order for the list.
    std::sort(grupy.begin(), grupy.end(),
              [](const QString& a, const QString& b) { return polishCompare(a, b) < 0; });
}

void TFormSlownikWybor::PokazSlownik(const QString& podpis, const std::optional<QString>& grupa,
                                     int podpowiedz)
{
    podpisSlownika = podpis;
    PageControl1->setTabText(0, podpis);
    // A reload drops every tick, including those not shown under the current group.
    wybrane.clear();
    ListViewWizyty->clear();

    wczytaj();
    const std::optional<DomyslnySlownik> domyslny = DomyslnaZawartoscSlownika(typSlownika);
    // This is offered only when the dictionary is empty, the type has default contents and a data
    // module exists. Saving stops at the first failure, and the dictionary is then read again.
    if (gSlownik.Ilosc() == 0 && domyslny && DataModuleFak &&
        dialogs().question(domyslny->pytanie) == DialogService::Answer::Yes) {
        for (const QString& nazwa : domyslny->pozycje) {
            SL_Item pozycja;
            pozycja.nazwa = nazwa;
            pozycja.typ = typSlownika;
            if (!DataModuleFak->ZapiszPozycjeSlownika(pozycja, 0)) {
                dialogs().message(DataModuleFak->OstatniBlad());
                break;
            }
        }
        wczytaj();
    }

    // Guarded so that the refilled lists do not start another reload.
    wypelnianie = true;
    ListBoxGrupy->clear();
    ListBoxGrupy->addItem(WszystkieGrupy);
    ListBoxGrupy->addItems(grupy);
    int wiersz = 0;
    // The named group is found ignoring case; when none matches, row 0 (all groups) stays chosen.
    if (grupa) {
        for (int i = 0; i < ListBoxGrupy->count(); ++i) {
            if (ListBoxGrupy->item(i)->text().compare(*grupa, Qt::CaseInsensitive) == 0) {
                wiersz = i;
                break;
            }
        }
    } else if (podpowiedz > 0) {
        const int pusta = int(grupy.indexOf(QString()));
        if (pusta >= 0)
            wiersz = pusta + 1;
    }
    ListBoxGrupy->setCurrentRow(wiersz);
    wypelnianie = false;
    // false keeps the search text, so a search run through PokazSlownik still filters.
    lista(false);
}

bool TFormSlownikWybor::PasujeDoSzukania(const QString& nazwa) const
{
    return ::PasujeDoSzukania(nazwa, AdvEditSzukaj->text(), CheckBoxCalaNazwa->isChecked());
}

// The icon and the role change together, so the grid shows the tick that is stored.
void TFormSlownikWybor::oznacz(QTreeWidgetItem* wiersz, bool zaznaczony) const
{
    static const QIcon tak = ikonaZaznaczenia(true);
    static const QIcon nie = ikonaZaznaczenia(false);
    wiersz->setIcon(0, zaznaczony ? tak : nie);
    wiersz->setData(0, RolaZaznaczenia, zaznaczony);
}

void TFormSlownikWybor::lista(bool odUzytkownika)
{
    // A group chosen by the user clears the search text; a refill by the program keeps it.
    if (odUzytkownika && !AdvEditSzukaj->text().isEmpty()) {
        // A group chosen by hand ends the search; the group itself is listed.
        const QSignalBlocker blokada(AdvEditSzukaj);
        AdvEditSzukaj->clear();
    }
    const QListWidgetItem* wybrana = ListBoxGrupy->currentItem();
    // No current row, or row 0, means all groups.
    const bool wszystkie = !wybrana || ListBoxGrupy->currentRow() == 0;
    const QString grupa = wybrana ? wybrana->text() : WszystkieGrupy;

    // Repainting is off while the rows are built in a list and added in one call.
    ListViewWizyty->setUpdatesEnabled(false);
    ListViewWizyty->clear();
    QList<QTreeWidgetItem*> wiersze;
    for (const SL_Item& pozycja : gSlownik) {
        if (!wszystkie && pozycja.grupa.compare(grupa, Qt::CaseInsensitive) != 0)
            continue;
        if (!PasujeDoSzukania(pozycja.nazwa))
            continue;
        auto* wiersz = new QTreeWidgetItem({TekstWiersza(pozycja.nazwa)});
        wiersz->setData(0, RolaNazwy, pozycja.nazwa);
        wiersz->setData(0, RolaId, pozycja.id);
        // A tick is restored by name, so rows with the same name share one tick.
        oznacz(wiersz, wybrane.contains(pozycja.nazwa));
        wiersze.append(wiersz);
    }
    ListViewWizyty->addTopLevelItems(wiersze);
    ListViewWizyty->setUpdatesEnabled(true);
    grupaBiezaca = wszystkie ? WszystkieGrupy : grupa;
    // The first row is made current and selected, so Enter or Wybierz works at once.
    if (QTreeWidgetItem* pierwszy = ListViewWizyty->topLevelItem(0)) {
        ListViewWizyty->setCurrentItem(pierwszy);
        pierwszy->setSelected(true);
    }
}

void TFormSlownikWybor::ListBoxGrupyClick()
{
    if (!wypelnianie)
        lista(true);
}

void TFormSlownikWybor::Button2Click()
{
    // A search reloads the whole dictionary from the file and clears the ticks. "###" normally
    // matches no group, so it lists all groups.
    PokazSlownik(podpisSlownika, QStringLiteral("###"), 100);
}

// ---- ticks and choosing ----

void TFormSlownikWybor::ListViewWizytyClick(QTreeWidgetItem* wiersz)
{
    if (!wiersz)
        return;
    const QString nazwa = wiersz->data(0, RolaNazwy).toString();
    if (nazwa.isEmpty())
        return;
    // removeOne drops only the first matching name; a name not ticked is added instead.
    if (wybrane.removeOne(nazwa)) {
        oznacz(wiersz, false);
    } else {
        wybrane.append(nazwa);
        oznacz(wiersz, true);
    }
}

void TFormSlownikWybor::SpeedButtonUsunZaznaczeniaClick()
{
    wybrane.clear();
    for (int i = 0; i < ListViewWizyty->topLevelItemCount(); ++i)
        oznacz(ListViewWizyty->topLevelItem(i), false);
}

void TFormSlownikWybor::Wybierz()
{
    // Only a current, selected row accepts; anything else closes the dialog as cancelled. The
    // ticks, not this row, decide what is inserted.
    const QTreeWidgetItem* wiersz = ListViewWizyty->currentItem();
    if (wiersz && wiersz->isSelected())
        accept();
    else
        reject();
}

// ---- changing the dictionary ----

int TFormSlownikWybor::wybranyId() const
{
    const QTreeWidgetItem* wiersz = ListViewWizyty->currentItem();
    // -1 when no row is selected; the buttons that use this then do nothing.
    if (!wiersz || !wiersz->isSelected())
        return -1;
    return wiersz->data(0, RolaId).toInt();
}

QString TFormSlownikWybor::grupaNowejPozycji() const
{
    // Under all groups, a new entry gets no group.
    return grupaBiezaca == WszystkieGrupy ? QString() : grupaBiezaca;
}

void TFormSlownikWybor::pokazBladOdczytu()
{
    dialogs().message(QStringLiteral("Nie udało się odczytać słownika.\n\n") +
                      DataModuleFak->OstatniBlad());
}

bool TFormSlownikWybor::pozycjaIstnieje(int id)
{
    // Not read is not deleted.
    if (DataModuleFak && !DataModuleFak->WczytajSlownik(typSlownika)) {
        pokazBladOdczytu();
        return false;
    }
    if (gSlownik.ZnajdzPozycje(id))
        return true;
    dialogs().message(QStringLiteral("Pozycja jest już usunięta. Odśwież dane!"));
    PokazSlownik(podpisSlownika, grupaBiezaca);
    return false;
}

void TFormSlownikWybor::NowaPozycja()
{
    if (!DataModuleFak)
        return;
    SL_Item pozycja;
    pozycja.grupa = grupaNowejPozycji();
    edycja->setWindowTitle(QStringLiteral("Nowa pozycja"));
    edycja->Przygotuj(pozycja, grupy);
    if (edycja->exec() != QDialog::Accepted)
        return;
    pozycja = edycja->pozycja;
    pozycja.typ = typSlownika;
    if (!DataModuleFak->ZapiszPozycjeSlownika(pozycja, 0))
        dialogs().message(DataModuleFak->OstatniBlad());
    PokazSlownik(podpisSlownika, pozycja.grupa);
}

void TFormSlownikWybor::Edycja()
{
    const int id = wybranyId();
    if (id < 0 || !DataModuleFak || !pozycjaIstnieje(id))
        return;
    // Read from gSlownik, which pozycjaIstnieje has just refreshed.
    SL_Item pozycja = *gSlownik.ZnajdzPozycje(id);
    edycja->setWindowTitle(QStringLiteral("Edycja pozycji"));
    edycja->Przygotuj(pozycja, grupy);
    if (edycja->exec() != QDialog::Accepted)
        return;
    pozycja = edycja->pozycja;
    pozycja.typ = typSlownika;
    pozycja.kolor = 16777215;
    if (!DataModuleFak->ZapiszPozycjeSlownika(pozycja, 0)) {
        // Deleted while the dialog was open, or the file refused the change.
        const QString blad = DataModuleFak->OstatniBlad();
        // The file is read again after the error to tell a deleted entry from a refused save. When
        // the read fails, the original error is shown.
        const bool odczytany = DataModuleFak->WczytajSlownik(typSlownika);
        dialogs().message(!odczytany || gSlownik.ZnajdzPozycje(id)
                              ? blad
                              : QStringLiteral("Pozycja jest już usunięta. Odśwież dane!"));
    }
    PokazSlownik(podpisSlownika, grupaBiezaca);
}

void TFormSlownikWybor::BitBtn3Click()
{
    const int id = wybranyId();
    if (id < 0 || !DataModuleFak || !pozycjaIstnieje(id))
        return;
    // On failure the view is refreshed anyway, so it shows what the file now holds.
    if (!DataModuleFak->UsunPozycjeSlownika(id))
        dialogs().message(DataModuleFak->OstatniBlad());
    PokazSlownik(podpisSlownika, grupaBiezaca);
}

void TFormSlownikWybor::Usuzawartosownika1Click()
{
    if (!DataModuleFak || !DataModuleFak->PytanieTakNie(
                              QStringLiteral("Czy chcesz usunąć zawartość całego słownika?"), 1))
        return;
    if (!DataModuleFak->UsunSlownik(typSlownika))
        dialogs().message(DataModuleFak->OstatniBlad());
    PokazSlownik(podpisSlownika, std::nullopt);
}

void TFormSlownikWybor::Importuj(int tryb)
{
    if (!DataModuleFak || tryb < 1 || tryb > 4)
        return;
    QStringList nazwy;
    for (const SL_Item& pozycja : gSlownik)
        nazwy.append(pozycja.nazwa);
    const QList<PozycjaImportu> pozycje =
        PozycjeZeSchowka(QApplication::clipboard()->text(), static_cast<TrybImportu>(tryb),
                         grupaNowejPozycji(), nazwy);
    for (const PozycjaImportu& nowa : pozycje) {
        SL_Item pozycja;
        pozycja.nazwa = nowa.nazwa;
        pozycja.grupa = nowa.grupa;
        pozycja.typ = typSlownika;
        // Import stops at the first refused save; entries saved before it stay.
        if (!DataModuleFak->ZapiszPozycjeSlownika(pozycja, 0)) {
            dialogs().message(DataModuleFak->OstatniBlad());
            break;
        }
    }
    PokazSlownik(podpisSlownika, std::nullopt);
}

void TFormSlownikWybor::PopupMenu1Popup()
{
    // This runs each time the menu opens, because the dictionary type can change between uses:
    // ICD-10 imports for the ICD10 type, text imports for the others.
    const bool icd10 = czyIcd10();
    importy.at(0)->setVisible(icd10);
    importy.at(1)->setVisible(icd10);
    importy.at(2)->setVisible(!icd10);
    importy.at(3)->setVisible(!icd10);
    Usuzawartosownika1->setVisible(true);
    Pomoc1->setVisible(true);
}

void TFormSlownikWybor::Pomoc1Click()
{
    // The help dialog is built on the stack and shown modally; it is destroyed when closed.
    QDialog pomoc(this);
    pomoc.setObjectName(QStringLiteral("FormPomocImportu"));
    pomoc.setWindowTitle(QStringLiteral("Import danych"));
    auto* tekst = new QLabel(&pomoc);
    tekst->setObjectName(QStringLiteral("LabelPomoc"));
    tekst->setWordWrap(true);
    tekst->setTextFormat(Qt::RichText);
    tekst->setText(
        QStringLiteral("Moduł Importu danych umożliwia szybkie wypełnienie słownika.<br>"
                       "Dla słownika kodów <B>ICD-10</B> skopiowany tekst powienien w każdej linii "
                       "zawierać kod ICD-10 (3 lub 5 znakowy) oraz nazwę kodu. Pozycje "
                       "powinny być rozdzielone spacją.<br>") +
        QStringLiteral("Wyszukiwarka kodów ICD-10 dostępna jest na stronie: ") + linkIcd10() +
        QStringLiteral("<br>Dla pozostałych słowników format może być dowony. Podczas importu "
                       "możemy wybrać aby każdą linię trakować jako oddzielny wpis do słownika lub "
                       "wstawić cały tekst jako jedną pozycję słownika.<br><hr>"));
    connect(tekst, &QLabel::linkActivated, &pomoc,
            [](const QString& adres) { dialogs().openExternal(adres); });
    auto* zamknij = new QPushButton(QStringLiteral("Zamknij"), &pomoc);
    connect(zamknij, &QPushButton::clicked, &pomoc, &QDialog::reject);
    auto* uklad = new QVBoxLayout(&pomoc);
    uklad->addWidget(tekst);
    uklad->addWidget(zamknij, 0, Qt::AlignRight);
    UstawRozmiarOkna(&pomoc, QSize(520, 300));
    pomoc.exec();
}

// ---- the window ----

void TFormSlownikWybor::FormActivate()
{
    ListViewWizyty->setColumnCount(1);
    // This runs on every show: the single column takes the viewport's width less 5 pixels, but
    // never less than 50.
    ListViewWizyty->setColumnWidth(0, std::max(ListViewWizyty->viewport()->width() - 5, 50));
    PageControl1->setCurrentIndex(0);
    // The ICD-10 search hint is shown only for the ICD10 dictionary.
    LabelIcd10->setVisible(czyIcd10());
    SpeedButtonUsunZaznaczenia->setVisible(true);
    ListViewWizyty->setFocus();
}

void TFormSlownikWybor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

bool TFormSlownikWybor::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (zdarzenie->type() == QEvent::KeyPress) {
        const int klawisz = static_cast<QKeyEvent*>(zdarzenie)->key();
        const bool enter = klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter;
        // Enter is consumed here, so the dialog's default button does not fire as well. In the
        // grid it chooses; in the search field it searches.
        if (enter && obiekt == ListViewWizyty) {
            Wybierz();
            return true;
        }
        if (enter && obiekt == AdvEditSzukaj) {
            Button2Click();
            return true;
        }
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}
