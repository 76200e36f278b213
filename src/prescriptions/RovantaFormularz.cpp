/*
 * Window for issuing prescriptions to one patient under one issuer profile. PrzygotujOkno reads
 * the profile named by idProfilu, that profile's number pools and the stored patient. The first
 * page lists the patient's prescriptions as loaded into recepty, where row i of the list is always
 * recepty entry i. The commands on that page create, copy, edit and delete prescriptions by
 * passing them through the m_dane editor and WystawianieRecept. The second page prints blank
 * numbered forms from a pool. Every print command goes through DrukujRecepty to
 * PoleceniaDrukuRecept, which opens a TFormDrukowanieRecept for each job, and while the window is
 * shown an application-wide event filter turns the keys N, K, E and D into button clicks.
 */
#include "prescriptions/RovantaFormularz.h"

#include "data/BazaDanych.h"
#include "data/FunkcjeRekordow.h"
#include "patients/PacjentEdycja.h"
#include "platform/DialogService.h"
#include "platform/HtmlZWcieciami.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"
#include "prescriptions/DaneRecepty.h"
#include "prescriptions/PoleceniaDrukuRecept.h"
#include "prescriptions/PuleWBazie.h"
#include "prescriptions/ReceptyDrukowanie.h"
#include "prescriptions/WystawianieRecept.h"
#include "printing/Drukarka.h"
#include "settings/Ustawienia.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

// After a failed save the pools in memory may be stale (another copy of the
// program used one up or added one): the next try starts from the file.
void wczytajPuleZPliku(TFormWystawRecepte& okno)
{
    // The pools are cleared only when a database is open and the read fails; with no database, the
    // pools in memory are kept. The combo box is rebuilt in either case.
    if (DataModuleFak && !PuleWBazie(*DataModuleFak).WczytajPuleNumerow(okno.profil.ids, okno.pule))
        okno.pule.Wyczysc();
    okno.OdswiezPule();
}

// Appended to a save failure in edytujIZapisz, which reopens the editor with the same data.
const QString NieZapisanoPonownie =
    QStringLiteral("\n\nWpisane dane recepty nie przepadły: okno recepty otworzy się ponownie, "
                   "aby można było zapisać je jeszcze raz albo zrezygnować.");

// The print commands of the issuing window, all through one entry point:
// the prescriptions not yet printed, a reprint of the selected one, or blank
// numbered forms from the pool chosen on the printing page. True when the
// user confirmed that everything printed correctly.
enum class RodzajWydrukuRecept { Niewydrukowane, Ponownie, BlankietyZPuli };

// Shows the printing window on the job over the issuing window; true when
// the user confirmed that everything printed well.
PoleceniaDrukuRecept::Drukowanie oknoDruku(TFormWystawRecepte& rodzic)
{
    // The lambda keeps a reference to rodzic, so it can only be called while the issuing window
    // exists. DrukujRecepty calls it synchronously from inside the PoleceniaDrukuRecept call,
    // which meets this.
    return [&rodzic](const PoleceniaDrukuRecept::Zadanie& zadanie) {
        // A new printing window is built for every job, so no state from an earlier job carries
        // over.
        TFormDrukowanieRecept okno(&rodzic);
        okno.pacjent = zadanie.pacjent;
        okno.profil = zadanie.profil;
        okno.recepty = zadanie.recepty;
        okno.wydrukPuli = zadanie.wydrukPuli;
        // Przygotuj runs only after all four inputs are written, following the calling pattern of
        // TFormDrukowanieRecept.
        okno.Przygotuj();
        okno.exec();
        // Only a Yes to "did everything print correctly" sets this, so closing the window or
        // declining gives false.
        return okno.wydrukowano;
    };
}

// "&Drukuj" leaves the program's current printer as it found it.
class ZachowanaDrukarka
{
public:
    // The name is taken when the guard is constructed, so whatever printer the job chooses is
    // undone when the guard's scope ends.
    ZachowanaDrukarka() : m_nazwa(BiezacaDrukarka().printerName()) {}
    ~ZachowanaDrukarka()
    {
        QPrinter& drukarka = BiezacaDrukarka();
        // The printer is renamed only when the name differs, which leaves the printer object as it
        // is when the job kept the same printer.
        if (drukarka.printerName() != m_nazwa)
            drukarka.setPrinterName(m_nazwa);
    }
    // Copying is forbidden so that only one object restores the recorded name.
    ZachowanaDrukarka(const ZachowanaDrukarka&) = delete;
    ZachowanaDrukarka& operator=(const ZachowanaDrukarka&) = delete;

private:
    QString m_nazwa;
};

bool DrukujRecepty(TFormWystawRecepte& okno, RodzajWydrukuRecept rodzaj)
{
    // A reprint is handled before the database check, so it works without DataModuleFak. It
    // returns false whatever the outcome, so no caller refreshes the list after it.
    if (rodzaj == RodzajWydrukuRecept::Ponownie) {
        PoleceniaDrukuRecept::DrukujPonownie(okno.profil, okno.pacjent, okno.WybranaRecepta(),
                                             oknoDruku(okno));
        return false;
    }
    if (!DataModuleFak) {
        dialogs().message(QStringLiteral("Nie można połączyć się z bazą danych"));
        return false;
    }
    if (rodzaj == RodzajWydrukuRecept::Niewydrukowane) {
        // The guard lives until DrukujNiewydrukowane returns, so the saved printer name comes back
        // after the printing window closes.
        const ZachowanaDrukarka drukarka;
        return PoleceniaDrukuRecept::DrukujNiewydrukowane(*DataModuleFak, okno.profil, okno.pacjent,
                                                          okno.recepty, oknoDruku(okno));
    }
    // WybranaPula gives -1 when no pool is chosen. LiczbaDoWydruku gives 10, 20, 50 or 100, the
    // entries of the count combo box.
    return PoleceniaDrukuRecept::DrukujBlankiety(
        *DataModuleFak, okno.profil, okno.DrukujDaneSwiadczeniodawcy(), okno.DrukujDaneLekarza(),
        okno.pule, okno.WybranaPula(), okno.LiczbaDoWydruku(), oknoDruku(okno));
}

// Gives the "+" or "-" shown in the list's "Do wydruku" and "Cykl." columns.
QString plus(bool tak)
{
    return tak ? QStringLiteral("+") : QStringLiteral("-");
}

} // namespace

TFormWystawRecepte::TFormWystawRecepte(QWidget* parent) : QDialog(parent)
{
    // The dialog that edits a prescription is created once here and reused for every new, copied
    // or edited prescription.
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormWystawRecepte"));
    m_dane = new TFormDaneRecepty(this);

    AdvOfficePager1 = new QTabWidget(this);
    AdvOfficePager1->setObjectName(QStringLiteral("AdvOfficePager1"));
    AdvOfficePager1->addTab(zbudujStroneWystawiania(), QStringLiteral("        Rovanta       "));
    AdvOfficePager1->addTab(zbudujStroneDrukowania(),
                            QStringLiteral("         Drukowanie recept      "));
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(AdvOfficePager1);
    // The list can only be filled after both pages exist, because OdswiezListe reads the filter
    // controls and sets the command buttons.
    OdswiezListe();
    UstawRozmiarOkna(this, QSize(860, 600));
}

TFormWystawRecepte::~TFormWystawRecepte()
{
    // This covers a window destroyed while still shown, when hideEvent has not yet removed the
    // application-wide filter.
    if (m_filtrKlawiszy)
        qApp->removeEventFilter(this);
}

QWidget* TFormWystawRecepte::zbudujPacjenta(QWidget* rodzic)
{
    auto* grupa = new QGroupBox(QStringLiteral("  Dane pacjenta  "), rodzic);
    grupa->setObjectName(QStringLiteral("GroupBoxPacjent"));
    auto* uklad = new QHBoxLayout(grupa);
    HTMLabelPacjent = new QLabel(grupa);
    HTMLabelPacjent->setObjectName(QStringLiteral("HTMLabelPacjent"));
    HTMLabelPacjent->setTextFormat(Qt::RichText);
    ButtonWybierzPacjenta =
        przycisk("ButtonWybierzPacjenta", QStringLiteral("&Wybierz z bazy"), grupa);
    ButtonEdytujDanePacjenta =
        przycisk("ButtonEdytujDanePacjenta", QStringLiteral("Edytuj dane ..."), grupa);
    connect(ButtonEdytujDanePacjenta, &QPushButton::clicked, this,
            &TFormWystawRecepte::ButtonEdytujDanePacjentaClick);
    auto* przyciski = new QVBoxLayout;
    przyciski->addWidget(ButtonWybierzPacjenta);
    przyciski->addWidget(ButtonEdytujDanePacjenta);
    przyciski->addStretch(1);
    uklad->addWidget(HTMLabelPacjent, 1);
    uklad->addLayout(przyciski);
    return grupa;
}

QWidget* TFormWystawRecepte::zbudujPolecenia(QWidget* rodzic)
{
    auto* panel = new QWidget(rodzic);
    panel->setObjectName(QStringLiteral("PanelPolecenia"));
    auto* uklad = new QVBoxLayout(panel);
    uklad->setContentsMargins(0, 0, 0, 0);
    AdvGlowButtonNowaRecepta =
        przycisk("AdvGlowButtonNowaRecepta", QStringLiteral("&Nowa recepta Rp"), panel);
    AdvGlowButtonNowaReceptaRpw =
        przycisk("AdvGlowButtonNowaReceptaRpw", QStringLiteral("Nowa recepta &Rpw"), panel);
    AdvGlowButtonKopiuj = przycisk("AdvGlowButtonKopiuj", QStringLiteral("Utwórz &kopię"), panel);
    AdvGlowButtonEdytuj = przycisk("AdvGlowButtonEdytuj", QStringLiteral("&Edytuj"), panel);
    AdvGlowButtonDrukuj = przycisk("AdvGlowButtonDrukuj", QStringLiteral("&Drukuj (0)"), panel);
    AdvGlowButtonUsun = przycisk("AdvGlowButtonUsun", QStringLiteral("Usuń receptę"), panel);
    AdvGlowButtonEdytujProfil =
        przycisk("AdvGlowButtonEdytujProfil", QStringLiteral("Edytuj profil"), panel);
    AdvGlowButton1 = przycisk("AdvGlowButton1", QStringLiteral("&Zamknij"), panel);
    for (QPushButton* p :
         {AdvGlowButtonNowaRecepta, AdvGlowButtonNowaReceptaRpw, AdvGlowButtonKopiuj,
          AdvGlowButtonEdytuj, AdvGlowButtonDrukuj, AdvGlowButtonUsun}) {
        // Only the six prescription commands get the taller height; after the stretch, the profile
        // and close buttons sit at the bottom.
        p->setMinimumHeight(34);
        uklad->addWidget(p);
    }
    uklad->addStretch(1);
    uklad->addWidget(AdvGlowButtonEdytujProfil);
    uklad->addWidget(AdvGlowButton1);
    connect(AdvGlowButtonNowaRecepta, &QPushButton::clicked, this,
            &TFormWystawRecepte::nowareceptawzorRp);
    connect(AdvGlowButtonNowaReceptaRpw, &QPushButton::clicked, this,
            &TFormWystawRecepte::AdvGlowButtonNowaReceptaRpwClick);
    connect(AdvGlowButtonKopiuj, &QPushButton::clicked, this,
            &TFormWystawRecepte::AdvGlowButtonKopiujClick);
    connect(AdvGlowButtonEdytuj, &QPushButton::clicked, this,
            &TFormWystawRecepte::AdvGlowButtonEdytujClick);
    connect(AdvGlowButtonDrukuj, &QPushButton::clicked, this,
            &TFormWystawRecepte::AdvGlowButtonDrukujClick);
    connect(AdvGlowButtonUsun, &QPushButton::clicked, this,
            &TFormWystawRecepte::AdvGlowButtonUsunClick);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TFormWystawRecepte::AdvGlowButton1Click);
    return panel;
}

QWidget* TFormWystawRecepte::zbudujStroneWystawiania()
{
    auto* strona = new QWidget(this);
    strona->setObjectName(QStringLiteral("AdvOfficePage1"));

    ListViewRecepty = new QTreeWidget(strona);
    ListViewRecepty->setObjectName(QStringLiteral("ListViewRecepty"));
    ListViewRecepty->setRootIsDecorated(false);
    ListViewRecepty->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewRecepty->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewRecepty->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewRecepty->setHeaderLabels({QStringLiteral("Data"), QStringLiteral("Numer recepty"),
                                      QStringLiteral("Leki"), QStringLiteral("Do wydruku"),
                                      QStringLiteral("Cykl.")});
    const int szerokosci[] = {70, 150, 35, 70, 40};
    const Qt::Alignment wyrownania[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight,
                                        Qt::AlignCenter, Qt::AlignCenter};
    // Each column gets the larger of its design width plus 10 and its header text width plus 16.
    // For example, "Leki" gets 45 unless the header text is wider than 29 pixels in the desktop
    // font.
    for (int i = 0; i < 5; ++i) {
        // Wide enough for the texts in the font the desktop gives.
        ListViewRecepty->setColumnWidth(
            i, qMax(szerokosci[i] + 10, ListViewRecepty->fontMetrics().horizontalAdvance(
                                            ListViewRecepty->headerItem()->text(i)) +
                                            16));
        ListViewRecepty->headerItem()->setTextAlignment(i, wyrownania[i] | Qt::AlignVCenter);
    }
    // The number column is widened again, replacing the value from the loop, to fit 22 digits plus
    // 16 pixels.
    ListViewRecepty->setColumnWidth(1, ListViewRecepty->fontMetrics().horizontalAdvance(
                                           QStringLiteral("0000000000000000000000")) +
                                           16);
    // Room for every column with the vertical scroll bar up: the list takes
    // it from the drugs' memo beside it rather than hide "Cykl." behind it.
    ListViewRecepty->ensurePolished();
    // The minimum width is the sum of the columns plus both frame edges plus one scroll bar. For
    // example, columns of 80+160+46+80+50 = 416, with a 1-pixel frame and a 16-pixel bar, give
    // 434.
    int naKolumny = 0;
    for (int i = 0; i < ListViewRecepty->columnCount(); ++i)
        naKolumny += ListViewRecepty->columnWidth(i);
    ListViewRecepty->setMinimumWidth(naKolumny + 2 * ListViewRecepty->frameWidth() +
                                     ListViewRecepty->style()->pixelMetric(
                                         QStyle::PM_ScrollBarExtent, nullptr, ListViewRecepty));
    ListViewRecepty->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenuRecepty = new QMenu(ListViewRecepty);
    PopupMenuRecepty->setObjectName(QStringLiteral("PopupMenuRecepty"));
    QAction* ponownie =
        PopupMenuRecepty->addAction(QStringLiteral("Drukuj ponownie wybraną receptę"));
    ponownie->setObjectName(QStringLiteral("Drukujponowniewybranrecept1"));
    connect(ponownie, &QAction::triggered, this,
            &TFormWystawRecepte::Drukujponowniewybranrecept1Click);
    connect(ListViewRecepty, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The menu position arrives in viewport coordinates, so it is mapped from the viewport and
        // not from the tree widget itself.
        PopupMenuRecepty->popup(ListViewRecepty->viewport()->mapToGlobal(p));
    });
    connect(ListViewRecepty, &QTreeWidget::itemSelectionChanged, this,
            &TFormWystawRecepte::ListViewReceptySelectItem);
    connect(ListViewRecepty, &QTreeWidget::itemDoubleClicked, this,
            &TFormWystawRecepte::ListViewReceptyDblClick);

    auto* filtr = new QGroupBox(QStringLiteral("  Filtr  "), strona);
    filtr->setObjectName(QStringLiteral("GroupBoxFiltr"));
    AdvOfficeComboBoxZakres = new QComboBox(filtr);
    AdvOfficeComboBoxZakres->setObjectName(QStringLiteral("AdvOfficeComboBoxZakres"));
    // The entry index becomes FiltrRecept::zakresDat in OdswiezListe, so the order of these four
    // entries must match that index.
    AdvOfficeComboBoxZakres->addItems({QStringLiteral("Wszystkie"), QStringLiteral("Dzisiejsze"),
                                       QStringLiteral("Ostatni miesiąc"),
                                       QStringLiteral("Ostatni rok")});
    AdvOfficeCheckBoxTylkoCykliczne =
        new QCheckBox(QStringLiteral("Tylko cykliczne i do wydruku"), filtr);
    AdvOfficeCheckBoxTylkoCykliczne->setObjectName(
        QStringLiteral("AdvOfficeCheckBoxTylkoCykliczne"));
    auto* ukladFiltru = new QVBoxLayout(filtr);
    ukladFiltru->addWidget(AdvOfficeComboBoxZakres);
    ukladFiltru->addWidget(AdvOfficeCheckBoxTylkoCykliczne);
    connect(AdvOfficeComboBoxZakres, &QComboBox::currentIndexChanged, this,
            &TFormWystawRecepte::AdvOfficeComboBoxZakresChange);
    // Changing the range or the check box reloads the whole list from the database through
    // OdswiezListe.
    connect(AdvOfficeCheckBoxTylkoCykliczne, &QCheckBox::clicked, this,
            &TFormWystawRecepte::AdvOfficeComboBoxZakresChange);

    auto* lewa = new QVBoxLayout;
    lewa->addWidget(ListViewRecepty, 1);
    lewa->addWidget(filtr);

    auto* tresc = new QGroupBox(QStringLiteral("  Treść recepty  "), strona);
    tresc->setObjectName(QStringLiteral("GroupBoxTresc"));
    MemoLeki = new QPlainTextEdit(tresc);
    MemoLeki->setObjectName(QStringLiteral("MemoLeki"));
    MemoLeki->setReadOnly(true);
    MemoLeki->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* ukladTresci = new QVBoxLayout(tresc);
    ukladTresci->addWidget(MemoLeki);

    auto* srodek = new QHBoxLayout;
    // The list and the drugs memo share the width in the ratio 5 to 3. The command panel keeps its
    // own width.
    srodek->addLayout(lewa, 5);
    srodek->addWidget(tresc, 3);
    srodek->addWidget(zbudujPolecenia(strona));

    auto* uklad = new QVBoxLayout(strona);
    uklad->addWidget(zbudujPacjenta(strona));
    uklad->addLayout(srodek, 1);
    return strona;
}

QWidget* TFormWystawRecepte::zbudujStroneDrukowania()
{
    auto* strona = new QWidget(this);
    strona->setObjectName(QStringLiteral("AdvOfficePage2"));
    auto* grupa = new QGroupBox(QStringLiteral("  Ustawienia  "), strona);
    grupa->setObjectName(QStringLiteral("GroupBoxUstawienia"));
    AdvOfficeCheckBoxDrukujSwiadczeniodawce =
        new QCheckBox(QStringLiteral("Drukuj dane świadczeniodawcy"), grupa);
    AdvOfficeCheckBoxDrukujSwiadczeniodawce->setObjectName(
        QStringLiteral("AdvOfficeCheckBoxDrukujSwiadczeniodawce"));
    AdvOfficeCheckBoxDrukujLekarza = new QCheckBox(QStringLiteral("Drukuj dane lekarza"), grupa);
    AdvOfficeCheckBoxDrukujLekarza->setObjectName(QStringLiteral("AdvOfficeCheckBoxDrukujLekarza"));
    for (QCheckBox* c : {AdvOfficeCheckBoxDrukujSwiadczeniodawce, AdvOfficeCheckBoxDrukujLekarza})
        c->setChecked(true);
    AdvOfficeComboBoxPule = new QComboBox(grupa);
    AdvOfficeComboBoxPule->setObjectName(QStringLiteral("AdvOfficeComboBoxPule"));
    AdvOfficeComboBoxPule->setMinimumWidth(360);
    AdvOfficeComboBoxLiczba = new QComboBox(grupa);
    AdvOfficeComboBoxLiczba->setObjectName(QStringLiteral("AdvOfficeComboBoxLiczba"));
    // LiczbaDoWydruku reads the chosen entry's text as a number, so each entry must be a plain
    // integer.
    AdvOfficeComboBoxLiczba->addItems(
        {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("100")});
    AdvGlowButton2 = przycisk("AdvGlowButton2", QStringLiteral("Drukuj recepty"), grupa);

    auto* siatka = new QGridLayout(grupa);
    siatka->addWidget(new QLabel(QStringLiteral("Pula numerów"), grupa), 0, 0);
    siatka->addWidget(AdvOfficeComboBoxPule, 0, 1);
    // This note repeats the rule OdswiezPule uses to choose which pools it lists.
    siatka->addWidget(new QLabel(QStringLiteral("(tylko aktywne i liczba do wydruku>0)"), grupa), 1,
                      1);
    siatka->addWidget(new QLabel(QStringLiteral("Liczba recept"), grupa), 2, 0);
    siatka->addWidget(AdvOfficeComboBoxLiczba, 2, 1, Qt::AlignLeft);
    siatka->addWidget(AdvOfficeCheckBoxDrukujSwiadczeniodawce, 3, 1);
    siatka->addWidget(AdvOfficeCheckBoxDrukujLekarza, 4, 1);
    siatka->addWidget(AdvGlowButton2, 5, 1, Qt::AlignLeft);
    siatka->setColumnStretch(2, 1);

    connect(AdvOfficeCheckBoxDrukujSwiadczeniodawce, &QCheckBox::clicked, this,
            &TFormWystawRecepte::AdvOfficeComboBoxZakresChange);
    connect(AdvOfficeCheckBoxDrukujLekarza, &QCheckBox::clicked, this,
            &TFormWystawRecepte::AdvOfficeComboBoxZakresChange);
    connect(AdvOfficeComboBoxLiczba, &QComboBox::currentIndexChanged, this,
            &TFormWystawRecepte::AdvOfficeComboBoxZakresChange);
    connect(AdvGlowButton2, &QPushButton::clicked, this, &TFormWystawRecepte::AdvGlowButton2Click);

    auto* uklad = new QVBoxLayout(strona);
    uklad->addWidget(grupa);
    uklad->addStretch(1);
    return strona;
}

TFormPacjentDodaj* TFormWystawRecepte::FormPacjentDodaj()
{
    // The patient editor is created on first use as a child of this window, then reused and
    // deleted along with it.
    if (!m_pacjentDodaj)
        m_pacjentDodaj = new TFormPacjentDodaj(this);
    return m_pacjentDodaj;
}

// ---- preparing ----

void TFormWystawRecepte::PrzygotujOkno(int idBad)
{
    // idBadania is stored so that new prescriptions and copies carry it as id_badRecepta.
    idBadania = idBad;
    zmienioneRecepty = false;
    zmienionyPacjent = false;
    profil = _ReceptaWystawcaInfo();
    // The id -1 marks "not found". If WczytajProfil succeeds but finds no profile, the id stays -1
    // and the check below it runs.
    profil.ids = -1;
    pule.Wyczysc();
    // A file that cannot be read now (busy, damaged) is no missing profile:
    // the profile and patient stay chosen for the next try.
    const bool odczytany = !DataModuleFak || DataModuleFak->WczytajProfil(profil, idProfilu, false);
    // With no database at all, odczytany is true and no read is tried.
    if (!odczytany)
        dialogs().message(QStringLiteral("Nie udało się odczytać profilu.\n\n") +
                          DataModuleFak->OstatniBlad());
    else if (DataModuleFak) {
        PuleWBazie bazaPul(*DataModuleFak);
        // The pools are read only after the profile was read, because they are looked up by
        // profil.ids.
        if (!bazaPul.WczytajPuleNumerow(profil.ids, pule))
            dialogs().message(QStringLiteral("Nie udało się odczytać pul numerów recept.\n\n") +
                              bazaPul.OstatniBlad());
    }
    // The combo box is rebuilt even after a failure, so it never shows pools from a previous
    // profile.
    OdswiezPule();
    // When the profile is missing, idProfilu and the patient are both dropped, so the page comes
    // up with no patient and with its commands disabled.
    if (odczytany && profil.ids == -1) {
        dialogs().message(QStringLiteral("Brak profilu o tym ID"));
        idProfilu = -1;
        pacjent.Wyczysc();
    }
    // A stored patient is read again by its key: two patients may share a
    // PESEL, and each must see only their own prescriptions.
    if (odczytany && DataModuleFak && (pacjent.idp >= 0 || !pacjent.pesel.isEmpty()) &&
        !DataModuleFak->WczytajPacjenta(pacjent, pacjent.idp < 0))
        dialogs().message(QStringLiteral("Nie udało się odczytać danych pacjenta.\n\n") +
                          DataModuleFak->OstatniBlad());
    PokazPacjenta();
    OdswiezListe();
    // The window always opens on the issuing page, even if it was last closed on the printing
    // page.
    AdvOfficePager1->setCurrentIndex(0);
}

void TFormWystawRecepte::PokazPacjenta()
{
    setWindowTitle(QStringLiteral("Profil: ") + profil.PROFIL_NAZWA + QStringLiteral(" [") +
                   NazwaWykonawcy(profil) + QStringLiteral("]"));
    QString tekst;
    if (!jestPacjent()) {
        tekst = QStringLiteral("<IND x=\"20\"><B>Nie wybrano pacjenta!</B><BR><IND x=\"20\">"
                               "Wybierz pacjenta z bazy danych");
    } else {
        // The name fields are escaped on a copy because NazwaZWiekiem builds its text from them,
        // while the stored patient keeps the raw text.
        _PacjentInfo doPokazania = pacjent;
        doPokazania.imie = pacjent.imie.toHtmlEscaped();
        doPokazania.nazwisko = pacjent.nazwisko.toHtmlEscaped();
        tekst = QStringLiteral("<IND x=\"20\">Pacjent:<IND x=\"80\"><B>") +
                doPokazania.NazwaZWiekiem(false) +
                QStringLiteral("</B><BR><IND x=\"20\">Adres:<IND x=\"80\">") +
                pacjent.Adres().toHtmlEscaped() +
                QStringLiteral("<BR><IND x=\"20\">PESEL:<IND x=\"80\"><B>") +
                pacjent.pesel.toHtmlEscaped() + QStringLiteral("</B>");
    }
    // The <IND x> tags in the text are only understood by HtmlZWcieciami, which converts them
    // before the label shows rich text.
    HTMLabelPacjent->setText(HtmlZWcieciami(tekst));
    ButtonEdytujDanePacjenta->setEnabled(jestPacjent());
}

void TFormWystawRecepte::OdswiezListe()
{
    {
        // Signals are blocked so that clearing the list does not call ListViewReceptySelectItem
        // halfway through the refresh.
        const QSignalBlocker cisza(ListViewRecepty);
        ListViewRecepty->clear();
    }
    MemoLeki->clear();
    FiltrRecept filtr;
    filtr.zakresDat = AdvOfficeComboBoxZakres->currentIndex();
    filtr.tylkoCykliczne = AdvOfficeCheckBoxTylkoCykliczne->isChecked();
    // One check box sets both filter flags, so "only recurring" always means "recurring and still
    // to print".
    filtr.tylkoDoWydruku = filtr.tylkoCykliczne;
    // recepty is emptied first, so with no patient, no database or a failed read, the list shows
    // no rows.
    recepty.Wyczysc();
    if (jestPacjent() && DataModuleFak &&
        !DataModuleFak->WczytajRecepty(pacjent.idp, recepty, filtr))
        dialogs().message(QStringLiteral("Nie udało się wczytać recept pacjenta.\n\n") +
                          DataModuleFak->OstatniBlad());
    {
        const QSignalBlocker cisza(ListViewRecepty);
        QList<QTreeWidgetItem*> wiersze;
        // Rows are added in the order of recepty, which is what lets WybranaRecepta map a row
        // index back to a prescription.
        for (const _ReceptaInfo& r : std::as_const(recepty)) {
            auto* w = new QTreeWidgetItem({r.data.toString(QStringLiteral("dd-MM-yyyy")), r.numer,
                                           QString::number(r.LiczbaLekow()), plus(!r.druk),
                                           plus(r.cykliczna)});
            w->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            w->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            w->setTextAlignment(3, Qt::AlignCenter);
            w->setTextAlignment(4, Qt::AlignCenter);
            wiersze << w;
        }
        ListViewRecepty->addTopLevelItems(wiersze);
    }
    const int doWydruku = recepty.Niewydrukowane();
    AdvGlowButtonDrukuj->setText(QStringLiteral("&Drukuj (") + QString::number(doWydruku) +
                                 QStringLiteral(")"));
    AdvGlowButtonNowaRecepta->setEnabled(jestPacjent());
    AdvGlowButtonNowaReceptaRpw->setEnabled(jestPacjent());
    // A refilled list has no selection, so the commands that need one are switched off until a row
    // is chosen.
    for (QPushButton* p : {AdvGlowButtonKopiuj, AdvGlowButtonEdytuj, AdvGlowButtonUsun})
        p->setEnabled(false);
    AdvGlowButtonDrukuj->setEnabled(jestPacjent() && doWydruku > 0);
}

void TFormWystawRecepte::ListViewReceptySelectItem()
{
    const _ReceptaInfo* wybrana = WybranaRecepta();
    AdvGlowButtonNowaRecepta->setEnabled(jestPacjent());
    AdvGlowButtonNowaReceptaRpw->setEnabled(jestPacjent());
    for (QPushButton* p : {AdvGlowButtonKopiuj, AdvGlowButtonEdytuj, AdvGlowButtonUsun})
        p->setEnabled(jestPacjent() && wybrana);
    MemoLeki->clear();
    if (wybrana)
        MemoLeki->setPlainText(wybrana->OpisLekow());
}

void TFormWystawRecepte::AdvOfficeComboBoxZakresChange()
{
    OdswiezListe();
}

void TFormWystawRecepte::OdswiezPule()
{
    AdvOfficeComboBoxPule->clear();
    for (const _PulaNumerow& pula : std::as_const(pule)) {
        const QString wolne = pula.DoUzycia();
        // Listed are only active pools whose DoUzycia is neither "?" nor "0". For example, an
        // active pool with "0" left is skipped.
        if (!pula.aktywna || wolne == QLatin1String("?") || wolne == QLatin1String("0"))
            continue;
        // The item data holds idpuli, which WybranaPula returns.
        AdvOfficeComboBoxPule->addItem(pula.Opis(), pula.idpuli);
    }
    // No pool starts selected, so WybranaPula gives -1 until the user picks one.
    AdvOfficeComboBoxPule->setCurrentIndex(-1);
}

const _ReceptaInfo* TFormWystawRecepte::WybranaRecepta() const
{
    const QList<QTreeWidgetItem*> wybrane = ListViewRecepty->selectedItems();
    if (wybrane.isEmpty())
        return nullptr;
    // With single selection, the first selected item is the only one, and its top-level index is
    // also its index in recepty.
    const int i = ListViewRecepty->indexOfTopLevelItem(wybrane.constFirst());
    // The pointer comes from recepty.Pobierz. Callers copy what they need, as the edit, copy and
    // delete commands do, before anything calls OdswiezListe.
    return i >= 0 && i < recepty.Ilosc() ? &recepty.Pobierz(i) : nullptr;
}

int TFormWystawRecepte::WybranaPula() const
{
    return AdvOfficeComboBoxPule->currentIndex() < 0 ? -1
                                                     : AdvOfficeComboBoxPule->currentData().toInt();
}

int TFormWystawRecepte::LiczbaDoWydruku() const
{
    // The text is one of "10", "20", "50" or "100"; toInt would give 0 for any other text.
    return AdvOfficeComboBoxLiczba->currentText().toInt();
}

bool TFormWystawRecepte::DrukujDaneSwiadczeniodawcy() const
{
    return AdvOfficeCheckBoxDrukujSwiadczeniodawce->isChecked();
}

bool TFormWystawRecepte::DrukujDaneLekarza() const
{
    return AdvOfficeCheckBoxDrukujLekarza->isChecked();
}

// ---- issuing, copying, editing, deleting ----

bool TFormWystawRecepte::edytujIZapisz(_ReceptaInfo& recepta, const Zapis& zapisz, bool zawsze)
{
    // Each pass reopens the editor on recepta. After a failed save, recepta holds what the user
    // typed, so nothing has to be entered again.
    for (bool pierwszy = true;; pierwszy = false) {
        m_dane->UstawRecepte(recepta, brakUprawnien, statusDN);
        m_dane->Przygotuj();
        // From the second pass on, the editor is told to mark the changes in the data it was
        // handed back.
        if (!pierwszy)
            m_dane->OznaczZmiany();
        // Drug lines changed in a window closed without saving are in the
        // record it gives back: they were given up and are not stored.
        if (m_dane->exec() != QDialog::Accepted)
            return zawsze && pierwszy;
        _ReceptaInfo wynik = m_dane->PobierzRecepte();
        QString komunikat;
        if (zapisz(wynik, komunikat)) {
            recepta = wynik;
            return true;
        }
        // The unsaved input is kept for the next pass, and the pools are re-read because the
        // failure may have come from a stale pool.
        recepta = wynik;
        wczytajPuleZPliku(*this);
        dialogs().message(komunikat + NieZapisanoPonownie);
    }
}

void TFormWystawRecepte::zapisano()
{
    // The pools are rebuilt because saving may have taken a number from one of them.
    OdswiezPule();
    OdswiezListe();
    zmienioneRecepty = true;
}

void TFormWystawRecepte::NowaRecepta(const QString& typ)
{
    if (!jestPacjent() || !DataModuleFak)
        return;
    QString komunikat;
    // When bezNumerow() is true, no pool check is done for the prescription type.
    if (!bezNumerow() && !pule.SprawdzPuleDlaTypu(typ, komunikat)) {
        dialogs().message(komunikat);
        return;
    }
    _ReceptaInfo r;
    // An id of -1 marks the prescription as not yet stored; ZapiszNowa receives it only after the
    // editor is accepted.
    r.id = -1;
    r.data = QDate::currentDate();
    // Empty patient fields become "x" or the default NFZ branch, so the new prescription never
    // starts with those fields blank.
    r.przewlekle = pacjent.przewlekle.isEmpty() ? QStringLiteral("x") : pacjent.przewlekle;
    r.oddzialNFZ = pacjent.oddzialNFZ.isEmpty() ? DomyslnyOddzialNFZ : pacjent.oddzialNFZ;
    r.uprawnienia = pacjent.uprawnienia.isEmpty() ? QStringLiteral("x") : pacjent.uprawnienia;
    r.proF = pacjent.proF;
    r.proA = pacjent.proA;
    r.id_badRecepta = idBadania;
    r.typRecepty = typ;
    const bool zapisana = edytujIZapisz(
        r,
        [this](_ReceptaInfo& recepta, QString& k) {
            return WystawianieRecept::ZapiszNowa(*DataModuleFak, pule, bezNumerow(), pacjent.idp,
                                                 recepta, k);
        },
        false);
    if (zapisana)
        zapisano();
    else
        OdswiezPule();
}

void TFormWystawRecepte::nowareceptawzorRp()
{
    NowaRecepta(QStringLiteral("Rp"));
}

void TFormWystawRecepte::AdvGlowButtonNowaReceptaRpwClick()
{
    NowaRecepta(QStringLiteral("Rpw"));
}

void TFormWystawRecepte::AdvGlowButtonKopiujClick()
{
    const _ReceptaInfo* wybrana = WybranaRecepta();
    if (!wybrana || !DataModuleFak)
        return;
    // The copy is stored with its number before it is shown, so every number
    // a copy takes belongs to a stored prescription.
    _ReceptaInfo kopia = WystawianieRecept::Kopia(*wybrana, idBadania);
    QString komunikat;
    if (!WystawianieRecept::ZapiszNowa(*DataModuleFak, pule, bezNumerow(), pacjent.idp, kopia,
                                       komunikat)) {
        wczytajPuleZPliku(*this);
        dialogs().message(komunikat);
        return;
    }
    // The refresh empties recepty, so wybrana is not used after this point; the edit works on its
    // own kopia.
    zapisano();
    // zawsze is true because the copy is already stored, and here the edit only updates it through
    // Zapisz.
    edytujIZapisz(
        kopia,
        [this](_ReceptaInfo& recepta, QString& k) {
            return WystawianieRecept::Zapisz(*DataModuleFak, pacjent.idp, recepta, k);
        },
        true);
    // This runs whatever the edit returned, so the list always shows the stored copy.
    zapisano();
}

void TFormWystawRecepte::AdvGlowButtonEdytujClick()
{
    const _ReceptaInfo* wybrana = WybranaRecepta();
    if (!wybrana || !DataModuleFak)
        return;
    // The editor works on a copy, so recepty stays as it was if the edit is cancelled or fails.
    _ReceptaInfo r = *wybrana;
    if (edytujIZapisz(
            r,
            [this](_ReceptaInfo& recepta, QString& k) {
                return WystawianieRecept::Zapisz(*DataModuleFak, pacjent.idp, recepta, k);
            },
            false))
        zapisano();
}

void TFormWystawRecepte::ListViewReceptyDblClick()
{
    AdvGlowButtonEdytujClick();
}

void TFormWystawRecepte::AdvGlowButtonUsunClick()
{
    const _ReceptaInfo* wybrana = WybranaRecepta();
    if (!wybrana || !DataModuleFak)
        return;
    // The id is taken before the question dialog is shown, so the deletion does not depend on the
    // selection after it.
    const int idr = wybrana->id;
    if (!DataModuleFak->PytanieTakNie(QStringLiteral("Czy chcesz usunąć wybraną receptę?"), 1))
        return;
    QString komunikat;
    if (!WystawianieRecept::Usun(*DataModuleFak, idr, komunikat)) {
        dialogs().message(komunikat);
        // After a failure, the list is reloaded to show what the database now holds.
        OdswiezListe();
        return;
    }
    zapisano();
}

// ---- printing ----

void TFormWystawRecepte::AdvGlowButtonDrukujClick()
{
    // The list is reloaded only after a confirmed print, which turns the printed rows' "Do
    // wydruku" to "-" and lowers the count on the button.
    if (DrukujRecepty(*this, RodzajWydrukuRecept::Niewydrukowane))
        OdswiezListe();
}

void TFormWystawRecepte::Drukujponowniewybranrecept1Click()
{
    DrukujRecepty(*this, RodzajWydrukuRecept::Ponownie);
}

void TFormWystawRecepte::AdvGlowButton2Click()
{
    DrukujRecepty(*this, RodzajWydrukuRecept::BlankietyZPuli);
    // The pools are rebuilt whatever the outcome, so a pool that has none left drops out of the
    // combo box.
    OdswiezPule();
}

// ---- patient ----

void TFormWystawRecepte::ButtonEdytujDanePacjentaClick()
{
    // The patient is read again from the database by idp, so the editor starts from the stored
    // record rather than from the copy this window holds.
    _PacjentInfo wPliku;
    wPliku.idp = pacjent.idp;
    const bool mozna = jestPacjent() && DataModuleFak;
    const bool odczytany = mozna && DataModuleFak->WczytajPacjenta(wPliku, false);
    // The window stops when there is no patient or database, when the read fails, or when the read
    // leaves no id. OstatniBlad is appended only when a read was actually tried and failed.
    if (!odczytany || wPliku.idp < 0) {
        // A file that could not be read says why.
        dialogs().message(QStringLiteral("Nie można połączyć się z bazą danych") +
                          (mozna && !odczytany
                               ? QStringLiteral("\n\n") + DataModuleFak->OstatniBlad()
                               : QString()));
        return;
    }
    TFormPacjentDodaj* okno = FormPacjentDodaj();
    okno->zbior = wPliku;
    okno->Przygotuj(false);
    if (okno->exec() != QDialog::Accepted)
        return;
    // The patient is re-read only after an accepted edit, so the label and list show the saved
    // data.
    if (!DataModuleFak->WczytajPacjenta(pacjent, false))
        dialogs().message(QStringLiteral("Nie udało się odczytać danych pacjenta.\n\n") +
                          DataModuleFak->OstatniBlad());
    PokazPacjenta();
    OdswiezListe();
    // zmienionyPacjent is set even when the re-read fails, because the edit itself was accepted.
    zmienionyPacjent = true;
}

void TFormWystawRecepte::AdvGlowButton1Click()
{
    reject();
}

// ---- keys ----

QPushButton* TFormWystawRecepte::przyciskKlawisza(int klawisz) const
{
    QPushButton* p = nullptr;
    switch (klawisz) {
    // The letters match the mnemonics of "&Nowa recepta Rp", "Utwórz &kopię", "&Edytuj" and
    // "&Drukuj (n)".
    case Qt::Key_N:
        p = AdvGlowButtonNowaRecepta;
        break;
    case Qt::Key_K:
        p = AdvGlowButtonKopiuj;
        break;
    case Qt::Key_E:
        p = AdvGlowButtonEdytuj;
        break;
    case Qt::Key_D:
        p = AdvGlowButtonDrukuj;
        break;
    default:
        return nullptr;
    }
    // A disabled or hidden button gives nullptr, so its key goes on to the focused control
    // unchanged.
    return p->isEnabled() && !p->isHidden() ? p : nullptr;
}

void TFormWystawRecepte::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The flag keeps a second show from installing the filter twice; hideEvent and the destructor
    // remove it.
    if (!m_filtrKlawiszy) {
        qApp->installEventFilter(this);
        m_filtrKlawiszy = true;
    }
}

void TFormWystawRecepte::hideEvent(QHideEvent* event)
{
    if (m_filtrKlawiszy) {
        qApp->removeEventFilter(this);
        m_filtrKlawiszy = false;
    }
    QDialog::hideEvent(event);
}

bool TFormWystawRecepte::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // The window sees every key before the control with the focus does.
    const QEvent::Type typ = zdarzenie->type();
    // Only widgets whose top-level window is this one are handled, so keys in a separate window,
    // such as an open dialog, pass through.
    if ((typ != QEvent::KeyPress && typ != QEvent::ShortcutOverride) || !obiekt->isWidgetType() ||
        static_cast<QWidget*>(obiekt)->window() != this)
        return QDialog::eventFilter(obiekt, zdarzenie);
    QPushButton* p = przyciskKlawisza(static_cast<QKeyEvent*>(zdarzenie)->key());
    if (!p)
        return QDialog::eventFilter(obiekt, zdarzenie);
    // Accepting ShortcutOverride claims the key before any shortcut can take it. The click comes
    // only on KeyPress, so each key press clicks once; for example, D with three prescriptions to
    // print clicks "&Drukuj (3)".
    zdarzenie->accept();
    if (typ == QEvent::KeyPress)
        p->click();
    return true;
}
