/*
 * Edits one patient record in a dialog and saves it through the data module. Przygotuj must run
 * before each exec: it clears the controls, fills them from zbior when editing, and snapshots
 * their state so reject can ask about unsaved changes. On save, Button3Click checks that the PESEL
 * is not taken and that no other program changed the patient meanwhile, then writes the controls'
 * values and copies them into zbior. While typing, the PESEL fills in the birth date and marks an
 * invalid number. The prescription group shows only when prescriptions are switched on.
 */
#include "patients/PacjentEdycja.h"

#include "data/BazaDanych.h"
#include "data/FunkcjeRekordow.h"
#include "patients/Pesel.h"
#include "platform/DialogService.h"
#include "platform/widgets/FormLabels.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"
#include "settings/Ustawienia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

// Typing limits: 11 PESEL digits, the 10 characters of dd-mm-rrrr, and a 6-character postal code
// with its dash.
constexpr int DlugoscPesel = 11;
constexpr int DlugoscDaty = 10;
constexpr int DlugoscKodu = 6;

// Limits typing to najwiecejZnakow characters and fixes the width to that many zeros plus two
// more, and 12 px.
QLineEdit* edycjaNaZnaki(const QString& nazwa, QWidget* rodzic, int najwiecejZnakow)
{
    QLineEdit* pole = edycja(nazwa, rodzic);
    pole->setMaxLength(najwiecejZnakow);
    // Room for the characters the edit takes, and a little more.
    pole->setFixedWidth(pole->fontMetrics().horizontalAdvance(QString(najwiecejZnakow + 2, u'0')) +
                        12);
    return pole;
}

// Editable, so a value that is not in the list can be shown and typed. NoInsert keeps typed text
// out of the list items, while currentText still returns it.
QComboBox* lista(const QString& nazwa, QWidget* rodzic, const QStringList& pozycje)
{
    auto* l = new QComboBox(rodzic);
    l->setObjectName(nazwa);
    l->setEditable(true);
    l->setInsertPolicy(QComboBox::NoInsert);
    l->addItems(pozycje);
    l->setMaxVisibleItems(16);
    return l;
}

// An edit of fixed width with something beside it.
QHBoxLayout* zDopiskiem(QWidget* pole, QWidget* dopisek)
{
    auto* wiersz = new QHBoxLayout;
    wiersz->addWidget(pole);
    wiersz->addSpacing(8);
    wiersz->addWidget(dopisek);
    wiersz->addStretch(1);
    return wiersz;
}

// The limit holds for typing only: a longer stored value (imported, or
// written elsewhere) is shown whole, so saving the patient does not cut it.
void pokazCaly(QLineEdit* pole, const QString& wartosc, int najwiecejZnakow)
{
    // Example: a stored 13-character PESEL raises the limit to 13 while it is shown. wyczysc sets
    // it back to 11 for the next patient.
    pole->setMaxLength(qMax(najwiecejZnakow, int(wartosc.size())));
    pole->setText(wartosc);
}

// Compares every field that zKontrolek fills. A difference from the database copy means the
// patient was changed since this window read it.
bool teSameDane(const _PacjentInfo& a, const _PacjentInfo& b)
{
    return a.idp == b.idp && a.pesel == b.pesel && a.data_ur == b.data_ur && a.imie == b.imie &&
           a.nazwisko == b.nazwisko && a.kod == b.kod && a.miejscowosc == b.miejscowosc &&
           a.ulica == b.ulica && a.numerDomu == b.numerDomu &&
           a.mumerMieszkania == b.mumerMieszkania && a.telefon == b.telefon &&
           a.innyDokument == b.innyDokument && a.uprawnienia == b.uprawnienia &&
           a.oddzialNFZ == b.oddzialNFZ && a.przewlekle == b.przewlekle && a.proF == b.proF &&
           a.proA == b.proA;
}

// Texts are stored as typed, but never as NULL.
QString tekst(const QString& wartosc)
{
    // A null QString becomes a non-null empty one.
    return wartosc.isNull() ? QStringLiteral("") : wartosc;
}

} // namespace

const QStringList& TFormPacjentDodaj::OddzialyNFZ()
{
    return ::OddzialyNFZ();
}

const QStringList& TFormPacjentDodaj::Uprawnienia()
{
    return UprawnieniaPacjenta();
}

// Builds the page and the buttons, wires the PESEL edit and the two mutually exclusive check
// boxes, then prepares an empty new-patient form.
TFormPacjentDodaj::TFormPacjentDodaj(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormPacjentDodaj"));
    setWindowTitle(QStringLiteral("Dane pacjenta"));

    auto* karty = new QTabWidget(this);
    karty->setObjectName(QStringLiteral("PageControl1"));
    karty->addTab(zbudujStroneOgolne(), QStringLiteral("Ogólne"));

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(karty, 1);
    uklad->addWidget(zbudujPrzyciski());

    connect(AdvEditNazwaPesel, &QLineEdit::textChanged, this,
            &TFormPacjentDodaj::AdvEditNazwaPeselChange);
    connect(AdvEditNazwaPesel, &QLineEdit::editingFinished, this,
            &TFormPacjentDodaj::AdvEditNazwaPeselExit);
    // Each check box passes itself to the handler, so one method can clear the other box.
    for (QCheckBox* pole : {AdvOfficeCheckBoxProF, AdvOfficeCheckBoxProA})
        connect(pole, &QCheckBox::toggled, this,
                [this, pole] { AdvOfficeCheckBoxProFClick(pole); });

    // At least 560 px wide, and never smaller than the layout needs.
    UstawRozmiarOkna(this, QSize(560, 0).expandedTo(sizeHint()));
    Przygotuj(true);
}

// Builds the patient's personal and address fields in one framed form, with the prescription group
// below.
QWidget* TFormPacjentDodaj::zbudujStroneOgolne()
{
    auto* strona = new QWidget(this);
    strona->setObjectName(QStringLiteral("TabSheetOgolne"));

    AdvEditNazwaPesel = edycjaNaZnaki(QStringLiteral("AdvEditNazwaPesel"), strona, DlugoscPesel);
    LabelBlednyPesel = new QLabel(QStringLiteral("{Błędny PESEL}"), strona);
    LabelBlednyPesel->setObjectName(QStringLiteral("LabelBlednyPesel"));
    // Red text only on the PESEL warning label.
    QPalette czerwona = LabelBlednyPesel->palette();
    czerwona.setColor(QPalette::WindowText, Qt::red);
    LabelBlednyPesel->setPalette(czerwona);
    // Hidden it keeps its place, so the row does not jump while typing.
    QSizePolicy miejsce = LabelBlednyPesel->sizePolicy();
    miejsce.setRetainSizeWhenHidden(true);
    LabelBlednyPesel->setSizePolicy(miejsce);

    AdvEditImie = edycja(QStringLiteral("AdvEditImie"), strona);
    AdvEditNazwisko = edycja(QStringLiteral("AdvEditNazwisko"), strona);
    AdvEditDataUr = edycjaNaZnaki(QStringLiteral("AdvEditDataUr"), strona, DlugoscDaty);
    auto* format = new QLabel(QStringLiteral("format: dd-mm-rrrr"), strona);
    format->setObjectName(QStringLiteral("LabelFormatDaty"));
    QPalette szara = format->palette();
    // The format hint uses the palette's placeholder colour, so it reads as a hint rather than a
    // field label.
    szara.setColor(QPalette::WindowText, szara.color(QPalette::PlaceholderText));
    format->setPalette(szara);
    AdvEditInny = edycja(QStringLiteral("AdvEditInny"), strona);
    AdvEditKod = edycjaNaZnaki(QStringLiteral("AdvEditKod"), strona, DlugoscKodu);
    AdvEditMiejscowosc = edycja(QStringLiteral("AdvEditMiejscowosc"), strona);
    AdvEditUlica = edycja(QStringLiteral("AdvEditUlica"), strona);
    AdvEditNumerDomu = edycja(QStringLiteral("AdvEditNumerDomu"), strona);
    AdvEditNumerMieszkania = edycja(QStringLiteral("AdvEditNumerMieszkania"), strona);
    AdvEditTelefon = edycja(QStringLiteral("AdvEditTelefon"), strona);

    auto* formularz = ukladFormularza();
    formularz->addRow(etykieta(QStringLiteral("PESEL"), AdvEditNazwaPesel),
                      zDopiskiem(AdvEditNazwaPesel, LabelBlednyPesel));
    formularz->addRow(etykieta(QStringLiteral("Imię"), AdvEditImie), AdvEditImie);
    formularz->addRow(etykieta(QStringLiteral("Nazwisko"), AdvEditNazwisko), AdvEditNazwisko);
    formularz->addRow(etykieta(QStringLiteral("Data urodzenia"), AdvEditDataUr),
                      zDopiskiem(AdvEditDataUr, format));
    formularz->addRow(etykieta(QStringLiteral("Numer paszportu"), AdvEditInny), AdvEditInny);
    formularz->addRow(etykieta(QStringLiteral("Kod pocztowy"), AdvEditKod), AdvEditKod);
    formularz->addRow(etykieta(QStringLiteral("Miejscowość"), AdvEditMiejscowosc),
                      AdvEditMiejscowosc);
    formularz->addRow(etykieta(QStringLiteral("Ulica"), AdvEditUlica), AdvEditUlica);
    formularz->addRow(etykieta(QStringLiteral("Numer domu"), AdvEditNumerDomu), AdvEditNumerDomu);
    formularz->addRow(etykieta(QStringLiteral("Numer mieszkania"), AdvEditNumerMieszkania),
                      AdvEditNumerMieszkania);
    formularz->addRow(etykieta(QStringLiteral("Telefon"), AdvEditTelefon), AdvEditTelefon);

    // A frame like the prescription group's, so both label columns line up.
    auto* dane = new QGroupBox(strona);
    dane->setObjectName(QStringLiteral("GroupBoxDane"));
    dane->setLayout(formularz);

    auto* uklad = new QVBoxLayout(strona);
    uklad->addWidget(dane);
    uklad->addSpacing(4);
    uklad->addWidget(zbudujGrupeRecept(strona));
    uklad->addStretch(1);
    // Runs after both groups are filled, so the label columns of both forms can be lined up.
    alignFormLabels(strona);
    return strona;
}

// Builds the prescription group. Przygotuj shows or hides it as a whole.
QGroupBox* TFormPacjentDodaj::zbudujGrupeRecept(QWidget* rodzic)
{
    GroupBoxRecepty =
        new QGroupBox(QStringLiteral(" Dane niezbędne do wystawiania recept "), rodzic);
    GroupBoxRecepty->setObjectName(QStringLiteral("GroupBoxRecepty"));
    AdvOfficeComboBoxOdzial =
        lista(QStringLiteral("AdvOfficeComboBoxOdzial"), GroupBoxRecepty, OddzialyNFZ());
    AdvOfficeComboBoxUpr =
        lista(QStringLiteral("AdvOfficeComboBoxUpr"), GroupBoxRecepty, Uprawnienia());
    AdvOfficeCheckBoxProF = new QCheckBox(QStringLiteral("pro familia"), GroupBoxRecepty);
    AdvOfficeCheckBoxProF->setObjectName(QStringLiteral("AdvOfficeCheckBoxProF"));
    AdvOfficeCheckBoxProA = new QCheckBox(QStringLiteral("pro auctore"), GroupBoxRecepty);
    AdvOfficeCheckBoxProA->setObjectName(QStringLiteral("AdvOfficeCheckBoxProA"));
    // Never shown: the loaded code goes back unchanged.
    AdvOfficeComboBoxPrzewlekle =
        lista(QStringLiteral("AdvOfficeComboBoxPrzewlekle"), GroupBoxRecepty,
              {QStringLiteral("X"), QStringLiteral("P"), QStringLiteral("P-EP")});
    AdvOfficeComboBoxPrzewlekle->setToolTip(QStringLiteral("Przewlekłe"));
    AdvOfficeComboBoxPrzewlekle->hide();

    auto* formularz = ukladFormularza();
    formularz->addRow(
        etykieta(QStringLiteral("Oddział NFZ lub symbol instytucji"), AdvOfficeComboBoxOdzial),
        AdvOfficeComboBoxOdzial);
    formularz->addRow(etykieta(QStringLiteral("Uprawnienia"), AdvOfficeComboBoxUpr),
                      AdvOfficeComboBoxUpr);
    auto* pro = new QHBoxLayout;
    pro->addWidget(AdvOfficeCheckBoxProF);
    pro->addSpacing(16);
    pro->addWidget(AdvOfficeCheckBoxProA);
    pro->addStretch(1);
    // An empty label fills the label column, so the check boxes sit in the field column under the
    // combo boxes.
    auto* puste = new QLabel(GroupBoxRecepty);
    puste->setObjectName(QStringLiteral("LabelPro"));
    formularz->addRow(puste, pro);
    GroupBoxRecepty->setLayout(formularz);
    return GroupBoxRecepty;
}

// Zamknij goes through reject, so it asks about unsaved changes just like closing the window.
QWidget* TFormPacjentDodaj::zbudujPrzyciski()
{
    auto* pasek = new QWidget(this);
    Button3 = przycisk(QStringLiteral("Button3"), QStringLiteral("Zapisz"), pasek);
    auto* zamknij = przycisk(QStringLiteral("ButtonZamknij"), QStringLiteral("Zamknij"), pasek);
    connect(Button3, &QPushButton::clicked, this, &TFormPacjentDodaj::Button3Click);
    connect(zamknij, &QPushButton::clicked, this, &QDialog::reject);
    auto* uklad = new QHBoxLayout(pasek);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addStretch(1);
    uklad->addWidget(Button3);
    uklad->addWidget(zamknij);
    return pasek;
}

// wyczysc runs before pokaz so no value from the previous patient survives. The snapshot is taken
// last, so a birth date derived from the PESEL does not count as a user change.
void TFormPacjentDodaj::Przygotuj(bool nowyPacjent)
{
    GroupBoxRecepty->setVisible(gWlaczRecepty);
    nowy = nowyPacjent;
    setWindowTitle(nowy ? QStringLiteral("Nowy pacjent") : QStringLiteral("Edycja pacjenta"));
    wyczysc();
    if (!nowy)
        pokaz(zbior);
    // Sets the invalid-PESEL label for the loaded number, and for a valid one rewrites the birth
    // date from it.
    AdvEditNazwaPeselChange();
    m_wypelnione.Zapamietaj(this);
}

// Empties every control and puts back the typing limits that pokazCaly may have raised.
void TFormPacjentDodaj::wyczysc()
{
    for (QLineEdit* e : {AdvEditNazwaPesel, AdvEditImie, AdvEditNazwisko, AdvEditDataUr,
                         AdvEditInny, AdvEditKod, AdvEditMiejscowosc, AdvEditUlica,
                         AdvEditNumerDomu, AdvEditNumerMieszkania, AdvEditTelefon})
        e->clear();
    AdvEditNazwaPesel->setMaxLength(DlugoscPesel);
    AdvEditDataUr->setMaxLength(DlugoscDaty);
    AdvEditKod->setMaxLength(DlugoscKodu);
    // Index -1 with empty text leaves the NFZ branch blank. The rights combo instead starts on its
    // first item.
    AdvOfficeComboBoxOdzial->setCurrentIndex(-1);
    AdvOfficeComboBoxOdzial->setEditText(QString());
    AdvOfficeComboBoxUpr->setCurrentIndex(0);
    AdvOfficeComboBoxPrzewlekle->setCurrentIndex(0);
    AdvOfficeCheckBoxProF->setChecked(false);
    AdvOfficeCheckBoxProA->setChecked(false);
}

// setEditText on the combos shows stored values even when they are not among the list items.
void TFormPacjentDodaj::pokaz(const _PacjentInfo& p)
{
    pokazCaly(AdvEditNazwaPesel, p.pesel, DlugoscPesel);
    AdvEditImie->setText(p.imie);
    AdvEditNazwisko->setText(p.nazwisko);
    pokazCaly(AdvEditDataUr, p.data_ur, DlugoscDaty);
    AdvEditMiejscowosc->setText(p.miejscowosc);
    pokazCaly(AdvEditKod, p.kod, DlugoscKodu);
    AdvEditUlica->setText(p.ulica);
    AdvEditNumerDomu->setText(p.numerDomu);
    AdvEditNumerMieszkania->setText(p.mumerMieszkania);
    AdvOfficeComboBoxUpr->setEditText(p.uprawnienia);
    AdvOfficeComboBoxOdzial->setEditText(p.oddzialNFZ);
    AdvEditTelefon->setText(p.telefon);
    AdvEditInny->setText(p.innyDokument);
    AdvOfficeCheckBoxProF->setChecked(p.proF);
    AdvOfficeCheckBoxProA->setChecked(p.proA);
    AdvOfficeComboBoxPrzewlekle->setEditText(p.przewlekle);
}

// The record as it would be saved. A new patient gets idp -1, an edited one keeps the loaded idp.
_PacjentInfo TFormPacjentDodaj::zKontrolek() const
{
    _PacjentInfo p;
    p.idp = nowy ? -1 : zbior.idp;
    p.pesel = tekst(AdvEditNazwaPesel->text());
    p.imie = tekst(AdvEditImie->text());
    p.nazwisko = tekst(AdvEditNazwisko->text());
    p.data_ur = tekst(AdvEditDataUr->text());
    p.miejscowosc = tekst(AdvEditMiejscowosc->text());
    p.kod = tekst(AdvEditKod->text());
    p.ulica = tekst(AdvEditUlica->text());
    p.numerDomu = tekst(AdvEditNumerDomu->text());
    p.mumerMieszkania = tekst(AdvEditNumerMieszkania->text());
    p.uprawnienia = tekst(AdvOfficeComboBoxUpr->currentText());
    p.oddzialNFZ = tekst(AdvOfficeComboBoxOdzial->currentText());
    p.telefon = tekst(AdvEditTelefon->text());
    p.innyDokument = tekst(AdvEditInny->text());
    p.proF = AdvOfficeCheckBoxProF->isChecked();
    p.proA = AdvOfficeCheckBoxProA->isChecked();
    p.przewlekle = tekst(AdvOfficeComboBoxPrzewlekle->currentText());
    return p;
}

// Returns an empty string when the PESEL is free. Otherwise it returns the text to show, with
// separate texts for a failed lookup and for a number already in use.
QString TFormPacjentDodaj::peselZajety()
{
    int idp = -1;
    if (!DataModuleFak->IdPacjentaZPeselem(AdvEditNazwaPesel->text(), idp))
        return QStringLiteral("Nie udało się sprawdzić, czy pacjent jest już w bazie danych.\n\n") +
               DataModuleFak->OstatniBlad();
    return idp >= 0 ? QStringLiteral("Pacjent o takim numerzePESEL już jest w bazie danych!")
                    : QString();
}

// Rereads the patient and compares the database copy with zbior, the record this window loaded. It
// returns true to go on saving, and false when the read fails or the user declines.
bool TFormPacjentDodaj::zmianyGdzieIndziejPotwierdzone()
{
    // Every column is written back: what another copy saved after this
    // window read the patient would be lost without a word.
    _PacjentInfo wBazie;
    wBazie.idp = zbior.idp;
    if (!DataModuleFak->WczytajPacjenta(wBazie, false)) {
        dialogs().message(
            QStringLiteral("Nie udało się sprawdzić, czy dane pacjenta nie zostały w międzyczasie "
                           "zmienione w innym programie. Dane w oknie pozostały bez zmian.\n\n") +
            DataModuleFak->OstatniBlad());
        return false;
    }
    // A patient deleted meanwhile is told by the save itself.
    if (wBazie.idp < 0 || teSameDane(wBazie, zbior))
        return true;
    return DataModuleFak->PytanieTakNie(
        QStringLiteral("Dane tego pacjenta zostały w międzyczasie zmienione w innym programie.\n\n"
                       "Czy zapisać dane z tego okna w miejsce tamtych zmian?"),
        1);
}

// The order matters. The PESEL check comes first, then the check for changes made elsewhere, then
// the save. zbior is replaced only after a successful save, so a failed attempt still compares
// against what was loaded.
void TFormPacjentDodaj::Button3Click()
{
    if (!DataModuleFak)
        return;
    // An edited patient may keep a PESEL he shares, but not take another's.
    const bool peselDoSprawdzenia = nowy || AdvEditNazwaPesel->text() != zbior.pesel;
    // Only a full 11-character number is looked up. A shorter or empty PESEL is saved without the
    // check.
    if (peselDoSprawdzenia && AdvEditNazwaPesel->text().size() == DlugoscPesel) {
        const QString powod = peselZajety();
        if (!powod.isEmpty()) {
            dialogs().message(powod);
            return;
        }
    }
    if (!nowy && !zmianyGdzieIndziejPotwierdzone())
        return;
    _PacjentInfo p = zKontrolek();
    if (!DataModuleFak->ZapiszPacjenta(p)) {
        dialogs().message(QStringLiteral("Nie udało się zapisać danych pacjenta. Dane w oknie "
                                         "pozostały bez zmian.\n\n") +
                          DataModuleFak->OstatniBlad());
        return;
    }
    zbior = p;
    accept();
}

// Escape, the window's close button and Zamknij all come here. Yes tries to save, No closes
// without saving, and any other answer keeps the window open.
void TFormPacjentDodaj::reject()
{
    if (m_wypelnione.Zmieniony(this)) {
        switch (ZapytajOZapisZmian()) {
        case DialogService::Answer::Yes:
            // Closes the window once the patient is stored; a refused or
            // failed save has told why and leaves it open.
            Button3Click();
            return;
        case DialogService::Answer::No:
            break;
        default:
            return;
        }
    }
    QDialog::reject();
}

// Runs the same check when the field loses focus or Enter is pressed.
void TFormPacjentDodaj::AdvEditNazwaPeselExit()
{
    AdvEditNazwaPeselChange();
}

// The check result 1 is the only case taken as a valid PESEL. It overwrites the birth date with
// the date decoded from the number and hides the warning. An empty field hides the warning too,
// and any other text shows it.
void TFormPacjentDodaj::AdvEditNazwaPeselChange()
{
    QDate urodzenie;
    int plec = 0;
    const QString pesel = AdvEditNazwaPesel->text();
    if (SprawdzPesel(pesel, urodzenie, plec) == 1) {
        AdvEditDataUr->setText(DataUrodzeniaTekst(urodzenie));
        LabelBlednyPesel->hide();
    } else {
        LabelBlednyPesel->setVisible(!pesel.isEmpty());
    }
}

// Ticking one box clears the other, so at most one is ticked. Unticking leaves the other box as it
// is.
void TFormPacjentDodaj::AdvOfficeCheckBoxProFClick(QCheckBox* kliknieta)
{
    if (!kliknieta->isChecked())
        return;
    QCheckBox* druga =
        kliknieta == AdvOfficeCheckBoxProF ? AdvOfficeCheckBoxProA : AdvOfficeCheckBoxProF;
    druga->setChecked(false);
}

// An empty PESEL gets focus first. For a patient with a PESEL, focus starts on the first name.
void TFormPacjentDodaj::FormActivate()
{
    if (AdvEditNazwaPesel->text().isEmpty())
        AdvEditNazwaPesel->setFocus();
    else
        AdvEditImie->setFocus();
}

void TFormPacjentDodaj::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}
