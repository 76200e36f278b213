/*
 * A document dialog that builds its input form at run time from the field descriptions of one
 * document kind, placing every widget by hand inside a scroll area while pozycjaY tracks the next
 * free row. A field can get a dictionary button that opens the shared TFormSlownikWybor window for
 * its control. Fields are found again by object name, both to fill them in and to read them.
 * "Generuj raport" hands GenerujDokument a lookup by field name and then shows the print preview.
 * UtworzFormularz has to run before the dialog is shown, because showing sizes the window from the
 * pozycjaY it leaves behind.
 */
#include "documents/RaportForm.h"

#include "dictionaries/FormWybor_slownik.h"
#include "documents/RodzajeDokumentow.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"
#include "printing/PodgladWydruku.h"
#include "printing/PrzygotujWydruk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Dates are shown and read back in the same form, so the text WartoscPola returns for a date field
// is what DodajDate can parse again.
const QString FormatDaty = QStringLiteral("dd-MM-yyyy");

// Room for the label column, the field column and the dictionary buttons.
constexpr int SzerokoscOkna = 640;

} // namespace

TFormRaportGen::TFormRaportGen(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormRaportGen"));
    setWindowTitle(QStringLiteral("Dokument"));

    auto* strony = new QTabWidget(this);
    ScrollBoxCont = new QScrollArea(strony);
    ScrollBoxCont->setObjectName(QStringLiteral("ScrollBoxCont"));
    // The scroll area does not stretch its widget, so the area keeps the size UtworzFormularz
    // gives it and scrolls when that is larger than the window.
    ScrollBoxCont->setWidgetResizable(false);
    ScrollBoxCont->setFrameShape(QFrame::NoFrame);
    strony->addTab(ScrollBoxCont, QStringLiteral("  Wypełnij dane do raportu  "));

    PanelDolny = new QWidget(this);
    PanelDolny->setObjectName(QStringLiteral("PanelDolny"));
    ButtonZapisz =
        przycisk(QStringLiteral("ButtonZapisz"), QStringLiteral("Generuj raport"), PanelDolny);
    ButtonZamknij =
        przycisk(QStringLiteral("ButtonZamknij"), QStringLiteral("Zamknij"), PanelDolny);
    AdvOfficeCheckBoxHidePESEL =
        new QCheckBox(QStringLiteral("Nie pokazuj numeru PESEL"), PanelDolny);
    AdvOfficeCheckBoxHidePESEL->setObjectName(QStringLiteral("AdvOfficeCheckBoxHidePESEL"));
    auto* dol = new QHBoxLayout(PanelDolny);
    dol->setContentsMargins(4, 4, 4, 4);
    dol->addWidget(AdvOfficeCheckBoxHidePESEL);
    dol->addStretch();
    dol->addWidget(ButtonZapisz);
    dol->addWidget(ButtonZamknij);

    // The model every dictionary button copies.
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFixedSize(35, 23);
    // The theme's dictionary icon when the theme has one, otherwise the style's standard icon.
    SpeedButton1->setIcon(QIcon::hasThemeIcon(QStringLiteral("accessories-dictionary"))
                              ? QIcon::fromTheme(QStringLiteral("accessories-dictionary"))
                              : style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // Never shown itself: only its size and icon are copied onto the real buttons.
    SpeedButton1->setVisible(false);

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(strony, 1);
    uklad->addWidget(PanelDolny);

    // A single dictionary window serves every button of the form.
    slownik = new TFormSlownikWybor(this);

    connect(ButtonZapisz, &QPushButton::clicked, this, &TFormRaportGen::ButtonZapiszClick);
    connect(ButtonZamknij, &QPushButton::clicked, this, &TFormRaportGen::reject);
}

TFormRaportGen::~TFormRaportGen() = default;

// ---- the form ----

void TFormRaportGen::UtworzFormularz(int nowyRodzaj)
{
    // Deleting the widget taken from the scroll area also deletes every field, caption and
    // dictionary button placed on it, because they are all its children. That is why podpisy and
    // the three dictionary lists are cleared here, and why new buttons count their tags from 1
    // again.
    wygenerowano = false;
    rodzaj = nowyRodzaj;
    const RodzajDokumentu& opis = RodzajDokumentuNr(nowyRodzaj);

    // The previous form's fields go with their area.
    delete ScrollBoxCont->takeWidget();
    obszar = new QWidget;
    obszar->setObjectName(QStringLiteral("ScrollBoxContObszar"));
    podpisy.clear();
    // Rows start 25 pixels from the top, with the controls indented 20 pixels.
    pozycjaY = 25;
    margines = 20;
    slownikPodpisy.clear();
    slownikTypy.clear();
    slownikKontrolki.clear();

    setWindowTitle(opis.podpisOkna);
    // For each field in turn: the gap before it, the control, a dictionary button to its right
    // when a dictionary is named, hiding when the field starts hidden (which also hides its
    // caption and its "_SB" button), then the gap after it.
    for (const PoleDokumentu& pole : opis.pola) {
        pozycjaY += pole.odstepPrzed;
        QWidget* kontrolka = dodajPole(pole);
        if (!pole.slownik.isEmpty())
            DodajPrzyciskSlownika(pole.podpisSlownika, pole.slownik, kontrolka, pole.tylkoKody,
                                  pole.nazwaPrzycisku);
        if (pole.ukryte)
            pokazPole(pole.nazwa, false);
        pozycjaY += pole.odstepPo;
    }
    // Only forms with an LK_WY list get the handler that shows or hides LK_SPEC.
    if (auto* wytyczne = obszar->findChild<QComboBox*>(QStringLiteral("LK_WY")))
        connect(wytyczne, &QComboBox::currentIndexChanged, this, &TFormRaportGen::ZmianaPola);

    // Width: margin, field width, a 5-pixel gap, one dictionary button and 10 pixels to spare;
    // height: the last row plus 10.
    obszar->resize(margines + szerokosc + 5 + SpeedButton1->width() + 10, pozycjaY + 10);
    ScrollBoxCont->setWidget(obszar);
}

QWidget* TFormRaportGen::dodajPole(const PoleDokumentu& pole)
{
    // The starting text is worked out for every field, but labels and lists do not use it.
    const QString tekst = WartoscPoczatkowa(pole, pacjent, QDate::currentDate());
    switch (pole.rodzaj) {
    case RodzajPola::Etykieta:
        return DodajEtykiete(pole.podpis, pole.pogrubione);
    case RodzajPola::Edycja:
        return DodajEdit(pole.nazwa, pole.podpis, tekst, pole.szerokosc, pole.kolumnaEtykiet);
    case RodzajPola::Memo:
        return DodajMemo(pole.nazwa, pole.podpis, tekst, pole.szerokosc, pole.wysokosc,
                         pole.kolumnaEtykiet);
    case RodzajPola::Lista:
        return DodajCombo(pole.nazwa, pole.podpis, pole.pozycje, pole.wybrana, pole.szerokosc,
                          pole.kolumnaEtykiet);
    case RodzajPola::Data:
        return DodajDate(pole.nazwa, pole.podpis, tekst, pole.szerokosc, pole.kolumnaEtykiet);
    }
    // A kind not handled above gives no control; DodajPrzyciskSlownika then places its button
    // nowhere in particular.
    return nullptr;
}

int TFormRaportGen::lewa(int kolumna) const
{
    return margines + kolumna;
}

// A width of 0 or less runs the control to the right edge of szerokosc: for example szerokosc 400
// and kolumna 120 give 280.
int TFormRaportGen::szerokoscPola(int szerokoscPodana, int kolumna) const
{
    return szerokoscPodana > 0 ? szerokoscPodana : szerokosc - kolumna;
}

QLabel* TFormRaportGen::etykieta(const QString& tekst, bool pogrubiona)
{
    auto* podpis = new QLabel(tekst, obszar);
    if (pogrubiona) {
        QFont czcionka = podpis->font();
        czcionka.setBold(true);
        podpis->setFont(czcionka);
    }
    // The label is sized to its text before the callers place it.
    podpis->adjustSize();
    return podpis;
}

// The caption in the label column, right-aligned and ending just before the
// control, centred on its height.
void TFormRaportGen::etykietaObok(QLabel* podpis, QWidget* kontrolka, int kolumna)
{
    const int wysokosc = podpis->sizeHint().height();
    // A caption wider than its column reaches into the margin rather than
    // being cut.
    const int prawa = margines + kolumna - 4;
    // With margines 20 and kolumna 120 the right edge is at 136 and the width is at least 116; a
    // 150-pixel caption is capped at 136, so it starts at x 0.
    const int szerokoscPodpisu = std::min(std::max(kolumna - 4, podpis->sizeHint().width()), prawa);
    podpis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    podpis->setGeometry(prawa - szerokoscPodpisu,
                        kontrolka->y() + (kontrolka->height() - wysokosc) / 2, szerokoscPodpisu,
                        wysokosc);
    // podpisy pairs each control with its caption, so pokazPole can hide both together.
    podpisy.insert(kontrolka, podpis);
}

// The caption just above the control, in the space the previous row left.
void TFormRaportGen::etykietaNad(QLabel* podpis, QWidget* kontrolka)
{
    podpis->move(kontrolka->x(), kontrolka->y() - podpis->height() - 1);
    podpisy.insert(kontrolka, podpis);
}

QLabel* TFormRaportGen::DodajEtykiete(const QString& tekst, bool pogrubiona)
{
    QLabel* podpis = etykieta(tekst, pogrubiona);
    const int wysokosc = podpis->fontMetrics().height();
    // One line high, and at least as wide as the field column.
    podpis->setGeometry(margines, pozycjaY, std::max(podpis->width(), szerokosc), wysokosc);
    pozycjaY += wysokosc + odstep;
    return podpis;
}

QLineEdit* TFormRaportGen::DodajEdit(const QString& nazwa, const QString& podpis,
                                     const QString& tekst, int szerokoscPodana, int kolumna)
{
    auto* edycja = new QLineEdit(tekst, obszar);
    edycja->setObjectName(nazwa);
    // The row is as tall as the line edit's size hint.
    edycja->setGeometry(lewa(kolumna), pozycjaY, szerokoscPola(szerokoscPodana, kolumna),
                        edycja->sizeHint().height());
    QLabel* opis = etykieta(podpis);
    opis->setBuddy(edycja);
    if (kolumna > 0)
        etykietaObok(opis, edycja, kolumna);
    else
        etykietaNad(opis, edycja);
    // bottom() is the last pixel row, so the next row starts odstep pixels below the control.
    pozycjaY = edycja->geometry().bottom() + 1 + odstep;
    return edycja;
}

QPlainTextEdit* TFormRaportGen::DodajMemo(const QString& nazwa, const QString& podpis,
                                          const QString& tekst, int szerokoscPodana, int wysokosc,
                                          int kolumna)
{
    QLabel* opis = nullptr;
    if (!podpis.isEmpty()) {
        opis = etykieta(podpis);
        // With a label column the caption wraps inside it, top-aligned, and the memo starts on the
        // same row; without one, the caption sits above the memo and moves the row down.
        if (kolumna > 0) {
            opis->setAlignment(Qt::AlignRight | Qt::AlignTop);
            opis->setWordWrap(true);
            opis->setGeometry(margines, pozycjaY, kolumna - 4, opis->heightForWidth(kolumna - 4));
        } else {
            opis->move(margines, pozycjaY);
            pozycjaY += opis->height() + odstep;
        }
    }
    auto* memo = new QPlainTextEdit(obszar);
    memo->setObjectName(nazwa);
    QFont czcionka = memo->font();
    czcionka.setPointSize(10);
    memo->setFont(czcionka);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves to the next field instead of typing a tab into the memo.
    memo->setTabChangesFocus(true);
    memo->setPlainText(tekst);
    memo->setGeometry(lewa(kolumna), pozycjaY, szerokoscPola(szerokoscPodana, kolumna), wysokosc);
    if (opis) {
        opis->setBuddy(memo);
        podpisy.insert(memo, opis);
    }
    pozycjaY = memo->geometry().bottom() + 1 + odstep;
    return memo;
}

QComboBox* TFormRaportGen::DodajCombo(const QString& nazwa, const QString& podpis,
                                      const QStringList& pozycje, int wybrana, int szerokoscPodana,
                                      int kolumna)
{
    auto* lista = new QComboBox(obszar);
    lista->setObjectName(nazwa);
    lista->addItems(pozycje);
    lista->setCurrentIndex(wybrana);
    lista->setGeometry(lewa(kolumna), pozycjaY, szerokoscPola(szerokoscPodana, kolumna),
                       lista->sizeHint().height());
    QLabel* opis = etykieta(podpis);
    opis->setBuddy(lista);
    if (kolumna > 0)
        etykietaObok(opis, lista, kolumna);
    else
        etykietaNad(opis, lista);
    pozycjaY = lista->geometry().bottom() + 1 + odstep;
    return lista;
}

QDateEdit* TFormRaportGen::DodajDate(const QString& nazwa, const QString& podpis,
                                     const QString& data, int szerokoscPodana, int kolumna)
{
    QLabel* opis = podpis.isEmpty() ? nullptr : etykieta(podpis);
    if (opis && kolumna == 0) {
        opis->move(margines, pozycjaY);
        pozycjaY += opis->height() + odstep;
    }
    auto* wybor = new QDateEdit(obszar);
    wybor->setObjectName(nazwa);
    wybor->setDisplayFormat(FormatDaty);
    wybor->setCalendarPopup(true);
    // Text that is empty or not in dd-MM-yyyy form does not parse, and the date falls back to
    // today.
    const QDate dzien = QDate::fromString(data, FormatDaty);
    wybor->setDate(dzien.isValid() ? dzien : QDate::currentDate());
    wybor->setGeometry(lewa(kolumna), pozycjaY, szerokoscPola(szerokoscPodana, kolumna),
                       wybor->sizeHint().height());
    if (opis) {
        opis->setBuddy(wybor);
        if (kolumna > 0)
            etykietaObok(opis, wybor, kolumna);
        else
            podpisy.insert(wybor, opis);
    }
    pozycjaY = wybor->geometry().bottom() + 1 + odstep;
    return wybor;
}

QToolButton* TFormRaportGen::DodajPrzyciskSlownika(const QString& podpis, const QString& typ,
                                                   QWidget* pole, bool tylkoKody,
                                                   const QString& nazwa)
{
    auto* przycisk = new QToolButton(obszar ? obszar : this);
    // Unless a name is given, the button takes the field's name plus "_SB", which is the name
    // pokazPole looks for when it hides the field.
    przycisk->setObjectName(nazwa.isEmpty() && pole ? pole->objectName() + QStringLiteral("_SB")
                                                    : nazwa);
    przycisk->setFixedSize(SpeedButton1->size());
    przycisk->setIcon(SpeedButton1->icon());
    przycisk->setToolTip(QStringLiteral("Słownik: ") + podpis);
    przycisk->setFocusPolicy(Qt::NoFocus);
    // Five pixels to the right of the field and 2 pixels higher; with no field the button keeps
    // its default position.
    if (pole)
        przycisk->move(pole->geometry().right() + 1 + 5, pole->y() - 2);
    przycisk->setVisible(true);

    // The three lists run in parallel, one entry for each button. With tylkoKody no control is
    // stored, so the dictionary window gets no control to write into.
    slownikPodpisy.append(podpis);
    slownikTypy.append(typ);
    slownikKontrolki.append(tylkoKody ? nullptr : pole);
    // Tags are the list size just after appending, so they count from 1 in creation order;
    // ObslugaSlownika subtracts 1.
    const int tag = int(slownikTypy.size());
    przycisk->setProperty("tag", tag);
    connect(przycisk, &QToolButton::clicked, this, [this, tag] { ObslugaSlownika(tag); });
    return przycisk;
}

// ---- fields ----

void TFormRaportGen::UstawPole(const QString& nazwa, const QString& tekst)
{
    // Before any form exists this does nothing. Only line edits and memos are written; a memo gets
    // CR LF turned into LF.
    if (!obszar)
        return;
    QWidget* pole = obszar->findChild<QWidget*>(nazwa);
    if (auto* edycja = qobject_cast<QLineEdit*>(pole))
        edycja->setText(tekst);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(pole))
        memo->setPlainText(QString(tekst).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

// A name that matches no field, or a field of another kind, gives an empty string.
QString TFormRaportGen::WartoscPola(const QString& nazwa) const
{
    if (!obszar)
        return QString();
    QWidget* pole = obszar->findChild<QWidget*>(nazwa);
    if (auto* edycja = qobject_cast<QLineEdit*>(pole))
        return edycja->text();
    if (auto* lista = qobject_cast<QComboBox*>(pole))
        return lista->currentText();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(pole))
        return memo->toPlainText();
    if (auto* data = qobject_cast<QDateEdit*>(pole))
        return data->date().toString(FormatDaty);
    return QString();
}

void TFormRaportGen::pokazPole(const QString& nazwa, bool widoczne)
{
    QWidget* pole = obszar ? obszar->findChild<QWidget*>(nazwa) : nullptr;
    if (!pole)
        return;
    pole->setVisible(widoczne);
    // Captions and "_SB" buttons follow the field's visibility when they exist.
    if (QLabel* podpis = podpisy.value(pole))
        podpis->setVisible(widoczne);
    if (auto* przycisk = obszar->findChild<QWidget*>(nazwa + QStringLiteral("_SB")))
        przycisk->setVisible(widoczne);
}

void TFormRaportGen::ZmianaPola()
{
    // LK_SPEC is cleared on every change and shown only for the first two entries of LK_WY.
    const auto* wytyczne = obszar->findChild<QComboBox*>(QStringLiteral("LK_WY"));
    const int wybrana = wytyczne ? wytyczne->currentIndex() : -1;
    UstawPole(QStringLiteral("LK_SPEC"), QString());
    pokazPole(QStringLiteral("LK_SPEC"), wybrana == 0 || wybrana == 1);
}

void TFormRaportGen::ObslugaSlownika(int tag)
{
    // Tags outside 1 to the number of buttons are ignored.
    if (tag < 1 || tag > slownikTypy.size())
        return;
    const QString typ = slownikTypy.at(tag - 1);
    if (!slownik->WybierzDoKontrolki(typ, slownikPodpisy.at(tag - 1),
                                     slownikKontrolki.at(tag - 1).data(), true))
        return;
    // After an ICD10 choice, any codes the window reports in kodyICD10 are written into ROZICD10.
    if (typ == QLatin1String("ICD10") && !slownik->kodyICD10.isEmpty())
        UstawPole(QStringLiteral("ROZICD10"), slownik->kodyICD10);
}

// ---- generating ----

void TFormRaportGen::ButtonZapiszClick()
{
    // The title is read before generating, but tytul and wygenerowano are set only after the
    // preview call.
    const QString tytulDokumentu = WartoscPola(QStringLiteral("TYT"));
    TFormCreateWydruk& wydruk = FormCreateWydruk();
    // Through the lambda, GenerujDokument can read any field of this form by name.
    GenerujDokument(
        wydruk, RodzajDokumentuNr(rodzaj),
        [this](const QString& nazwa) { return WartoscPola(nazwa); }, profil, pacjent,
        AdvOfficeCheckBoxHidePESEL->isChecked());
    PodgladWydruku(wydruk, this);
    tytul = tytulDokumentu;
    wygenerowano = true;
}

void TFormRaportGen::FormActivate()
{
    // The fixed width and the form's last row plus four times the bottom panel's height.
    const int wysokosc = pozycjaY + 4 * PanelDolny->sizeHint().height();
    UstawRozmiarOkna(this, QSize(SzerokoscOkna, wysokosc));
}

void TFormRaportGen::showEvent(QShowEvent* event)
{
    // The window is sized each time it is shown, so a form rebuilt by UtworzFormularz is fitted on
    // the next show.
    FormActivate();
    QDialog::showEvent(event);
}
