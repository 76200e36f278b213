// The blocks medical documents are written with: head, labelled field and
// tail, on the workspace's body.

#include "printing/PrzygotujWydruk.h"

#include "platform/Czcionki.h"
#include "platform/Text.h"
#include "printing/DokumentWydruku.h"
#include "printing/StyleWydruku.h"
#include "settings/Ustawienia.h"

#include <QDate>
#include <QFont>
#include <QFontMetrics>
#include <QTextCursor>
#include <QTextTable>

namespace
{

// Blanks that keep their width wherever they stand, so a row of them under
// a dotted underline always draws the line.
constexpr char16_t Spacja = u'\u00a0';

// A negative count gives an empty string instead of reaching QString with a negative size.
QString spacje(int ile)
{
    return QString(std::max(ile, 0), QChar(Spacja));
}

// Every table on the body starts from this borderless format with no cell spacing, so only cells
// that ramka frames show any line; kolumny fixes each column's width.
QTextTableFormat formatTabeli(const QList<QTextLength>& kolumny)
{
    QTextTableFormat format;
    format.setBorder(0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(1);
    format.setColumnWidthConstraints(kolumny);
    return format;
}

QTextLength stale(int piksele)
{
    return QTextLength(QTextLength::FixedLength, piksele);
}

// A cell framed on all four sides, of at least that height.
void ramka(QTextTableCell komorka, int wysokosc, const QColor& kolor)
{
    // Starting from the cell's own format keeps everything but the border settings as it was.
    QTextTableCellFormat format = komorka.format().toTableCellFormat();
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(kolor);
    komorka.setFormat(format);
    // The height is set on the cell's first block as a fixed line height, so even an empty cell
    // keeps it, for example the 50 pixels of a stamp box.
    QTextCursor kursor = komorka.firstCursorPosition();
    QTextBlockFormat akapit = kursor.blockFormat();
    akapit.setLineHeight(wysokosc, QTextBlockFormat::FixedHeight);
    kursor.setBlockFormat(akapit);
}

// The box the unit's stamp goes into, with what it is for above it.
void pieczatka(QTextDocument* tresc, const QStringList& opis)
{
    // Two rows of two 250-pixel columns: the captions go into the top-left cell and the framed
    // empty box below them, while the right column stays empty.
    QTextTable* tabela = DodajTabele(tresc, 2, 2, formatTabeli({stale(250), stale(250)}));
    WpiszDoKomorki(tabela->cellAt(0, 0), opis, 16, 2);
    ramka(tabela->cellAt(1, 0), 50, Qt::black);
}

// The patient's name and age; the age is left out when it is not known.
QString kierowany(const _PacjentInfo& pacjent)
{
    // Surname before first name, so a patient aged 42 gives "nazwisko imie lat 42"; a negative
    // Wiek() adds nothing.
    QString tekst = pacjent.nazwisko + u' ' + pacjent.imie;
    const int wiek = pacjent.Wiek();
    if (wiek >= 0)
        tekst += QStringLiteral(" lat ") + QString::number(wiek);
    return tekst;
}

// The document kinds whose patient table gets an "Adres: " row.
bool zAdresem(int rodzaj)
{
    return rodzaj == 1 || rodzaj == 4 || rodzaj == 5 || rodzaj == 6 || rodzaj == 8 || rodzaj == 9 ||
           rodzaj == 10;
}

// The first 150-pixel column stays empty, the captions fill the middle one and the values from
// material, pobral and utrwalono fill the 300-pixel column.
void tabelaProbki(QTextDocument* tresc, const TFormCreateWydruk& wydruk)
{
    QTextTable* tabela =
        DodajTabele(tresc, 3, 3, formatTabeli({stale(150), stale(150), stale(300)}));
    const QStringList podpisy = {QStringLiteral("materiał (rodzaj):"),
                                 QStringLiteral("przez D-ra:"), QStringLiteral("utrwalono w:")};
    const QStringList wartosci = {wydruk.material, wydruk.pobral, wydruk.utrwalono};
    for (int wiersz = 0; wiersz < 3; ++wiersz) {
        WpiszDoKomorki(tabela->cellAt(wiersz, 1), {podpisy.at(wiersz)}, 0, 3);
        WpiszDoKomorki(tabela->cellAt(wiersz, 2), {wartosci.at(wiersz)}, 11, 0);
    }
}

struct WierszPacjenta {
    QString podpis;
    QString wartosc;
};

// With bezPeselu the PESEL row stays in the list but empty, so the row count does not change. For
// kind 8 with a known PESEL there are four rows, and removing the first two afterwards leaves
// PESEL and Adres; kind 7 without an address gives five rows.
QList<WierszPacjenta> wierszePacjenta(int rodzaj, const _PacjentInfo& pacjent, bool bezPeselu,
                                      const TFormCreateWydruk& wydruk)
{
    QList<WierszPacjenta> wiersze = {
        {QStringLiteral("Nazwisko: "), pacjent.nazwisko},
        {QStringLiteral("Imię: "), pacjent.imie},
        bezPeselu ? WierszPacjenta{} : WierszPacjenta{QStringLiteral("PESEL: "), pacjent.pesel},
    };
    if (zAdresem(rodzaj))
        wiersze.append({QStringLiteral("Adres: "), pacjent.Adres()});
    if (rodzaj == 7) {
        wiersze.append({QStringLiteral("Wiek: "), wydruk.wiekPacjenta});
        wiersze.append({QStringLiteral("Płeć: "), wydruk.plecPacjenta});
    }
    return wiersze;
}

} // namespace

// Rebuilds the printout from nothing: the body, header and footer are all cleared first, so
// whatever an earlier document wrote is dropped, and the fields and tail of a document must be
// added after this call. Kinds 3 and 8 get a stamp box on the body in place of the header and
// footer that WczytajNaglowekStopke fills for every other kind.
void TFormCreateWydruk::NaglowekDokumentu(const QString& tytul, int rodzaj,
                                          _ReceptaWystawcaInfo profil, _PacjentInfo pacjent,
                                          bool bezPeselu)
{
    orientacjaPionowa = true;
    nazwiskoPacjenta = pacjent.nazwisko;
    WyczyscDokument(&RichViewEdit1);
    WyczyscDokument(&RichViewEditHeader);
    WyczyscDokument(&RichViewEditFooter);
    QTextDocument* tresc = &RichViewEdit1;

    if (rodzaj == 3)
        pieczatka(tresc,
                  {QStringLiteral("pieczęć jednostki wykonującej świadczenie, adres, telefon"),
                   QStringLiteral("kod, nazwa komórki organizacyjnej"),
                   QStringLiteral("numer identyfikacyjny (UMOWY) świadczeniodawcy")});
    else if (rodzaj == 8)
        pieczatka(tresc, {QStringLiteral("pieczęć jednostki kierującej, adres, telefon"),
                          QStringLiteral("kod, nazwa komórki organizacyjnej"),
                          QStringLiteral("numer identyfikacyjny świadczeniodawcy")});
    else
        WczytajNaglowekStopke(&profil, pacjent, bezPeselu);

    // The place from gMsc, then today's date in dd-MM-yyyy form followed by " r.".
    DodajAkapit(tresc,
                gMsc + QStringLiteral(", dnia ") +
                    QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")) +
                    QStringLiteral(" r."),
                13, 3);
    DodajAkapit(tresc, QString(), 1, 1);
    // An empty title still takes up one line, so the blocks after it keep their place.
    QStringList linieTytulu = PodzielNaLinie(tytul);
    if (linieTytulu.isEmpty())
        linieTytulu.append(QString());
    DodajLinie(tresc, linieTytulu, 1, 1, 1);
    DodajAkapit(tresc, QString(), 1, 1);
    // Kinds 4 to 6 name the unit under the title, one paragraph for each line of nazwaJednostki.
    if (rodzaj >= 4 && rodzaj <= 6)
        DodajLinie(tresc, PodzielNaLinie(nazwaJednostki), 0, 1, 1);
    // Kind 7 gets a number line of 21 dots, and its sample table comes after the next blank
    // paragraph.
    if (rodzaj == 7)
        DodajAkapit(tresc, QStringLiteral("Nr ") + QString(21, u'.'), 1, 1);
    DodajAkapit(tresc, QString(), 1, 1);
    if (rodzaj == 7)
        tabelaProbki(tresc, *this);

    // The opening fields for each kind. Only kind 8 also stores kierowanyPacjent, and its
    // "Kieruję" line is why the name rows of the table below are removed.
    switch (rodzaj) {
    case 3:
        DodajAkapit(tresc, QStringLiteral("Dane osobowe świadczeniobiorcy"), 11, 2);
        break;
    case 4:
        DodajPole(QStringLiteral("Proszę o badanie: "), prosba, false, false);
        DodajPole(QStringLiteral("u Pana(i): "), QString(), false, false);
        break;
    case 5:
        DodajPole(QStringLiteral("Proszę o "), prosba, false, false);
        DodajPole(QStringLiteral("Pani (Pana): "), QString(), false, false);
        break;
    case 6:
        DodajPole(QStringLiteral("Proszę o wykonanie wymienionych niżej badań"), QString(), false,
                  false);
        DodajPole(QStringLiteral("u Pana(i): "), QString(), false, false);
        break;
    case 8:
        kierowanyPacjent = kierowany(pacjent);
        DodajPole(QStringLiteral("Kieruję Pana/Panią "), kierowanyPacjent, false, false);
        DodajAkapit(tresc, QString(), 1, 1);
        break;
    default:
        break;
    }

    // Two columns, 120 and 300 pixels, with one row for each entry that wierszePacjenta returns
    // for this kind.
    const QList<WierszPacjenta> wiersze = wierszePacjenta(rodzaj, pacjent, bezPeselu, *this);
    QTextTable* tabela =
        DodajTabele(tresc, int(wiersze.size()), 2, formatTabeli({stale(120), stale(300)}));
    for (int i = 0; i < wiersze.size(); ++i) {
        WpiszDoKomorki(tabela->cellAt(i, 0), {wiersze.at(i).podpis}, 0, 3);
        WpiszDoKomorki(tabela->cellAt(i, 1), {wiersze.at(i).wartosc}, 11, 0);
    }
    // The "Kieruję" line already names the patient.
    if (rodzaj == 8)
        tabela->removeRows(0, 2);
    DodajAkapit(tresc, QString(), 1, 1);
}

// The label becomes a paragraph of its own, and pogrubiona only changes its first style argument
// from 13 to 14. An empty value adds nothing more. Otherwise the trimmed value is split into
// lines; if splitting yields none, one empty line is used instead.
void TFormCreateWydruk::DodajPole(const QString& etykieta, const QString& wartosc, bool pogrubiona,
                                  bool jakoAkapity)
{
    QTextDocument* tresc = &RichViewEdit1;
    if (!etykieta.isEmpty())
        DodajAkapit(tresc, etykieta, pogrubiona ? 14 : 13, 13);
    if (wartosc.isEmpty())
        return;
    QStringList linie = PodzielNaLinie(trimText(wartosc));
    if (linie.isEmpty())
        linie.append(QString());
    qsizetype od = 0;
    // Unless jakoAkapity is set, the first line joins the label's paragraph, so "Wyznaczony termin
    // badania: " and 23 dots print as one line. With no label there is nothing to join, so every
    // line becomes a paragraph.
    if (!jakoAkapity && !etykieta.isEmpty()) {
        DopiszDoAkapitu(tresc, linie.first(), 13, 13);
        od = 1;
    }
    for (qsizetype i = od; i < linie.size(); ++i)
        DodajAkapit(tresc, linie.at(i), 13, 14);
}

namespace
{

// The dotted line a signature goes on, about as long as its caption, and the
// caption under it.
void blokPodpisu(QTextDocument* tresc, const QString& podpis)
{
    // The blank run is measured in 11-pixel MS Sans Serif: a caption 220 pixels wide with 3-pixel
    // blanks gives 220/3+1 = 74 blanks, plus 3 on each side. The max(…, 1) keeps the division from
    // going by zero when a blank measures no width.
    ZaladujCzcionki();
    QFont czcionka(QStringLiteral("MS Sans Serif"));
    czcionka.setPixelSize(11);
    const QFontMetrics miary(czcionka);
    const int spacja = std::max(miary.horizontalAdvance(u' '), 1);
    const int ile = miary.horizontalAdvance(podpis) / spacja + 1;
    DodajAkapit(tresc, spacje(3) + spacje(ile) + spacje(3), 15, 12);
    DodajAkapit(tresc, podpis + spacje(3), 13, 11);
}

void pusteAkapity(QTextDocument* tresc, int ile)
{
    for (int i = 0; i < ile; ++i)
        DodajAkapit(tresc, QString(), 13, 13);
}

} // namespace

// Every kind starts its tail with the signature block. Kinds 4 and 5 follow it with four empty
// paragraphs, a bold "Uwagi" heading given a single blank as its value, and two date lines of 23
// dots; only kind 4 ends with a second signature for the diagnostic staff. Any kind not listed
// ends after the first signature.
void TFormCreateWydruk::StopkaDokumentu(int rodzaj, const QString& podpis)
{
    QTextDocument* tresc = &RichViewEdit1;
    blokPodpisu(tresc, podpis);
    const QString kropki = QString(23, u'.');
    switch (rodzaj) {
    case 4:
        pusteAkapity(tresc, 4);
        DodajPole(QStringLiteral("Uwagi pracowni diagnostycznej: "), QStringLiteral(" "), true,
                  true);
        DodajPole(QStringLiteral("Data zgłoszenia się pacjenta ze skierowaniem: "), kropki, false,
                  false);
        DodajPole(QStringLiteral("Wyznaczony termin badania: "), kropki, false, false);
        blokPodpisu(tresc, QStringLiteral("czytelny podpis pracownika pracowni diagnostycznej"));
        break;
    case 5:
        pusteAkapity(tresc, 4);
        DodajPole(QStringLiteral("Uwagi poradni specjalistycznej: "), QStringLiteral(" "), true,
                  true);
        DodajPole(QStringLiteral("Data zgłoszenia się pacjenta ze skierowaniem: "), kropki, false,
                  false);
        DodajPole(QStringLiteral("Termin wyznaczonej porady: "), kropki, false, false);
        break;
    case 7:
        DodajPole(QStringLiteral("Otrzymano dnia: "), QString(), true, true);
        DodajPole(QStringLiteral("Rozpoznanie histopatologiczne: "), QString(), true, false);
        pusteAkapity(tresc, 6);
        DodajPole(QStringLiteral("Data: "), QString(), true, false);
        break;
    case 8:
        odpowiedzSzpitala();
        break;
    default:
        break;
    }
}

// A reply section under a horizontal line: the stamp caption and a grey box in a 250-pixel column,
// with a place and date line on the right. After that come the hospital's fields with empty
// values, a heading, the fields for the referring doctor, and a signature block.
void TFormCreateWydruk::odpowiedzSzpitala()
{
    QTextDocument* tresc = &RichViewEdit1;
    DodajAkapit(tresc, QString(), 13, 13);
    DodajAkapit(tresc, QString(), 13, 13);
    DodajLiniePozioma(tresc);

    // A default QTextLength is of variable length, so at 100% table width the second column takes
    // whatever the first 250 pixels leave.
    QTextTableFormat format = formatTabeli({stale(250), QTextLength()});
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable* tabela = DodajTabele(tresc, 2, 2, format);
    WpiszDoKomorki(
        tabela->cellAt(0, 0),
        {QStringLiteral("pieczęć szpitala, adres, telefon"), QStringLiteral("numer umowy")}, 16, 2);
    ramka(tabela->cellAt(1, 0), 50, QColor(128, 128, 128));
    const QTextTableCell data = tabela->cellAt(0, 1);
    // 54 non-breaking blanks in style 15, the same style as the blank run of blokPodpisu, with the
    // caption in a paragraph under it in the same cell.
    WpiszDoKomorki(data, {spacje(54)}, 15, 1);
    WpiszDoKomorki(data, {QStringLiteral("(miejscowość, data)")}, 0, 1);

    // The labels hold Polish letters, so they are read as UTF-8; with empty values only the labels
    // are printed.
    for (const char* etykieta : {"Uwagi szpitala: ", "Data zgłoszenia się ze skierowaniem: ",
                                 "Termin przyjęcia do Szpitala: "})
        DodajPole(QString::fromUtf8(etykieta), QString(), false, false);
    DodajAkapit(tresc, QString(), 1, 1);
    DodajAkapit(tresc, QStringLiteral("Informacja dla lekarza kierującego"), 1, 1);
    for (const char* etykieta :
         {"Pacjent: ", "Data ur.: ", "Przyczyna ewentualnej odmowy / zalecenia: "})
        DodajPole(QString::fromUtf8(etykieta), QString(), false, false);
    blokPodpisu(tresc, QStringLiteral("czytelny podpis i pieczątka lekarza"));
}
