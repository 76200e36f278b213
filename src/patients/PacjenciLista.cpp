/*
 * Shows the patient list as a grid over the data module's patient query and runs the actions on
 * it. The constructor builds the filter bar, the grid and the button bar, then routes their key
 * presses through eventFilter. ZmianaFiltru is the one path that reruns the query. It binds the
 * grid to the model through polaczModel, builds a WHERE condition from the filter fields, applies
 * the sort order and puts the cursor on the first row. Adding, editing, deleting, importing,
 * sorting and the first showing all come back to it. Patient editing and CSV import use dialogs
 * that are created on first use and then kept.
 */
#include "patients/PacjenciLista.h"

#include "data/BazaDanych.h"
#include "data/FiltrPacjentow.h"
#include "patients/ImportCSV.h"
#include "patients/PacjentEdycja.h"
#include "platform/DatabaseConnection.h"
#include "platform/DialogService.h"
#include "platform/KomunikatBledu.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSqlError>
#include <QSqlRecord>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

// One grid column: the query field it shows, its header text and its starting width in pixels.
struct KolumnaSiatki {
    QString pole;
    QString naglowek;
    int szerokosc;
};

// The list's order is the left-to-right order of the grid. ulozKolumny moves the columns into this
// order and hides every field not listed here.
const QList<KolumnaSiatki>& kolumnySiatki()
{
    // A function-local static, built once, so the pointers that kolumnaPola hands out stay valid
    // for the life of the program.
    static const QList<KolumnaSiatki> kolumny = {
        {QStringLiteral("idp"), QStringLiteral("ID"), 51},
        {QStringLiteral("pesel"), QStringLiteral("PESEL"), 90},
        {QStringLiteral("nazwisko"), QStringLiteral("Nazwisko"), 150},
        {QStringLiteral("imie"), QStringLiteral("Imię"), 140},
        {QStringLiteral("data_ur"), QStringLiteral("Data ur."), 120},
        {QStringLiteral("miejscowosc"), QStringLiteral("Miejscowość"), 148},
        {QStringLiteral("telefon"), QStringLiteral("Telefon"), 140}};
    return kolumny;
}

// The widths suit the old program's small font; a column never gets too
// narrow for what it typically shows in the font of this one.
int szerokoscKolumny(const KolumnaSiatki& k, const QFontMetrics& miary)
{
    // Only PESEL, birth date and ID get a sample text. For the other fields the sample stays
    // empty, its advance is 0, and the stored width wins.
    QString wzor;
    if (k.pole == QLatin1String("pesel"))
        wzor = QStringLiteral("00000000000");
    else if (k.pole == QLatin1String("data_ur"))
        wzor = QStringLiteral("00-00-0000");
    else if (k.pole == QLatin1String("idp"))
        wzor = QStringLiteral("000000");
    // Worked example: if "00000000000" is 88 px wide in the grid's font, the PESEL column gets
    // max(90, 88 + 16) = 104 px. The 16 px leaves room for cell padding.
    return qMax(k.szerokosc, miary.horizontalAdvance(wzor) + 16);
}

// Returns null for a field that has no grid column. Callers use that to hide the column, or to
// ignore clicks on it.
const KolumnaSiatki* kolumnaPola(const QString& pole)
{
    // Case-insensitive, so a field name reported in another case by the database still matches.
    for (const KolumnaSiatki& k : kolumnySiatki())
        if (k.pole.compare(pole, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

// Accepts both the main Return key and the keypad Enter key.
bool enter(const QKeyEvent* klawisz)
{
    return klawisz->key() == Qt::Key_Return || klawisz->key() == Qt::Key_Enter;
}

// The fixed first column of the grid: an empty cell per row, an arrow at the
// current one.
class NaglowekWierszy : public QHeaderView
{
public:
    // Vertical orientation, so it can replace the table's row header.
    explicit NaglowekWierszy(QWidget* rodzic) : QHeaderView(Qt::Vertical, rodzic) {}

protected:
    // Draws the normal header cell first, then the arrow, but only on the current row. polaczModel
    // repaints the header whenever the current row changes, so the arrow follows the cursor.
    void paintSection(QPainter* malarz, const QRect& prostokat, int wiersz) const override
    {
        QStyleOptionHeader opcje;
        initStyleOption(&opcje);
        opcje.rect = prostokat;
        opcje.section = wiersz;
        style()->drawControl(QStyle::CE_Header, &opcje, malarz, this);
        // Without a selection model (no model set yet) no row is current, so every cell stays
        // plain.
        if (!selectionModel() || selectionModel()->currentIndex().row() != wiersz)
            return;
        const QPointF srodek = QRectF(prostokat).center();
        // r is a quarter of the cell's shorter side. For a 20 x 26 cell, r = 5, giving the points
        // (-3,-5), (-3,5) and (5,0) around the centre: a triangle pointing right.
        const qreal r = qMin(prostokat.width(), prostokat.height()) / 4.0;
        const QPointF trojkat[3] = {srodek + QPointF(-r * 0.6, -r), srodek + QPointF(-r * 0.6, r),
                                    srodek + QPointF(r, 0)};
        // save/restore keeps the clip, hint, pen and brush changes from leaking into the next
        // section's paint.
        malarz->save();
        // The style may leave the painter clipped to nothing after a header.
        malarz->setClipRect(prostokat);
        malarz->setRenderHint(QPainter::Antialiasing);
        malarz->setPen(Qt::NoPen);
        malarz->setBrush(palette().color(QPalette::WindowText));
        malarz->drawPolygon(trojkat, 3);
        malarz->restore();
    }
};

// A fixed-width filter edit sized for a given number of digits plus 14 px, so the bar does not
// stretch the fields.
QLineEdit* edycjaFiltru(const QString& nazwa, int znakow, QWidget* rodzic)
{
    auto* e = new QLineEdit(rodzic);
    e->setObjectName(nazwa);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(znakow, u'0')) + 14);
    return e;
}

} // namespace

// Widgets are built before the event filters are installed, because the build functions are what
// set the member pointers used in the loop.
TFormBazaPacjentow::TFormBazaPacjentow(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormBazaPacjentow"));
    setWindowTitle(QStringLiteral("Baza pacjentów"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(zbudujFiltr());
    uklad->addWidget(zbudujSiatke(), 1);
    uklad->addWidget(zbudujPrzyciski());

    // Every widget that takes focus gets this dialog as its event filter, so Enter and the arrow
    // keys are handled in one place: eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{
             AdvOfficeComboBoxKod, AdvOfficeComboBoxNazwa, EditDataUr, AdvOfficeCheckBox1,
             DateTimePickerdata, AdvGlowButton6, AdvGlowButton5, AdvGlowButton7, DBAdvGridNabywcy,
             ButtonNowy, ButtonEdytuj, ButtonUsun, ButtonWybierz})
        w->installEventFilter(this);

    // Opening size of the window.
    UstawRozmiarOkna(this, QSize(940, 640));
}

// Builds the filter bar: three text filters, an optional visit-date filter and the apply, clear
// and import buttons.
QWidget* TFormBazaPacjentow::zbudujFiltr()
{
    auto* pasek = new QWidget(this);
    pasek->setObjectName(QStringLiteral("PanelFiltr"));
    AdvOfficeComboBoxKod = edycjaFiltru(QStringLiteral("AdvOfficeComboBoxKod"), 13, pasek);
    AdvOfficeComboBoxNazwa = edycjaFiltru(QStringLiteral("AdvOfficeComboBoxNazwa"), 18, pasek);
    EditDataUr = edycjaFiltru(QStringLiteral("EditDataUr"), 11, pasek);
    AdvOfficeCheckBox1 = new QCheckBox(QStringLiteral("Data wizyty w dniu"), pasek);
    AdvOfficeCheckBox1->setObjectName(QStringLiteral("AdvOfficeCheckBox1"));
    // Starts at today. It is only used as a filter while the check box beside it is ticked.
    DateTimePickerdata = new QDateEdit(QDate::currentDate(), pasek);
    DateTimePickerdata->setObjectName(QStringLiteral("DateTimePickerdata"));
    DateTimePickerdata->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    DateTimePickerdata->setCalendarPopup(true);
    AdvGlowButton6 = przycisk(QStringLiteral("AdvGlowButton6"), QStringLiteral("Zastosuj"), pasek);
    AdvGlowButton5 =
        przycisk(QStringLiteral("AdvGlowButton5"), QStringLiteral("Usuń filtr"), pasek);
    AdvGlowButton7 = przycisk(QStringLiteral("AdvGlowButton7"),
                              QStringLiteral("Importuj dane z pliku CSV"), pasek);
    connect(AdvGlowButton6, &QPushButton::clicked, this, &TFormBazaPacjentow::AdvGlowButton6Click);
    connect(AdvGlowButton5, &QPushButton::clicked, this, &TFormBazaPacjentow::AdvGlowButton5Click);
    connect(AdvGlowButton7, &QPushButton::clicked, this, &TFormBazaPacjentow::AdvGlowButton7Click);

    // Two rows, so the bar fits a window on a 1024 x 768 screen: the fields,
    // then the visit date with the buttons.
    auto* wiersze = new QVBoxLayout(pasek);
    wiersze->setContentsMargins(0, 0, 0, 0);
    auto* uklad = new QHBoxLayout;
    auto* drugi = new QHBoxLayout;
    wiersze->addLayout(uklad);
    wiersze->addLayout(drugi);
    // The buddy link lets a label move focus to its field. Each label's object name is its field's
    // name plus "Label".
    const QList<QPair<QString, QWidget*>> pola = {
        {QStringLiteral("PESEL"), AdvOfficeComboBoxKod},
        {QStringLiteral("Nazwisko "), AdvOfficeComboBoxNazwa},
        {QStringLiteral("Data ur."), EditDataUr}};
    for (const auto& [tekst, pole] : pola) {
        auto* napis = new QLabel(tekst, pasek);
        napis->setObjectName(pole->objectName() + QLatin1String("Label"));
        napis->setBuddy(pole);
        uklad->addWidget(napis);
        uklad->addWidget(pole);
        uklad->addSpacing(10);
    }
    uklad->addStretch(1);
    drugi->addWidget(AdvOfficeCheckBox1);
    drugi->addWidget(DateTimePickerdata);
    drugi->addSpacing(10);
    drugi->addWidget(AdvGlowButton6);
    drugi->addWidget(AdvGlowButton5);
    drugi->addStretch(1);
    drugi->addWidget(AdvGlowButton7);
    return pasek;
}

// Builds the read-only, single-row-selection grid. Header clicks ask for a new sort, double clicks
// pick a patient.
QWidget* TFormBazaPacjentow::zbudujSiatke()
{
    DBAdvGridNabywcy = new QTableView(this);
    DBAdvGridNabywcy->setObjectName(QStringLiteral("DBAdvGridNabywcy"));
    DBAdvGridNabywcy->setVerticalHeader(new NaglowekWierszy(DBAdvGridNabywcy));
    // Fixed width, matching the arrow that NaglowekWierszy draws.
    DBAdvGridNabywcy->verticalHeader()->setFixedWidth(20);
    DBAdvGridNabywcy->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height follows the font: text height plus 8 px.
    DBAdvGridNabywcy->verticalHeader()->setDefaultSectionSize(
        DBAdvGridNabywcy->fontMetrics().height() + 8);
    DBAdvGridNabywcy->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBAdvGridNabywcy->setSelectionMode(QAbstractItemView::SingleSelection);
    DBAdvGridNabywcy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBAdvGridNabywcy->setAlternatingRowColors(true);
    DBAdvGridNabywcy->setWordWrap(false);
    // Off, so Tab leaves the grid for the next widget instead of moving between cells.
    DBAdvGridNabywcy->setTabKeyNavigation(false);
    QHeaderView* naglowek = DBAdvGridNabywcy->horizontalHeader();
    naglowek->setSectionsClickable(true);
    // The header shows the arrow. DBAdvGridNabywcyClickSort reads the direction the header gives
    // it on each click and reruns the query in that order.
    naglowek->setSortIndicatorShown(true);
    naglowek->setSectionResizeMode(QHeaderView::Interactive);
    naglowek->setStretchLastSection(true);
    naglowek->setHighlightSections(false);
    connect(naglowek, &QHeaderView::sectionClicked, this,
            &TFormBazaPacjentow::DBAdvGridNabywcyClickSort);
    connect(DBAdvGridNabywcy, &QTableView::doubleClicked, this,
            &TFormBazaPacjentow::DBAdvGridNabywcyDblClick);
    return DBAdvGridNabywcy;
}

// Builds the Nowy/Edytuj/Usuń bar and the pick button. The pick button starts hidden and is shown
// only by UstawTrybWyboru.
QWidget* TFormBazaPacjentow::zbudujPrzyciski()
{
    auto* pasek = new QWidget(this);
    ButtonNowy = przycisk(QStringLiteral("ButtonNowy"), QStringLiteral("Nowy"), pasek);
    ButtonEdytuj = przycisk(QStringLiteral("ButtonEdytuj"), QStringLiteral("Edytuj"), pasek);
    ButtonUsun = przycisk(QStringLiteral("ButtonUsun"), QStringLiteral("Usuń"), pasek);
    ButtonWybierz = przycisk(QStringLiteral("ButtonWybierz"),
                             QStringLiteral("Wybierz pacjenta z listy"), pasek);
    ButtonWybierz->hide();
    connect(ButtonNowy, &QPushButton::clicked, this, &TFormBazaPacjentow::DodajTowar);
    connect(ButtonEdytuj, &QPushButton::clicked, this, &TFormBazaPacjentow::EdytujTowar);
    connect(ButtonUsun, &QPushButton::clicked, this, &TFormBazaPacjentow::UsunTowarZListy);
    // The pick button and a double click share one slot, so both pick the current row.
    connect(ButtonWybierz, &QPushButton::clicked, this,
            &TFormBazaPacjentow::DBAdvGridNabywcyDblClick);
    auto* uklad = new QHBoxLayout(pasek);
    uklad->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* p : {ButtonNowy, ButtonEdytuj, ButtonUsun})
        uklad->addWidget(p);
    uklad->addStretch(1);
    uklad->addWidget(ButtonWybierz);
    return pasek;
}

// Null when there is no data module. Otherwise it is the module's own query object, which the grid
// never owns.
ListaPacjentow* TFormBazaPacjentow::model() const
{
    return DataModuleFak ? &DataModuleFak->ADOQueryPacjenci : nullptr;
}

// Binds the grid to the module's query only when the object has changed, so repeated filter
// changes do not stack up connections.
void TFormBazaPacjentow::polaczModel()
{
    ListaPacjentow* biezacy = model();
    if (biezacy == m_model)
        return;
    m_model = biezacy;
    // setModel gives the grid a new selection model, so the row connection below has to be made
    // after this call.
    DBAdvGridNabywcy->setModel(m_model);
    // A reset forgets the header's sections: every new query gets them again.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TFormBazaPacjentow::ulozKolumny);
    // Clears the pointer if the query object goes away, so later calls see null instead of a
    // dangling pointer.
    connect(m_model, &QObject::destroyed, this, [this] { m_model = nullptr; });
    // The list meets a failed read while the grid paints or scrolls: the
    // message waits until that is over.
    connect(m_model, &ListaPacjentow::bladOdczytu, this, &TFormBazaPacjentow::bladOdczytuListy,
            Qt::QueuedConnection);
    // Repaints the row header on each current-row change, moving the arrow drawn by
    // NaglowekWierszy.
    connect(DBAdvGridNabywcy->selectionModel(), &QItemSelectionModel::currentRowChanged,
            DBAdvGridNabywcy->verticalHeader()->viewport(), qOverload<>(&QWidget::update));
    // Lays out the columns at once for a model that is already filled.
    ulozKolumny();
}

// Reports a failed partial read. Rows read before the failure stay in the grid.
void TFormBazaPacjentow::bladOdczytuListy(const QSqlError& blad)
{
    // Through the data module, which marks a damaged file as on every read.
    dialogs().message(
        QStringLiteral(
            "Nie udało się odczytać całej listy pacjentów: lista może być niepełna.\n\n") +
        (DataModuleFak ? DataModuleFak->OpiszBlad(blad) : KomunikatBledu(blad)));
}

// Hides every field without a grid column, moves the listed ones into the list's order, sets their
// header texts and widths, and puts the sort arrow back. It is needed after every model reset.
void TFormBazaPacjentow::ulozKolumny()
{
    if (!m_model)
        return;
    QHeaderView* naglowek = DBAdvGridNabywcy->horizontalHeader();
    const QSqlRecord rekord = m_model->record();
    for (int c = 0; c < rekord.count(); ++c)
        naglowek->setSectionHidden(c, !kolumnaPola(rekord.fieldName(c)));
    // pozycja grows only for fields the record has. If "pesel" were missing, "nazwisko" would take
    // visual position 1, so no gap is left.
    int pozycja = 0;
    for (const KolumnaSiatki& k : kolumnySiatki()) {
        const int c = rekord.indexOf(k.pole);
        if (c < 0)
            continue;
        m_model->setHeaderData(c, Qt::Horizontal, k.naglowek);
        // moveSection works on visual positions. visualIndex converts the logical column to where
        // it currently sits.
        naglowek->moveSection(naglowek->visualIndex(c), pozycja++);
        naglowek->resizeSection(c, szerokoscKolumny(k, DBAdvGridNabywcy->fontMetrics()));
    }
    // m_sortPole starts as "nazwisko", so the first list shows the arrow on the surname column,
    // ascending.
    const int sortowana = rekord.indexOf(m_sortPole);
    if (sortowana >= 0)
        naglowek->setSortIndicator(sortowana,
                                   m_sortMalejaco ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Gathers the filter fields into a FiltrPacjentow, which builds the condition text and its bound
// values.
QString TFormBazaPacjentow::warunek(QVariantList& wartosci) const
{
    FiltrPacjentow filtr;
    filtr.pesel = AdvOfficeComboBoxKod->text();
    filtr.nazwisko = AdvOfficeComboBoxNazwa->text();
    filtr.dataUr = EditDataUr->text();
    // The visit date is filtered on only while the check box is ticked. Otherwise dzienBadania
    // stays at its default.
    if (AdvOfficeCheckBox1->isChecked())
        filtr.dzienBadania = DateTimePickerdata->date();
    return filtr.Warunek(wartosci);
}

// Does nothing without a data module. polaczModel comes first because m_model is used right after
// it.
void TFormBazaPacjentow::ZmianaFiltru()
{
    if (!DataModuleFak)
        return;
    polaczModel();
    QVariantList wartosci;
    const QString w = warunek(wartosci);
    // Before any header click, sortowanie is empty and the list's default order is used.
    const bool ok = m_model->ustaw(
        DataModuleFak->ADOBaza.database(), w, wartosci,
        sortowanie.isEmpty() ? QLatin1String(ListaPacjentow::PorzadekDomyslny) : sortowanie);
    // On failure m_wczytano keeps its value. Before the first successful read, the next showing
    // tries again.
    if (!ok) {
        dialogs().message(QStringLiteral("Nie udało się odczytać listy pacjentów.\n\n") +
                          DataModuleFak->OpiszBlad(m_model->lastError()));
        return;
    }
    // The cursor goes to the first row, then the remaining rows are loaded once the window is
    // idle.
    m_wczytano = true;
    ustawWiersz(0);
    doczytajReszte();
}

// Schedules one more fetch for a model that still has rows to fetch.
void TFormBazaPacjentow::doczytajReszte()
{
    // The first rows show at once; the ids of the others are read in one
    // short go as soon as the window is idle.
    if (m_model && m_model->canFetchMore())
        QTimer::singleShot(0, this, [this] {
            // Checked again inside the timer, because the model may be gone by the time it fires.
            if (m_model)
                m_model->fetchMore();
        });
}

// -1 for no model or an empty list. With rows present but no current index it falls back to row 0,
// so the actions still work on the first row.
int TFormBazaPacjentow::biezacyWiersz() const
{
    if (!m_model || m_model->rowCount() == 0)
        return -1;
    const QModelIndex biezacy = DBAdvGridNabywcy->currentIndex();
    return biezacy.isValid() ? biezacy.row() : 0;
}

// -1 without a model.
int TFormBazaPacjentow::idpWiersza(int wiersz) const
{
    return m_model ? m_model->idp(wiersz) : -1;
}

// Fetches rows until the asked-for row is loaded or nothing is left. Then it clamps to the last
// row and makes that row current and visible.
void TFormBazaPacjentow::ustawWiersz(int wiersz)
{
    if (!m_model)
        return;
    while (wiersz >= m_model->rowCount() && m_model->canFetchMore())
        m_model->fetchMore();
    // Example: after deleting row 4 of five, the list has four rows, so qMin(4, 3) puts the cursor
    // on row 3. On an empty list the result is -1, and the method returns without touching the
    // cursor.
    wiersz = qMin(wiersz, m_model->rowCount() - 1);
    if (wiersz < 0)
        return;
    // The cursor goes into whichever logical column is shown leftmost, so the current cell is
    // always a visible one.
    const int kolumna = DBAdvGridNabywcy->horizontalHeader()->logicalIndex(0);
    const QModelIndex indeks = m_model->index(wiersz, kolumna);
    DBAdvGridNabywcy->setCurrentIndex(indeks);
    DBAdvGridNabywcy->scrollTo(indeks);
}

// A negative idp, or a patient the current filter does not list (wierszPacjenta gives -1), leaves
// the cursor where ZmianaFiltru put it.
void TFormBazaPacjentow::pokazPacjenta(int idp)
{
    if (!m_model || idp < 0)
        return;
    const int wiersz = m_model->wierszPacjenta(idp);
    if (wiersz >= 0)
        ustawWiersz(wiersz);
}

// Puts the window into chooser mode: resets the previous pick and shows the pick button. hideEvent
// hides the button again.
void TFormBazaPacjentow::UstawTrybWyboru()
{
    wybranyPacjent = -1;
    ButtonWybierz->show();
}

// Created on first use as a child of this window, then reused for every add and edit, so its state
// is set again before each run.
TFormPacjentDodaj& TFormBazaPacjentow::oknoPacjenta()
{
    if (!m_oknoPacjenta)
        m_oknoPacjenta = new TFormPacjentDodaj(this);
    return *m_oknoPacjenta;
}

TFormImportCSV& TFormBazaPacjentow::oknoImportu()
{
    if (!m_oknoImportu)
        m_oknoImportu = new TFormImportCSV(this);
    return *m_oknoImportu;
}

// Opens the patient dialog blank, as a new patient. After a save it reruns the query and moves to
// the idp left in the dialog's record.
void TFormBazaPacjentow::DodajTowar()
{
    if (!DataModuleFak)
        return;
    TFormPacjentDodaj& okno = oknoPacjenta();
    // Clears the record left over from the previous add or edit.
    okno.zbior = _PacjentInfo();
    okno.Przygotuj(true);
    if (okno.exec() != QDialog::Accepted)
        return;
    ZmianaFiltru();
    pokazPacjenta(okno.zbior.idp);
}

// Reads the current row's patient afresh from the database instead of taking the grid's values.
void TFormBazaPacjentow::EdytujTowar()
{
    const int wiersz = biezacyWiersz();
    if (wiersz < 0)
        return;
    TFormPacjentDodaj& okno = oknoPacjenta();
    okno.zbior = _PacjentInfo();
    okno.zbior.idp = idpWiersza(wiersz);
    if (!DataModuleFak->WczytajPacjenta(okno.zbior, false)) {
        dialogs().message(QStringLiteral("Nie udało się odczytać danych pacjenta.\n\n") +
                          DataModuleFak->OstatniBlad());
        return;
    }
    // The read succeeds but leaves idp negative when the row no longer exists, so the list is
    // refreshed to drop it.
    if (okno.zbior.idp < 0) {
        dialogs().message(QStringLiteral("Tego pacjenta nie ma już w bazie danych."));
        ZmianaFiltru();
        return;
    }
    okno.Przygotuj(false);
    if (okno.exec() != QDialog::Accepted)
        return;
    ZmianaFiltru();
    pokazPacjenta(okno.zbior.idp);
}

// Asks first, deletes by the row's idp, then reruns the query and puts the cursor on the same row
// number, clamped to the new list.
void TFormBazaPacjentow::UsunTowarZListy()
{
    const int wiersz = biezacyWiersz();
    if (wiersz < 0)
        return;
    if (!DataModuleFak->PytanieTakNie(QStringLiteral("Czy chcesz usunąć wybranego pacjenta?"), 1))
        return;
    if (!DataModuleFak->UsunPacjenta(idpWiersza(wiersz))) {
        dialogs().message(QStringLiteral("Nie udało się usunąć pacjenta.\n\n") +
                          DataModuleFak->OstatniBlad());
        return;
    }
    ZmianaFiltru();
    ustawWiersz(wiersz);
}

// Stores the row's idp and ends the modal run with WynikTak. With no rows, nothing changes and the
// window stays open.
void TFormBazaPacjentow::DBAdvGridNabywcyDblClick()
{
    const int wiersz = biezacyWiersz();
    if (wiersz < 0)
        return;
    wybranyPacjent = idpWiersza(wiersz);
    done(WynikTak);
}

// Maps the clicked logical column to its field, so only grid columns from kolumnySiatki can become
// a sort order.
void TFormBazaPacjentow::DBAdvGridNabywcyClickSort(int kolumna)
{
    if (!m_model)
        return;
    const KolumnaSiatki* k = kolumnaPola(m_model->record().fieldName(kolumna));
    if (!k)
        return;
    m_sortPole = k->pole;
    // The header has already flipped its indicator on this click, so its order is the direction
    // wanted now.
    m_sortMalejaco =
        DBAdvGridNabywcy->horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder;
    sortowanie = FiltrPacjentow::Porzadek(k->pole, m_sortMalejaco);
    ZmianaFiltru();
}

void TFormBazaPacjentow::AdvGlowButton6Click()
{
    ZmianaFiltru();
}

void TFormBazaPacjentow::AdvGlowButton5Click()
{
    // The birth-date field keeps its text.
    AdvOfficeCheckBox1->setChecked(false);
    AdvOfficeComboBoxKod->clear();
    AdvOfficeComboBoxNazwa->clear();
    ZmianaFiltru();
}

// Reruns the query after the import dialog closes, whatever its result, since rows may have been
// added either way.
void TFormBazaPacjentow::AdvGlowButton7Click()
{
    if (!DataModuleFak)
        return;
    TFormImportCSV& okno = oknoImportu();
    okno.Przygotuj(DataModuleFak->ADOBaza.database());
    okno.exec();
    ZmianaFiltru();
}

// Puts focus on the surname filter, unless it is disabled.
void TFormBazaPacjentow::FormActivate()
{
    if (AdvOfficeComboBoxNazwa->isEnabled())
        AdvOfficeComboBoxNazwa->setFocus();
}

// Enter on the grid picks the current row, the same as a double click. Other keys go on to the
// grid.
bool TFormBazaPacjentow::DBAdvGridNabywcyKeyDown(QKeyEvent* klawisz)
{
    if (!enter(klawisz))
        return false;
    DBAdvGridNabywcyDblClick();
    return true;
}

// Enter in any of the three filter edits applies the filter at once.
bool TFormBazaPacjentow::AdvOfficeComboBoxNazwaKeyDown(QKeyEvent* klawisz)
{
    if (!enter(klawisz))
        return false;
    ZmianaFiltru();
    return true;
}

// Up or Down pressed in any filtered widget outside the grid only moves focus into the grid. That
// key press is consumed, so the grid's cursor moves on the next press.
bool TFormBazaPacjentow::FormShortCut(QObject* obiekt, QKeyEvent* klawisz)
{
    const bool strzalka = klawisz->key() == Qt::Key_Up || klawisz->key() == Qt::Key_Down;
    if (!strzalka || obiekt == DBAdvGridNabywcy || DBAdvGridNabywcy->hasFocus())
        return false;
    DBAdvGridNabywcy->setFocus();
    return true;
}

// Non-key events pass through. The grid is checked first, then the filter edits, and everything
// else, including filter edits without Enter, gets the arrow shortcut.
bool TFormBazaPacjentow::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (zdarzenie->type() != QEvent::KeyPress)
        return QDialog::eventFilter(obiekt, zdarzenie);
    auto* klawisz = static_cast<QKeyEvent*>(zdarzenie);
    if (obiekt == DBAdvGridNabywcy)
        return DBAdvGridNabywcyKeyDown(klawisz);
    const bool edycjaFiltru =
        obiekt == AdvOfficeComboBoxKod || obiekt == AdvOfficeComboBoxNazwa || obiekt == EditDataUr;
    if (edycjaFiltru && AdvOfficeComboBoxNazwaKeyDown(klawisz))
        return true;
    return FormShortCut(obiekt, klawisz);
}

void TFormBazaPacjentow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loads the list on the first showing, and again after a failed load. Later showings keep the
    // rows and cursor as they were.
    if (!m_wczytano)
        ZmianaFiltru();
    FormActivate();
}

// Runs after every hide, so a normal opening after a pick does not show the pick button.
void TFormBazaPacjentow::hideEvent(QHideEvent* event)
{
    // Only an opening for a choice shows the pick button.
    ButtonWybierz->hide();
    QDialog::hideEvent(event);
}
