/*
 * A dialog for one pool of prescription numbers: a single tab with edits for the first, last and
 * current number, read-only counts, and an active box. Przygotuj resets every field and, for an
 * edit, fills them from pula and locks the first and last number. Each typed change and each "<"
 * or ">" step builds a fresh _PulaNumerow from the fields through pulaZPol, and OdswiezLiczniki
 * shows its counts and enables the arrows. Button3Click runs bladDanych, checks the database
 * connection, then stores through PuleWBazie, and accepts only when the store succeeded.
 */
#include "prescriptions/PulaEdycja.h"

#include "data/BazaDanych.h"
#include "platform/DialogService.h"
#include "platform/widgets/FormLabels.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "prescriptions/NumerRecepty.h"
#include "prescriptions/PulaNumerow.h"
#include "prescriptions/PuleWBazie.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Shared by the current time shown for a new pool and by stored times converted in
// DataPuliDoWyswietlenia, so both appear in one form.
const QString FormatDaty = QStringLiteral("dd-MM-yyyy HH:mm");

// What the pool counts itself, shown greyed.
QLineEdit* edycjaTylkoDoOdczytu(const QString& nazwa, QWidget* rodzic)
{
    // The palette is copied from the edit and its Base colour set to the Window colour, so the
    // field looks greyed while still selectable.
    QLineEdit* pole = edycja(nazwa, rodzic);
    pole->setReadOnly(true);
    QPalette szara = pole->palette();
    szara.setColor(QPalette::Base, szara.color(QPalette::Window));
    pole->setPalette(szara);
    return pole;
}

} // namespace

QString DataPuliDoWyswietlenia(const QString& zapisana)
{
    // Formats are tried in order; each parses only the leading format.size() characters, so a
    // stored text with anything after the seconds is cut to 19 characters before it is read as
    // yyyy-MM-dd HH:mm:ss.
    for (const QString& format :
         {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
          QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime czas = QDateTime::fromString(zapisana.left(format.size()), format);
        if (czas.isValid())
            return czas.toString(FormatDaty);
    }
    // Reached when no format parses, which includes an empty stored text.
    return QString();
}

TFormPulaDodaj::TFormPulaDodaj(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormPulaDodaj"));
    setWindowTitle(QStringLiteral("Dane puli numerów"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(zbudujStrone(), QStringLiteral("Ogólne"));

    Button3 = przycisk(QStringLiteral("Button3"), QStringLiteral("Zapisz"), this);
    Button3->setDefault(true);
    Button4 = przycisk(QStringLiteral("Button4"), QStringLiteral("Zamknij"), this);
    connect(Button3, &QPushButton::clicked, this, &TFormPulaDodaj::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(Button3);
    przyciski->addWidget(Button4);

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(PageControl1);
    uklad->addLayout(przyciski);
    // Of fixed size: wide enough for a whole 22-digit number in every edit.
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
}

QWidget* TFormPulaDodaj::zbudujStrone()
{
    auto* strona = new QWidget(this);
    strona->setObjectName(QStringLiteral("TabSheetOgolne"));

    // One validator, owned by the page, serves both number edits: only digits, at most 22,
    // together with the length cap set below.
    auto* tylkoCyfry =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,22}")), strona);
    AdvEditNazwaNumer1 = edycja(QStringLiteral("AdvEditNazwaNumer1"), strona);
    AdvEditNazwaNumerO = edycja(QStringLiteral("AdvEditNazwaNumerO"), strona);
    for (QLineEdit* numer : {AdvEditNazwaNumer1, AdvEditNazwaNumerO}) {
        numer->setMaxLength(DlugoscNumeruRecepty);
        numer->setValidator(tylkoCyfry);
        // Both edits share the slot, so every typed character recounts the pool.
        connect(numer, &QLineEdit::textChanged, this, &TFormPulaDodaj::AdvEditNazwaNumer1Change);
    }
    AdvEditLiczbaRecept = edycjaTylkoDoOdczytu(QStringLiteral("AdvEditLiczbaRecept"), strona);
    AdvEditLiczbaDoWydruku = edycjaTylkoDoOdczytu(QStringLiteral("AdvEditLiczbaDoWydruku"), strona);
    AdvEditNumerB = edycjaTylkoDoOdczytu(QStringLiteral("AdvEditNumerB"), strona);
    AdvEditDataWpr = edycjaTylkoDoOdczytu(QStringLiteral("AdvEditDataWpr"), strona);
    // About ten digits wide plus a margin, enough for the counts.
    for (QLineEdit* liczba : {AdvEditLiczbaRecept, AdvEditLiczbaDoWydruku})
        liczba->setMaximumWidth(liczba->fontMetrics().horizontalAdvance(u'0') * 10 + 12);
    AdvEditDataWpr->setMaximumWidth(
        AdvEditDataWpr->fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000 00:00")) + 16);

    SpeedButtonPrev =
        przyciskNarzedzi(QStringLiteral("SpeedButtonPrev"), QStringLiteral("<"), strona);
    SpeedButtonNext =
        przyciskNarzedzi(QStringLiteral("SpeedButtonNext"), QStringLiteral(">"), strona);
    for (QToolButton* strzalka : {SpeedButtonPrev, SpeedButtonNext})
        strzalka->setMinimumWidth(28);
    connect(SpeedButtonPrev, &QToolButton::clicked, this, &TFormPulaDodaj::SpeedButtonPrevClick);
    connect(SpeedButtonNext, &QToolButton::clicked, this, &TFormPulaDodaj::SpeedButtonNextClick);
    auto* wierszB = new QHBoxLayout;
    wierszB->setSpacing(2);
    wierszB->addWidget(AdvEditNumerB, 1);
    wierszB->addWidget(SpeedButtonPrev);
    wierszB->addWidget(SpeedButtonNext);

    AdvOfficeCheckBoxAktywna = new QCheckBox(QStringLiteral("Pula aktywna"), strona);
    AdvOfficeCheckBoxAktywna->setObjectName(QStringLiteral("AdvOfficeCheckBoxAktywna"));
    AdvOfficeCheckBoxAktywna->setChecked(true);

    auto* formularz = new QFormLayout;
    formularz->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    formularz->addRow(etykieta(QStringLiteral("Numer pierwszej recepty"), AdvEditNazwaNumer1),
                      AdvEditNazwaNumer1);
    formularz->addRow(etykieta(QStringLiteral("Numer ostatniej recepty"), AdvEditNazwaNumerO),
                      AdvEditNazwaNumerO);
    formularz->addRow(etykieta(QStringLiteral("Liczba recept"), AdvEditLiczbaRecept),
                      AdvEditLiczbaRecept);
    formularz->addRow(etykieta(QStringLiteral("Liczba do wydruku"), AdvEditLiczbaDoWydruku),
                      AdvEditLiczbaDoWydruku);
    formularz->addRow(etykieta(QStringLiteral("Ostatnio użyty numer"), AdvEditNumerB), wierszB);
    formularz->addRow(etykieta(QStringLiteral("Data wstawienia"), AdvEditDataWpr), AdvEditDataWpr);
    formularz->addRow(QString(), AdvOfficeCheckBoxAktywna);

    auto* uklad = new QVBoxLayout(strona);
    uklad->setContentsMargins(12, 12, 12, 12);
    uklad->addLayout(formularz);
    uklad->addStretch(1);
    alignFormLabels(strona);
    return strona;
}

void TFormPulaDodaj::Przygotuj(bool nowa)
{
    // m_idpuli stays -1 unless a stored pool is loaded, so Button3Click refuses to save an edit
    // that had none.
    nowaPula = nowa;
    setWindowTitle(nowa ? QStringLiteral("Nowa pula") : QStringLiteral("Edycja puli"));
    m_idpuli = -1;
    numery.clear();
    for (QLineEdit* pole : {AdvEditNazwaNumer1, AdvEditNazwaNumerO, AdvEditNumerB,
                            AdvEditLiczbaRecept, AdvEditLiczbaDoWydruku})
        pole->clear();
    AdvOfficeCheckBoxAktywna->setChecked(true);
    AdvEditDataWpr->setText(QDateTime::currentDateTime().toString(FormatDaty));
    numerBPoczatkowy.clear();

    for (QLineEdit* numer : {AdvEditNazwaNumer1, AdvEditNazwaNumerO}) {
        // An edit locks first and last and greys them with AdvEditNumerB's palette; a new pool
        // restores the palette of a fresh QLineEdit.
        numer->setReadOnly(!nowa);
        numer->setPalette(nowa ? QLineEdit().palette() : AdvEditNumerB->palette());
    }
    // An edit whose pula has idpuli -1 is left cleared and later refused on save.
    if (!nowa && pula.idpuli >= 0) {
        m_idpuli = pula.idpuli;
        AdvEditNazwaNumer1->setText(UzupelnijCyfreKontrolna(pula.numerP));
        AdvEditNazwaNumerO->setText(UzupelnijCyfreKontrolna(pula.numerO));
        AdvEditNumerB->setText(UzupelnijCyfreKontrolna(pula.numerB));
        AdvOfficeCheckBoxAktywna->setChecked(pula.aktywna);
        AdvEditDataWpr->setText(DataPuliDoWyswietlenia(dataPuli));
        numery = pula.REC_LISTA;
        // Taken after the text is set, so it holds the shown form of the current number that the
        // "<" limit and zapiszZmiany compare against.
        numerBPoczatkowy = AdvEditNumerB->text();
    }
    // Brings counts and arrows in line with the fields just set, including the cleared ones of a
    // new pool.
    OdswiezLiczniki();
}

_PulaNumerow TFormPulaDodaj::pulaZPol() const
{
    // Made from the list's text, as the issuing pools are: a repeated number
    // counts and comes out once.
    _PulaNumerow wynik =
        _PulaNumerow::UtworzZNumerow(AdvEditNazwaNumer1->text(), AdvEditNazwaNumerO->text(),
                                     AdvEditNumerB->text(), _PulaNumerow::ZlaczListe(numery));
    // A stored pool counts as free only the numbers not used elsewhere.
    if (!nowaPula)
        wynik.zajete = pula.zajete;
    return wynik;
}

void TFormPulaDodaj::OdswiezLiczniki()
{
    const _PulaNumerow pula = pulaZPol();
    // Both counts come as text and are shown as they are; a Rozmiar of "?" is what bladDanych
    // rejects as bad numbers.
    AdvEditLiczbaRecept->setText(pula.Rozmiar());
    AdvEditLiczbaDoWydruku->setText(pula.DoUzycia());
    // For a new pool "<" also needs a current number that is not the first one.
    const QString biezacy = AdvEditNumerB->text();
    // ">" goes off once the current number equals the last one.
    SpeedButtonNext->setEnabled(biezacy != AdvEditNazwaNumerO->text());
    // An edit may take back only the numbers marked as used since it opened.
    SpeedButtonPrev->setEnabled(nowaPula
                                    ? !biezacy.isEmpty() && biezacy != AdvEditNazwaNumer1->text()
                                    : biezacy != numerBPoczatkowy);
}

void TFormPulaDodaj::AdvEditNazwaNumer1Change()
{
    // Any change of either number edit only recounts; nothing is stored.
    OdswiezLiczniki();
}

void TFormPulaDodaj::SpeedButtonNextClick()
{
    // The step runs on a copy built from the fields and only its numberB is shown; when
    // NastepnyNumer refuses, nothing changes.
    _PulaNumerow pula = pulaZPol();
    if (!pula.NastepnyNumer())
        return;
    AdvEditNumerB->setText(pula.numerB);
    OdswiezLiczniki();
}

void TFormPulaDodaj::SpeedButtonPrevClick()
{
    // Repeats the button's enabled rule for an edit, so a click can never step below the number
    // the dialog opened with.
    if (!nowaPula && AdvEditNumerB->text() == numerBPoczatkowy)
        return;
    _PulaNumerow pula = pulaZPol();
    if (!pula.CofnijNumer())
        return;
    AdvEditNumerB->setText(pula.numerB);
    OdswiezLiczniki();
}

QString TFormPulaDodaj::bladDanych() const
{
    // Both 20 and DlugoscNumeruRecepty characters are accepted, matching the message's 20 or 22
    // digits.
    auto dlugoscDobra = [](const QLineEdit* pole) {
        const qsizetype n = pole->text().size();
        return n == 20 || n == DlugoscNumeruRecepty;
    };
    if (!dlugoscDobra(AdvEditNazwaNumer1))
        return QStringLiteral("Numer pierwszej recepty musi zawierać 20 lub 22 cyfry!");
    if (!dlugoscDobra(AdvEditNazwaNumerO))
        return QStringLiteral("Numer ostatniej recepty musi zawierać 20 lub 22 cyfry!");
    const _PulaNumerow pula = pulaZPol();
    // Checked only after both lengths passed, so the user first hears about a short number.
    if (pula.Rozmiar() == u"?")
        return QStringLiteral("Błędne numery recept!");
    // An edit returns here: its first and last are read-only and its current number moves only by
    // the arrows.
    if (!nowaPula)
        return QString();
    // Numbers are generated from the first one on: a last or used number
    // typed for other first digits would give numbers that are not the pad's.
    const auto zTejPuli = [&pula](const QString& numer) {
        // A number belongs to the pad when its first eight digits and its 21st digit equal those
        // of the first number; numbers differing only in digits 9 to 20 pass.
        return QStringView(numer).left(8) == QStringView(pula.numerP).left(8) &&
               numer.at(20) == pula.numerP.at(20);
    };
    if (!zTejPuli(pula.numerO))
        return QStringLiteral("Pierwszy i ostatni numer recepty należą do różnych pul!");
    if (!pula.numerB.isEmpty()) {
        // A typed current number must be full length, of this pad, and by NumerKolejny lie from
        // the first to the last number, both included.
        const qint64 uzyty = _PulaNumerow::NumerKolejny(pula.numerB);
        if (pula.numerB.size() != DlugoscNumeruRecepty || !zTejPuli(pula.numerB) ||
            uzyty < _PulaNumerow::NumerKolejny(pula.numerP) ||
            uzyty > _PulaNumerow::NumerKolejny(pula.numerO))
            return QStringLiteral("Ostatnio użyty numer nie należy do tej puli! Popraw numery "
                                  "puli.");
    }
    return QString();
}

QString TFormPulaDodaj::zapiszNowa()
{
    PuleWBazie bazaPul(*DataModuleFak);
    // The new row is stored under idProfilu with first, last and current number and the active
    // flag; the list in numery is not passed.
    if (!bazaPul.DodajPule(idProfilu, AdvEditNazwaNumer1->text(), AdvEditNazwaNumerO->text(),
                           AdvEditNumerB->text(), AdvOfficeCheckBoxAktywna->isChecked()))
        return bazaPul.OstatniBlad();
    return QString();
}

QString TFormPulaDodaj::zapiszZmiany()
{
    PuleWBazie bazaPul(*DataModuleFak);
    // Both the current number and the one shown at opening go to ZapiszZmianyPuli, with the active
    // flag.
    if (!bazaPul.ZapiszZmianyPuli(m_idpuli, AdvEditNumerB->text(), numerBPoczatkowy,
                                  AdvOfficeCheckBoxAktywna->isChecked()))
        return bazaPul.OstatniBlad();
    return QString();
}

void TFormPulaDodaj::Button3Click()
{
    const QString blad = bladDanych();
    if (!blad.isEmpty()) {
        dialogs().message(blad);
        return;
    }
    // Checked after the data, so data mistakes are reported even without a connection.
    if (!DataModuleFak || !DataModuleFak->ADOBaza.isOpen()) {
        dialogs().message(QStringLiteral("Brak połączenia z bazą danych."));
        return;
    }
    // An edit needs the id Przygotuj took from pula.
    if (!nowaPula && m_idpuli < 0) {
        dialogs().message(QStringLiteral("Puli nie ma w bazie danych."));
        return;
    }
    const QString bladZapisu = nowaPula ? zapiszNowa() : zapiszZmiany();
    if (!bladZapisu.isEmpty()) {
        dialogs().message(QStringLiteral("Nie udało się zapisać puli numerów.\n\n") + bladZapisu);
        return;
    }
    // Reached only after a successful store, so Accepted always means the row is in the database;
    // "Zamknij" rejects.
    accept();
}
