/*
 * Edits one provider profile held in profil, showing only the page that tryb selects. 4 is the
 * prescription page (stamp lines, doctor data, prescription number pools), 2 is the profile data
 * page, 3 is the examination template list. The caller fills profil and calls PokazDane, which
 * loads every control, sizes the window for the mode and refreshes the lists. "Zapisz" checks the
 * input with bladDanych, builds the row with profilDoZapisu from the edits of the mode's own page
 * and stores it through DataModuleFak. Templates, pools, imports and header/footer files are
 * stored at once by their own buttons through child dialogs that are made once and reused.
 */
#include "profiles/SwiadczeniodawcaForm.h"

#include "data/ListyGlobalne.h"
#include "platform/DialogService.h"
#include "platform/Text.h"
#include "platform/widgets/FormLabels.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"
#include "platform/widgets/WyborZatwierdzany.h"
#include "prescriptions/FormPodsumowanieWydruku.h"
#include "prescriptions/NumerRecepty.h"
#include "prescriptions/PlikNumerow.h"
#include "prescriptions/PulaEdycja.h"
#include "prescriptions/PulaNumerow.h"
#include "prescriptions/PuleWBazie.h"
#include "profiles/BadanieTypEdycja.h"
#include "profiles/PieczatkaProfilu.h"
#include "profiles/SzablonyProfilu.h"
#include "profiles/UnitObliczSubChemiczna.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"
#include "templates/EdytujSzablon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

void dodajWiersz(QFormLayout* uklad, const QString& tekst, QWidget* pole)
{
    uklad->addRow(etykieta(tekst, pole), pole);
}

// Stored memos end their lines with CR LF, the widgets with "\n".
QString doPola(const QString& zapisany)
{
    // Example: a stored "a\r\nb" is shown as "a\nb". doZapisu turns it back, so a memo round-trips
    // unchanged.
    QString tekst = zapisany;
    return tekst.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QString doZapisu(const QString& zPola)
{
    QString tekst = zPola;
    return tekst.replace(u'\n', QLatin1String("\r\n"));
}

// The question before a pool goes: numbers on prescriptions are passed over
// by every pool, but those printed on blank forms are known only to the pool
// that handed them out.
QString pytanieOUsuniecie(qint64 wydane)
{
    const QString pytanie = QStringLiteral("Czy chcesz usunąć wybraną pulę?");
    if (wydane == 0)
        return pytanie;
    // The last digit and the last two digits pick the Polish plural. 1 gives "1 numer recepty". 22
    // ends in 2 and is not in 12..14, so it gives "22 numery recept". 12 and 112 end in 12, so
    // they give "numerów", as do 5 and 25. A negative count shows no number at all.
    const qint64 reszta = wydane % 10;
    const qint64 setki = wydane % 100;
    const QString ile = wydane < 0    ? QStringLiteral("już numery recept")
                        : wydane == 1 ? QStringLiteral("już 1 numer recepty")
                        : reszta >= 2 && reszta <= 4 && (setki < 12 || setki > 14)
                            ? QStringLiteral("już %1 numery recept").arg(wydane)
                            : QStringLiteral("już %1 numerów recept").arg(wydane);
    return pytanie + QStringLiteral("\n\nPula wydała ") + ile +
           QStringLiteral(". Jeśli jej bloczek zostanie zaimportowany ponownie, numery "
                          "wydrukowane na pustych blankietach recept zostaną wydane jeszcze "
                          "raz.");
}

} // namespace

TFormSwiadczeniodawca::TFormSwiadczeniodawca(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormSwiadczeniodawca"));
    setWindowTitle(QStringLiteral("Dane świadczeniodawcy"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Page order in the tab bar; FormActivate later hides all pages but the one of the current
    // mode.
    PageControl1->addTab(zbudujStroneOgolne(), QStringLiteral("Ogólne"));
    PageControl1->addTab(zbudujStroneDaneProfilu(), QStringLiteral("Dane profilu"));
    PageControl1->addTab(zbudujStroneSzablonow(), QStringLiteral(" Lista szablonów "));

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(PageControl1, 1);
    uklad->addWidget(zbudujPrzyciski());

    // Shorter than its natural height the window would squeeze the stamp lines.
    setMinimumHeight(sizeHint().height());
    // The window is at least 620 px wide and never narrower than its natural size.
    UstawRozmiarOkna(this, QSize(620, 0).expandedTo(sizeHint()));

    // Made last: their controls share names with this window's ("Button3",
    // "PageControl1"), and a search by name then finds this window's first.
    m_formBadanieTyp = new TFormBadanieTyp(this);
    m_formDodawanie = new TFormObliczSubChemiczna(this);
    m_formPula = new TFormPulaDodaj(this);
    m_formPodsumowanie = new TFormPodsumowanieW(this);
}

QWidget* TFormSwiadczeniodawca::zbudujStroneOgolne()
{
    TabSheetOgolne = new QWidget(this);
    TabSheetOgolne->setObjectName(QStringLiteral("TabSheetOgolne"));

    auto* pieczatka = new QGroupBox(QStringLiteral("Dane świadczeniodawcy"), TabSheetOgolne);
    pieczatka->setObjectName(QStringLiteral("GroupBoxPieczatka"));
    auto* formularz = ukladFormularza();
    const QStringList podpisy = {QStringLiteral("Nazwa"),         QStringLiteral("Nazwa c.d."),
                                 QStringLiteral("Linia opisu 1"), QStringLiteral("Linia opisu 2"),
                                 QStringLiteral("Linia opisu 3"), QStringLiteral("Linia opisu 4")};
    // The index i also picks the caption from podpisy here and one of the six nazwa fields in
    // PokazDane and profilDoZapisu, so these three lists keep one length.
    for (int i = 0; i < int(AdvEditNazwa.size()); ++i) {
        AdvEditNazwa[i] = edycja(QStringLiteral("AdvEditNazwa%1").arg(i + 1), pieczatka);
        dodajWiersz(formularz, podpisy[i], AdvEditNazwa[i]);
    }

    AdvEditID = edycja(QStringLiteral("AdvEditID"), pieczatka);
    AdvEditID->setMaxLength(9);
    // Wide enough for twelve zero digits plus a 12 px margin, which shows the full nine-character
    // value with room to spare.
    AdvEditID->setFixedWidth(AdvEditID->fontMetrics().horizontalAdvance(u'0') * 12 + 12);
    auto* uwaga =
        new QLabel(QStringLiteral("(par. 4 pkt 1 lit. d lub par. 4 pkt 2 lit. d)  -  9 cyfr -   "
                                  "REGON lub numer ident. określony w umowie"),
                   pieczatka);
    uwaga->setObjectName(QStringLiteral("LabelIDUwaga"));
    uwaga->setWordWrap(true);
    QPalette przygaszona = uwaga->palette();
    // The hint is drawn in the palette's placeholder colour so it reads as a note, not as data.
    przygaszona.setColor(QPalette::WindowText, przygaszona.color(QPalette::PlaceholderText));
    uwaga->setPalette(przygaszona);
    auto* wierszID = new QHBoxLayout;
    wierszID->addWidget(AdvEditID, 0, Qt::AlignTop);
    wierszID->addWidget(uwaga, 1);

    auto* uklad = new QVBoxLayout(pieczatka);
    uklad->addLayout(formularz);
    uklad->addSpacing(4);
    uklad->addWidget(etykieta(
        QStringLiteral("Identyfikator osoby uprawnionej lub świadczeniodawcy"), AdvEditID));
    uklad->addLayout(wierszID);
    uklad->addSpacing(4);
    uklad->addLayout(zbudujWierszPieczatki(pieczatka));

    AdvOfficeCheckBoxBezRefundacji = new QCheckBox(
        QStringLiteral("Recepty bez adnotacji o refundacji [wzór zgodny z zaleceniem NIL]"),
        pieczatka);
    AdvOfficeCheckBoxBezRefundacji->setObjectName(QStringLiteral("AdvOfficeCheckBoxBezRefundacji"));
    uklad->addSpacing(4);
    uklad->addWidget(AdvOfficeCheckBoxBezRefundacji);

    PageControlOgolne = new QTabWidget(TabSheetOgolne);
    PageControlOgolne->setObjectName(QStringLiteral("PageControlOgolne"));
    PageControlOgolne->addTab(zbudujStroneDaneLekarza(), QStringLiteral(" Dane lekarza  "));
    // The doctor data page is made current by PokazDane on every load; the pool page is filled by
    // OdswiezPule.
    PageControlOgolne->addTab(zbudujStronePul(), QStringLiteral("  Pule numerów recept  "));

    auto* strona = new QVBoxLayout(TabSheetOgolne);
    strona->addWidget(pieczatka);
    strona->addWidget(PageControlOgolne, 1);
    alignFormLabels(TabSheetOgolne);
    return TabSheetOgolne;
}

QWidget* TFormSwiadczeniodawca::zbudujStroneDaneLekarza()
{
    TabSheetDaneLekarza = new QWidget(this);
    TabSheetDaneLekarza->setObjectName(QStringLiteral("TabSheetDaneLekarza"));

    Label3 =
        new QLabel(QStringLiteral("UWAGA! Dane lekarz będą takie same we wszystkich profilach"),
                   TabSheetDaneLekarza);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    QFont pogrubiona = Label3->font();
    pogrubiona.setBold(true);
    Label3->setFont(pogrubiona);

    AdvEditLekImie = edycja(QStringLiteral("AdvEditLekImie"), TabSheetDaneLekarza);
    AdvEditLekNaz = edycja(QStringLiteral("AdvEditLekNaz"), TabSheetDaneLekarza);
    AdvEditNazwaSpec = edycja(QStringLiteral("AdvEditNazwaSpec"), TabSheetDaneLekarza);
    AdvEdittPWZ = edycja(QStringLiteral("AdvEdittPWZ"), TabSheetDaneLekarza);
    AdvEdittPWZ->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), AdvEdittPWZ));
    AdvEdittTEL = edycja(QStringLiteral("AdvEdittTEL"), TabSheetDaneLekarza);

    auto* formularz = ukladFormularza();
    dodajWiersz(formularz, QStringLiteral("Imię"), AdvEditLekImie);
    dodajWiersz(formularz, QStringLiteral("Nazwisko"), AdvEditLekNaz);
    dodajWiersz(formularz, QStringLiteral("Specjalizacja"), AdvEditNazwaSpec);
    dodajWiersz(formularz, QStringLiteral("Numer PWZ"), AdvEdittPWZ);
    dodajWiersz(formularz, QStringLiteral("Numer telefonu"), AdvEdittTEL);

    auto* uklad = new QVBoxLayout(TabSheetDaneLekarza);
    uklad->addWidget(Label3);
    uklad->addLayout(formularz);
    uklad->addStretch(1);
    return TabSheetDaneLekarza;
}

QWidget* TFormSwiadczeniodawca::zbudujStroneDaneProfilu()
{
    TabSheetDaneProfilu = new QWidget(this);
    TabSheetDaneProfilu->setObjectName(QStringLiteral("TabSheetDaneProfilu"));

    auto* grupa = new QGroupBox(TabSheetDaneProfilu);
    grupa->setObjectName(QStringLiteral("GroupBoxProfil"));
    AdvEditProfil1 = edycja(QStringLiteral("AdvEditProfil1"), grupa);
    // The window title follows the profile name while it is typed; PokazDane sets both from
    // profil.PROFIL_NAZWA.
    connect(AdvEditProfil1, &QLineEdit::textChanged, this,
            &TFormSwiadczeniodawca::AdvEditProfil1Change);
    AdvOfficeCheckBoxWlasneSzablony =
        new QCheckBox(QStringLiteral("Pokaż tylko szablony z tego profilu"), grupa);
    AdvOfficeCheckBoxWlasneSzablony->setObjectName(
        QStringLiteral("AdvOfficeCheckBoxWlasneSzablony"));
    auto* formularz = ukladFormularza();
    dodajWiersz(formularz, QStringLiteral("Nazwa profilu"), AdvEditProfil1);
    formularz->addRow(QString(), AdvOfficeCheckBoxWlasneSzablony);
    grupa->setLayout(formularz);

    MemoStopka = new QPlainTextEdit(TabSheetDaneProfilu);
    MemoStopka->setObjectName(QStringLiteral("MemoStopka"));
    auto* podpisStopki = new QLabel(QStringLiteral("Tekst dołączany do opisu każdego badania:"),
                                    TabSheetDaneProfilu);
    podpisStopki->setObjectName(QStringLiteral("MemoStopkaLabel"));
    podpisStopki->setBuddy(MemoStopka);

    auto* uklad = new QVBoxLayout(TabSheetDaneProfilu);
    uklad->addWidget(grupa);
    uklad->addWidget(zbudujGrupeWykonujacego(TabSheetDaneProfilu));
    uklad->addWidget(zbudujGrupeHasla(TabSheetDaneProfilu));
    uklad->addWidget(zbudujSzablonyWydruku(TabSheetDaneProfilu));
    uklad->addSpacing(4);
    uklad->addWidget(podpisStopki);
    uklad->addWidget(MemoStopka, 1);
    alignFormLabels(TabSheetDaneProfilu);
    return TabSheetDaneProfilu;
}

QWidget* TFormSwiadczeniodawca::zbudujGrupeWykonujacego(QWidget* rodzic)
{
    auto* grupa = new QGroupBox(QStringLiteral("  Dane wykonującego badanie  "), rodzic);
    grupa->setObjectName(QStringLiteral("GroupBoxWykonujacy"));
    AdvEditLekImie1 = edycja(QStringLiteral("AdvEditLekImie1"), grupa);
    AdvEditLekNaz1 = edycja(QStringLiteral("AdvEditLekNaz1"), grupa);
    AdvEditLekTytul = edycja(QStringLiteral("AdvEditLekTytul"), grupa);
    auto* formularz = ukladFormularza();
    dodajWiersz(formularz, QStringLiteral("Imię"), AdvEditLekImie1);
    dodajWiersz(formularz, QStringLiteral("Nazwisko"), AdvEditLekNaz1);
    dodajWiersz(formularz, QStringLiteral("Tytuł"), AdvEditLekTytul);
    grupa->setLayout(formularz);
    return grupa;
}

QWidget* TFormSwiadczeniodawca::zbudujGrupeHasla(QWidget* rodzic)
{
    auto* grupa = new QGroupBox(rodzic);
    grupa->setObjectName(QStringLiteral("GroupBoxHaslo"));
    AdvOfficeCheckBoxPass = new QCheckBox(QStringLiteral("Dostęp do profilu na hasło"), grupa);
    AdvOfficeCheckBoxPass->setObjectName(QStringLiteral("AdvOfficeCheckBoxPass"));
    // Ticking or unticking the box enables or disables both password edits through
    // AdvOfficeCheckBoxPassClick.
    connect(AdvOfficeCheckBoxPass, &QCheckBox::toggled, this,
            &TFormSwiadczeniodawca::AdvOfficeCheckBoxPassClick);
    AdvEditPass1 = edycja(QStringLiteral("AdvEditPass1"), grupa);
    AdvEditPass2 = edycja(QStringLiteral("AdvEditPass2"), grupa);
    for (QLineEdit* pole : {AdvEditPass1, AdvEditPass2})
        pole->setEchoMode(QLineEdit::Password);

    auto* formularz = ukladFormularza();
    formularz->addRow(QString(), AdvOfficeCheckBoxPass);
    dodajWiersz(formularz, QStringLiteral("Hasło do logowania"), AdvEditPass1);
    dodajWiersz(formularz, QStringLiteral("Powtórz hasło"), AdvEditPass2);
    grupa->setLayout(formularz);
    return grupa;
}

QWidget* TFormSwiadczeniodawca::zbudujSzablonyWydruku(QWidget* rodzic)
{
    // Makes a button with the given object name and caption in the given group and connects its
    // click to the given member slot, for example Button7 to Button7Click.
    const auto przyciskSzablonu = [this](const QString& tekst, const QString& nazwa, QWidget* grupa,
                                         void (TFormSwiadczeniodawca::*cel)()) {
        QPushButton* p = przycisk(nazwa, tekst, grupa);
        connect(p, &QPushButton::clicked, this, cel);
        return p;
    };

    auto* domyslne = new QGroupBox(QStringLiteral("Domyślne ustawienia wydruku"), rodzic);
    domyslne->setObjectName(QStringLiteral("GroupBoxDomyslneWydruku"));
    Button7 = przyciskSzablonu(QStringLiteral("Nagłowek"), QStringLiteral("Button7"), domyslne,
                               &TFormSwiadczeniodawca::Button7Click);
    Button11 = przyciskSzablonu(QStringLiteral("Stopka"), QStringLiteral("Button11"), domyslne,
                                &TFormSwiadczeniodawca::Button11Click);
    auto* ukladDomyslnych = new QGridLayout(domyslne);
    ukladDomyslnych->addWidget(Button7, 0, 0);
    ukladDomyslnych->addWidget(Button11, 1, 0);
    // The empty third row takes the spare height, keeping the two default buttons at the top of
    // their group.
    ukladDomyslnych->setRowStretch(2, 1);

    auto* profilu = new QGroupBox(QStringLiteral("Ustawienia wydruku dla tego profilu"), rodzic);
    profilu->setObjectName(QStringLiteral("GroupBoxWydrukuProfilu"));
    Button9 = przyciskSzablonu(QStringLiteral("Nagłowek"), QStringLiteral("Button9"), profilu,
                               &TFormSwiadczeniodawca::Button9Click);
    // ustawUsuwanieSzablonow enables the "Usuń" buttons only while the profile's own header or
    // footer file exists.
    ButtonUsunNagProfilu =
        przyciskSzablonu(QStringLiteral("Usuń"), QStringLiteral("ButtonUsunNagProfilu"), profilu,
                         &TFormSwiadczeniodawca::ButtonUsunNagProfiluClick);
    Button8 = przyciskSzablonu(QStringLiteral("Stopka"), QStringLiteral("Button8"), profilu,
                               &TFormSwiadczeniodawca::Button8Click);
    ButtonUsunFooterProfilu =
        przyciskSzablonu(QStringLiteral("Usuń"), QStringLiteral("ButtonUsunFooterProfilu"), profilu,
                         &TFormSwiadczeniodawca::ButtonUsunFooterProfiluClick);
    auto* uwaga = new QLabel(
        QStringLiteral("UWAGA! Jeżeli nie zdefiniowano to będą użyte ustawienia domyślne"),
        profilu);
    uwaga->setObjectName(QStringLiteral("LabelUwagaWydruku"));
    uwaga->setWordWrap(true);
    auto* ukladProfilu = new QGridLayout(profilu);
    ukladProfilu->addWidget(Button9, 0, 0);
    ukladProfilu->addWidget(ButtonUsunNagProfilu, 0, 1);
    ukladProfilu->addWidget(Button8, 1, 0);
    ukladProfilu->addWidget(ButtonUsunFooterProfilu, 1, 1);
    // The note spans both button rows in column 2, which takes the spare width.
    ukladProfilu->addWidget(uwaga, 0, 2, 2, 1);
    ukladProfilu->setColumnStretch(2, 1);

    auto* wiersz = new QWidget(rodzic);
    wiersz->setObjectName(QStringLiteral("PanelSzablonyWydruku"));
    auto* uklad = new QHBoxLayout(wiersz);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(domyslne);
    uklad->addWidget(profilu, 1);
    return wiersz;
}

QWidget* TFormSwiadczeniodawca::zbudujStroneSzablonow()
{
    TabSheetSzablony = new QWidget(this);
    TabSheetSzablony->setObjectName(QStringLiteral("TabSheetSzablony"));

    ListViewBadaniaTypy = new QTreeWidget(TabSheetSzablony);
    ListViewBadaniaTypy->setObjectName(QStringLiteral("ListViewBadaniaTypy"));
    ListViewBadaniaTypy->setHeaderLabels(
        {QString(), QStringLiteral("LP"), QStringLiteral("Nazwa szablonu"),
         QStringLiteral("Nazwa szablonu na wydruku"), QStringLiteral("Aktywne"),
         QStringLiteral("Nazwa profilu")});
    // The first column holds no text: the row's caption is empty.
    ListViewBadaniaTypy->setColumnHidden(0, true);
    ListViewBadaniaTypy->setRootIsDecorated(false);
    ListViewBadaniaTypy->setUniformRowHeights(true);
    ListViewBadaniaTypy->setAllColumnsShowFocus(true);
    ListViewBadaniaTypy->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several templates can be selected for one removal; editing takes a single one chosen by
    // wybranySzablon.
    ListViewBadaniaTypy->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListViewBadaniaTypy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewBadaniaTypy->setColumnWidth(1, 44);
    ListViewBadaniaTypy->setColumnWidth(2, 220);
    ListViewBadaniaTypy->setColumnWidth(3, 240);
    ListViewBadaniaTypy->setColumnWidth(4, 64);
    ListViewBadaniaTypy->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    ListViewBadaniaTypy->headerItem()->setTextAlignment(4, Qt::AlignCenter);
    connect(ListViewBadaniaTypy, &QTreeWidget::itemSelectionChanged, this,
            &TFormSwiadczeniodawca::ListViewBadaniaTypySelectItem);
    connect(ListViewBadaniaTypy, &QTreeWidget::itemDoubleClicked, this,
            &TFormSwiadczeniodawca::ButtonEdytujBadTypClick);

    ButtonDodajBadanie =
        przycisk(QStringLiteral("ButtonDodajBadanie"), QStringLiteral("Nowy"), TabSheetSzablony);
    ButtonEdytujBadTyp =
        przycisk(QStringLiteral("ButtonEdytujBadTyp"), QStringLiteral("Edytuj"), TabSheetSzablony);
    ButtonUsunBadTyp =
        przycisk(QStringLiteral("ButtonUsunBadTyp"), QStringLiteral("Usuń"), TabSheetSzablony);
    for (QPushButton* p : {ButtonDodajBadanie, ButtonEdytujBadTyp, ButtonUsunBadTyp})
        p->setMinimumWidth(96);
    connect(ButtonDodajBadanie, &QPushButton::clicked, this,
            &TFormSwiadczeniodawca::ButtonDodajBadanieClick);
    connect(ButtonEdytujBadTyp, &QPushButton::clicked, this,
            &TFormSwiadczeniodawca::ButtonEdytujBadTypClick);
    connect(ButtonUsunBadTyp, &QPushButton::clicked, this,
            &TFormSwiadczeniodawca::ButtonUsunBadTypClick);

    AdvComboBoxTyp = new WyborZatwierdzany(TabSheetSzablony);
    AdvComboBoxTyp->setObjectName(QStringLiteral("AdvComboBoxTyp"));
    // The item index is the group number that AdvComboBoxTypChange passes to WbudowaneSzablony;
    // index 0 is the prompt and adds nothing.
    AdvComboBoxTyp->addItems({QStringLiteral("wybierz"), QStringLiteral("Badania endoskopowe"),
                              QStringLiteral("Tomografia komputerowa"),
                              QStringLiteral("Rezonans magnetyczny"), QStringLiteral("USG"),
                              QStringLiteral("RTG"), QStringLiteral("Własna lista")});
    // Confirmed, not changed: an arrow key passing over a group opens nothing,
    // and choosing the same group again offers it again.
    connect(AdvComboBoxTyp, &WyborZatwierdzany::zatwierdzono, this,
            &TFormSwiadczeniodawca::AdvComboBoxTypChange);

    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(ButtonDodajBadanie);
    przyciski->addWidget(ButtonEdytujBadTyp);
    przyciski->addWidget(ButtonUsunBadTyp);
    przyciski->addStretch(1);
    przyciski->addWidget(etykieta(QStringLiteral("Dodaj do listy szablonów:"), AdvComboBoxTyp));
    przyciski->addWidget(AdvComboBoxTyp);

    auto* uklad = new QVBoxLayout(TabSheetSzablony);
    uklad->addWidget(ListViewBadaniaTypy, 1);
    uklad->addLayout(przyciski);
    return TabSheetSzablony;
}

QWidget* TFormSwiadczeniodawca::zbudujPrzyciski()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelPrzyciski"));
    Button3 = przycisk(QStringLiteral("Button3"), QStringLiteral("Zapisz"), panel);
    Button3->setDefault(true);
    Button4 = przycisk(QStringLiteral("Button4"), QStringLiteral("Zamknij"), panel);
    for (QPushButton* przycisk : {Button3, Button4})
        przycisk->setMinimumWidth(96);
    connect(Button3, &QPushButton::clicked, this, &TFormSwiadczeniodawca::Button3Click);
    // "Zamknij" rejects without saving; edits of the profile page are then discarded.
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);

    auto* uklad = new QHBoxLayout(panel);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addStretch(1);
    uklad->addWidget(Button3);
    uklad->addWidget(Button4);
    return panel;
}

void TFormSwiadczeniodawca::PokazDane(int nowyTryb)
{
    tryb = nowyTryb;
    // The profile's own header and footer files are named by its id; with ids 7 they are
    // header_profil_7.rvf and footer_profil_7.rvf in gFolderUstawienia.
    const QString id = QString::number(profil.ids);
    plikNaglowkaProfilu =
        gFolderUstawienia + QStringLiteral("header_profil_") + id + QStringLiteral(".rvf");
    plikStopkiProfilu =
        gFolderUstawienia + QStringLiteral("footer_profil_") + id + QStringLiteral(".rvf");
    // Checked on every load, because the files belong to the profile just loaded.
    ustawUsuwanieSzablonow();
    setWindowTitle(profil.PROFIL_NAZWA);
    AdvEditProfil1->setText(profil.PROFIL_NAZWA);

    const std::array<const QString*, 6> nazwy = {&profil.nazwa1, &profil.nazwa2, &profil.nazwa3,
                                                 &profil.nazwa4, &profil.nazwa5, &profil.nazwa6};
    for (int i = 0; i < int(AdvEditNazwa.size()); ++i)
        AdvEditNazwa[i]->setText(*nazwy[i]);
    AdvEditID->setText(profil.ID_OU_SW);
    AdvEditLog->setText(profil.Pieczatka);
    // Only the value 1 ticks the box; profilDoZapisu writes back 1 or 0.
    AdvOfficeCheckBoxBezRefundacji->setChecked(profil.TYP_PROFILU == 1);

    AdvEditLekImie->setText(profil.LekarzImie);
    AdvEditLekNaz->setText(profil.LekarzaNaz);
    AdvEditNazwaSpec->setText(profil.LekarzSpecjalizacja);
    AdvEdittPWZ->setText(profil.LekarzPWZ);
    AdvEdittTEL->setText(profil.LekarzTelefon);

    // The examiner group on the profile page shows the same first and last name as the doctor
    // page; profilDoZapisu takes them from the page of the current mode.
    AdvEditLekImie1->setText(profil.LekarzImie);
    AdvEditLekNaz1->setText(profil.LekarzaNaz);
    AdvEditLekTytul->setText(profil.LEKARZ_TYTUL);
    // The stored footer text ends its lines with CR LF; the memo uses "\n".
    MemoStopka->setPlainText(doPola(profil.STOPKA));
    AdvOfficeCheckBoxWlasneSzablony->setChecked(profil.SZABLONY_WLASNE == 1);

    // Filled in every mode, so the hidden edits never keep the password of a
    // profile shown before.
    const bool zHaslem = !profil.pass.isEmpty();
    AdvOfficeCheckBoxPass->setChecked(zHaslem);
    AdvEditPass1->setText(profil.pass);
    AdvEditPass2->setText(profil.pass);
    // Called directly because setChecked emits toggled only when the state changes, and the edits
    // must be enabled or disabled to match even when it does not.
    AdvOfficeCheckBoxPassClick();

    // The group box goes back to its prompt item, so nothing is offered until the user picks a
    // group.
    AdvComboBoxTyp->setCurrentIndex(0);
    nazwySzablonow.clear();
    // Mode 3 loads the template list with no row selected.
    if (tryb == 3) {
        OdswiezSzablony(-1);
        // The five columns of the template list want more room than the
        // profile pages; the window only grows, so it keeps a size the user
        // gave it.
        UstawRozmiarOkna(this, size().expandedTo(QSize(840, 600)));
    }

    if (tryb == 4) {
        // Room for the six columns of the pool list and a few pools.
        UstawRozmiarOkna(this, size().expandedTo(QSize(800, 660)));
    }

    // The template list has no "Zapisz": templates are stored by their own dialog.
    Button3->setVisible(tryb != 3);
    // Pools are refreshed in every mode; OdswiezPule leaves the list empty without a database or a
    // profile id.
    OdswiezPule();
    PageControlOgolne->setCurrentWidget(TabSheetDaneLekarza);
    FormActivate();
}

void TFormSwiadczeniodawca::showEvent(QShowEvent* event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void TFormSwiadczeniodawca::FormActivate()
{
    // Mode 4 shows the prescription page, 2 the profile page and 3 the template list. For any
    // other mode no page is chosen and all three get hidden.
    QWidget* strona = tryb == 4   ? TabSheetOgolne
                      : tryb == 2 ? TabSheetDaneProfilu
                      : tryb == 3 ? TabSheetSzablony
                                  : nullptr;
    if (strona) {
        pokazZakladke(PageControl1, strona, true);
        PageControl1->setCurrentWidget(strona);
    }
    for (QWidget* inna : {TabSheetOgolne, TabSheetDaneProfilu, TabSheetSzablony}) {
        if (inna != strona)
            pokazZakladke(PageControl1, inna, false);
    }
    // The first page's caption is set to "Recepty" on every activation, replacing "Ogólne" given
    // in the constructor.
    PageControl1->setTabText(PageControl1->indexOf(TabSheetOgolne), QStringLiteral("Recepty"));
    if (strona == TabSheetDaneProfilu)
        AdvEditProfil1->setFocus();
    else if (strona == TabSheetOgolne)
        AdvEditNazwa[0]->setFocus();
    else if (strona == TabSheetSzablony)
        ListViewBadaniaTypy->setFocus();
}

void TFormSwiadczeniodawca::AdvOfficeCheckBoxPassClick()
{
    const bool zHaslem = AdvOfficeCheckBoxPass->isChecked();
    AdvEditPass1->setEnabled(zHaslem);
    AdvEditPass2->setEnabled(zHaslem);
}

void TFormSwiadczeniodawca::AdvEditProfil1Change(const QString& tekst)
{
    setWindowTitle(tekst);
}

QString TFormSwiadczeniodawca::bladDanych() const
{
    // Only the profile page has required fields; the other modes always pass.
    if (tryb != 2)
        return QString();
    // A name of blanks would make an invisible entry in the profile list.
    if (trimText(AdvEditProfil1->text()).isEmpty())
        return QStringLiteral("Nazwa profilu nie może być pusta!");
    // Without password access the password edits are not checked at all.
    if (!AdvOfficeCheckBoxPass->isChecked())
        return QString();
    // Length is counted in characters as typed, so "ab" is refused and "abc" passes.
    if (AdvEditPass1->text().size() < 3)
        return QStringLiteral("Hasło powinno zawierać przynajmniej 3 znaki!");
    // Compared exactly as it will be stored: the login compares it that way.
    if (AdvEditPass1->text() != AdvEditPass2->text())
        return QStringLiteral("Błędne potwierdzenie hasła!");
    return QString();
}

_ReceptaWystawcaInfo TFormSwiadczeniodawca::profilDoZapisu() const
{
    // Each mode writes the edits of its own page; the columns shown on the
    // other page go back as they were loaded.
    _ReceptaWystawcaInfo p = profil;
    // Mode 4 writes the prescription page: the six stamp lines, the identifier, the stamp file
    // name, the refund flag and the doctor data. The first and last name come from the doctor
    // page, while the other modes take them from the examiner group on the profile page.
    if (tryb == 4) {
        const std::array<QString*, 6> nazwy = {&p.nazwa1, &p.nazwa2, &p.nazwa3,
                                               &p.nazwa4, &p.nazwa5, &p.nazwa6};
        for (int i = 0; i < int(nazwy.size()); ++i)
            *nazwy[i] = AdvEditNazwa[i]->text();
        p.ID_OU_SW = AdvEditID->text();
        p.TYP_PROFILU = AdvOfficeCheckBoxBezRefundacji->isChecked() ? 1 : 0;
        p.LekarzSpecjalizacja = AdvEditNazwaSpec->text();
        p.LekarzPWZ = AdvEdittPWZ->text();
        p.LekarzTelefon = AdvEdittTEL->text();
        p.Pieczatka = AdvEditLog->text();
        p.LekarzImie = AdvEditLekImie->text();
        p.LekarzaNaz = AdvEditLekNaz->text();
        return p;
    }
    p.STOPKA = doZapisu(MemoStopka->toPlainText());
    p.SZABLONY_WLASNE = AdvOfficeCheckBoxWlasneSzablony->isChecked() ? 1 : 0;
    p.PROFIL_NAZWA = AdvEditProfil1->text();
    // Unticking password access stores an empty password, which PokazDane then shows as an
    // unticked box.
    p.pass = AdvOfficeCheckBoxPass->isChecked() ? AdvEditPass1->text() : QString();
    p.LekarzImie = AdvEditLekImie1->text();
    p.LekarzaNaz = AdvEditLekNaz1->text();
    p.LEKARZ_TYTUL = AdvEditLekTytul->text();
    return p;
}

QString TFormSwiadczeniodawca::zapiszProfil()
{
    if (!DataModuleFak || !DataModuleFak->ADOBaza.isOpen())
        return QStringLiteral("Brak połączenia z bazą danych.");
    // The window edits an existing row only; a key of -1 would insert one.
    if (profil.ids < 0)
        return QStringLiteral("Profilu nie ma w bazie danych.");
    // The part to save follows the mode: Recepty for mode 4, Dane for every other mode.
    const auto czesc =
        tryb == 4 ? TDataModuleFak::CzescProfilu::Recepty : TDataModuleFak::CzescProfilu::Dane;
    if (!DataModuleFak->ZapiszProfil(profilDoZapisu(), czesc))
        return DataModuleFak->OstatniBlad();
    return QString();
}

void TFormSwiadczeniodawca::Button3Click()
{
    // The input is checked first, then stored; either failure shows a message and leaves the
    // window open with the user's values.
    const QString blad = bladDanych();
    if (!blad.isEmpty()) {
        dialogs().message(blad);
        return;
    }
    const QString bladZapisu = zapiszProfil();
    if (!bladZapisu.isEmpty()) {
        dialogs().message(QStringLiteral("Nie udało się zapisać profilu.\n") + bladZapisu);
        return;
    }
    accept();
}

bool TFormSwiadczeniodawca::ZapiszSzybkieBadania()
{
    // Sends profil as loaded, not the values being edited.
    return DataModuleFak->ZapiszSzybkieBadania(profil);
}

// ---- the template list ----------------------------------------------------

void TFormSwiadczeniodawca::WypelnijListeSzablonow(int grupa)
{
    // Replaces the names offered to the add dialog with the built-in list of the chosen group.
    nazwySzablonow = WbudowaneSzablony(grupa);
}

void TFormSwiadczeniodawca::OdswiezSzablony(int idZaznaczyc)
{
    // Clearing drops the selection, so both row buttons are disabled until a row is selected
    // again.
    ListViewBadaniaTypy->clear();
    ButtonEdytujBadTyp->setEnabled(false);
    ButtonUsunBadTyp->setEnabled(false);
    if (!DataModuleFak)
        return;
    // A failed load is reported, but the list is still built from gBadaniaTypyLista as it stands
    // after the call.
    if (!DataModuleFak->WczytajTypyBadan(profil.ids, gBadaniaTypyLista, true))
        dialogs().message(QStringLiteral("Nie udało się wczytać listy szablonów.\n\n") +
                          DataModuleFak->OstatniBlad());

    QTreeWidgetItem* doZaznaczenia = nullptr;
    int lp = 0;
    for (const _BadaniaTyp& szablon : gBadaniaTypyLista) {
        auto* wiersz = new QTreeWidgetItem(
            ListViewBadaniaTypy,
            {QString(), QString::number(++lp), szablon.nazwaSkrot, szablon.nazwa,
             szablon.aktywne ? QStringLiteral("+") : QStringLiteral("-"),
             NazwaProfilu(szablon.id_profil)});
        // The template id rides in column 0's user data; edit, delete and reselection all read it
        // from there.
        wiersz->setData(0, Qt::UserRole, szablon.idbadtyp);
        wiersz->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        wiersz->setTextAlignment(4, Qt::AlignCenter);
        if (szablon.idbadtyp == idZaznaczyc)
            doZaznaczenia = wiersz;
    }
    if (doZaznaczenia) {
        // Column 1 is made current because column 0 is hidden.
        ListViewBadaniaTypy->setCurrentItem(doZaznaczenia, 1);
        ListViewBadaniaTypy->scrollToItem(doZaznaczenia);
        ListViewBadaniaTypy->setFocus();
    }
}

void TFormSwiadczeniodawca::ListViewBadaniaTypySelectItem()
{
    const bool wybrany = !ListViewBadaniaTypy->selectedItems().isEmpty();
    ButtonEdytujBadTyp->setEnabled(wybrany);
    ButtonUsunBadTyp->setEnabled(wybrany);
}

int TFormSwiadczeniodawca::wybranySzablon() const
{
    // The current row counts only while selected; otherwise the first selected row is taken. For
    // example, a Ctrl-click that deselects the current row leaves the other selected row to be
    // edited.
    QTreeWidgetItem* wiersz = ListViewBadaniaTypy->currentItem();
    if (!wiersz || !wiersz->isSelected()) {
        const QList<QTreeWidgetItem*> wybrane = ListViewBadaniaTypy->selectedItems();
        wiersz = wybrane.isEmpty() ? nullptr : wybrane.first();
    }
    return wiersz ? wiersz->data(0, Qt::UserRole).toInt() : -1;
}

void TFormSwiadczeniodawca::edytujSzablon(int idSzablonu)
{
    if (!DataModuleFak)
        return;
    const bool nowy = idSzablonu < 0;
    // -1 asks for a new template, loaded straight into the editor's typ before Ustaw fills the
    // controls.
    if (!DataModuleFak->WczytajTypBadania(nowy ? -1 : idSzablonu, m_formBadanieTyp->typ)) {
        dialogs().message(QStringLiteral("Nie udało się odczytać szablonu.\n\n") +
                          DataModuleFak->OstatniBlad());
        return;
    }
    m_formBadanieTyp->idProfilu = profil.ids;
    m_formBadanieTyp->Ustaw(nowy);
    // After a save the list is reloaded with the saved template selected: the new id from the
    // editor, or the id that was edited.
    if (m_formBadanieTyp->exec() == QDialog::Accepted)
        OdswiezSzablony(nowy ? m_formBadanieTyp->idSzablonu : idSzablonu);
}

void TFormSwiadczeniodawca::ButtonDodajBadanieClick()
{
    edytujSzablon(-1);
}

void TFormSwiadczeniodawca::ButtonEdytujBadTypClick()
{
    const int id = wybranySzablon();
    if (id >= 0)
        edytujSzablon(id);
}

void TFormSwiadczeniodawca::ButtonUsunBadTypClick()
{
    QList<int> wybrane;
    // The ids of all selected rows are collected before any question, so the count shown matches
    // the selection.
    for (QTreeWidgetItem* wiersz : ListViewBadaniaTypy->selectedItems())
        wybrane.append(wiersz->data(0, Qt::UserRole).toInt());
    if (wybrane.isEmpty() || !DataModuleFak)
        return;
    if (dialogs().question(
            QStringLiteral("Czy chcesz usunąć wybrane szablony?[%1]").arg(wybrane.size())) !=
        DialogService::Answer::Yes)
        return;
    int zachowane = 0;
    QString blad;
    if (!UsunSzablony(wybrane, zachowane, blad)) {
        dialogs().message(
            QStringLiteral(
                "Nie udało się usunąć szablonów. Żaden szablon nie został usunięty.\n\n") +
            blad);
        return;
    }
    // The list is reloaded only when something was actually removed. Three selected with one in
    // use: the list is reloaded and the message names 1. Three selected all in use: no reload, the
    // message names 3.
    if (zachowane < wybrane.size())
        OdswiezSzablony(-1);
    if (zachowane > 0)
        dialogs().message(QStringLiteral("Nie można usunąć szablonów [%1] ponieważ są utworzone "
                                         "badania oparte na tych szablonach!")
                              .arg(zachowane));
}

void TFormSwiadczeniodawca::AdvComboBoxTypChange(int grupa)
{
    // Index 0 is the prompt item and opens nothing.
    if (grupa < 1)
        return;
    WypelnijListeSzablonow(grupa);
    // The dialog's memo is filled with one built-in name per line; the user may edit the list
    // before confirming.
    m_formDodawanie->MemoBadani->setPlainText(nazwySzablonow.join(u'\n'));
    m_formDodawanie->UstawPola();
    if (m_formDodawanie->exec() != QDialog::Accepted)
        return;

    // The names are read back from the memo as edited, so the user's changes decide what is added.
    const QStringList nazwy = NazwyZListy(m_formDodawanie->MemoBadani->toPlainText());
    if (nazwy.isEmpty()) {
        dialogs().message(QStringLiteral("Nie wybrano badań do wstawienia"));
        return;
    }
    if (dialogs().question(QStringLiteral("Czy chcesz dodać szablony[%1] z wybranej grupy [%2]?")
                               .arg(QString::number(nazwy.size()),
                                    AdvComboBoxTyp->itemText(grupa))) != DialogService::Answer::Yes)
        return;

    // The three extra field captions typed in the dialog are passed to every template added.
    const std::array<QString, 3> pola = {m_formDodawanie->AdvEditPole[0]->text(),
                                         m_formDodawanie->AdvEditPole[1]->text(),
                                         m_formDodawanie->AdvEditPole[2]->text()};
    QList<int> dodane;
    QString blad;
    if (!DodajGotoweSzablony(profil.ids, nazwy, pola, dodane, blad)) {
        dialogs().message(
            QStringLiteral("Nie udało się dodać szablonów. Żaden szablon nie został dodany.\n\n") +
            blad);
        return;
    }
    // The list is reloaded with the last id in dodane selected.
    OdswiezSzablony(dodane.last());
}

// ---- the stamp picture ----------------------------------------------------

QLayout* TFormSwiadczeniodawca::zbudujWierszPieczatki(QWidget* rodzic)
{
    AdvEditLog = edycja(QStringLiteral("AdvEditLog"), rodzic);
    // The stamp file name changes only through "Wstaw / Zmień" and "Usuń", never by typing.
    AdvEditLog->setReadOnly(true);
    Button1 = przycisk(QStringLiteral("Button1"), QStringLiteral("Wstaw / Zmień"), rodzic);
    Button2 = przycisk(QStringLiteral("Button2"), QStringLiteral("Usuń"), rodzic);
    connect(Button1, &QPushButton::clicked, this, &TFormSwiadczeniodawca::WstawPlikZmien);
    connect(Button2, &QPushButton::clicked, this, &TFormSwiadczeniodawca::Button2Click);

    auto* wiersz = new QHBoxLayout;
    wiersz->addWidget(AdvEditLog, 1);
    wiersz->addWidget(Button1);
    wiersz->addWidget(Button2);
    auto* formularz = ukladFormularza();
    formularz->addRow(etykieta(QStringLiteral("Pieczątka (JPEG)"), AdvEditLog), wiersz);
    return formularz;
}

void TFormSwiadczeniodawca::WstawPlikZmien()
{
    const QString plik = dialogs().openFileName(
        QStringLiteral("Wskaż plik z pieczątką"),
        QStringLiteral("Obrazy (*.jpg;*.jpeg;*.png;*.bmp;*.gif)|*.jpg;*.jpeg;*.png;*.bmp;*.gif|"
                       "Wszystkie pliki (*.*)|*.*"));
    if (plik.isEmpty())
        return;
    // The picture is copied into gSciezkaDokumentow, and only the bare file name that
    // KopiujPieczatke returns is kept.
    const QString nazwa = KopiujPieczatke(plik, gSciezkaDokumentow);
    if (nazwa.isEmpty()) {
        dialogs().message(QStringLiteral("Nie można skopiować pliku\n[") + plik +
                          QStringLiteral("]\ndo folderu\n[") + gSciezkaDokumentow +
                          QStringLiteral("]"));
        return;
    }
    // Only the edit changes here; the name reaches the database when "Zapisz" stores the
    // prescription page.
    AdvEditLog->setText(nazwa);
}

void TFormSwiadczeniodawca::Button2Click()
{
    // The file stays: another profile may use the same picture.
    AdvEditLog->clear();
}

// ---- the pool list ----------------------------------------------------------

QWidget* TFormSwiadczeniodawca::zbudujStronePul()
{
    TabSheetPule = new QWidget(this);
    TabSheetPule->setObjectName(QStringLiteral("TabSheetPule"));

    ListViewPule = new QTreeWidget(TabSheetPule);
    ListViewPule->setObjectName(QStringLiteral("ListViewPule"));
    ListViewPule->setHeaderLabels(
        {QStringLiteral("Data"), QStringLiteral("Numer pierwszej recepty"),
         QStringLiteral("Numer ostatniej recepty"), QStringLiteral("Ilość"),
         QStringLiteral("Do użycia"), QStringLiteral("Aktywna")});
    ListViewPule->setRootIsDecorated(false);
    ListViewPule->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One pool at a time: edit and delete work on the first selected row.
    ListViewPule->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewPule->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewPule->setUniformRowHeights(true);
    const QFontMetrics miary = ListViewPule->fontMetrics();
    // Both number columns are as wide as 22 zero digits plus 16 px.
    const int numer = miary.horizontalAdvance(QString(22, u'0')) + 16;
    ListViewPule->setColumnWidth(0,
                                 miary.horizontalAdvance(QStringLiteral("00-00-0000 00:00")) + 16);
    ListViewPule->setColumnWidth(1, numer);
    ListViewPule->setColumnWidth(2, numer);
    ListViewPule->setColumnWidth(3, miary.horizontalAdvance(QStringLiteral("Ilość000")));
    ListViewPule->setColumnWidth(4, miary.horizontalAdvance(QStringLiteral("Do użycia00")));
    connect(ListViewPule, &QTreeWidget::itemSelectionChanged, this,
            &TFormSwiadczeniodawca::ListViewPuleSelectItem);
    connect(ListViewPule, &QTreeWidget::itemDoubleClicked, this,
            &TFormSwiadczeniodawca::ButtonEdytujClick);

    ButtonDodaj =
        przycisk(QStringLiteral("ButtonDodaj"), QStringLiteral("Dodaj ręcznie"), TabSheetPule);
    ButtonEdytuj = przycisk(QStringLiteral("ButtonEdytuj"), QStringLiteral("Edytuj"), TabSheetPule);
    ButtonUsun = przycisk(QStringLiteral("ButtonUsun"), QStringLiteral("Usuń"), TabSheetPule);
    ButtonImportuj = przycisk(QStringLiteral("ButtonImportuj"), QStringLiteral("Importuj z pliku"),
                              TabSheetPule);
    // Disabled until a pool is selected; ListViewPuleSelectItem enables them.
    ButtonEdytuj->setEnabled(false);
    ButtonUsun->setEnabled(false);
    connect(ButtonDodaj, &QPushButton::clicked, this, &TFormSwiadczeniodawca::ButtonDodajClick);
    connect(ButtonEdytuj, &QPushButton::clicked, this, &TFormSwiadczeniodawca::ButtonEdytujClick);
    connect(ButtonUsun, &QPushButton::clicked, this, &TFormSwiadczeniodawca::ButtonUsunClick);
    connect(ButtonImportuj, &QPushButton::clicked, this,
            &TFormSwiadczeniodawca::ButtonImportujClick);

    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(ButtonDodaj);
    przyciski->addWidget(ButtonEdytuj);
    przyciski->addWidget(ButtonUsun);
    przyciski->addStretch(1);
    przyciski->addWidget(ButtonImportuj);

    auto* uklad = new QVBoxLayout(TabSheetPule);
    uklad->addWidget(ListViewPule, 1);
    uklad->addLayout(przyciski);
    return TabSheetPule;
}

void TFormSwiadczeniodawca::OdswiezPule()
{
    ListViewPule->clear();
    ButtonEdytuj->setEnabled(false);
    ButtonUsun->setEnabled(false);
    if (!DataModuleFak || !DataModuleFak->ADOBaza.isOpen() || profil.ids < 0)
        return;
    QList<_PulaNumerow> pule;
    QStringList dataPul;
    PuleWBazie bazaPul(*DataModuleFak);
    // dataPul runs parallel to pule, so index i gives each pool its own date.
    if (!bazaPul.WczytajPuleProfilu(profil.ids, pule, dataPul)) {
        dialogs().message(QStringLiteral("Nie udało się wczytać pul numerów.\n\n") +
                          bazaPul.OstatniBlad());
        return;
    }
    for (qsizetype i = 0; i < pule.size(); ++i) {
        const _PulaNumerow& pula = pule.at(i);
        auto* wiersz =
            new QTreeWidgetItem(ListViewPule, {DataPuliDoWyswietlenia(dataPul.at(i)), pula.numerP,
                                               pula.numerO, pula.Rozmiar(), pula.DoUzycia(),
                                               pula.aktywna ? QStringLiteral("+") : QString()});
        // The pool id is kept in column 0's user data, where wybranaPula reads it.
        wiersz->setData(0, Qt::UserRole, pula.idpuli);
        for (int k = 3; k <= 4; ++k)
            wiersz->setTextAlignment(k, Qt::AlignRight | Qt::AlignVCenter);
        wiersz->setTextAlignment(5, Qt::AlignCenter);
    }
}

void TFormSwiadczeniodawca::ListViewPuleSelectItem()
{
    const bool wybrana = wybranaPula() >= 0;
    ButtonEdytuj->setEnabled(wybrana);
    ButtonUsun->setEnabled(wybrana);
}

int TFormSwiadczeniodawca::wybranaPula() const
{
    const QList<QTreeWidgetItem*> wybrane = ListViewPule->selectedItems();
    // -1 means no pool is selected; the callers do nothing with it.
    return wybrane.isEmpty() ? -1 : wybrane.first()->data(0, Qt::UserRole).toInt();
}

void TFormSwiadczeniodawca::edytujPule(int idpuli)
{
    if (!DataModuleFak)
        return;
    const bool nowa = idpuli < 0;
    PuleWBazie bazaPul(*DataModuleFak);
    // -1 loads a new pool straight into the pool dialog before Przygotuj.
    if (!bazaPul.WczytajPule(nowa ? -1 : idpuli, m_formPula->pula, m_formPula->dataPuli)) {
        dialogs().message(QStringLiteral("Nie udało się odczytać puli numerów.\n\n") +
                          bazaPul.OstatniBlad());
        return;
    }
    m_formPula->idProfilu = profil.ids;
    m_formPula->Przygotuj(nowa);
    // The list is reloaded only when the dialog was accepted.
    if (m_formPula->exec() == QDialog::Accepted)
        OdswiezPule();
}

void TFormSwiadczeniodawca::ButtonDodajClick()
{
    edytujPule(-1);
}

void TFormSwiadczeniodawca::ButtonEdytujClick()
{
    const int id = wybranaPula();
    if (id >= 0)
        edytujPule(id);
}

void TFormSwiadczeniodawca::ButtonUsunClick()
{
    const int id = wybranaPula();
    if (id < 0 || !DataModuleFak)
        return;
    _PulaNumerow pula;
    QString data;
    PuleWBazie bazaPul(*DataModuleFak);
    if (!bazaPul.WczytajPule(id, pula, data)) {
        dialogs().message(QStringLiteral("Nie udało się odczytać puli numerów.\n\n") +
                          bazaPul.OstatniBlad());
        return;
    }
    // numerP and numerB go through UzupelnijCyfreKontrolna before IleWydanych is asked; only the
    // question uses this copy of the pool.
    pula.numerP = UzupelnijCyfreKontrolna(pula.numerP);
    pula.numerB = UzupelnijCyfreKontrolna(pula.numerB);
    if (dialogs().question(pytanieOUsuniecie(pula.IleWydanych())) != DialogService::Answer::Yes)
        return;
    if (!bazaPul.UsunPule(id)) {
        dialogs().message(QStringLiteral("Nie udało się usunąć puli numerów.\n\n") +
                          bazaPul.OstatniBlad());
        return;
    }
    // Deleting the item removes its row from the list without a reload; value(0) gives null when
    // nothing is selected, and deleting null does nothing.
    delete ListViewPule->selectedItems().value(0);
    // Called directly so the edit and delete buttons follow the new selection.
    ListViewPuleSelectItem();
}

// ---- number files -------------------------------------------------------------

QString TFormSwiadczeniodawca::KonwertujXmz(const QString& plikXmz)
{
    QString powod;
    // An empty result means the unpacking failed, and powod tells the reason.
    const QString xml = RozpakujXmz(plikXmz, &powod);
    // A file too large to be a number file stays too large unpacked by hand.
    if (xml.isEmpty() && powod == KomunikatZbytDuzyPlikNumerow())
        dialogs().message(powod);
    else if (xml.isEmpty())
        dialogs().information(
            QStringLiteral("Format XMZ"),
            QStringLiteral("Pliki XMZ to skompresowane pliki XML. Zmień rozszerzenie pliku na "
                           "ZIP, rozpakuj go dowolnym programem do archiwów i wskaż "
                           "rozpakowany plik XML."));
    // The returned string is what ButtonImportujClick then hands to WczytajPlikPul as the file to
    // read.
    return xml;
}

bool TFormSwiadczeniodawca::WczytajPlikPul(const QString& plik)
{
    QString komunikat;
    // A successful read fills the member wniosek, which wybierzBloczki and ZapiszBloczki then use.
    if (CzytajPlikWniosku(plik, wniosek, komunikat))
        return true;
    dialogs().message(komunikat);
    return false;
}

bool TFormSwiadczeniodawca::wybierzBloczki(QList<int>& wybrane)
{
    m_formPodsumowanie->UstawDane(wniosek.nazwisko, wniosek.imiona, wniosek.pesel,
                                  wniosek.IloscBloczkow(), SumaBloczkow(wniosek));
    // Row 0 is added first; the pads follow as rows 1 to n, so pad i is row i + 1.
    m_formPodsumowanie->DodajPule(0, 0, true);
    for (int i = 0; i < wniosek.IloscBloczkow(); ++i)
        m_formPodsumowanie->DodajPule(i + 1, wniosek.bloczki.at(i).liczba, false);
    QStringList czyje;
    QStringList wspolne;
    PuleWBazie bazaPul(*DataModuleFak);
    if (!bazaPul.ZaimportowaneBloczki(wniosek, czyje, &wspolne)) {
        dialogs().message(QStringLiteral("Nie można sprawdzić, które bloczki są już "
                                         "zaimportowane.\n\n") +
                          bazaPul.OstatniBlad());
        return false;
    }
    for (int i = 0; i < wniosek.IloscBloczkow(); ++i) {
        const _Bloczek& bloczek = wniosek.bloczki.at(i);
        // Each pad gets one mark in this order: a rejection reason, then "already imported by" a
        // profile, then a shared-number reason, and otherwise the count of numbers PulaZBloczka
        // skipped.
        const QString powod = PowodOdrzuceniaBloczka(bloczek, wniosek.format);
        int pominiete = 0;
        PulaZBloczka(bloczek, wniosek.format, &pominiete);
        if (!powod.isEmpty())
            m_formPodsumowanie->OdrzucBloczek(i + 1, powod);
        else if (!czyje.value(i).isEmpty())
            m_formPodsumowanie->OznaczZaimportowana(i + 1, czyje.at(i));
        else if (!wspolne.value(i).isEmpty())
            m_formPodsumowanie->OdrzucBloczek(i + 1, wspolne.at(i));
        else
            m_formPodsumowanie->OznaczPowtorzenia(i + 1, pominiete);
    }
    if (m_formPodsumowanie->exec() != QDialog::Accepted)
        return false;
    wybrane.clear();
    // Ticked rows become 0-based pad indexes: a ticked row 3 adds index 2.
    for (int i = 0; i < wniosek.IloscBloczkow(); ++i) {
        if (m_formPodsumowanie->CzyZaznaczona(i + 1))
            wybrane.append(i);
    }
    return true;
}

void TFormSwiadczeniodawca::ButtonImportujClick()
{
    if (!DataModuleFak || !DataModuleFak->ADOBaza.isOpen())
        return;
    // The dialog starts in the folder of the last import only while that folder still exists.
    const QString folder = QFileInfo(ReceptyPath).isDir() ? ReceptyPath : QString();
    const QString wybrany =
        dialogs().openFileName(QStringLiteral("Wskaż plik z receptami"),
                               QStringLiteral("Pliki recept (*.xml;*.xmz)|*.xml;*.xmz"), folder);
    if (wybrany.isEmpty())
        return;
    QString plik = wybrany;
    // The suffix is compared in upper case, so ".xmz" and ".Xmz" are both unpacked first.
    if (QFileInfo(wybrany).suffix().toUpper() == u"XMZ") {
        plik = KonwertujXmz(wybrany);
        if (plik.isEmpty()) {
            dialogs().message(QStringLiteral("Nie można przekonwertować pliku XMZ na XML."));
            return;
        }
    }
    if (!WczytajPlikPul(plik)) {
        dialogs().message(QStringLiteral("Nie można wczytać danych z pliku: ") + plik);
        return;
    }
    QList<int> wybrane;
    if (!wybierzBloczki(wybrane))
        return;
    int dodane = 0;
    QStringList niezapisane;
    PuleWBazie bazaPul(*DataModuleFak);
    // A failed save stores no pool at all; pads left out only because of a conflict come back in
    // niezapisane.
    if (!bazaPul.ZapiszBloczki(profil.ids, wniosek, wybrane, dodane, &niezapisane)) {
        dialogs().message(QStringLiteral("Nie udało się zapisać pul numerów. Żadna pula nie "
                                         "została dodana.\n\n") +
                          bazaPul.OstatniBlad());
        return;
    }
    // Another copy of the program may have stored a ticked pad meanwhile.
    if (!niezapisane.isEmpty())
        dialogs().message((dodane == 0 ? QStringLiteral("Żadna pula nie została dodana.")
                                       : QStringLiteral("Dodane pule: %1.").arg(dodane)) +
                          QStringLiteral("\nNie zapisano:\n") + niezapisane.join(u'\n'));
    // The folder is remembered only when at least one pool was added.
    if (dodane > 0)
        ReceptyPath = zUkosnikiem(QFileInfo(wybrany).absolutePath());
    // Reloaded after every completed save, so pools added by this import show at once.
    OdswiezPule();
}

// -- header and footer templates ----------------------------------------------

void TFormSwiadczeniodawca::ustawUsuwanieSzablonow()
{
    ButtonUsunNagProfilu->setEnabled(QFileInfo::exists(plikNaglowkaProfilu));
    ButtonUsunFooterProfilu->setEnabled(QFileInfo::exists(plikStopkiProfilu));
}

void TFormSwiadczeniodawca::edytujSzablonWydruku(const QString& plik, const QString& tytul)
{
    // Rechecked after the editor closes, because saving may have just created the profile's file.
    EdytujSzablonPliku(this, plik, tytul);
    ustawUsuwanieSzablonow();
}

void TFormSwiadczeniodawca::usunSzablonWydruku(const QString& plik, const QString& pytanie)
{
    if (dialogs().question(pytanie) == DialogService::Answer::Yes) {
        QFile szablon(plik);
        // A file that is already gone needs no removal and gives no message.
        if (szablon.exists() && !szablon.remove())
            dialogs().message(QStringLiteral("Nie można usunąć pliku:\n%1\n\n%2")
                                  .arg(QDir::toNativeSeparators(plik), szablon.errorString()));
    }
    // Rechecked even when the answer was no, so the buttons always match the files on disk.
    ustawUsuwanieSzablonow();
}

void TFormSwiadczeniodawca::Button7Click()
{
    // The main header and footer files are shared by all profiles; the profile's own files are
    // named by its id in PokazDane.
    edytujSzablonWydruku(gFolderUstawienia + QStringLiteral("main_header.rvf"),
                         QStringLiteral("Nagłówek gabinetu"));
}

void TFormSwiadczeniodawca::Button11Click()
{
    edytujSzablonWydruku(gFolderUstawienia + QStringLiteral("main_footer.rvf"),
                         QStringLiteral("Stopka gabinetu"));
}

void TFormSwiadczeniodawca::Button9Click()
{
    edytujSzablonWydruku(plikNaglowkaProfilu,
                         QStringLiteral("Nagłówek dla profilu: ") + profil.PROFIL_NAZWA);
}

void TFormSwiadczeniodawca::Button8Click()
{
    edytujSzablonWydruku(plikStopkiProfilu,
                         QStringLiteral("Stopka dla profilu: ") + profil.PROFIL_NAZWA);
}

void TFormSwiadczeniodawca::ButtonUsunNagProfiluClick()
{
    usunSzablonWydruku(plikNaglowkaProfilu,
                       QStringLiteral("Czy chcesz usunąć indywidualny nagłowek dla opisów badań z "
                                      "tego profilu?"));
}

void TFormSwiadczeniodawca::ButtonUsunFooterProfiluClick()
{
    usunSzablonWydruku(plikStopkiProfilu,
                       QStringLiteral("Czy chcesz usunąć indywidualną stopkę dla opisów badań z "
                                      "tego profilu?"));
}
