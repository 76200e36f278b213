/*
 * Builds a settings dialog with four tab pages and carries values between their controls and the
 * settings globals. Check boxes and line edits made with poleWyboru or poleTekstu are paired with
 * a global in m_flagi or m_teksty and handled by loops; every other control is read or written by
 * name in the fill and save methods. A non-spontaneous show runs FormActivate: it chooses the
 * page, loads the selected print preset from gReceptyWymiary, fills the controls from the globals
 * and takes a snapshot in m_zapisane. Saving copies everything back and takes a new snapshot,
 * which reject compares against to spot unsaved edits.
 */
#include "shell/UstawieniaProgramu.h"

#include "data/ListyGlobalne.h"
#include "ewus/Ewus.h"
#include "platform/DialogService.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"
#include "prescriptions/ReceptyDrukowanie.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Caption of the print-presets tab, spaces included; the tab is found later through the
// m_stronaNadruk widget, never through this text.
const QString kStronaNadruk = QStringLiteral(" Ustawienia do nadruku recept  ");

// Builds the sixteen branch codes "01".."16"; arg pads each number to two digits with '0', so 7
// gives "07".
QStringList oddzialyNfz()
{
    QStringList oddzialy;
    for (int i = 1; i <= 16; ++i)
        oddzialy.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return oddzialy;
}

// These branches log their users in to eWUŚ with login and password only.
bool oddzialZTypemIIdentyfikatorem(const QString& oddzial)
{
    // A code not in this list, such as "01", shows the contractor-type and provider rows.
    static const QStringList bezTypu = {
        QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("07"), QStringLiteral("10"),
        QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"),
    };
    // An empty code gives false. This covers the eWUŚ combo with nothing selected, which happens
    // when findText did not find the saved branch.
    return !oddzial.isEmpty() && !bezTypu.contains(oddzial);
}

// One millimetre spin box: its caption, its object name, the _ReceptyWymiary member it edits, and
// its lower bound. The member pointer lets filling and saving reach the same field by index.
struct PoleWymiaru {
    QString etykieta;
    QString nazwa;
    int _ReceptyWymiary::*pole;
    int minimum;
};

// The millimetre edits of "  Parametry [mm] " in their order on the page.
// Margins shift the print on the sheet and may be negative.
const std::vector<PoleWymiaru>& polaZestawu()
{
    // The order here is the order of m_wymiary: polaWymiarow pushes the spin boxes in this order,
    // so entry i always belongs to m_wymiary[i].
    static const std::vector<PoleWymiaru> pola = {
        {QStringLiteral("Margines X"), QStringLiteral("EditMargX"), &_ReceptyWymiary::cMargX,
         _ReceptyWymiary::MinMarginesu},
        {QStringLiteral("Margines Y"), QStringLiteral("EditMargY"), &_ReceptyWymiary::cMargY,
         _ReceptyWymiary::MinMarginesu},
        {QStringLiteral("Wys. ramki świad."), QStringLiteral("EditWysRamkaSw"),
         &_ReceptyWymiary::cWysRamkaSw, 0},
        {QStringLiteral("Ramka pacjent: szer."), QStringLiteral("EditSzerRamkaPacjent"),
         &_ReceptyWymiary::cSzerRamkaPacjent, 0},
        {QStringLiteral("Wys. ramki data wyst."), QStringLiteral("EditWysRamkaDataW"),
         &_ReceptyWymiary::cWysRamkaDataW, 0},
        {QStringLiteral("Wys. ramki data realiz."), QStringLiteral("EditWysRamkaDataR"),
         &_ReceptyWymiary::cWysRamkaDataR, 0},
        {QStringLiteral("Ramka pacjent: wys."), QStringLiteral("EditWysRamkaPac"),
         &_ReceptyWymiary::cWysRamkaPac, 0},
        {QStringLiteral("Szer. recepty"), QStringLiteral("EditRecSzerokosc"),
         &_ReceptyWymiary::cRecSzerokosc, 0},
        {QStringLiteral("Wys. recepty"), QStringLiteral("EditRecWysokosc"),
         &_ReceptyWymiary::cRecWysokosc, 0},
        {QStringLiteral("Wys. ramki oddział."), QStringLiteral("EditWysRamkaOddzial"),
         &_ReceptyWymiary::cWysRamkaOddzial, 0},
        {QStringLiteral("Odstęp do pierwszej linii leków"),
         QStringLiteral("EditOdstepLiniaLekiPLek"), &_ReceptyWymiary::cOdstepLiniaLekiPLek, 0},
        {QStringLiteral("Wys. linii leku"), QStringLiteral("EditWysLekiPoz"),
         &_ReceptyWymiary::cWysLekiPoz, 0},
        {QStringLiteral("Odstęp stopki"), QStringLiteral("EditOdstepStopka"),
         &_ReceptyWymiary::cOdstepStopka, 0},
    };
    return pola;
}

// "EditMsc" has the caption "LabelMsc".
QString nazwaEtykiety(const QString& nazwaPola)
{
    // Only the first matching prefix is removed, and a name with none of them just gets "Label" in
    // front. For example, "PanelFolderZdjec" becomes "LabelFolderZdjec" and "Foo" becomes
    // "LabelFoo".
    QString rdzen = nazwaPola;
    for (const QLatin1String przedrostek :
         {QLatin1String("Edit"), QLatin1String("ComboBox"), QLatin1String("Panel")}) {
        if (rdzen.startsWith(przedrostek)) {
            rdzen.remove(0, przedrostek.size());
            break;
        }
    }
    return QStringLiteral("Label") + rdzen;
}

// A captioned row of a form; the caption focuses the field (or the first
// control of a compound field) with its mnemonic.
void dodajWiersz(QFormLayout* uklad, const QString& tekst, QWidget* pole,
                 QWidget* bliskie = nullptr)
{
    // The caption's name comes from the field's objectName, so the field must be named before it
    // is passed in.
    auto* etykieta = new QLabel(tekst);
    etykieta->setObjectName(nazwaEtykiety(pole->objectName()));
    // For a compound field, bliskie is the line edit inside its panel, so the mnemonic puts the
    // cursor in the text and not on the panel.
    etykieta->setBuddy(bliskie ? bliskie : pole);
    uklad->addRow(etykieta, pole);
}

QFormLayout* nowyFormularz()
{
    auto* uklad = new QFormLayout;
    uklad->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Fields stretch across the page unless their size policy is fixed, as nowaLista's combos are.
    uklad->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return uklad;
}

// A fixed size policy keeps the combo at its own width even in a form whose fields grow.
QComboBox* nowaLista(const QString& nazwa, const QStringList& pozycje, bool edytowalna)
{
    auto* lista = new QComboBox;
    lista->setObjectName(nazwa);
    lista->setEditable(edytowalna);
    lista->addItems(pozycje);
    lista->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lista->setMinimumWidth(80);
    return lista;
}

} // namespace

// The pages are built before the visibility calls, which need their controls. The check boxes
// start unchecked, so both panels stay hidden until FormActivate fills them.
TFormUstawieniaProgramu::TFormUstawieniaProgramu(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormUstawieniaProgramu"));
    setWindowTitle(QStringLiteral("Ustawienia programu"));

    m_strony = new QTabWidget(this);
    m_strony->setObjectName(QStringLiteral("PageControl1"));
    m_strony->addTab(zbudujStroneOgolne(), QStringLiteral("Ogólne"));
    m_strony->addTab(zbudujStroneRecepty(), QStringLiteral("Recepty"));
    m_stronaNadruk = zbudujStroneNadruk();
    // The page widget is kept so ustawStrony can find its index and show or hide it.
    m_strony->addTab(m_stronaNadruk, kStronaNadruk);
    m_strony->addTab(zbudujStroneEwus(), QStringLiteral("e-WUŚ"));

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(m_strony, 1);
    uklad->addWidget(zbudujPrzyciski());

    ustawWidocznoscPaneli();
    // The eWUŚ combo starts on "01", so the type and provider rows start visible.
    ustawWidocznoscOddzialu();
    UstawRozmiarOkna(this, QSize(640, 470));
}

// Registers the box with its global for the fill and save loops. The pointer is not checked for
// null, so every caller must pass a global that outlives the dialog.
QCheckBox* TFormUstawieniaProgramu::poleWyboru(const QString& tekst, const QString& nazwa,
                                               bool* globalna)
{
    auto* pole = new QCheckBox(tekst, this);
    pole->setObjectName(nazwa);
    m_flagi.emplace_back(pole, globalna);
    return pole;
}

// With a null global the edit is left out of the loops. The preset name and the eWUŚ fields use
// this and are handled by their own methods.
QLineEdit* TFormUstawieniaProgramu::poleTekstu(const QString& nazwa, QString* globalna)
{
    auto* pole = new QLineEdit(this);
    pole->setObjectName(nazwa);
    if (globalna)
        m_teksty.emplace_back(pole, globalna);
    return pole;
}

// Sets the member named by edycja to the new line edit, so the caller can use it as the buddy. The
// panel gets the "Panel" prefix, so its caption becomes "Label" plus nazwa.
QWidget* TFormUstawieniaProgramu::edycjaFolderu(QLineEdit*& edycja, const QString& nazwa,
                                                const QString& tytul)
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel") + nazwa);
    auto* uklad = new QHBoxLayout(panel);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(2);
    edycja = new QLineEdit(panel);
    edycja->setObjectName(QStringLiteral("Edit") + nazwa);
    QToolButton* wybierz =
        przyciskNarzedzi(QStringLiteral("Button") + nazwa, QStringLiteral("..."), panel);
    uklad->addWidget(edycja, 1);
    uklad->addWidget(wybierz);
    QLineEdit* pole = edycja;
    // The lambda keeps copies of the pointer and the title, so the button still works after this
    // method returns.
    connect(wybierz, &QToolButton::clicked, this,
            [this, pole, tytul] { wybierzFolder(pole, tytul); });
    return panel;
}

QWidget* TFormUstawieniaProgramu::zbudujStroneOgolne()
{
    auto* strona = new QWidget(this);
    strona->setObjectName(QStringLiteral("TabSheetOgolne"));
    auto* uklad = new QVBoxLayout(strona);

    // Created hidden: the openers never offer it, and the box below moves up
    // into its place.
    m_lokalneUstawienia = new QCheckBox(
        QStringLiteral("Użyj lokalnych ustawień (włącz jeżeli program został zainstalowany na "
                       "nośniku PEN-DRIVE )"),
        strona);
    m_lokalneUstawienia->setObjectName(QStringLiteral("CheckBoxLokalneUstawienia"));
    m_lokalneUstawienia->hide();
    uklad->addWidget(m_lokalneUstawienia);
    // Bound to NowaWersjaCheck like every other poleWyboru box.
    uklad->addWidget(poleWyboru(QStringLiteral("Sprawdzaj czy jest nowa wersja programu przy "
                                               "uruchomieniu programu (co cztery dni)"),
                                QStringLiteral("CheckBoxNowaWersja"), &NowaWersjaCheck));

    auto* zdjecia = new QGroupBox(QStringLiteral("  Zdjęcia  "), strona);
    zdjecia->setObjectName(QStringLiteral("GroupBoxZdjecia"));
    auto* ukladZdjec = nowyFormularz();
    zdjecia->setLayout(ukladZdjec);
    // The same text is used for the row caption and for the title of the folder dialog.
    const QString przechowuj = QStringLiteral("Przechowuj zdjęcia w folderze");
    QWidget* folder = edycjaFolderu(m_folderZdjec, QStringLiteral("FolderZdjec"), przechowuj);
    dodajWiersz(ukladZdjec, przechowuj, folder, m_folderZdjec);
    // The empty caption has no buddy, so this box has no mnemonic from the form.
    ukladZdjec->addRow(QString(),
                       poleWyboru(QStringLiteral("Zdjęcia wyświetlaj w 2 kolumnach"),
                                  QStringLiteral("CheckBoxZdjecia2Kolumny"), &gZdjecia2Kolumny));
    uklad->addWidget(zdjecia);

    auto* wydruki = nowyFormularz();
    dodajWiersz(wydruki, QStringLiteral("Nazwa miejscowości na wydrukach"),
                poleTekstu(QStringLiteral("EditMsc"), &gMsc));
    dodajWiersz(wydruki, QStringLiteral("Etykieta przed opisem badania"),
                poleTekstu(QStringLiteral("EditEtykietaWendora"), &gEtykietaWendora));
    dodajWiersz(wydruki, QStringLiteral("Etykieta przed wnioskami"),
                poleTekstu(QStringLiteral("EditEtykietaWnioski"), &gEtykietaWnioski));
    uklad->addSpacing(6);
    uklad->addLayout(wydruki);
    uklad->addSpacing(6);

    uklad->addWidget(poleWyboru(QStringLiteral("Pokaż dane pacjenta w nagłówku"),
                                QStringLiteral("CheckBoxPokazDanePacjenta"),
                                &gPokazDanePacjentaWNAglowku));
    uklad->addWidget(poleWyboru(QStringLiteral("Włącz obsługę dokumentów (skierowania itp.)"),
                                QStringLiteral("CheckBoxWlaczDokumenty"), &gWlaczDokumenty));
    uklad->addWidget(poleWyboru(QStringLiteral("Pokaż numer strony na wydruku"),
                                QStringLiteral("CheckBoxPokazNumerStrony"), &gPokazNumerStrony));
    uklad->addStretch();
    return strona;
}

QWidget* TFormUstawieniaProgramu::zbudujStroneRecepty()
{
    auto* strona = new QWidget(this);
    strona->setObjectName(QStringLiteral("TabSheetRecepty"));
    auto* uklad = new QVBoxLayout(strona);
    m_wlaczRecepty = poleWyboru(QStringLiteral("Włącz obsługę recept"),
                                QStringLiteral("CheckBoxWlaczRecepty"), &gWlaczRecepty);
    // Toggling the box shows or hides the prescription panel at once, before anything is saved.
    connect(m_wlaczRecepty, &QCheckBox::toggled, this,
            &TFormUstawieniaProgramu::ustawWidocznoscPaneli);
    uklad->addWidget(m_wlaczRecepty);

    m_panelRecepty = new QWidget(strona);
    m_panelRecepty->setObjectName(QStringLiteral("PanelRecepty"));
    auto* panel = new QVBoxLayout(m_panelRecepty);
    panel->setContentsMargins(20, 6, 0, 0);

    auto* formularz = nowyFormularz();
    // The combo is editable, so a code outside 01..16 can be typed. It is filled with setEditText
    // and read with currentText.
    m_oddzialNfz = nowaLista(QStringLiteral("ComboBoxOddzialNFZ"), oddzialyNfz(), true);
    dodajWiersz(formularz, QStringLiteral("Domyślny oddział NFZ"), m_oddzialNfz);
    QLineEdit* jm = poleTekstu(QStringLiteral("EditDomyslnaJM"), &DomyslnyJM);
    jm->setMaximumWidth(80);
    dodajWiersz(formularz, QStringLiteral("Domyślna JM"), jm);
    panel->addLayout(formularz);
    panel->addSpacing(6);

    panel->addWidget(poleWyboru(QStringLiteral("Wystawiaj recepty bez numerów"),
                                QStringLiteral("CheckBoxNadrukRecept"), &NadrukRecept));
    // A disabled label, shown greyed out as a hint under the box above.
    auto* uwaga =
        new QLabel(QStringLiteral("Zaznacz tę opcję, aby wykonywać nadruk  na gotowe druki"));
    uwaga->setObjectName(QStringLiteral("LabelNadrukRecept"));
    uwaga->setContentsMargins(22, 0, 0, 4);
    uwaga->setEnabled(false);
    panel->addWidget(uwaga);
    panel->addWidget(
        poleWyboru(QStringLiteral("Wspólne pule numerów recept dla wszystkich profili"),
                   QStringLiteral("CheckBoxWspolnePuleRecept"), &gWspolnePuleRecept));
    panel->addWidget(poleWyboru(QStringLiteral("Nie drukuj na recepcie poziomu odpłatności 100%"),
                                QStringLiteral("CheckBoxBlokuj100Proc"), &gBlokuj100Proc));

    // Kept for the value in config.ini; never offered to the user.
    m_skala = new QWidget(m_panelRecepty);
    m_skala->setObjectName(QStringLiteral("PanelSkala"));
    auto* skala = new QHBoxLayout(m_skala);
    skala->setContentsMargins(0, 0, 0, 0);
    auto* etykietaSkali = new QLabel(QStringLiteral("Skala kodów paskowych"), m_skala);
    etykietaSkali->setObjectName(QStringLiteral("LabelSkala"));
    m_editSkala = new QSpinBox(m_skala);
    m_editSkala->setObjectName(QStringLiteral("EditSkala"));
    // The spin box accepts 0..1000, but zapiszDoGlobalnych clamps the value to 50..150, so 30 is
    // saved as 50.
    m_editSkala->setRange(0, 1000);
    auto* przedzial = new QLabel(QStringLiteral("(wartość z przedziału 50-150)"), m_skala);
    przedzial->setObjectName(QStringLiteral("LabelSkalaPrzedzial"));
    skala->addWidget(etykietaSkali);
    skala->addWidget(m_editSkala);
    skala->addWidget(przedzial);
    skala->addStretch();
    m_skala->hide();
    panel->addWidget(m_skala);

    uklad->addWidget(m_panelRecepty);
    uklad->addStretch();
    return strona;
}

// Covers the half-open range [od, doo) of polaZestawu. Each spin box is appended to m_wymiary in
// that order and takes its entry's minimum up to _ReceptyWymiary::MaksWymiaru.
QWidget* TFormUstawieniaProgramu::polaWymiarow(int od, int doo)
{
    auto* kolumna = new QWidget(this);
    auto* formularz = nowyFormularz();
    formularz->setContentsMargins(0, 0, 0, 0);
    formularz->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    kolumna->setLayout(formularz);
    for (int i = od; i < doo; ++i) {
        const PoleWymiaru& opis = polaZestawu()[static_cast<size_t>(i)];
        auto* pole = new QSpinBox(kolumna);
        pole->setObjectName(opis.nazwa);
        pole->setRange(opis.minimum, _ReceptyWymiary::MaksWymiaru);
        pole->setMinimumWidth(70);
        pole->setAlignment(Qt::AlignRight);
        m_wymiary.push_back(pole);
        dodajWiersz(formularz, opis.etykieta, pole);
    }
    return kolumna;
}

QWidget* TFormUstawieniaProgramu::zbudujStroneNadruk()
{
    auto* strona = new QWidget(this);
    strona->setObjectName(QStringLiteral("TabSheetNadruk"));
    auto* uklad = new QHBoxLayout(strona);

    auto* lewa = new QVBoxLayout;
    auto* wybierz = new QLabel(QStringLiteral("Wybierz zestaw"), strona);
    wybierz->setObjectName(QStringLiteral("LabelWybierzZestaw"));
    m_zestawy = new QListWidget(strona);
    m_zestawy->setObjectName(QStringLiteral("ListBoxZestaw"));
    m_zestawy->addItems(
        {QStringLiteral("Zestaw 1"), QStringLiteral("Zestaw 2"), QStringLiteral("Zestaw 3")});
    // Row 0 is selected before the signal below is connected, so building the page does not load a
    // preset.
    m_zestawy->setCurrentRow(0);
    m_zestawy->setFixedWidth(110);
    // Tall enough for exactly the three rows, plus the frame on both sides and 4 pixels.
    m_zestawy->setFixedHeight(m_zestawy->sizeHintForRow(0) * 3 + 2 * m_zestawy->frameWidth() + 4);
    wybierz->setBuddy(m_zestawy);
    // A preset edited but not saved is dropped when another one is chosen.
    connect(m_zestawy, &QListWidget::currentRowChanged, this,
            &TFormUstawieniaProgramu::wypelnijParametry);
    lewa->addWidget(wybierz);
    lewa->addWidget(m_zestawy);
    lewa->addStretch();
    uklad->addLayout(lewa);

    auto* parametry = new QGroupBox(QStringLiteral("  Parametry [mm] "), strona);
    m_grupaParametrow = parametry;
    parametry->setObjectName(QStringLiteral("GroupBoxParametry"));
    auto* ukladParametrow = new QVBoxLayout(parametry);
    auto* nazwa = nowyFormularz();
    // Not bound to a global; wypelnijParametry and zapiszParametry move it to and from the
    // preset's cNazwa.
    m_nazwaZestawu = poleTekstu(QStringLiteral("EditNazwa"), nullptr);
    dodajWiersz(nazwa, QStringLiteral("Nazwa"), m_nazwaZestawu);
    ukladParametrow->addLayout(nazwa);
    auto* kolumny = new QHBoxLayout;
    // With 13 entries, polowa is (13 + 1) / 2 = 7, so the left column gets 7 fields and the right
    // one 6.
    const int polowa = (static_cast<int>(polaZestawu().size()) + 1) / 2;
    kolumny->addWidget(polaWymiarow(0, polowa));
    kolumny->addSpacing(12);
    kolumny->addWidget(polaWymiarow(polowa, static_cast<int>(polaZestawu().size())));
    kolumny->addStretch();
    ukladParametrow->addLayout(kolumny);
    ukladParametrow->addStretch();

    auto* domyslne = przycisk(QStringLiteral("ButtonDomyslne"),
                              QStringLiteral("Przywróc wartości domyślne"), parametry);
    connect(domyslne, &QPushButton::clicked, this, &TFormUstawieniaProgramu::ButtonDomyslneClick);
    auto* dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(domyslne);
    ukladParametrow->addLayout(dol);
    uklad->addWidget(parametry, 1);
    return strona;
}

QWidget* TFormUstawieniaProgramu::zbudujStroneEwus()
{
    auto* strona = new QWidget(this);
    strona->setObjectName(QStringLiteral("TabSheetEwus"));
    auto* uklad = new QVBoxLayout(strona);
    m_ewusAktive = poleWyboru(QStringLiteral("Integruj program z systemem eWUŚ"),
                              QStringLiteral("CheckBoxEwusAktive"), &gEwusAktive);
    connect(m_ewusAktive, &QCheckBox::toggled, this,
            &TFormUstawieniaProgramu::ustawWidocznoscPaneli);
    uklad->addWidget(m_ewusAktive);

    m_panelEwus = new QGroupBox(QStringLiteral("Dane do logowania do systemu eWUŚ:"), strona);
    m_panelEwus->setObjectName(QStringLiteral("GroupBoxEwus"));
    m_ukladEwus = nowyFormularz();
    m_panelEwus->setLayout(m_ukladEwus);
    // The eWUŚ fields are not bound to globals; wypelnijZGlobalnych fills them and zapiszDaneEwus
    // saves them.
    m_ewusLogin = poleTekstu(QStringLiteral("EditEwusLogin"), nullptr);
    dodajWiersz(m_ukladEwus, QStringLiteral("Login"), m_ewusLogin);
    m_ewusHaslo = poleTekstu(QStringLiteral("EditEwusHaslo"), nullptr);
    m_ewusHaslo->setEchoMode(QLineEdit::Password);
    dodajWiersz(m_ukladEwus, QStringLiteral("Hasło"), m_ewusHaslo);
    // Not editable, so only the sixteen codes can be chosen. Each change of selection shows or
    // hides the type and provider rows.
    m_ewusOddzial = nowaLista(QStringLiteral("ComboBoxEwusOddzial"), oddzialyNfz(), false);
    connect(m_ewusOddzial, &QComboBox::currentIndexChanged, this,
            &TFormUstawieniaProgramu::ustawWidocznoscOddzialu);
    dodajWiersz(m_ukladEwus, QStringLiteral("Oddział"), m_ewusOddzial);
    m_ewusTyp = nowaLista(QStringLiteral("ComboBoxEwusTyp"),
                          {QStringLiteral("SWD"), QStringLiteral("LEK")}, false);
    dodajWiersz(m_ukladEwus, QStringLiteral("Typ kontrahenta"), m_ewusTyp);
    m_ewusSwiadczeniodawca = poleTekstu(QStringLiteral("EditEwusSwiadczeniodawca"), nullptr);
    dodajWiersz(m_ukladEwus, QStringLiteral("Świadczeniodawca"), m_ewusSwiadczeniodawca);
    const QString folderPotwierdzen = QStringLiteral("Folder na pliki potwierdzeń");
    QWidget* folder = edycjaFolderu(m_ewusFolder, QStringLiteral("EwusFolder"), folderPotwierdzen);
    dodajWiersz(m_ukladEwus, folderPotwierdzen, folder, m_ewusFolder);
    // A single widget passed to addRow spans both columns of the form.
    m_ukladEwus->addRow(poleWyboru(QStringLiteral("Automatycznie weryfikuj uprawnienia "
                                                  "świadczeniobiorców podczas nowej wizyty"),
                                   QStringLiteral("CheckBoxEwusAutoCheck"), &gEwusAutoCheck));
    uklad->addWidget(m_panelEwus);
    uklad->addStretch();
    return strona;
}

QWidget* TFormUstawieniaProgramu::zbudujPrzyciski()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelPrzyciski"));
    auto* uklad = new QHBoxLayout(panel);
    uklad->setContentsMargins(0, 0, 0, 0);
    auto* zapisz = przycisk(QStringLiteral("ButtonZapisz"), QStringLiteral("Zapisz"), panel);
    // Default, so Enter in a field presses "Zapisz".
    zapisz->setDefault(true);
    auto* zamknij = przycisk(QStringLiteral("ButtonZamknij"), QStringLiteral("Zamknij"), panel);
    connect(zapisz, &QPushButton::clicked, this, &TFormUstawieniaProgramu::ButtonZapiszClick);
    // Goes through the reject override, so unsaved edits bring up the save question.
    connect(zamknij, &QPushButton::clicked, this, &QDialog::reject);
    uklad->addStretch();
    uklad->addWidget(zapisz);
    uklad->addWidget(zamknij);
    return panel;
}

// This resets Zestaw, so an opener must set Zestaw after calling it, as ZarejestrujOknoUstawien
// does.
void TFormUstawieniaProgramu::UstawTryb(int tryb)
{
    Tryb = tryb;
    Zestaw = 0;
}

// The constructor already hides both, so calling this again changes nothing.
void TFormUstawieniaProgramu::UkryjNieuzywaneOpcje()
{
    m_lokalneUstawienia->hide();
    m_skala->hide();
}

void TFormUstawieniaProgramu::showEvent(QShowEvent* event)
{
    // Not when the window comes back from being minimised: that would throw
    // away what the user has typed.
    if (!event->spontaneous())
        FormActivate();
    QDialog::showEvent(event);
}

// The page and preset row are set first, so the row is in place before its preset is loaded. The
// snapshot is taken last, so it holds the filled values. A change of row in ustawStrony already
// loads the preset through the signal; the explicit call covers the case where the row did not
// change.
void TFormUstawieniaProgramu::FormActivate()
{
    ustawStrony();
    wypelnijParametry(wybranyZestaw());
    wypelnijZGlobalnych();
    m_zapisane.Zapamietaj(this);
}

void TFormUstawieniaProgramu::ustawStrony()
{
    const int nadruk = m_strony->indexOf(m_stronaNadruk);
    pokazZakladke(m_strony, m_stronaNadruk, Tryb == 2);
    if (Tryb == 2) {
        m_strony->setCurrentIndex(nadruk);
        // Only the three presets exist, so a Zestaw of 5 shows the third one.
        m_zestawy->setCurrentRow(qBound(0, Zestaw, 2));
    } else {
        // Any mode other than 2 opens on the first page.
        m_strony->setCurrentIndex(0);
    }
}

int TFormUstawieniaProgramu::wybranyZestaw() const
{
    // currentRow is -1 when nothing is selected, which gives preset 0.
    return qBound(0, m_zestawy->currentRow(), 2);
}

void TFormUstawieniaProgramu::wypelnijParametry(int zestaw)
{
    const _ReceptyWymiary& wymiary = gReceptyWymiary[static_cast<size_t>(qBound(0, zestaw, 2))];
    m_nazwaZestawu->setText(wymiary.cNazwa);
    // Each spin box reads the member that its polaZestawu entry names, through the member pointer.
    for (size_t i = 0; i < m_wymiary.size(); ++i)
        m_wymiary[i]->setValue(wymiary.*polaZestawu()[i].pole);
    // What a preset holds is not what the user typed.
    m_zapisane.ZapamietajCzesc(m_grupaParametrow);
}

void TFormUstawieniaProgramu::zapiszParametry(int zestaw)
{
    // No clamping here; the only caller passes wybranyZestaw, which is always 0..2.
    _ReceptyWymiary& wymiary = gReceptyWymiary[static_cast<size_t>(zestaw)];
    wymiary.cNazwa = m_nazwaZestawu->text();
    for (size_t i = 0; i < m_wymiary.size(); ++i)
        wymiary.*polaZestawu()[i].pole = m_wymiary[i]->value();
    wymiary.Ogranicz();
}

void TFormUstawieniaProgramu::wypelnijZGlobalnych()
{
    for (const auto& [pole, globalna] : m_flagi)
        pole->setChecked(*globalna);
    for (const auto& [pole, globalna] : m_teksty)
        pole->setText(*globalna);
    m_folderZdjec->setText(gPicturePath);
    m_oddzialNfz->setEditText(DomyslnyOddzialNFZ);
    m_editSkala->setValue(Skala);

    m_ewusLogin->setText(gEwusUser);
    m_ewusHaslo->setText(gEwusHaslo);
    // findText returns -1 for a value missing from the list, which leaves the combo empty and
    // hides the type and provider rows.
    m_ewusOddzial->setCurrentIndex(m_ewusOddzial->findText(gEwusDomain));
    m_ewusTyp->setCurrentIndex(m_ewusTyp->findText(gEwusType));
    m_ewusSwiadczeniodawca->setText(gEwusidWSD);
    m_ewusFolder->setText(gEwusFolder);

    ustawWidocznoscPaneli();
    ustawWidocznoscOddzialu();
}

void TFormUstawieniaProgramu::ustawWidocznoscPaneli()
{
    m_panelRecepty->setVisible(m_wlaczRecepty->isChecked());
    m_panelEwus->setVisible(m_ewusAktive->isChecked());
}

void TFormUstawieniaProgramu::ustawWidocznoscOddzialu()
{
    const bool widoczne = oddzialZTypemIIdentyfikatorem(m_ewusOddzial->currentText());
    // setRowVisible hides the caption together with the field.
    m_ukladEwus->setRowVisible(m_ewusTyp, widoczne);
    m_ukladEwus->setRowVisible(m_ewusSwiadczeniodawca, widoczne);
}

void TFormUstawieniaProgramu::wybierzFolder(QLineEdit* edycja, const QString& tytul)
{
    const QString folder = dialogs().folderName(tytul, edycja->text());
    // An empty result means the dialog was cancelled, and the text is left as it was.
    if (!folder.isEmpty())
        edycja->setText(zUkosnikiem(folder));
}

// The reset presets take their values from a default-constructed _ReceptyWymiary. Only the typed
// name is kept.
void TFormUstawieniaProgramu::ButtonDomyslneClick()
{
    // Takes effect at once: the preset is changed in memory without "Zapisz".
    const int zestaw = wybranyZestaw();
    _ReceptyWymiary domyslne;
    domyslne.cNazwa = m_nazwaZestawu->text();
    gReceptyWymiary[static_cast<size_t>(zestaw)] = domyslne;
    // Reloads the controls from the reset preset and snapshots the parameter group, so the reset
    // is not reported as unsaved.
    wypelnijParametry(zestaw);
}

void TFormUstawieniaProgramu::ButtonZapiszClick()
{
    zapisz();
    // On the presets page the window stays open for the next preset.
    if (m_strony->currentWidget() != m_stronaNadruk)
        accept();
}

// The new snapshot makes a later reject see no changes and close without asking.
void TFormUstawieniaProgramu::zapisz()
{
    zapiszDoGlobalnych();
    zapiszParametry(wybranyZestaw());
    zapiszDaneEwus();
    m_zapisane.Zapamietaj(this);
}

void TFormUstawieniaProgramu::reject()
{
    // With nothing changed against the snapshot, the window closes without a question.
    if (m_zapisane.Zmieniony(this)) {
        switch (ZapytajOZapisZmian()) {
        case DialogService::Answer::Yes:
            zapisz();
            accept();
            return;
        case DialogService::Answer::No:
            break;
        // Any answer other than Yes or No, such as cancelling the question, keeps the window open
        // with its edits.
        default:
            return;
        }
    }
    QDialog::reject();
}

void TFormUstawieniaProgramu::zapiszDoGlobalnych()
{
    for (const auto& [pole, globalna] : m_flagi)
        *globalna = pole->isChecked();
    for (const auto& [pole, globalna] : m_teksty)
        *globalna = pole->text();
    // Whatever uses these folders appends file names to them.
    gPicturePath = zUkosnikiem(m_folderZdjec->text());
    gEwusFolder = zUkosnikiem(m_ewusFolder->text());
    DomyslnyOddzialNFZ = m_oddzialNfz->currentText();
    // The hidden scale is saved clamped to 50..150, whatever the spin box holds.
    Skala = qBound(50, m_editSkala->value(), 150);
}

void TFormUstawieniaProgramu::zapiszDaneEwus()
{
    gEwusUser = m_ewusLogin->text();
    gEwusDomain = m_ewusOddzial->currentText();
    gEwusType = m_ewusTyp->currentText();
    gEwusidWSD = m_ewusSwiadczeniodawca->text();
    gEwusHaslo = m_ewusHaslo->text();
    // The client keeps its login unless a credential differs from its own.
    PrzejmijDaneLogowaniaEwus();
}

void ZarejestrujOknoUstawien()
{
    // The prescription window supplies the parent and the preset number. The dialog lives on the
    // stack for the length of the modal exec. UstawTryb is called before Zestaw is set, because it
    // resets Zestaw.
    TFormDrukowanieRecept::UstawOtwieranieUstawien([](QWidget* rodzic, int zestaw) {
        TFormUstawieniaProgramu ustawienia(rodzic);
        ustawienia.UstawTryb(2);
        ustawienia.Zestaw = zestaw;
        ustawienia.UkryjNieuzywaneOpcje();
        ustawienia.exec();
    });
}
