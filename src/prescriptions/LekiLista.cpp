/*
 * Drug base dialog with three grids: one for the register, one for the own list, and one shared by
 * every kind that JestRefundacja accepts. Only the grid of the current kind is visible.
 * ZmianaFiltru does the central work. It reads the filter boxes, reruns the kind's query model
 * through ZrodlaLekow with that grid's sort clause, and wraps the rows in a proxy that formats
 * prices and adds hints. It then fits or restores the column widths. Header clicks keep a sort
 * column and direction per grid. Picking a row sets ZBazyLekow and ZRefundacji and accepts the
 * dialog. Add and edit go through TFormLekDodaj, after which the list is reloaded and the stored
 * drug selected.
 */
#include "prescriptions/LekiLista.h"

#include "data/BazaDanych.h"
#include "platform/DialogService.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"
#include "prescriptions/LekEdycja.h"
#include "prescriptions/ZrodlaLekow.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQueryModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// Shown as it stands by SpeedButtonPomocClick.
const QString TekstPomocy = QStringLiteral(
    "1) Podczas wpisywania nazwy leku wciśnij klawisz ENTER, aby zatwierdzić filtr i wyświetlić "
    "wyniki.\n\n2) Z Bazy BAZY wyświetlanych jest tylko pierwsze 2 tyś. wyników spełniających "
    "zadany filtr (Cała baza liczy ok. 43 tyś leków).\n\n3) Wstaw na początku znak % aby szukać "
    "leków, które zawierają w nazwie wprowadzany tekst (np. %immun).");

// Long texts do not fit their cells: each cell shows its whole text as a
// hint. Prices read as money, with two decimals ("17,00", not "17"). The rows
// go unnumbered; their header only marks the current one.
class ZPodpowiedziami : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // One flag per column of the source, rebuilt by ZmianaFiltru from the kind's column list;
    // value() makes a column past the end read as not a price.
    QList<bool> ceny; // per column

    // The tooltip role reads the display text, so a hint is the cell's whole text, and a price's
    // hint goes through KwotaCeny just like its cell.
    QVariant data(const QModelIndex& indeks, int rola) const override
    {
        const bool cena = ceny.value(indeks.column());
        if (cena && rola == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        const int czytana = rola == Qt::ToolTipRole ? Qt::DisplayRole : rola;
        const QVariant wartosc = QIdentityProxyModel::data(indeks, czytana);
        if (!cena || czytana != Qt::DisplayRole)
            return wartosc;
        return KwotaCeny(wartosc);
    }
    QVariant headerData(int sekcja, Qt::Orientation kierunek, int rola) const override
    {
        // Returning nothing for the vertical header's text leaves the rows unnumbered.
        if (kierunek == Qt::Vertical && rola == Qt::DisplayRole)
            return QVariant();
        return QIdentityProxyModel::headerData(sekcja, kierunek, rola);
    }

private:
    // A list may hold a price as a number or as text with either decimal
    // mark; anything else is shown as it stands.
    static QVariant KwotaCeny(const QVariant& wartosc)
    {
        // An empty cell stays empty rather than being shown as an amount.
        if (wartosc.isNull())
            return wartosc;
        bool liczba = false;
        double kwota = wartosc.toDouble(&liczba);
        // A text such as "17,5" fails the plain conversion; with the comma turned into a dot it
        // reads as 17.5.
        if (!liczba)
            kwota = wartosc.toString().trimmed().replace(u',', u'.').toDouble(&liczba);
        if (!liczba)
            return wartosc;
        // Two decimals in the Polish locale, so 17.5 is shown as "17,50".
        return QLocale(QLocale::Polish, QLocale::Poland).toString(kwota, 'f', 2);
    }
};

// Widths that let every column show its content where the grid has room.
// Where it has not, every column keeps its caption, the narrow ones (prices,
// payment level, package) their whole texts and the name column at least
// podlogaNazwy; what room is left the wide columns share (their whole texts
// are hints).
QList<int> szerokosciKolumn(const QList<int>& potrzebne, const QList<int>& najmniejsze,
                            int kolumnaNazwy, int miejsce, int podlogaNazwy)
{
    QList<int> wynik = potrzebne;
    int razem = 0;
    for (int w : potrzebne)
        razem += w;
    // Everything fits, so the name column takes all the spare room: needs of 300, 80 and 60 in 600
    // px give the name 300 + 160.
    if (razem <= miejsce) {
        wynik[kolumnaNazwy] += miejsce - razem;
        return wynik;
    }
    QList<int> szerokie;
    for (int i = 0; i < potrzebne.size(); ++i) {
        // A column is narrow when it needs at most an eighth of the room. In 800 px a price
        // needing 70 keeps 70 (the limit is 100), while a 300-wide column drops to its caption
        // width and joins the wide ones. The name column always counts as wide.
        const bool waska = i != kolumnaNazwy && potrzebne.at(i) <= miejsce / 8;
        wynik[i] = waska ? potrzebne.at(i) : najmniejsze.at(i);
        if (!waska)
            szerokie << i;
    }
    // The name column gets at least the floor, unless it needs less, and never less than its
    // caption.
    wynik[kolumnaNazwy] =
        std::max(wynik.at(kolumnaNazwy), std::min(potrzebne.at(kolumnaNazwy), podlogaNazwy));
    // Can be negative when the captions alone exceed the room; the loop is then skipped and the
    // widths overrun the grid.
    int reszta = miejsce;
    for (int w : std::as_const(wynik))
        reszta -= w;
    // The room left goes in equal parts to the wide columns that still
    // want more, until they have all they need or the room runs out.
    while (reszta > 0) {
        QList<int> chetne;
        for (int i : std::as_const(szerokie))
            if (wynik.at(i) < potrzebne.at(i))
                chetne << i;
        if (chetne.isEmpty())
            break;
        // The share is at least 1 so that small remainders are still handed out. For example, 10
        // px among three columns gives 3 each, and the last 1 px goes to the first of them in the
        // next round. Every round gives at least 1 px, so the loop ends.
        const int czesc = std::max(1, reszta / int(chetne.size()));
        for (int i : std::as_const(chetne)) {
            // Limited by what the column still wants and by what is left, so the total never goes
            // past the room.
            const int dodane = std::min({czesc, potrzebne.at(i) - wynik.at(i), reszta});
            wynik[i] += dodane;
            reszta -= dodane;
        }
    }
    return wynik;
}

// Fits the visible columns of the grid to their captions and to the rows it
// holds now.
void dopasujKolumny(QTableView* s, int kolumnaNazwy)
{
    QHeaderView* naglowek = s->horizontalHeader();
    // Styles draw the captions bold.
    QFont pogrubiona = naglowek->font();
    pogrubiona.setBold(true);
    const QFontMetrics litery(pogrubiona);
    // Both header margins plus one average letter of slack.
    const int margines =
        2 * naglowek->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, naglowek) +
        litery.averageCharWidth();
    QList<int> widoczne;
    QList<int> potrzebne;
    QList<int> najmniejsze;
    int nazwa = 0;
    for (int i = 0; i < naglowek->count(); ++i) {
        if (s->isColumnHidden(i))
            continue;
        // The width lists hold only visible columns, so the name column is tracked by its position
        // among them; if it is hidden, position 0 is used.
        if (i == kolumnaNazwy)
            nazwa = int(widoczne.size());
        // A caption needs room for the sort arrow only in the sorted column.
        const int podpis =
            i == naglowek->sortIndicatorSection()
                ? naglowek->sectionSizeHint(i)
                : litery.horizontalAdvance(s->model()->headerData(i, Qt::Horizontal).toString()) +
                      margines;
        widoczne << i;
        najmniejsze << podpis;
        // Public only on the base class.
        potrzebne << std::max(podpis, static_cast<QAbstractItemView*>(s)->sizeHintForColumn(i));
    }
    if (widoczne.isEmpty())
        return;
    // A grid shown just now gets its size from the window's layout.
    if (QLayout* uklad = s->window()->layout())
        uklad->activate();
    int miejsce = s->viewport()->width();
    // Not laid out yet: the grid's width less its row header and frame.
    if (!s->isVisible() || miejsce < 100)
        miejsce = s->width() - s->verticalHeader()->width() - 2 * s->frameWidth();
    // Room for the scroll bar a long list brings.
    if (!s->verticalScrollBar()->isVisible())
        miejsce -= s->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, s);
    // A drug's name reads by its first words: some 28 letters of it.
    const int podlogaNazwy = s->fontMetrics().horizontalAdvance(QString(28, u'n'));
    // The lists are by visible position; the loop below maps them back to the grid's own column
    // numbers.
    const QList<int> szerokosci =
        szerokosciKolumn(potrzebne, najmniejsze, nazwa, miejsce, podlogaNazwy);
    for (qsizetype k = 0; k < widoczne.size(); ++k)
        s->setColumnWidth(widoczne.at(k), szerokosci.at(k));
}

// NoInsert keeps the typed filter texts out of the drop-down lists.
QComboBox* filtr(const char* nazwa, QWidget* rodzic, bool edytowalny)
{
    auto* pole = new QComboBox(rodzic);
    pole->setObjectName(QLatin1String(nazwa));
    pole->setEditable(edytowalny);
    pole->setInsertPolicy(QComboBox::NoInsert);
    pole->setMinimumWidth(140);
    return pole;
}

// Every reimbursed kind shares grid 2. Any other kind's own number indexes the three grids, so the
// register and own-list kinds have to be 0 and 1; model() and sortowanie() rely on the same
// mapping.
int indeksSiatki(int rodzaj)
{
    return ZrodlaLekow::JestRefundacja(rodzaj) ? 2 : rodzaj;
}

} // namespace

TFormBazaLekow::TFormBazaLekow(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormBazaLekow"));
    setWindowTitle(QStringLiteral("Baza leków"));

    // The grids exist before the filter panel and buttons are built. The first query waits for
    // showEvent.
    DBAdvGridNabywcy = zbudujSiatke("DBAdvGridNabywcy");
    DBAdvGridLekiWlasne = zbudujSiatke("DBAdvGridLekiWlasne");
    DBAdvGridRefundacja = zbudujSiatke("DBAdvGridRefundacja");
    m_lekDodaj = new TFormLekDodaj(this);

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(zbudujFiltr());
    for (QTableView* s : {DBAdvGridNabywcy, DBAdvGridLekiWlasne, DBAdvGridRefundacja})
        uklad->addWidget(s, 1);
    uklad->addWidget(zbudujPrzyciski());

    // Up and Down reach the grid from every control of this window (not of
    // the drug dialog, which is a window of its own).
    for (QWidget* w : findChildren<QWidget*>())
        if (w->window() == this)
            w->installEventFilter(this);
    // Shows the grid of the kind chosen in zbudujFiltr and hides the reimbursed filters if that
    // kind needs none.
    pokazSiatke();
    stanPrzyciskow();
    UstawRozmiarOkna(this, QSize(1000, 640));
}

QWidget* TFormBazaLekow::zbudujFiltr()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelFiltr"));
    auto* siatka = new QGridLayout(panel);
    siatka->setContentsMargins(0, 0, 0, 0);
    // Returns the label, so that each reimbursed filter goes into m_filtryRefundacji together with
    // its label and is hidden with it.
    const auto dodaj = [&](const QString& podpis, QWidget* pole, int wiersz, int kolumna) {
        auto* etykieta = new QLabel(podpis, panel);
        etykieta->setBuddy(pole);
        siatka->addWidget(etykieta, wiersz, kolumna);
        siatka->addWidget(pole, wiersz, kolumna + 1);
        return etykieta;
    };
    ComboBoxRodzaj = filtr("ComboBoxRodzaj", panel, false);
    ComboBoxRodzaj->addItems(ZrodlaLekow::NazwyRodzajow());
    // The window opens on RefundacjaLeki; later changes of the kind stay from one opening to the
    // next, since the dialog is not rebuilt.
    ComboBoxRodzaj->setCurrentIndex(ZrodlaLekow::RefundacjaLeki);
    AdvComboBoxNazwa = filtr("AdvComboBoxNazwa", panel, true);
    AdvComboBoxSubstancja = filtr("AdvComboBoxSubstancja", panel, true);
    AdvComboBoxGrupa = filtr("AdvComboBoxGrupa", panel, true);
    AdvComboBoxZakres = filtr("AdvComboBoxZakres", panel, true);
    AdvOfficeComboBoxOdplatnosc = filtr("AdvOfficeComboBoxOdplatnosc", panel, false);
    // The empty first entry means no payment-level filter; ButtonUsunFiltrClick returns to it by
    // index 0.
    AdvOfficeComboBoxOdplatnosc->addItem(QString());
    AdvOfficeComboBoxOdplatnosc->addItems({QStringLiteral("B"), QStringLiteral("R"),
                                           QStringLiteral("30%"), QStringLiteral("50%"),
                                           QStringLiteral("100%")});
    dodaj(QStringLiteral("Rodzaj bazy"), ComboBoxRodzaj, 0, 0);
    dodaj(QStringLiteral("Nazwa"), AdvComboBoxNazwa, 1, 0);
    m_filtryRefundacji << dodaj(QStringLiteral("Substancja"), AdvComboBoxSubstancja, 0, 2)
                       << AdvComboBoxSubstancja
                       << dodaj(QStringLiteral("Grupa"), AdvComboBoxGrupa, 1, 2) << AdvComboBoxGrupa
                       << dodaj(QStringLiteral("Zakres"), AdvComboBoxZakres, 0, 4)
                       << AdvComboBoxZakres
                       << dodaj(QStringLiteral("Odpłatność"), AdvOfficeComboBoxOdplatnosc, 1, 4)
                       << AdvOfficeComboBoxOdplatnosc;

    auto* zastosuj = przycisk(QStringLiteral("ButtonZastosuj"), QStringLiteral("Zastosuj"), panel);
    auto* usunFiltr =
        przycisk(QStringLiteral("ButtonUsunFiltr"), QStringLiteral("Usuń filtr"), panel);
    auto* pomoc = przycisk(QStringLiteral("SpeedButtonPomoc"), QStringLiteral("?"), panel);
    pomoc->setToolTip(QStringLiteral("Pomoc"));
    pomoc->setMaximumWidth(32);
    siatka->addWidget(zastosuj, 0, 6);
    siatka->addWidget(usunFiltr, 1, 6);
    siatka->addWidget(pomoc, 0, 7);
    // The stretch after the buttons keeps the filters packed to the left.
    siatka->setColumnStretch(8, 1);

    // activated fires only on the user's choice, so setting the index in code runs no query.
    connect(ComboBoxRodzaj, &QComboBox::activated, this, &TFormBazaLekow::ComboBoxRodzajChange);
    connect(AdvOfficeComboBoxOdplatnosc, &QComboBox::activated, this,
            &TFormBazaLekow::ZmianaFiltru);
    // The text filters run the query on Enter, not on every keystroke.
    for (QComboBox* c :
         {AdvComboBoxNazwa, AdvComboBoxSubstancja, AdvComboBoxGrupa, AdvComboBoxZakres})
        connect(c->lineEdit(), &QLineEdit::returnPressed, this, &TFormBazaLekow::ZmianaFiltru);
    connect(zastosuj, &QPushButton::clicked, this, &TFormBazaLekow::ZmianaFiltru);
    connect(usunFiltr, &QPushButton::clicked, this, &TFormBazaLekow::ButtonUsunFiltrClick);
    connect(pomoc, &QPushButton::clicked, this, &TFormBazaLekow::SpeedButtonPomocClick);
    return panel;
}

QWidget* TFormBazaLekow::zbudujPrzyciski()
{
    auto* panel = new QWidget(this);
    auto* uklad = new QHBoxLayout(panel);
    uklad->setContentsMargins(0, 0, 0, 0);
    AdvGlowButtonDodaj =
        przycisk(QStringLiteral("AdvGlowButtonDodaj"), QStringLiteral("Dodaj"), panel);
    AdvGlowButtonEdytuj =
        przycisk(QStringLiteral("AdvGlowButtonEdytuj"), QStringLiteral("Edytuj"), panel);
    AdvGlowButtonUsun =
        przycisk(QStringLiteral("AdvGlowButtonUsun"), QStringLiteral("Usuń"), panel);
    AdvGlowButtonWybierz =
        przycisk(QStringLiteral("AdvGlowButtonWybierz"), QStringLiteral("Wybierz z listy"), panel);
    uklad->addWidget(AdvGlowButtonDodaj);
    uklad->addWidget(AdvGlowButtonEdytuj);
    uklad->addWidget(AdvGlowButtonUsun);
    uklad->addStretch(1);
    uklad->addWidget(AdvGlowButtonWybierz);
    connect(AdvGlowButtonDodaj, &QPushButton::clicked, this,
            &TFormBazaLekow::AdvGlowButtonDodajClick);
    connect(AdvGlowButtonEdytuj, &QPushButton::clicked, this,
            &TFormBazaLekow::AdvGlowButtonEdytujClick);
    connect(AdvGlowButtonUsun, &QPushButton::clicked, this,
            &TFormBazaLekow::AdvGlowButtonUsunClick);
    connect(AdvGlowButtonWybierz, &QPushButton::clicked, this,
            &TFormBazaLekow::AdvGlowButtonWybierzClick);
    return panel;
}

QTableView* TFormBazaLekow::zbudujSiatke(const char* nazwa)
{
    auto* s = new QTableView(this);
    s->setObjectName(QLatin1String(nazwa));
    s->setSelectionBehavior(QAbstractItemView::SelectRows);
    s->setSelectionMode(QAbstractItemView::SingleSelection);
    s->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does no sorting of its own: header clicks go to naglowekKlik, which puts the order
    // into the query.
    s->setSortingEnabled(false);
    s->setWordWrap(false);
    s->verticalHeader()->setDefaultSectionSize(s->fontMetrics().height() + 6);
    s->verticalHeader()->setFixedWidth(12); // the row indicator, without numbers
    s->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // False until the columns have been fitted to a result with rows; see ZmianaFiltru.
    s->setProperty("kolumnyUstawione", false);
    s->horizontalHeader()->setSectionsClickable(true);
    s->horizontalHeader()->setSortIndicatorShown(true);
    // Section -1: no column is shown as sorted until a header is clicked.
    s->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The columns are fitted to their content; a stretched last column
    // would take the room the others need.
    s->horizontalHeader()->setStretchLastSection(false);
    connect(s->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFormBazaLekow::naglowekKlik);
    connect(s, &QTableView::doubleClicked, this,
            [this](const QModelIndex& indeks) { wybierz(indeks.row()); });
    return s;
}

int TFormBazaLekow::Rodzaj() const
{
    return ComboBoxRodzaj->currentIndex();
}

QTableView* TFormBazaLekow::siatka() const
{
    const std::array<QTableView*, 3> siatki = {DBAdvGridNabywcy, DBAdvGridLekiWlasne,
                                               DBAdvGridRefundacja};
    return siatki[indeksSiatki(Rodzaj())];
}

// Null when there is no data module; every caller checks for it.
QSqlQueryModel* TFormBazaLekow::model() const
{
    if (!DataModuleFak)
        return nullptr;
    switch (indeksSiatki(Rodzaj())) {
    case 0:
        return &DataModuleFak->ADOQueryLekiBazyl;
    case 1:
        return &DataModuleFak->ADOQueryLekiWlasne;
    default:
        return &DataModuleFak->ADOQueryLekiRef;
    }
}

// A reference, so naglowekKlik can store the new clause straight into the current grid's string.
QString& TFormBazaLekow::sortowanie()
{
    switch (indeksSiatki(Rodzaj())) {
    case 0:
        return SortowanieBazyl;
    case 1:
        return SortowanieWlasne;
    default:
        return SortowanieRefundacji;
    }
}

// Clears the flags of an earlier pick, so they are set only by a pick made in this showing.
void TFormBazaLekow::Przygotuj()
{
    AdvGlowButtonWybierz->show();
    ZBazyLekow = false;
    ZRefundacji = false;
}

void TFormBazaLekow::pokazSiatke()
{
    const bool refundacja = ZrodlaLekow::JestRefundacja(Rodzaj());
    for (QWidget* w : std::as_const(m_filtryRefundacji))
        w->setVisible(refundacja);
    QTableView* widoczna = siatka();
    for (QTableView* s : {DBAdvGridNabywcy, DBAdvGridLekiWlasne, DBAdvGridRefundacja})
        s->setVisible(s == widoczna);
}

void TFormBazaLekow::ZmianaFiltru()
{
    // Lets ButtonUsunFiltrClick clear several boxes at once and run a single query afterwards.
    if (FiltrWstrzymany)
        return;
    pokazSiatke();
    const int rodzaj = Rodzaj();
    QSqlQueryModel* m = model();
    QTableView* s = siatka();
    if (!m)
        return;
    ZrodlaLekow::Filtr f;
    f.nazwa = AdvComboBoxNazwa->currentText();
    // The other kinds filter by name only; the hidden reimbursed boxes are left out of the filter.
    if (ZrodlaLekow::JestRefundacja(rodzaj)) {
        f.substancja = AdvComboBoxSubstancja->currentText();
        f.grupa = AdvComboBoxGrupa->currentText();
        f.zakres = AdvComboBoxZakres->currentText();
        f.odplatnosc = AdvOfficeComboBoxOdplatnosc->currentText();
    }
    const DatabaseConnection& polaczenie = rodzaj == ZrodlaLekow::Bazyl ? DataModuleFak->ADOLeki
                                           : rodzaj == ZrodlaLekow::Wlasna
                                               ? DataModuleFak->ADOBaza
                                               : DataModuleFak->ADOLekiRefundacja;
    // Setting the model again gives every column the default width: the
    // widths of the last step (the user's own too) are put back after it.
    QList<int> szerokosci;
    if (s->model())
        for (int i = 0; i < s->model()->columnCount(); ++i)
            szerokosci << s->columnWidth(i);
    // The view lets go of the old rows before the query is replaced.
    s->setModel(nullptr);
    QString blad;
    bool ok = false;
    // A missing drug file is reported instead of being queried; the own list is queried on ADOBaza
    // without this check.
    if (rodzaj != ZrodlaLekow::Wlasna && !polaczenie.isOpen()) {
        // Emptied so the grid shows no rows from an earlier query.
        m->clear();
        blad = ZrodlaLekow::BrakPliku(rodzaj, polaczenie.fileName(), polaczenie.lastError());
    } else {
        ok = ZrodlaLekow::Uruchom(*m, polaczenie.database(),
                                  ZrodlaLekow::ZbudujZapytanie(rodzaj, f, sortowanie()), rodzaj,
                                  blad);
    }
    // The proxy is a child of its grid, so every later run finds and reuses the same one.
    auto* podpowiedzi = s->findChild<ZPodpowiedziami*>();
    if (!podpowiedzi)
        podpowiedzi = new ZPodpowiedziami(s);
    const QList<ZrodlaLekow::Kolumna>& kolumny = ZrodlaLekow::Kolumny(rodzaj);
    // Rebuilt on every run because the reimbursed kinds share one grid but may have different
    // columns.
    podpowiedzi->ceny.clear();
    for (const ZrodlaLekow::Kolumna& k : kolumny)
        podpowiedzi->ceny << ZrodlaLekow::JestCena(k.pole);
    podpowiedzi->setSourceModel(m);
    s->setModel(podpowiedzi);
    // Columns with an empty caption are hidden.
    for (int i = 0; i < kolumny.size(); ++i)
        s->setColumnHidden(i, kolumny.at(i).naglowek.isEmpty());
    // Fitted once to the first rows the grid shows; from then on the widths
    // stay as they are, the user's own too.
    if (!s->property("kolumnyUstawione").toBool()) {
        dopasujKolumny(s, ZrodlaLekow::JestRefundacja(rodzaj) ? 1 : 0);
        // Stays false when the query failed or returned no rows, so the next run fits the columns
        // again.
        s->setProperty("kolumnyUstawione", ok && m->rowCount() > 0);
    } else if (szerokosci.size() == kolumny.size()) {
        for (int i = 0; i < szerokosci.size(); ++i)
            if (szerokosci.at(i) > 0)
                s->setColumnWidth(i, szerokosci.at(i));
    }
    const int indeks = indeksSiatki(rodzaj);
    // Shows this grid's stored sort column and direction on the header of the new model.
    s->horizontalHeader()->setSortIndicator(
        m_kolumnaSortu[indeks], m_malejaco[indeks] ? Qt::DescendingOrder : Qt::AscendingOrder);
    // Starting on the first row gives Enter and "Wybierz z listy" a current row at once.
    if (ok && m->rowCount() > 0)
        s->selectRow(0);
    stanPrzyciskow();
    // The buttons are updated first, so the message appears over a window that already matches the
    // failed query.
    if (!ok)
        dialogs().message(blad);
}

void TFormBazaLekow::stanPrzyciskow()
{
    const bool wlasna = Rodzaj() == ZrodlaLekow::Wlasna;
    const QSqlQueryModel* m = model();
    // rowCount counts the fetched rows, which is enough to tell whether the list is empty.
    const bool saWiersze = wlasna && m && m->rowCount() > 0;
    // Adding is possible only in the own list; editing and deleting also need at least one row.
    AdvGlowButtonDodaj->setEnabled(wlasna);
    AdvGlowButtonEdytuj->setEnabled(saWiersze);
    AdvGlowButtonUsun->setEnabled(saWiersze);
}

void TFormBazaLekow::ComboBoxRodzajChange()
{
    stanPrzyciskow();
    pokazSiatke();
    ZmianaFiltru();
}

void TFormBazaLekow::ButtonUsunFiltrClick()
{
    // Without the flag, each cleared box could run its own query; the single query runs at the
    // end.
    FiltrWstrzymany = true;
    for (QComboBox* c :
         {AdvComboBoxSubstancja, AdvComboBoxNazwa, AdvComboBoxGrupa, AdvComboBoxZakres})
        c->setEditText(QString());
    AdvOfficeComboBoxOdplatnosc->setCurrentIndex(0);
    FiltrWstrzymany = false;
    ZmianaFiltru();
}

void TFormBazaLekow::naglowekKlik(int kolumna)
{
    const int rodzaj = Rodzaj();
    const QList<ZrodlaLekow::Kolumna>& kolumny = ZrodlaLekow::Kolumny(rodzaj);
    // Clicks outside the kind's column list are ignored.
    if (kolumna < 0 || kolumna >= kolumny.size())
        return;
    const int indeks = indeksSiatki(rodzaj);
    // Clicking the same column again reverses the order; a new column starts ascending. For
    // example, column 2 clicked twice sorts ascending and then descending.
    if (m_kolumnaSortu[indeks] == kolumna) {
        m_malejaco[indeks] = !m_malejaco[indeks];
    } else {
        m_kolumnaSortu[indeks] = kolumna;
        m_malejaco[indeks] = false;
    }
    // Stored in this kind's sort string; the rerun below builds its query with it.
    sortowanie() = ZrodlaLekow::Sortowanie(rodzaj, kolumny.at(kolumna).pole, m_malejaco[indeks]);
    ZmianaFiltru();
}

QSqlRecord TFormBazaLekow::WybranyWiersz() const
{
    const QSqlQueryModel* m = model();
    const QModelIndex biezacy = siatka()->currentIndex();
    // An empty record means nothing is picked; callers test isEmpty.
    if (!m || !biezacy.isValid())
        return QSqlRecord();
    return m->record(biezacy.row());
}

void TFormBazaLekow::wybierz(int wiersz)
{
    const QSqlQueryModel* m = model();
    if (!m || wiersz < 0 || wiersz >= m->rowCount())
        return;
    siatka()->selectRow(wiersz);
    // The flags are taken from the kind shown at the moment of the pick, before the dialog closes.
    ZBazyLekow = Rodzaj() == ZrodlaLekow::Bazyl;
    ZRefundacji = ZrodlaLekow::JestRefundacja(Rodzaj());
    accept();
}

void TFormBazaLekow::AdvGlowButtonWybierzClick()
{
    const QModelIndex biezacy = siatka()->currentIndex();
    if (biezacy.isValid())
        wybierz(biezacy.row());
}

void TFormBazaLekow::zaznaczLek(int idbl)
{
    const QSqlQueryModel* m = model();
    if (!m)
        return;
    // The model fetches rows in batches, so more are fetched until row i exists. If the drug is
    // not among the rows, for instance because the filter excludes it, nothing is selected.
    // fetchMore is non-const, hence the casts.
    for (int i = 0;; ++i) {
        while (i >= m->rowCount() && const_cast<QSqlQueryModel*>(m)->canFetchMore())
            const_cast<QSqlQueryModel*>(m)->fetchMore();
        if (i >= m->rowCount())
            return;
        if (LekWlasny::KluczWiersza(m->record(i)) == idbl) {
            siatka()->selectRow(i);
            return;
        }
    }
}

void TFormBazaLekow::edytujLek(bool nowy)
{
    if (Rodzaj() != ZrodlaLekow::Wlasna)
        return;
    if (!nowy) {
        const QSqlRecord wiersz = WybranyWiersz();
        if (wiersz.isEmpty())
            return;
        // For a new drug, Zapytanie is left as it stands and Przygotuj receives the flag.
        m_lekDodaj->Zapytanie = LekWlasny::ZWiersza(wiersz);
    }
    m_lekDodaj->Przygotuj(nowy);
    if (m_lekDodaj->exec() != QDialog::Accepted)
        return;
    // Reloads the list, then selects the row whose key equals the dialog's Zapytanie.idbl.
    ZmianaFiltru();
    zaznaczLek(m_lekDodaj->Zapytanie.idbl);
}

void TFormBazaLekow::AdvGlowButtonDodajClick()
{
    edytujLek(true);
}

void TFormBazaLekow::AdvGlowButtonEdytujClick()
{
    edytujLek(false);
}

void TFormBazaLekow::AdvGlowButtonUsunClick()
{
    if (Rodzaj() != ZrodlaLekow::Wlasna || !DataModuleFak)
        return;
    const QSqlRecord wiersz = WybranyWiersz();
    if (wiersz.isEmpty())
        return;
    if (!DataModuleFak->PytanieTakNie(QStringLiteral("Czy chcesz usunąć wybrany lek?"), 1))
        return;
    // A failure is reported with the data module's last error; the list is reloaded either way.
    if (!LekWlasny::Usun(*DataModuleFak, LekWlasny::KluczWiersza(wiersz)))
        dialogs().message(QStringLiteral("Nie udało się usunąć leku.\n\n") +
                          DataModuleFak->OstatniBlad());
    ZmianaFiltru();
}

void TFormBazaLekow::SpeedButtonPomocClick()
{
    dialogs().message(TekstPomocy);
}

void TFormBazaLekow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Drug files put in place while the program runs are seen at once.
    if (DataModuleFak)
        DataModuleFak->OdswiezPlikiLekow();
    pokazSiatke();
    // Every showing reruns the query with the filters and sort orders that stayed from last time.
    ZmianaFiltru();
    AdvComboBoxNazwa->setFocus();
}

bool TFormBazaLekow::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (zdarzenie->type() != QEvent::KeyPress)
        return QDialog::eventFilter(obiekt, zdarzenie);
    const int klawisz = static_cast<QKeyEvent*>(zdarzenie)->key();
    QTableView* s = siatka();
    // The grid's viewport gets the key events of the rows, so it counts as the grid too.
    const bool wSiatce = obiekt == s || obiekt == s->viewport();
    if (wSiatce && (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter)) {
        AdvGlowButtonWybierzClick();
        return true;
    }
    // The first Up or Down pressed outside the grid only moves the focus there and is consumed, so
    // a combo box does not change its entry. The next press moves the row.
    if (!wSiatce && (klawisz == Qt::Key_Up || klawisz == Qt::Key_Down) && !s->hasFocus()) {
        s->setFocus();
        return true;
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}
