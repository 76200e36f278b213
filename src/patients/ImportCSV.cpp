/*
 * Builds the CSV import dialog and turns its choices into an ImportPacjentow, which reads,
 * previews and stores the records. The user names a file and loads its header with Button2Click,
 * so each field's list holds "* pomiń *" followed by the header's column names. The user then
 * picks a column for each field and, for four of them, a split mode. ustawienia turns the list
 * positions into column numbers, split modes, the separator and the uniqueness rule. Button1Click
 * and ImportujDane each build a fresh ImportPacjentow from it, check the whole file through
 * otworzPlik, then preview or import into the database given to Przygotuj.
 */
#include "patients/ImportCSV.h"

#include "data/BazaDanych.h"
#include "patients/CzytnikCSV.h"
#include "platform/DialogService.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Always the first entry of each column list, so list position 0 means the field is skipped and
// position n means file column n-1 (see ustawienia).
const QString Pomin = QStringLiteral("* pomiń *");

// One row of the mapping grid: the label text, the object name of its column list and, where
// present, the object name of its split-mode list.
struct PolePowiazania {
    const char* etykieta;
    const char* lista;
    const char* tryb; // nullptr: no split mode
};

// In the order of ImportPacjentow::Pole.
const std::array<PolePowiazania, ImportPacjentow::LiczbaPol> PolaPowiazania = {{
    {"Imię", "AdvComboBoxPoleImie", "ComboBoxImie"},
    {"Nazwisko", "AdvComboBoxPoleNazwisko", "ComboBoxNaz"},
    {"PESEL", "AdvComboBoxPolePESEL", nullptr},
    {"Kod pocztowy", "AdvComboBoxPoleKod", "ComboBoxKod"},
    {"Miejscowość", "AdvComboBoxPoleMiejscowosc", "ComboBoxMiej"},
    {"Ulica", "AdvComboBoxPoleUlica", nullptr},
    {"Numer domu", "AdvComboBoxPoleNumerDomu", nullptr},
    {"Numer mieszkania", "AdvComboBoxPoleNumerMiesykania", nullptr},
    {"Telefon", "AdvComboBoxTelefon", nullptr},
    {"Oddział NFZ", "AdvComboBoxOdzial", nullptr},
}};

// Makes a non-editable list with the given object name and items; the column lists later replace
// its size policy and set a fixed minimum width.
QComboBox* listaWyboru(const QString& nazwa, const QStringList& pozycje, QWidget* rodzic)
{
    auto* l = new QComboBox(rodzic);
    l->setObjectName(nazwa);
    l->addItems(pozycje);
    l->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    return l;
}

} // namespace

// Stacks the file row, the mapping group (stretch 1, so it takes the extra height) and the button
// row. The start size is at least 600 wide: a size hint of 520x430 gives 600x430, one of 700x430
// stays as it is.
TFormImportCSV::TFormImportCSV(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormImportCSV"));
    setWindowTitle(QStringLiteral("Import z pliku CSV"));
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(zbudujPlik());
    uklad->addWidget(zbudujPowiazania(), 1);
    uklad->addWidget(zbudujPrzyciski());
    UstawRozmiarOkna(this, QSize(600, 0).expandedTo(sizeHint()));
}

QWidget* TFormImportCSV::zbudujPlik()
{
    auto* panel = new QWidget(this);
    CSVFileName = new QLineEdit(panel);
    CSVFileName->setObjectName(QStringLiteral("CSVFileName"));
    QToolButton* wybierz =
        przyciskNarzedzi(QStringLiteral("CSVFileNameButton"), QStringLiteral("..."), panel);
    connect(wybierz, &QToolButton::clicked, this, &TFormImportCSV::WybierzPlik);
    // Only ";" and "," are offered; separator() falls back to ';' when nothing is selected.
    AdvComboBoxSep = listaWyboru(QStringLiteral("AdvComboBoxSep"),
                                 {QStringLiteral(";"), QStringLiteral(",")}, panel);
    AdvComboBoxSep->setMinimumWidth(60);
    auto* wczytaj =
        przycisk(QStringLiteral("Button2"), QStringLiteral("Wczytaj dane z pliku"), panel);
    connect(wczytaj, &QPushButton::clicked, this, &TFormImportCSV::Button2Click);

    auto* plik = new QHBoxLayout;
    plik->addWidget(CSVFileName, 1);
    plik->addWidget(wybierz);
    auto* sep = new QHBoxLayout;
    sep->addWidget(AdvComboBoxSep);
    sep->addStretch(1);
    sep->addWidget(wczytaj);

    auto* formularz = new QFormLayout(panel);
    formularz->setContentsMargins(0, 0, 0, 0);
    formularz->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    formularz->addRow(new QLabel(QStringLiteral("Plik z danym w formacie CSV"), panel), plik);
    formularz->addRow(new QLabel(QStringLiteral("Seperator"), panel), sep);
    return panel;
}

QWidget* TFormImportCSV::zbudujPowiazania()
{
    auto* grupa = new QGroupBox(QStringLiteral(" Powiazanie pól w pliku oraz w kartotece "), this);
    grupa->setObjectName(QStringLiteral("GroupBoxPowiazania"));
    auto* siatka = new QGridLayout(grupa);
    siatka->setColumnStretch(1, 1);
    siatka->setHorizontalSpacing(10);
    const QStringList czesci = {QStringLiteral("Całe pole"), QStringLiteral("Przed spacją"),
                                QStringLiteral("Po spacji")};
    // Row i of the grid is field i of ImportPacjentow::Pole, because PolaPowiazania follows that
    // order; ustawienia relies on kolumny[i] and tryby[i] belonging to the same field.
    for (int i = 0; i < ImportPacjentow::LiczbaPol; ++i) {
        const PolePowiazania& p = PolaPowiazania[i];
        // Until a header is loaded the list holds only the skip entry.
        kolumny[i] = listaWyboru(QLatin1String(p.lista), {Pomin}, grupa);
        kolumny[i]->setMinimumWidth(260);
        kolumny[i]->setMaxVisibleItems(20);
        // With this policy and the minimum width of 260, the list's width no longer follows the
        // length of the header names once they are loaded.
        kolumny[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        auto* napis = new QLabel(QString::fromUtf8(p.etykieta), grupa);
        napis->setBuddy(kolumny[i]);
        siatka->addWidget(napis, i, 0);
        siatka->addWidget(kolumny[i], i, 1);
        // Fields without a split mode leave tryby[i] null, which ustawienia reads as the whole
        // field.
        if (p.tryb) {
            tryby[i] = listaWyboru(QLatin1String(p.tryb), czesci, grupa);
            siatka->addWidget(tryby[i], i, 2);
        }
    }

    auto* panel = new QWidget(this);
    grupa->setParent(panel);
    // Position 1 selects WgPeselLubDanych; position 0, or no choice, selects WgPesel.
    AdvComboBoxUnikatowosc = listaWyboru(
        QStringLiteral("AdvComboBoxUnikatowosc"),
        {QStringLiteral("PESEL"),
         QStringLiteral("PESEL lub Nazwisko, Imię, Miejscowość, Ulica (gdy brak PESEL)")},
        panel);
    auto* formularz = new QFormLayout;
    formularz->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    formularz->addRow(new QLabel(QStringLiteral("Unikatowość danych"), panel),
                      AdvComboBoxUnikatowosc);
    auto* uklad = new QVBoxLayout(panel);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(grupa, 1);
    uklad->addLayout(formularz);
    return panel;
}

QWidget* TFormImportCSV::zbudujPrzyciski()
{
    auto* pasek = new QWidget(this);
    auto* podglad = przycisk(QStringLiteral("Button1"), QStringLiteral("Podgląd"), pasek);
    auto* importuj =
        przycisk(QStringLiteral("ButtonImportuj"), QStringLiteral("Importuj dane"), pasek);
    auto* zamknij = przycisk(QStringLiteral("ButtonZamknij"), QStringLiteral("Zamknij"), pasek);
    connect(podglad, &QPushButton::clicked, this, &TFormImportCSV::Button1Click);
    connect(importuj, &QPushButton::clicked, this, &TFormImportCSV::ImportujDane);
    // Closing only rejects the dialog; nothing is read or written.
    connect(zamknij, &QPushButton::clicked, this, &QDialog::reject);
    auto* uklad = new QHBoxLayout(pasek);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(podglad);
    uklad->addWidget(importuj);
    uklad->addStretch(1);
    uklad->addWidget(zamknij);
    return pasek;
}

// Every field then maps to column -1 until a header is loaded, because ustawienia reads list index
// -1 as skipped.
void TFormImportCSV::Przygotuj(QSqlDatabase baza)
{
    CSVFileName->clear();
    zbior = baza;
    for (QComboBox* lista : kolumny) {
        DodajKolumne(lista, Pomin, -1);
        lista->setCurrentIndex(-1);
    }
}

// Any tryb other than -1 only appends; Button2Click uses one clearing call per list and then
// appends the header names.
void TFormImportCSV::DodajKolumne(QComboBox* lista, const QString& tekst, int tryb)
{
    if (tryb == -1)
        lista->clear();
    lista->addItem(tekst);
}

QChar TFormImportCSV::separator() const
{
    const QString tekst = AdvComboBoxSep->currentText();
    // The list is not editable, so its text is ";" or ",", or empty when nothing is selected.
    return tekst.isEmpty() ? QChar(u';') : tekst.at(0);
}

ImportPacjentow TFormImportCSV::ustawienia() const
{
    ImportPacjentow import;
    // A split-mode list with no current item (-1) and a field without a list both yield mode 0,
    // the whole field.
    for (int i = 0; i < ImportPacjentow::LiczbaPol; ++i) {
        // Example: after the header "Imię;Nazwisko;PESEL" a list reads [* pomiń *, Imię, Nazwisko,
        // PESEL]; choosing PESEL (index 3) stores column 2, while index 0 or no choice (-1) stores
        // -1.
        const int wybrana = kolumny[i]->currentIndex();
        import.kolumny[i] = wybrana > 0 ? wybrana - 1 : -1;
        import.tryby[i] = tryby[i] ? qMax(0, tryby[i]->currentIndex()) : 0;
    }
    import.separator = separator();
    import.unikatowosc = AdvComboBoxUnikatowosc->currentIndex() == 1
                             ? ImportPacjentow::WgPeselLubDanych
                             : ImportPacjentow::WgPesel;
    return import;
}

void TFormImportCSV::MapujPola(const QStringList& pola)
{
    // Uses the lists as they stand at call time; split modes apply, and the birth date stays
    // empty.
    rekord = ustawienia().MapujPola(pola);
}

QString TFormImportCSV::CzescPola(const QString& tekst, int tryb)
{
    return ImportPacjentow::CzescPola(tekst, tryb);
}

void TFormImportCSV::WybierzPlik()
{
    const QString plik = dialogs().openFileName(
        QStringLiteral("Import danych z pliku w formacie CSV"), QStringLiteral("Plik CSV|*.csv"));
    // A cancelled file dialog returns an empty name and leaves the current one in place.
    if (!plik.isEmpty())
        CSVFileName->setText(plik);
}

void TFormImportCSV::Button2Click()
{
    QFile plik(CSVFileName->text());
    // An empty name or a missing file returns without any message; only a failure to open is
    // reported.
    if (CSVFileName->text().isEmpty() || !plik.exists())
        return;
    if (!plik.open(QIODevice::ReadOnly)) {
        dialogs().message(QStringLiteral("Nie można otworzyć pliku: ") + CSVFileName->text());
        return;
    }
    // Only the header is read.
    CzytnikCSV czytnik(plik, separator());
    QString linia;
    // The header comes from starting the reader over and taking its first line; the reader's own
    // error is shown if it has one, otherwise the file is reported as empty.
    if (!czytnik.odPoczatku() || !czytnik.nastepny(linia)) {
        dialogs().message(czytnik.blad().isEmpty() ? QStringLiteral("Plik jest pusty!")
                                                   : czytnik.blad());
        return;
    }
    QStringList naglowek;
    // The header is split with the same separator that ustawienia passes to the import, so the
    // list positions line up with the record columns.
    TDataModuleFak::PodzielLinieCSV(linia, separator(), naglowek);
    for (QComboBox* lista : kolumny) {
        DodajKolumne(lista, Pomin, -1);
        for (const QString& kolumna : naglowek)
            DodajKolumne(lista, kolumna, 0);
        // Every list is rebuilt and left with no choice, so mappings picked for an earlier file
        // are dropped and must be chosen again.
        lista->setCurrentIndex(-1);
    }
}

bool TFormImportCSV::otworzPlik(QFile& plik, CzytnikCSV& czytnik, const ImportPacjentow& import)
{
    const QString nazwa = CSVFileName->text();
    if (nazwa.isEmpty()) {
        dialogs().message(QStringLiteral("Wskaż plik z danymi!"));
        return false;
    }
    // The caller built its reader over this same QFile before the file had a name, so the file is
    // named and opened here in place.
    plik.setFileName(nazwa);
    if (!plik.open(QIODevice::ReadOnly)) {
        dialogs().message(QStringLiteral("Nie można otworzyć pliku: ") + nazwa);
        return false;
    }
    // Sprawdz reads the whole file, which takes time on a large export; the cursor is restored
    // before any message box appears.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString odmowa = import.Sprawdz(czytnik);
    QGuiApplication::restoreOverrideCursor();
    // A non-empty result is the reason for refusing; it is shown, and neither preview nor import
    // starts.
    if (!odmowa.isEmpty()) {
        dialogs().message(odmowa);
        return false;
    }
    return true;
}

void TFormImportCSV::Button1Click()
{
    // ustawienia is read once, so the reader and the mapping use the same separator.
    const ImportPacjentow import = ustawienia();
    QFile plik;
    CzytnikCSV czytnik(plik, import.separator);
    if (!otworzPlik(plik, czytnik, import))
        return;
    import.Podglad(czytnik, [](const QString& tekst) {
        return dialogs().okCancel(QStringLiteral("Podgląd danych"), tekst);
});
}

void TFormImportCSV::ImportujDane()
{
    const ImportPacjentow import = ustawienia();
    QFile plik;
    CzytnikCSV czytnik(plik, import.separator);
    if (!otworzPlik(plik, czytnik, import))
        return;
    // Importuj starts the reader over with odPoczatku after the full pass that Sprawdz made.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const ImportPacjentow::Wynik wynik = import.Importuj(czytnik, zbior);
    QGuiApplication::restoreOverrideCursor();
    // Marked as a failed save marks it: nothing more goes into the file.
    if (wynik.uszkodzenie.isValid() && DataModuleFak)
        DataModuleFak->OpiszBlad(wynik.uszkodzenie);
    // The summary is shown in every case, also after a damaged data file has been reported.
    dialogs().message(ImportPacjentow::Podsumowanie(wynik));
}
