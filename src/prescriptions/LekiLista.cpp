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
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace
{

const QString TekstPomocy = QStringLiteral(
    "1) Podczas wpisywania nazwy leku wciśnij klawisz ENTER, aby zatwierdzić filtr i wyświetlić "
    "wyniki.\n\n2) Z Bazy BAZY wyświetlanych jest tylko pierwsze 2 tyś. wyników spełniających "
    "zadany filtr (Cała baza liczy ok. 43 tyś leków).\n\n3) Wstaw na początku znak % aby szukać "
    "leków, które zawierają w nazwie wprowadzany tekst (np. %immun).");

// Long texts do not fit their cells: each cell shows its whole text as a
// hint. The rows go unnumbered; their header only marks the current one.
class ZPodpowiedziami : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indeks, int rola) const override
    {
        return QIdentityProxyModel::data(indeks, rola == Qt::ToolTipRole ? Qt::DisplayRole : rola);
    }
    QVariant headerData(int sekcja, Qt::Orientation kierunek, int rola) const override
    {
        if (kierunek == Qt::Vertical && rola == Qt::DisplayRole)
            return QVariant();
        return QIdentityProxyModel::headerData(sekcja, kierunek, rola);
    }
};

QComboBox* filtr(const char* nazwa, QWidget* rodzic, bool edytowalny)
{
    auto* pole = new QComboBox(rodzic);
    pole->setObjectName(QLatin1String(nazwa));
    pole->setEditable(edytowalny);
    pole->setInsertPolicy(QComboBox::NoInsert);
    pole->setMinimumWidth(140);
    return pole;
}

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
    const auto dodaj = [&](const QString& podpis, QWidget* pole, int wiersz, int kolumna) {
        auto* etykieta = new QLabel(podpis, panel);
        etykieta->setBuddy(pole);
        siatka->addWidget(etykieta, wiersz, kolumna);
        siatka->addWidget(pole, wiersz, kolumna + 1);
        return etykieta;
    };
    ComboBoxRodzaj = filtr("ComboBoxRodzaj", panel, false);
    ComboBoxRodzaj->addItems(ZrodlaLekow::NazwyRodzajow());
    ComboBoxRodzaj->setCurrentIndex(ZrodlaLekow::RefundacjaLeki);
    AdvComboBoxNazwa = filtr("AdvComboBoxNazwa", panel, true);
    AdvComboBoxSubstancja = filtr("AdvComboBoxSubstancja", panel, true);
    AdvComboBoxGrupa = filtr("AdvComboBoxGrupa", panel, true);
    AdvComboBoxZakres = filtr("AdvComboBoxZakres", panel, true);
    AdvOfficeComboBoxOdplatnosc = filtr("AdvOfficeComboBoxOdplatnosc", panel, false);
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
    siatka->setColumnStretch(8, 1);

    connect(ComboBoxRodzaj, &QComboBox::activated, this, &TFormBazaLekow::ComboBoxRodzajChange);
    connect(AdvOfficeComboBoxOdplatnosc, &QComboBox::activated, this,
            &TFormBazaLekow::ZmianaFiltru);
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
    s->setSortingEnabled(false);
    s->setWordWrap(false);
    s->verticalHeader()->setDefaultSectionSize(s->fontMetrics().height() + 6);
    s->verticalHeader()->setFixedWidth(12); // the row indicator, without numbers
    s->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    s->setProperty("kolumnyUstawione", false);
    s->horizontalHeader()->setSectionsClickable(true);
    s->horizontalHeader()->setSortIndicatorShown(true);
    s->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    s->horizontalHeader()->setStretchLastSection(true);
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
    if (ZrodlaLekow::JestRefundacja(rodzaj)) {
        f.substancja = AdvComboBoxSubstancja->currentText();
        f.grupa = AdvComboBoxGrupa->currentText();
        f.zakres = AdvComboBoxZakres->currentText();
        f.odplatnosc = AdvOfficeComboBoxOdplatnosc->currentText();
    }
    const QSqlDatabase baza = rodzaj == ZrodlaLekow::Bazyl ? DataModuleFak->ADOLeki.database()
                              : rodzaj == ZrodlaLekow::Wlasna
                                  ? DataModuleFak->ADOBaza.database()
                                  : DataModuleFak->ADOLekiRefundacja.database();
    // Setting the model again gives every column the default width: the
    // widths of the last step (the user's own too) are put back after it.
    QList<int> szerokosci;
    if (s->model())
        for (int i = 0; i < s->model()->columnCount(); ++i)
            szerokosci << s->columnWidth(i);
    // The view lets go of the old rows before the query is replaced.
    s->setModel(nullptr);
    QString blad;
    const bool ok = ZrodlaLekow::Uruchom(
        *m, baza, ZrodlaLekow::ZbudujZapytanie(rodzaj, f, sortowanie()), rodzaj, blad);
    auto* podpowiedzi = s->findChild<ZPodpowiedziami*>();
    if (!podpowiedzi)
        podpowiedzi = new ZPodpowiedziami(s);
    podpowiedzi->setSourceModel(m);
    s->setModel(podpowiedzi);
    const QList<ZrodlaLekow::Kolumna>& kolumny = ZrodlaLekow::Kolumny(rodzaj);
    for (int i = 0; i < kolumny.size(); ++i)
        s->setColumnHidden(i, kolumny.at(i).naglowek.isEmpty());
    // Names are what the user reads first: their column gets the room.
    if (!s->property("kolumnyUstawione").toBool()) {
        const int nazwa = ZrodlaLekow::JestRefundacja(rodzaj) ? 1 : 0;
        s->setColumnWidth(nazwa, s->fontMetrics().horizontalAdvance(QString(34, u'n')));
        s->setProperty("kolumnyUstawione", true);
    } else if (szerokosci.size() == kolumny.size()) {
        for (int i = 0; i < szerokosci.size(); ++i)
            if (szerokosci.at(i) > 0)
                s->setColumnWidth(i, szerokosci.at(i));
    }
    const int indeks = indeksSiatki(rodzaj);
    s->horizontalHeader()->setSortIndicator(
        m_kolumnaSortu[indeks], m_malejaco[indeks] ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (ok && m->rowCount() > 0)
        s->selectRow(0);
    stanPrzyciskow();
    if (!ok)
        dialogs().message(blad);
}

void TFormBazaLekow::stanPrzyciskow()
{
    const bool wlasna = Rodzaj() == ZrodlaLekow::Wlasna;
    const QSqlQueryModel* m = model();
    const bool saWiersze = wlasna && m && m->rowCount() > 0;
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
    if (kolumna < 0 || kolumna >= kolumny.size())
        return;
    const int indeks = indeksSiatki(rodzaj);
    if (m_kolumnaSortu[indeks] == kolumna) {
        m_malejaco[indeks] = !m_malejaco[indeks];
    } else {
        m_kolumnaSortu[indeks] = kolumna;
        m_malejaco[indeks] = false;
    }
    sortowanie() = ZrodlaLekow::Sortowanie(rodzaj, kolumny.at(kolumna).pole, m_malejaco[indeks]);
    ZmianaFiltru();
}

QSqlRecord TFormBazaLekow::WybranyWiersz() const
{
    const QSqlQueryModel* m = model();
    const QModelIndex biezacy = siatka()->currentIndex();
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
        m_lekDodaj->Zapytanie = LekWlasny::ZWiersza(wiersz);
    }
    m_lekDodaj->Przygotuj(nowy);
    if (m_lekDodaj->exec() != QDialog::Accepted)
        return;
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
    pokazSiatke();
    ZmianaFiltru();
    AdvComboBoxNazwa->setFocus();
}

bool TFormBazaLekow::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (zdarzenie->type() != QEvent::KeyPress)
        return QDialog::eventFilter(obiekt, zdarzenie);
    const int klawisz = static_cast<QKeyEvent*>(zdarzenie)->key();
    QTableView* s = siatka();
    const bool wSiatce = obiekt == s || obiekt == s->viewport();
    if (wSiatce && (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter)) {
        AdvGlowButtonWybierzClick();
        return true;
    }
    if (!wSiatce && (klawisz == Qt::Key_Up || klawisz == Qt::Key_Down) && !s->hasFocus()) {
        s->setFocus();
        return true;
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}
