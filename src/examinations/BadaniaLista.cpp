/*
 * Runs the examinations window of one profile. It shows the chosen patient, an optional eWUŚ
 * insurance check, the patient's examination list with three quick template buttons and a template
 * menu, and a text preview of the selection or of all examinations. Odswiez loads the profile, the
 * templates and then the patient; OdswiezListe rebuilds badania, recepty and m_receptyBadan, which
 * the preview reads. The zaznaczanie flag keeps programmatic selection changes away from
 * ListViewBadaniaSelectItem, and m_pokoleniePodgladu lets a newer preview cancel the timer-driven
 * parts of an older one. Editing, patient choice, the profile and the card print go through child
 * windows created on first use.
 */
#include "examinations/BadaniaLista.h"

#include "data/BazaDanych.h"
#include "data/ListyGlobalne.h"
#include "data/Raportyobsluga.h"
#include "ewus/Ewus.h"
#include "examinations/BadanieForm.h"
#include "examinations/BadanieFunkcje.h"
#include "patients/PacjenciLista.h"
#include "patients/PacjentEdycja.h"
#include "patients/Pesel.h"
#include "platform/Czcionki.h"
#include "platform/DialogService.h"
#include "platform/HtmlZWcieciami.h"
#include "platform/Text.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"
#include "printing/DrukBadania.h"
#include "printing/PodgladWydruku.h"
#include "printing/PrzygotujWydruk.h"
#include "printing/UnitKartaWydruk.h"
#include "profiles/SwiadczeniodawcaForm.h"
#include "settings/Ustawienia.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

// One character format per call: Tahoma, bold or normal, at the given point size. ZaladujCzcionki
// runs before it is built.
QTextCharFormat formatPodgladu(bool pogrubiony, int punkty)
{
    ZaladujCzcionki();
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Tahoma")});
    f.setFontPointSize(punkty);
    f.setFontWeight(pogrubiony ? QFont::Bold : QFont::Normal);
    return f;
}

// Text styles of the preview: "NormalBold", "DataWizyty", "NormalSmall".
enum StylPodgladu { NormalBold = 6, DataWizyty = 7, NormalSmall = 8 };

// Appends one paragraph at the end. Only NormalBold differs (bold, 10 pt); DataWizyty and
// NormalSmall both give normal 8 pt. A new block is opened only when the document already holds
// text, so the first line has no blank paragraph above it.
void dodajLinie(QTextDocument* dokument, const QString& tekst, int styl)
{
    QTextCursor kursor(dokument);
    kursor.movePosition(QTextCursor::End);
    if (!dokument->isEmpty())
        kursor.insertBlock(QTextBlockFormat());
    const QTextCharFormat f =
        styl == NormalBold ? formatPodgladu(true, 10) : formatPodgladu(false, 8);
    // The block's own char format is set as well, so an empty line, as DataWizyty is called with,
    // still takes the 8 pt height.
    kursor.setBlockCharFormat(f);
    kursor.insertText(tekst, f);
}

void dodajLinieOddzielajaca(QTextDocument* dokument)
{
    QTextCursor kursor(dokument);
    kursor.movePosition(QTextCursor::End);
    QTextBlockFormat linia;
    linia.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                      QTextLength(QTextLength::PercentageLength, 100));
    // The rule takes the block's background colour; an empty rule block has
    // no background of its own to paint.
    linia.setBackground(QColor(128, 128, 128));
    // In the preview's own type, not in whatever the text above ended with.
    const QTextCharFormat tekst = formatPodgladu(false, 8);
    // The rule block is followed by an empty plain block, so the next examination's text never
    // lands in the ruled paragraph.
    kursor.insertBlock(linia, tekst);
    kursor.insertBlock(QTextBlockFormat(), tekst);
}

} // namespace

// Builds, from the top: the patient panel, the hidden eWUŚ bar, the list and preview side by side
// at 3:2, and the bottom buttons.
TFormKestrinBadania::TFormKestrinBadania(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormKestrinBadania"));
    setWindowTitle(QStringLiteral("Badania"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(zbudujPacjenta());
    uklad->addWidget(zbudujEwus());
    auto* podzial = new QSplitter(Qt::Horizontal, this);
    podzial->addWidget(zbudujListe());
    podzial->addWidget(zbudujPodglad());
    podzial->setStretchFactor(0, 3);
    podzial->setStretchFactor(1, 2);
    uklad->addWidget(podzial, 1);
    uklad->addWidget(zbudujDol());

    UstawRozmiarOkna(this, QSize(1180, 760));
}

TFormKestrinBadania::~TFormKestrinBadania() = default;

// The examination window is created on first use and kept. drukujZadane is connected only at
// creation, so it stays connected once however often this is called.
TFormBadanieForm* TFormKestrinBadania::FormBadanie()
{
    if (!m_badanie) {
        m_badanie = new TFormBadanieForm(this);
        connect(m_badanie, &TFormBadanieForm::drukujZadane, this,
                &TFormKestrinBadania::drukujZOkna);
    }
    return m_badanie;
}

// Like the other accessors: created once with this dialog as parent and then reused, so values set
// on it stay between openings.
TFormBazaPacjentow* TFormKestrinBadania::FormBazaPacjentow()
{
    if (!m_baza)
        m_baza = new TFormBazaPacjentow(this);
    return m_baza;
}

TFormPacjentDodaj* TFormKestrinBadania::FormPacjentDodaj()
{
    if (!m_edycjaPacjenta)
        m_edycjaPacjenta = new TFormPacjentDodaj(this);
    return m_edycjaPacjenta;
}

TFormSwiadczeniodawca* TFormKestrinBadania::FormSwiadczeniodawca()
{
    if (!m_profil)
        m_profil = new TFormSwiadczeniodawca(this);
    return m_profil;
}

TFormKartaPacjenta* TFormKestrinBadania::FormKartaPacjenta()
{
    if (!m_kartaPacjenta)
        m_kartaPacjenta = new TFormKartaPacjenta(this);
    return m_kartaPacjenta;
}

// The label shows the patient as rich text. The edit and card buttons are enabled later from
// pacjent.idp.
QWidget* TFormKestrinBadania::zbudujPacjenta()
{
    auto* grupa = new QGroupBox(QStringLiteral("  Dane pacjenta  "), this);
    grupa->setObjectName(QStringLiteral("PanelPacjent"));
    auto* uklad = new QHBoxLayout(grupa);
    m_pacjentEtykieta = new QLabel(grupa);
    m_pacjentEtykieta->setObjectName(QStringLiteral("HTMLabelPacjent"));
    m_pacjentEtykieta->setTextFormat(Qt::RichText);
    m_pacjentEtykieta->setMinimumHeight(70);
    uklad->addWidget(m_pacjentEtykieta, 1);

    auto* przyciski = new QVBoxLayout;
    auto* wybierz = przycisk(QStringLiteral("Button2"), QStringLiteral("&Wybierz z bazy"), grupa);
    m_edytujPacjenta = przycisk(QStringLiteral("ButtonEdytujDanePacjenta"),
                                QStringLiteral("Edytuj dane ..."), grupa);
    m_karta = przycisk(QStringLiteral("AdvGlowButtonKarta"),
                       QStringLiteral("Drukuj &kartę pacjenta"), grupa);
    connect(wybierz, &QPushButton::clicked, this, &TFormKestrinBadania::Button2Click);
    connect(m_edytujPacjenta, &QPushButton::clicked, this,
            &TFormKestrinBadania::ButtonEdytujDanePacjentaClick);
    connect(m_karta, &QPushButton::clicked, this, &TFormKestrinBadania::AdvGlowButtonKartaClick);
    for (QPushButton* p : {wybierz, m_edytujPacjenta, m_karta}) {
        p->setMinimumWidth(180);
        przyciski->addWidget(p);
    }
    uklad->addLayout(przyciski);
    return grupa;
}

// The bar stays hidden until Odswiez shows it according to gEwusAktive. Its button asks for a real
// check (true); internal calls with false only recolour the fields.
QWidget* TFormKestrinBadania::zbudujEwus()
{
    m_panelEwus = new QWidget(this);
    m_panelEwus->setObjectName(QStringLiteral("PanelEwus"));
    auto* uklad = new QHBoxLayout(m_panelEwus);
    uklad->setContentsMargins(8, 0, 8, 0);
    m_ewusStatus = new QLineEdit(m_panelEwus);
    m_ewusStatus->setObjectName(QStringLiteral("AdvEditeWusStatus"));
    m_ewusStatus->setReadOnly(true);
    m_ewusOperacja = new QLineEdit(m_panelEwus);
    m_ewusOperacja->setObjectName(QStringLiteral("AdvEditeWusOperacja"));
    m_ewusOperacja->setReadOnly(true);
    m_sprawdz = przycisk(QStringLiteral("Button4"), QStringLiteral("Sprawdź"), m_panelEwus);
    connect(m_sprawdz, &QPushButton::clicked, this, [this] { Button4Click(true); });
    uklad->addWidget(new QLabel(QStringLiteral("e-WUŚ"), m_panelEwus));
    uklad->addWidget(m_ewusStatus, 2);
    uklad->addWidget(
        new QLabel(QStringLiteral("Kod autoryzacji lub forma spr. ubez."), m_panelEwus));
    uklad->addWidget(m_ewusOperacja, 1);
    uklad->addWidget(m_sprawdz);
    m_panelEwus->setVisible(false);
    return m_panelEwus;
}

// Three pairs of buttons. The wide one starts an examination of its assigned template, and the ...
// one opens the menu to reassign it. The lambdas pass 1..3, matching szybkiPrzycisk and the
// BADANIE_1..3 fields.
QWidget* TFormKestrinBadania::zbudujSzybkieBadania()
{
    auto* pasek = new QWidget(this);
    auto* uklad = new QHBoxLayout(pasek);
    uklad->setContentsMargins(0, 0, 0, 0);
    m_listaBadan =
        przycisk(QStringLiteral("AdvGlowButtonNowaRecepta"), QStringLiteral("Lista badań"), pasek);
    m_listaBadan->setIcon(QIcon::fromTheme(QStringLiteral("document-new")));
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    connect(m_menu, &QMenu::aboutToShow, this, &TFormKestrinBadania::PopupMenu1Popup);
    // The menu opens in whatever trybMenu holds; PopupMenu1Popup resets that to new examinations
    // after each build.
    m_listaBadan->setMenu(m_menu);
    uklad->addWidget(m_listaBadan);
    uklad->addSpacing(12);
    for (int n = 0; n < 3; ++n) {
        m_szybkie[n] = przycisk(QStringLiteral("AdvGlowButtonBad%1").arg(n + 1),
                                QStringLiteral("nie zdefiniowano"), pasek);
        m_szybkie[n]->setMinimumWidth(110);
        m_szybkieWybor[n] =
            przycisk(QStringLiteral("ButtonBad%1").arg(n + 1), QStringLiteral("..."), pasek);
        m_szybkieWybor[n]->setFixedWidth(30);
        connect(m_szybkie[n], &QPushButton::clicked, this,
                [this, n] { AdvGlowButtonBadClick(n + 1); });
        connect(m_szybkieWybor[n], &QPushButton::clicked, this,
                [this, n] { ButtonBadClick(n + 1); });
        auto* para = new QHBoxLayout;
        para->setSpacing(0);
        para->addWidget(m_szybkie[n]);
        para->addWidget(m_szybkieWybor[n]);
        uklad->addLayout(para);
    }
    uklad->addStretch();
    return pasek;
}

QWidget* TFormKestrinBadania::zbudujListe()
{
    auto* panel = new QWidget(this);
    auto* uklad = new QVBoxLayout(panel);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(zbudujSzybkieBadania());

    // Rows are added in the order of badania, so a top-level row index is also an index into
    // badania.
    m_lista = new QTreeWidget(panel);
    m_lista->setObjectName(QStringLiteral("ListViewBadania"));
    m_lista->setHeaderLabels(
        {QStringLiteral("Data"), QStringLiteral("Nazwa badania"), QStringLiteral("Wykonał")});
    m_lista->setRootIsDecorated(false);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setAlternatingRowColors(true);
    m_lista->setColumnWidth(0, 80);
    m_lista->setColumnWidth(1, 300);
    m_lista->setColumnWidth(2, 250);
    connect(m_lista, &QTreeWidget::itemSelectionChanged, this,
            &TFormKestrinBadania::ListViewBadaniaSelectItem);
    connect(m_lista, &QTreeWidget::itemDoubleClicked, this,
            &TFormKestrinBadania::ListViewBadaniaDblClick);
    uklad->addWidget(m_lista, 1);

    auto* przyciski = new QHBoxLayout;
    m_edytuj = przycisk(QStringLiteral("AdvGlowButtonEdytuj"), QStringLiteral("&Edytuj"), panel);
    m_drukuj = przycisk(QStringLiteral("AdvGlowButtonDrukuj"), QStringLiteral("&Drukuj"), panel);
    m_usun = przycisk(QStringLiteral("AdvGlowButtonUsun"), QStringLiteral("Usuń"), panel);
    m_usun->setStyleSheet(QStringLiteral("QPushButton { color: red; font-weight: bold; }"));
    connect(m_edytuj, &QPushButton::clicked, this, &TFormKestrinBadania::AdvGlowButtonEdytujClick);
    connect(m_drukuj, &QPushButton::clicked, this, &TFormKestrinBadania::AdvGlowButtonDrukujClick);
    connect(m_usun, &QPushButton::clicked, this, &TFormKestrinBadania::AdvGlowButtonUsunClick);
    przyciski->addWidget(m_edytuj);
    przyciski->addWidget(m_drukuj);
    przyciski->addStretch();
    przyciski->addWidget(m_usun);
    uklad->addLayout(przyciski);
    return panel;
}

// The combo's current index is passed as pokaz to dodajBadanieDoPodgladu.
QWidget* TFormKestrinBadania::zbudujPodglad()
{
    m_grupaPodgladu = new QGroupBox(QStringLiteral("    Podgląd    "), this);
    m_grupaPodgladu->setObjectName(QStringLiteral("AdvGroupBox9"));
    auto* uklad = new QVBoxLayout(m_grupaPodgladu);
    // The choice above the button, so the preview fits beside the list on a
    // 1024 x 768 screen.
    auto* wybor = new QHBoxLayout;
    wybor->addWidget(new QLabel(QStringLiteral("Pokaż w podglądzie "), m_grupaPodgladu));
    m_pokaz = new QComboBox(m_grupaPodgladu);
    m_pokaz->setObjectName(QStringLiteral("AdvComboBoxPokaz"));
    m_pokaz->addItems({QStringLiteral("Opis i wnioski (zalecenia)"), QStringLiteral("Opis"),
                       QStringLiteral("Wnioski (zalecenia)"), QStringLiteral("Zdjęcia"),
                       QStringLiteral("Wszystko")});
    connect(m_pokaz, &QComboBox::currentIndexChanged, this,
            &TFormKestrinBadania::AdvComboBoxPokazChange);
    wybor->addWidget(m_pokaz, 1);
    auto* wszystkie = przycisk(QStringLiteral("Button1"), QStringLiteral("Pokaż wszystkie badania"),
                               m_grupaPodgladu);
    connect(wszystkie, &QPushButton::clicked, this, &TFormKestrinBadania::Button1Click);
    uklad->addLayout(wybor);
    auto* wszystkieWiersz = new QHBoxLayout;
    wszystkieWiersz->addStretch();
    wszystkieWiersz->addWidget(wszystkie);
    uklad->addLayout(wszystkieWiersz);
    m_podglad = new QTextBrowser(m_grupaPodgladu);
    m_podglad->setObjectName(QStringLiteral("RichView1"));
    m_podglad->setReadOnly(true);
    m_podglad->document()->setDocumentMargin(8);
    uklad->addWidget(m_podglad, 1);
    return m_grupaPodgladu;
}

// Zamknij rejects the dialog; the other three buttons open the profile window in modes 2, 3 and 4.
QWidget* TFormKestrinBadania::zbudujDol()
{
    auto* pasek = new QWidget(this);
    auto* uklad = new QHBoxLayout(pasek);
    uklad->setContentsMargins(0, 0, 0, 0);
    auto* dane =
        przycisk(QStringLiteral("AdvGlowButton2"), QStringLiteral("Dane profilu ..."), pasek);
    auto* typy =
        przycisk(QStringLiteral("Edytujtypybada1"), QStringLiteral("Edytuj typy badań ..."), pasek);
    m_recepty = przycisk(QStringLiteral("AdvGlowButtonUstawieniaRecepty"),
                         QStringLiteral("Recepty ..."), pasek);
    auto* zamknij = przycisk(QStringLiteral("AdvGlowButton1"), QStringLiteral("&Zamknij"), pasek);
    connect(dane, &QPushButton::clicked, this, &TFormKestrinBadania::AdvGlowButton2Click);
    connect(typy, &QPushButton::clicked, this, &TFormKestrinBadania::Edytujtypybada1Click);
    connect(m_recepty, &QPushButton::clicked, this,
            &TFormKestrinBadania::AdvGlowButtonUstawieniaReceptyClick);
    connect(zamknij, &QPushButton::clicked, this, &QDialog::reject);
    uklad->addWidget(dane);
    uklad->addWidget(typy);
    uklad->addWidget(m_recepty);
    uklad->addStretch();
    uklad->addWidget(zamknij);
    return pasek;
}

// FormActivate runs on every show, so the prescriptions button follows gWlaczRecepty as it stands
// at that moment.
void TFormKestrinBadania::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormKestrinBadania::FormActivate()
{
    m_recepty->setVisible(gWlaczRecepty);
}

// -- the visit --------------------------------------------------------------

void TFormKestrinBadania::wczytajSzablony()
{
    // The third argument is true unless the profile's SZABLONY_WLASNE is 1. A failure only warns.
    if (!DataModuleFak->WczytajTypyBadan(idProfilu, gBadaniaTypyLista, profil.SZABLONY_WLASNE != 1))
        dialogs().message(QStringLiteral("Nie udało się wczytać listy szablonów badań.\n\n") +
                          DataModuleFak->OstatniBlad());
}

// Returns false, leaving profil and the window untouched, when the profile cannot be read or its
// ids is negative. A template load failure only warns. On success the eWUŚ fields are emptied and
// recoloured, the patient is reread, and the list is rebuilt with no selection, so the preview
// shows all examinations.
bool TFormKestrinBadania::Odswiez()
{
    _ReceptaWystawcaInfo wczytany;
    if (!DataModuleFak->WczytajProfil(wczytany, idProfilu, false)) {
        dialogs().message(QStringLiteral("Nie udało się wczytać profilu.\n\n") +
                          DataModuleFak->OstatniBlad());
        return false;
    }
    if (wczytany.ids < 0)
        return false;
    // Loads with true here, whereas wczytajSzablony passes the profile's own choice.
    if (!DataModuleFak->WczytajTypyBadan(idProfilu, gBadaniaTypyLista, true))
        dialogs().message(QStringLiteral("Nie udało się wczytać listy szablonów badań.\n\n") +
                          DataModuleFak->OstatniBlad());
    profil = wczytany;

    m_ewusStatus->clear();
    m_ewusOperacja->clear();
    Button4Click(false);
    pacjent.Wyczysc();
    wczytajPacjenta(pacjent.idp);
    PokazPacjenta();
    OdswiezListe(-1);
    m_karta->setEnabled(pacjent.idp >= 0);
    m_panelEwus->setVisible(gEwusAktive);
    OdswiezSzybkieBadania(pacjent.idp >= 0);
    return true;
}

void TFormKestrinBadania::wczytajPacjenta(int idp)
{
    // The patient is reread even when idp is unchanged, so edits made elsewhere show. On a failed
    // read the message comes first, and then pacjent is cleared.
    pacjent.Wyczysc();
    pacjent.idp = idp;
    // A patient that cannot be read is not shown as a nameless one.
    if (idp >= 0 && !DataModuleFak->WczytajPacjenta(pacjent, false)) {
        dialogs().message(QStringLiteral("Nie udało się wczytać danych pacjenta.\n\n") +
                          DataModuleFak->OstatniBlad());
        pacjent.Wyczysc();
    }
}

void TFormKestrinBadania::PokazPacjenta()
{
    // tekstPacjenta keeps the plain text, and the label gets its HTML form.
    tekstPacjenta = TekstPacjenta(pacjent);
    m_pacjentEtykieta->setText(HtmlZWcieciami(tekstPacjenta));
    m_edytujPacjenta->setEnabled(pacjent.idp >= 0);
    setWindowTitle(QStringLiteral("Profil: ") + profil.PROFIL_NAZWA + QStringLiteral(" [") +
                   NazwaWykonawcy(profil) + u']');
}

// For the open profile, its performer name. For another known profile, the name plus that
// profile's title. For an unknown profile, only the suffix text, with no name.
QString TFormKestrinBadania::wykonawcaWiersza(const _ReceptaInfo& badanie) const
{
    if (badanie.id_profil == idProfilu)
        return NazwaWykonawcy(profil);
    const _ReceptaWystawcaInfo* inny = ZnajdzProfil(gProfile, badanie.id_profil);
    if (!inny)
        return QStringLiteral(" - badanie z profilu: ");
    return NazwaWykonawcy(*inny) + QStringLiteral(" - badanie z profilu: ") + inny->PROFIL_NAZWA;
}

// The selected row's index, or -1 when nothing is selected; it indexes badania because the rows
// follow its order.
int TFormKestrinBadania::WybranyWiersz() const
{
    const QList<QTreeWidgetItem*> zaznaczone = m_lista->selectedItems();
    return zaznaczone.isEmpty() ? -1 : m_lista->indexOfTopLevelItem(zaznaczone.first());
}

void TFormKestrinBadania::ustawPrzyciskiListy(bool zaznaczonyWiersz)
{
    // Edit, delete and print need both a patient and a selected row.
    const bool mozna = pacjent.idp >= 0 && zaznaczonyWiersz;
    m_edytuj->setEnabled(mozna);
    m_usun->setEnabled(mozna);
    m_drukuj->setEnabled(mozna);
}

// idDoZaznaczenia -1 leaves the list unselected and previews all examinations. Any other value
// selects the row with that id or, when that id is gone, the first row. Example: after deleting
// the last of three rows, the second row's id is passed and that row is selected.
void TFormKestrinBadania::OdswiezListe(int idDoZaznaczenia)
{
    // Set while the list is cleared and refilled, so the selection signals do not run
    // ListViewBadaniaSelectItem against a half-built list.
    zaznaczanie = true;
    m_lista->clear();
    m_drukuj->setText(QStringLiteral("&Drukuj"));
    badania.Wyczysc();
    recepty.Wyczysc();
    // An empty list must not pass for a patient without examinations.
    QString blad;
    if (pacjent.idp >= 0 && (!DataModuleFak->WczytajBadania(pacjent.idp, badania) ||
                             !DataModuleFak->WczytajRecepty(pacjent.idp, recepty, FiltrRecept())))
        blad = DataModuleFak->OstatniBlad();
    // Maps an examination id to indices in recepty, for the preview's prescription lines.
    m_receptyBadan = ReceptyWedlugBadan(recepty);
    int doZaznaczenia = -1;
    for (int i = 0; i < badania.Ilosc(); ++i) {
        const _ReceptaInfo& b = badania.Pobierz(i);
        auto* wiersz = new QTreeWidgetItem(m_lista);
        wiersz->setText(0, b.data.toString(QStringLiteral("dd-MM-yyyy")));
        wiersz->setText(1, b.nazwa);
        wiersz->setText(2, wykonawcaWiersza(b));
        if (b.id == idDoZaznaczenia)
            doZaznaczenia = i;
    }
    if (doZaznaczenia < 0 && badania.Ilosc() > 0)
        doZaznaczenia = 0;
    if (doZaznaczenia >= 0 && idDoZaznaczenia != -1) {
        QTreeWidgetItem* wiersz = m_lista->topLevelItem(doZaznaczenia);
        m_lista->setCurrentItem(wiersz);
        wiersz->setSelected(true);
        m_lista->scrollToItem(wiersz);
        // The row actually selected, which is the one asked for when it exists.
        PokazPodglad(badania.Pobierz(doZaznaczenia).id);
    } else {
        m_lista->clearSelection();
        PokazPodglad(-1);
    }
    zaznaczanie = false;
    m_listaBadan->setEnabled(true);
    ustawPrzyciskiListy(WybranyWiersz() >= 0);
    OdswiezSzybkieBadania(pacjent.idp >= 0);
    // The read error is shown only after zaznaczanie is cleared and the buttons are set, so the
    // message never interrupts the rebuild.
    if (!blad.isEmpty())
        dialogs().message(QStringLiteral("Nie udało się wczytać badań pacjenta. Lista może być "
                                         "niepełna.\n\n") +
                          blad);
}

// -- the preview ------------------------------------------------------------

void TFormKestrinBadania::PokazPodglad(int idBadania)
{
    if (QCoreApplication::closingDown())
        return;
    // -1 previews every examination in parts. Any other id previews only the examination with that
    // id, and nothing when none has it.
    m_grupaPodgladu->setTitle(idBadania == -1 ? QStringLiteral("  Podgląd wszystkich badań  ")
                                              : QStringLiteral("  Podgląd wybranego badania  "));
    QTextDocument* dokument = m_podglad->document();
    dokument->clear();
    // Each call bumps the generation, which stops the pending parts of an earlier preview.
    const int pokolenie = ++m_pokoleniePodgladu;
    m_podgladNiepelny = false;
    const int pokaz = m_pokaz->currentIndex();
    if (idBadania == -1) {
        // The first screenful at once, the rest a part at a time while the
        // panel is idle: a patient of a thousand examinations is at hand at
        // once. A newer preview drops what is left of this one.
        dodajDoPodgladu(pokolenie, 0, BadanWPodgladzieOdRazu);
    } else {
        QTextCursor czesc(dokument);
        czesc.beginEditBlock();
        for (const _ReceptaInfo& b : badania)
            if (b.id == idBadania)
                dodajBadanieDoPodgladu(dokument, b, pokaz);
        czesc.endEditBlock();
    }
    // Each new preview starts at the top.
    m_podglad->verticalScrollBar()->setValue(0);
}

// Adds badania[od, od+ile) in one edit block and, while some remain, queues the next part on a
// zero timer, which runs after pending events. For example, with parts of 10 and 25 examinations:
// 0–9, 10–19, then 20–24, after which m_podgladNiepelny is false. The timer is tied to this
// dialog, so it does not fire once the dialog is gone.
void TFormKestrinBadania::dodajDoPodgladu(int pokolenie, int od, int ile)
{
    // A changed generation means a newer PokazPodglad has cleared the document, so this chain
    // stops here.
    if (pokolenie != m_pokoleniePodgladu || QCoreApplication::closingDown())
        return;
    const int pokaz = m_pokaz->currentIndex();
    const int doIlu = qMin(badania.Ilosc(), od + ile);
    // The preview is laid out once for the whole part, not again after each
    // of its paragraphs.
    QTextCursor czesc(m_podglad->document());
    czesc.beginEditBlock();
    for (int i = od; i < doIlu; ++i)
        dodajBadanieDoPodgladu(m_podglad->document(), badania.Pobierz(i), pokaz);
    czesc.endEditBlock();
    m_podgladNiepelny = doIlu < badania.Ilosc();
    if (m_podgladNiepelny)
        QTimer::singleShot(0, this, [this, pokolenie, doIlu] {
            dodajDoPodgladu(pokolenie, doIlu, BadanWPodgladzieNaRaz);
        });
}

// Adds one examination: a bold date-and-name line, the performer line when known, an empty 8 pt
// line, the parts that pokaz selects, and a rule. The saved fields are parsed from b.opis into a
// local KvzRaportForm.
void TFormKestrinBadania::dodajBadanieDoPodgladu(QTextDocument* dokument, const _ReceptaInfo& b,
                                                 int pokaz)
{
    constexpr int StylNormalny = 0;
    constexpr int AkapitDoLewej = 2;
    constexpr int AkapitWysrodkowany = 1;
    // A list of its own: the rest of a preview is added while other windows
    // may be using the program's one.
    KvzRaportForm wartosci;
    wartosci.WczytajTekst(b.opis);
    dodajLinie(dokument,
               QLocale(QLocale::Polish).toString(b.data, QStringLiteral("dd-MMM-yyyy")) +
                   QStringLiteral(" r.\t") + b.nazwa,
               NormalBold);
    // The open profile is used directly, and other profiles are looked up in gProfile. An unknown
    // profile, or an empty performer description, leaves the performer line out.
    const _ReceptaWystawcaInfo* wykonawca =
        profil.ids == b.id_profil ? &profil : ZnajdzProfil(gProfile, b.id_profil);
    if (wykonawca && !OpisWykonawcy(*wykonawca).isEmpty())
        dodajLinie(dokument, QStringLiteral("Badanie wykonał: ") + OpisWykonawcy(*wykonawca),
                   NormalSmall);
    dodajLinie(dokument, QString(), DataWizyty);

    auto dodaj = [&](const QString& tekst) {
        WstawTekstLubRTF(dokument, tekst, AkapitDoLewej, AkapitDoLewej, StylNormalny);
    };
    // The description, conclusions, prescriptions and photos depend on pokaz; the three extra
    // fields are added for every choice.
    if (pokaz == OpisIWnioski || pokaz == TylkoOpis || pokaz == Wszystko)
        dodaj(wartosci.Wartosc(QStringLiteral("MemoOpis")));

    const _BadaniaTyp* szablon = ZnajdzTypBadania(gBadaniaTypyLista, b.NOWY_TYP);
    const QString podpisy[3] = {szablon ? szablon->pole1 : QString(),
                                szablon ? szablon->pole2 : QString(),
                                szablon ? szablon->pole3 : QString()};
    // Each non-empty field gets its template caption in front; for example, a caption Pressure and
    // a value 120 give Pressure: 120. With no template found the bare value is shown, and an empty
    // value adds nothing.
    for (int k = 0; k < 3; ++k) {
        QString wartosc = trimText(wartosci.Wartosc(QStringLiteral("AdvEditPole%1").arg(k + 1)));
        if (szablon && !wartosc.isEmpty())
            wartosc = podpisy[k] + QStringLiteral(": ") + wartosc;
        if (!wartosc.isEmpty())
            dodaj(wartosc);
    }

    if (pokaz == OpisIWnioski || pokaz == TylkoWnioski || pokaz == Wszystko) {
        dodaj(wartosci.Wartosc(QStringLiteral("MemoWnioski")));
        // Attached documents are listed by name under the conclusions, after an empty paragraph.
        if (b.dokumenty.Ilosc() > 0) {
            dodaj(QString());
            dodaj(QStringLiteral("Dokumenty dołączone do badania:"));
            for (int i = 0; i < b.dokumenty.Ilosc(); ++i)
                dodaj(b.dokumenty.Pobierz(i).nazwa);
        }
    }
    if (pokaz == OpisIWnioski || pokaz == TylkoOpis || pokaz == Wszystko) {
        // Prescriptions linked to this examination through m_receptyBadan, each shown as its drug
        // list.
        const QList<int> ktore = m_receptyBadan.value(b.id);
        if (!ktore.isEmpty()) {
            dodaj(QString());
            dodaj(QStringLiteral("Wystawiono receptę na leki:"));
        }
        for (const int i : ktore)
            dodaj(recepty.Pobierz(i).ListaLekow());
    }
    // Photos go through the print generator's routine, centred, at 90 percent of the preview's
    // current width.
    if (pokaz == TylkoZdjecia || pokaz == Wszystko)
        FormCreateWydruk().WstawZdjecia(dokument, wartosci.Wartosc(QStringLiteral("MemoZdjecia")),
                                        0, AkapitWysrodkowany, int(m_podglad->width() * 0.9));
    dodajLinieOddzielajaca(dokument);
}

void TFormKestrinBadania::ListViewBadaniaSelectItem()
{
    // Ignored while zaznaczanie is set. An empty selection disables the row buttons but leaves the
    // preview as it was.
    if (zaznaczanie)
        return;
    m_listaBadan->setEnabled(pacjent.idp >= 0);
    const int wiersz = WybranyWiersz();
    ustawPrzyciskiListy(wiersz >= 0);
    if (wiersz >= 0 && wiersz < badania.Ilosc())
        PokazPodglad(badania.Pobierz(wiersz).id);
}

void TFormKestrinBadania::AdvComboBoxPokazChange()
{
    // Rebuilds the preview with the new choice, for the selected examination or for all when none
    // is selected.
    const int wiersz = WybranyWiersz();
    PokazPodglad(wiersz >= 0 && wiersz < badania.Ilosc() ? badania.Pobierz(wiersz).id : -1);
}

void TFormKestrinBadania::Button1Click()
{
    // The flag keeps clearSelection from reaching ListViewBadaniaSelectItem, so the buttons and
    // the preview are set here once.
    zaznaczanie = true;
    m_lista->clearSelection();
    zaznaczanie = false;
    ustawPrzyciskiListy(false);
    PokazPodglad(-1);
}

// -- the patient ------------------------------------------------------------

void TFormKestrinBadania::Button2Click()
{
    // With eWUŚ active the fields are recoloured before the patient base opens, and a fresh check
    // runs once the new patient is shown.
    if (gEwusAktive)
        Button4Click(false);
    FormBazaPacjentow()->UstawTrybWyboru();
    const int wynik = FormBazaPacjentow()->exec();
    // Also without a choice: the patient may have been edited or deleted.
    wczytajPacjenta(wynik == TFormBazaPacjentow::WynikTak ? FormBazaPacjentow()->wybranyPacjent
                                                          : pacjent.idp);
    PokazPacjenta();
    OdswiezListe(-1);
    // Focus goes to the list button only when it is enabled.
    if (m_listaBadan->isEnabled())
        m_listaBadan->setFocus();
    m_karta->setEnabled(pacjent.idp >= 0);
    if (gEwusAktive)
        Button4Click(true);
}

void TFormKestrinBadania::ButtonEdytujDanePacjentaClick()
{
    // Edits a fresh read of the patient rather than the copy shown, and rereads afterwards only
    // when the edit window was accepted. A changed PESEL triggers a new eWUŚ check.
    _PacjentInfo wPliku;
    wPliku.idp = pacjent.idp;
    const bool odczytany = pacjent.idp >= 0 && DataModuleFak->WczytajPacjenta(wPliku, false);
    // Without a patient the bare text is shown; after a failed read the database error is
    // appended.
    if (!odczytany || wPliku.idp < 0) {
        // A file that could not be read says why.
        dialogs().message(QStringLiteral("Nie można połączyć się z bazą danych") +
                          (pacjent.idp >= 0 && !odczytany
                               ? QStringLiteral("\n\n") + DataModuleFak->OstatniBlad()
                               : QString()));
        return;
    }
    const QString peselPrzed = wPliku.pesel;
    FormPacjentDodaj()->zbior = wPliku;
    FormPacjentDodaj()->Przygotuj(false);
    if (FormPacjentDodaj()->exec() != QDialog::Accepted)
        return;
    wczytajPacjenta(pacjent.idp);
    PokazPacjenta();
    OdswiezListe(-1);
    if (pacjent.pesel != peselPrzed && gEwusAktive)
        Button4Click(true);
}

void TFormKestrinBadania::Button4Click(bool zPrzycisku)
{
    // With zPrzycisku false only the fields' colours are refreshed to match their current text. A
    // real check empties the fields first, so a refused or failed check leaves them blank and
    // neutral. It needs a patient and a PESEL that SprawdzPesel rates 1.
    if (!zPrzycisku) {
        pokolorujEwus();
        return;
    }
    // A check already on its way (its answer is awaited) is not started twice.
    if (m_sprawdzanieEwus)
        return;
    m_ewusStatus->clear();
    m_ewusOperacja->clear();
    pokolorujEwus();
    if (pacjent.idp < 0) {
        dialogs().message(QStringLiteral("Wybierz pacjenta z bazy danych!"));
        return;
    }
    QDate dataUrodzenia;
    int plec = 0;
    if (SprawdzPesel(pacjent.pesel, dataUrodzenia, plec) != 1) {
        dialogs().message(QStringLiteral("Osoba nie została automatycznie sprawdzona w systemie "
                                         "eWUŚ.\n\nBrak lub błędny numer PESEL"));
        return;
    }
    SprawdzUbezpieczenie();
}

void TFormKestrinBadania::SprawdzUbezpieczenie()
{
    // The request blocks this call while the windows keep painting, so the flag and the disabled
    // button keep a second click from starting another check. Both are reset before any message is
    // shown.
    m_sprawdzanieEwus = true;
    m_sprawdz->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The credentials are those of the settings now; the session is kept
    // unless one of them changed.
    PrzejmijDaneLogowaniaEwus();
    gEwus.SprawdzStatusZPonowieniem(pacjent.pesel);
    QApplication::restoreOverrideCursor();
    m_sprawdz->setEnabled(true);
    m_sprawdzanieEwus = false;

    // The login text is shown even when the check then failed.
    if (!gEwus.komunikatLogowania.isEmpty())
        dialogs().message(gEwus.komunikatLogowania);
    if (gEwus.blad) {
        dialogs().message(gEwus.komunikat);
        return;
    }
    QString bladZapisu;
    // The file is written before the status is shown, and a failed write is reported after the
    // status message.
    const bool zapisano = gEwus.ZapiszOdpowiedz(gEwusFolder, &bladZapisu);
    const QString status = gEwus.OpisStatusu();
    m_ewusStatus->setText(status);
    m_ewusOperacja->setText(gEwus.idOperacji);
    pokolorujEwus();
    dialogs().message(QStringLiteral("Status osoby został sprawdzony:\n\n") + status);
    // The status stands; only its confirmation file is missing.
    if (!zapisano)
        dialogs().message(bladZapisu);
}

void TFormKestrinBadania::pokolorujEwus()
{
    // One base colour, from eWUS::KolorStatusu for the status text, is applied to both fields
    // alike.
    const QColor kolor = eWUS::KolorStatusu(m_ewusStatus->text());
    for (QLineEdit* pole : {m_ewusStatus, m_ewusOperacja}) {
        QPalette paleta = pole->palette();
        paleta.setColor(QPalette::Base, kolor);
        pole->setPalette(paleta);
    }
}

void TFormKestrinBadania::UstawStatusRecepty()
{
    // Derived from the status field's text, so it is whatever the last check left there, empty
    // after a cleared or failed check.
    statusRecepty = StatusRecepty::zTekstu(m_ewusStatus->text());
    FormBadanie()->statusRecepty = statusRecepty;
}

// -- examinations -----------------------------------------------------------

void TFormKestrinBadania::Gastroskopia1Click(int idSzablonu)
{
    // Starts a new examination of template idSzablonu. The window is prepared for it, a record
    // with its name, date and description is stored at once, and then the record is edited.
    // EdytujBadanie deletes the record again when the window is left without saving.
    if (pacjent.idp < 0) {
        dialogs().message(QStringLiteral("Wybierz pacjent z bazy danych!"));
        return;
    }
    FormBadanie()->pacjent = pacjent;
    FormBadanie()->profil = profil;
    FormBadanie()->dokumenty = P_DocFiles();
    FormBadanie()->Przygotuj(idSzablonu, nullptr, idProfilu, true);

    _ReceptaInfo nowe;
    nowe.id = -1;
    nowe.nazwa = FormBadanie()->nazwa;
    nowe.NAZWA_WYDRUK = FormBadanie()->nazwaWydruk;
    // The date comes from the window's date picker, found by object name, or is today when the
    // window has none.
    const auto* dataBadania =
        FormBadanie()->findChild<QDateEdit*>(QStringLiteral("DateTimePickerDataBadania"));
    nowe.data = dataBadania ? dataBadania->date() : QDate::currentDate();
    nowe.typ = -1;
    nowe.NOWY_TYP = idSzablonu;
    nowe.id_profil = idProfilu;
    nowe.opis = FormBadanie()->PobierzOpis();
    if (!DataModuleFak->ZapiszBadanie(pacjent.idp, nowe)) {
        dialogs().message(QStringLiteral("Nie można wstawić nowego badania do bazy danych!\n\n") +
                          DataModuleFak->OstatniBlad());
        return;
    }
    EdytujBadanie(&nowe, true);
}

void TFormKestrinBadania::EdytujBadanie(_ReceptaInfo* badanie, bool nowe)
{
    if (!badanie)
        return;
    FormBadanie()->pacjent = pacjent;
    FormBadanie()->profil = profil;
    FormBadanie()->dokumenty = badanie->dokumenty;
    // Positive legacy typ values are passed negated; otherwise NOWY_TYP is used. So typ 4 gives
    // -4, and typ -1 gives the template id.
    const int typ = badanie->typ > 0 ? -badanie->typ : badanie->NOWY_TYP;
    FormBadanie()->Przygotuj(typ, badanie, idProfilu, nowe);
    UstawStatusRecepty();
    // Reset before the window opens, so only a save made in this run refreshes the list, which
    // then selects this examination.
    FormBadanie()->zapisano = false;
    FormBadanie()->exec();

    // Patient data changed inside the window replace pacjent and its panel, whether the
    // examination was saved or not.
    if (FormBadanie()->zmienionyPacjent) {
        pacjent = FormBadanie()->pacjent;
        PokazPacjenta();
    }
    if (FormBadanie()->zapisano)
        OdswiezListe(badanie->id);
    else if (nowe && !DataModuleFak->UsunBadanie(badanie->id))
        dialogs().message(QStringLiteral("Nie udało się usunąć niezapisanego badania.\n\n") +
                          DataModuleFak->OstatniBlad());
}

void TFormKestrinBadania::AdvGlowButtonEdytujClick()
{
    const int wiersz = WybranyWiersz();
    if (wiersz < 0 || wiersz >= badania.Ilosc())
        return;
    // A copy: the list is reloaded while the window is open.
    _ReceptaInfo badanie = badania.Pobierz(wiersz);
    EdytujBadanie(&badanie, false);
}

void TFormKestrinBadania::ListViewBadaniaDblClick()
{
    AdvGlowButtonEdytujClick();
}

void TFormKestrinBadania::AdvGlowButtonUsunClick()
{
    const int wiersz = WybranyWiersz();
    if (wiersz < 0)
        return;
    // The row to select next is taken before the deletion: the following row, else the previous
    // one, else none, which shows all examinations. The list is rebuilt even when the deletion
    // failed.
    int nastepne = -1;
    if (wiersz + 1 < badania.Ilosc())
        nastepne = badania.Pobierz(wiersz + 1).id;
    else if (wiersz > 0)
        nastepne = badania.Pobierz(wiersz - 1).id;
    if (wiersz >= badania.Ilosc()) {
        dialogs().message(QStringLiteral("Nie można wczytać badania!"));
        return;
    }
    if (!DataModuleFak->PytanieTakNie(QStringLiteral("Czy chcesz usunąć wybrane badanie?"), 1))
        return;
    if (!DataModuleFak->UsunBadanie(badania.Pobierz(wiersz).id))
        dialogs().message(QStringLiteral("Nie udało się usunąć badania.\n\n") +
                          DataModuleFak->OstatniBlad());
    OdswiezListe(nastepne);
}

void TFormKestrinBadania::AdvGlowButtonDrukujClick()
{
    const int wiersz = WybranyWiersz();
    if (wiersz < 0 || wiersz >= badania.Ilosc())
        return;
    // Prints the selected row as held in badania, for the patient shown in this window.
    DrukujBadanie(badania.Pobierz(wiersz), pacjent, this);
}

void TFormKestrinBadania::drukujZOkna(int idbad)
{
    // The examination window has just stored it: print it as stored, for the
    // patient as that window has them (the prescription window may have
    // corrected their data while it was open).
    const _PacjentInfo& pacjentOkna = FormBadanie()->pacjent;
    _ReceptyLista zapisane;
    if (!DataModuleFak->WczytajBadania(pacjent.idp, zapisane)) {
        dialogs().message(QStringLiteral("Nie udało się wczytać badania do wydruku.\n\n") +
                          DataModuleFak->OstatniBlad());
        return;
    }
    // Only the examination with the stored id is printed, with the examination window as the
    // parent of the print.
    for (const _ReceptaInfo& b : zapisane)
        if (b.id == idbad)
            DrukujBadanie(b, pacjentOkna, m_badanie);
}

void TFormKestrinBadania::AdvGlowButtonKartaClick()
{
    // Printed only when the card window was confirmed. The card uses badania and recepty as loaded
    // now, within the chosen dates.
    FormKartaPacjenta()->Wyczysc();
    FormKartaPacjenta()->exec();
    if (!FormKartaPacjenta()->zatwierdzono)
        return;
    TFormCreateWydruk& wydruk = FormCreateWydruk();
    wydruk.KartaPacjenta(profil, pacjent, badania, recepty, FormKartaPacjenta()->dataOd,
                         FormKartaPacjenta()->dataDo, FormKartaPacjenta()->pokazDate);
    PodgladWydruku(wydruk, this);
}

// -- templates and quick buttons ---------------------------------------------

void TFormKestrinBadania::OdswiezSzybkieBadania(bool wlacz)
{
    // Each quick button shows its template's short name, or nie zdefiniowano, and keeps the
    // profile's id even when no template has it. The buttons work only when a patient is chosen.
    const int id[3] = {profil.BADANIE_1, profil.BADANIE_2, profil.BADANIE_3};
    for (int n = 0; n < 3; ++n) {
        const _BadaniaTyp* typ = ZnajdzTypBadania(gBadaniaTypyLista, id[n]);
        m_szybkie[n]->setText(typ ? typ->nazwaSkrot : QStringLiteral("nie zdefiniowano"));
        m_szybkieId[n] = id[n];
        m_szybkie[n]->setEnabled(wlacz);
        m_szybkieWybor[n]->setVisible(true);
    }
}

void TFormKestrinBadania::PopupMenu1Popup()
{
    // Runs each time the menu is about to show. Templates are reread, and only active ones are
    // listed; the items either start an examination or assign the template to button
    // szybkiPrzycisk. trybMenu is read first and reset at the end, so the next opening through the
    // list button's own menu starts examinations.
    wczytajSzablony();
    m_menu->clear();
    const int tryb = trybMenu;
    for (const _BadaniaTyp& typ : gBadaniaTypyLista) {
        if (!typ.aktywne)
            continue;
        QAction* pozycja = m_menu->addAction(typ.nazwaSkrot);
        const int id = typ.idbadtyp;
        if (tryb == MenuNoweBadanie)
            connect(pozycja, &QAction::triggered, this, [this, id] { Gastroskopia1Click(id); });
        else
            connect(pozycja, &QAction::triggered, this, [this, id] { PrzypiszBadanie1Click(id); });
    }
    m_menu->addSeparator();
    connect(m_menu->addAction(QStringLiteral("Edytuj listę badań ...")), &QAction::triggered, this,
            &TFormKestrinBadania::Edytujtypybada1Click);
    // Only the ... buttons offer clearing the assignment, which stores -1.
    if (tryb == MenuPrzypiszLubUsun) {
        m_menu->addSeparator();
        connect(m_menu->addAction(QStringLiteral("Usuń przypisanie ...")), &QAction::triggered,
                this, [this] { PrzypiszBadanie1Click(-1); });
    }
    trybMenu = MenuNoweBadanie;
}

void TFormKestrinBadania::otworzMenu(QWidget* przycisk, int tryb)
{
    // trybMenu must be set before popup, because the aboutToShow handler reads it.
    trybMenu = tryb;
    m_menu->popup(przycisk->mapToGlobal(QPoint(0, przycisk->height())));
}

void TFormKestrinBadania::AdvGlowButtonBadClick(int numer)
{
    const int id = m_szybkieId[numer - 1];
    const _BadaniaTyp* typ = ZnajdzTypBadania(gBadaniaTypyLista, id);
    // When the stored id matches no template, the templates are reread and a template whose short
    // name is that id as text is taken; its real id then replaces the stored one in memory. With
    // no template at all, the assign menu opens under the button.
    if (!typ) {
        wczytajSzablony();
        typ = ZnajdzTypBadaniaPoSkrocie(gBadaniaTypyLista, QString::number(id));
    }
    if (typ) {
        m_szybkieId[numer - 1] = typ->idbadtyp;
        Gastroskopia1Click(typ->idbadtyp);
        return;
    }
    szybkiPrzycisk = numer;
    otworzMenu(m_szybkie[numer - 1], MenuPrzypisz);
}

void TFormKestrinBadania::ButtonBadClick(int numer)
{
    szybkiPrzycisk = numer;
    otworzMenu(m_szybkieWybor[numer - 1], MenuPrzypiszLubUsun);
}

void TFormKestrinBadania::PrzypiszBadanie1Click(int idSzablonu)
{
    int* pola[3] = {&profil.BADANIE_1, &profil.BADANIE_2, &profil.BADANIE_3};
    *pola[qBound(1, szybkiPrzycisk, 3) - 1] = idSzablonu;
    FormSwiadczeniodawca()->profil = profil;
    if (!FormSwiadczeniodawca()->ZapiszSzybkieBadania())
        dialogs().message(QStringLiteral("Nie udało się zapisać przypisania szablonu.\n\n") +
                          DataModuleFak->OstatniBlad());
    OdswiezSzybkieBadania(pacjent.idp >= 0);
}

// -- the profile window -----------------------------------------------------

void TFormKestrinBadania::pokazProfil(int tryb)
{
    // Mode 3 reloads the templates and quick buttons however the window was closed. Other modes
    // reread the profile only when the window was accepted, and keep the old profile when the read
    // fails or gives a negative ids. Mode 2 also refreshes the quick buttons.
    FormSwiadczeniodawca()->profil = profil;
    FormSwiadczeniodawca()->PokazDane(tryb);
    const bool ok = FormSwiadczeniodawca()->exec() == QDialog::Accepted;
    if (tryb == 3) {
        wczytajSzablony();
        OdswiezSzybkieBadania(pacjent.idp >= 0);
        return;
    }
    if (!ok)
        return;
    _ReceptaWystawcaInfo wczytany;
    if (!DataModuleFak->WczytajProfil(wczytany, idProfilu, false))
        dialogs().message(QStringLiteral("Nie udało się wczytać profilu.\n\n") +
                          DataModuleFak->OstatniBlad());
    else if (wczytany.ids >= 0)
        profil = wczytany;
    PokazPacjenta();
    if (tryb == 2)
        OdswiezSzybkieBadania(pacjent.idp >= 0);
}

void TFormKestrinBadania::AdvGlowButton2Click()
{
    pokazProfil(2);
}

void TFormKestrinBadania::Edytujtypybada1Click()
{
    pokazProfil(3);
}

void TFormKestrinBadania::AdvGlowButtonUstawieniaReceptyClick()
{
    pokazProfil(4);
}
