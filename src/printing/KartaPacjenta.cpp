/*
 * Builds the patient card printout in RichViewEdit1: a title, a table of the patient's details,
 * then one block for each examination in the date range. Each block holds a heading, the
 * performer, the description, extra fields, conclusions, attached documents, prescriptions,
 * photographs and a grey ruler. Each examination's stored text is loaded into gKvzRaportForm, and
 * its values are then read back by field name. So WczytajTekst must come before every Wartosc call
 * for that examination. Everything is appended top to bottom through the DokumentWydruku helpers,
 * after the document is cleared and the header and footer are loaded.
 */
#include "printing/PrzygotujWydruk.h"

#include "data/FunkcjeRekordow.h"
#include "data/ListyGlobalne.h"
#include "data/Raportyobsluga.h"
#include "printing/DokumentWydruku.h"

#include <QLocale>
#include <QTextCursor>
#include <QTextTable>

namespace
{

// Width of the card's body (its 694 pixels) that the photographs share.
constexpr int SzerokoscZdjecKarty = 624;

// Mid grey, used as the background of the ruler that closes each examination.
const QColor KolorLiniiKarty(128, 128, 128);

QTextTableFormat formatTabeliPacjenta()
{
    QTextTableFormat format;
    format.setBorder(0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    format.setCellSpacing(0);
    format.setCellPadding(1);
    // Fixed widths in printout pixels: 120 for the label column, 300 for the value column.
    format.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 120), QTextLength(QTextLength::FixedLength, 300)});
    return format;
}

void tabelaPacjenta(QTextDocument* tresc, const _PacjentInfo& pacjent, bool pokazDate)
{
    // Six rows: five fixed fields, plus a sixth row that is filled only when the print date is
    // shown.
    QTextTable* tabela = DodajTabele(tresc, 6, 2, formatTabeliPacjenta());
    QStringList podpisy = {QStringLiteral("Nazwisko: "), QStringLiteral("Imię: "),
                           QStringLiteral("PESEL: "),    QStringLiteral("Adres: "),
                           QStringLiteral("Telefon: "),  QString()};
    QStringList dane = {pacjent.nazwisko, pacjent.imie,    pacjent.pesel,
                        pacjent.Adres(),  pacjent.telefon, QString()};
    // With pokazDate false the sixth row still exists, but both of its cells get empty text.
    if (pokazDate) {
        podpisy[5] = QStringLiteral("Data wydruku: ");
        dane[5] =
            QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(" r.");
    }
    for (int wiersz = 0; wiersz < 6; ++wiersz) {
        // Labels and values get different text and paragraph styles; each cell receives exactly
        // one line.
        WpiszDoKomorki(tabela->cellAt(wiersz, 0), {podpisy.at(wiersz)}, 0, 3);
        WpiszDoKomorki(tabela->cellAt(wiersz, 1), {dane.at(wiersz)}, 11, 0);
    }
}

// The profile an examination was made under: the card's own, or one of the
// profiles the main window keeps.
const _ReceptaWystawcaInfo* profilBadania(const _ReceptaWystawcaInfo& profil,
                                          const _ReceptaInfo& badanie)
{
    // A matching ids returns the profile passed in, without a lookup. Otherwise the result is
    // whatever ZnajdzProfil gives from gProfile, and the caller skips the performer line when that
    // is null.
    if (profil.ids == badanie.id_profil)
        return &profil;
    return ZnajdzProfil(gProfile, badanie.id_profil);
}

// The extra values, each with its template's caption when the template is
// still there and gives one.
QStringList polaDodatkowe(const _ReceptaInfo& badanie)
{
    // When the examination type is not found, all three captions are empty, so every value prints
    // alone.
    const _BadaniaTyp* typ = ZnajdzTypBadania(gBadaniaTypyLista, badanie.NOWY_TYP);
    const QStringList podpisy =
        typ ? QStringList{typ->pole1, typ->pole2, typ->pole3} : QStringList{{}, {}, {}};
    QStringList wynik;
    for (int i = 0; i < 3; ++i) {
        // The fields AdvEditPole1 to AdvEditPole3 are read from the report form, which the caller
        // filled with WczytajTekst for this examination.
        const QString wartosc = gKvzRaportForm.Wartosc(QStringLiteral("AdvEditPole%1").arg(i + 1));
        // An empty value is skipped entirely, together with its caption.
        if (wartosc.isEmpty())
            continue;
        const QString podpis = podpisy.at(i).trimmed();
        // A caption left empty in the template prints the value alone rather
        // than after a stray colon.
        wynik << (podpis.isEmpty() ? wartosc : podpis + QStringLiteral(": ") + wartosc);
    }
    return wynik;
}

void dodajTekst(QTextDocument* tresc, const QString& tekst)
{
    // Every free text on the card goes through this one call with fixed style arguments, so all
    // the body texts look the same.
    WstawTekstLubRTF(tresc, tekst, 2, 2, 0);
}

void dokumentyBadania(QTextDocument* tresc, const P_DocFiles& dokumenty)
{
    // With no documents nothing is added, not even the heading; the blank line and the heading
    // come only before the first name.
    for (int i = 0; i < dokumenty.Ilosc(); ++i) {
        if (i == 0) {
            dodajTekst(tresc, QString());
            dodajTekst(tresc, QStringLiteral("Dokumenty dołączone do badania:"));
        }
        dodajTekst(tresc, dokumenty.Pobierz(i).nazwa);
    }
}

// The examination's prescriptions, given as their positions in the list.
void receptyBadania(QTextDocument* tresc, const _ReceptyLista& recepty, const QList<int>& ktore)
{
    // An examination without prescriptions adds nothing, so no heading is left standing alone.
    if (ktore.isEmpty())
        return;
    dodajTekst(tresc, QString());
    dodajTekst(tresc, QStringLiteral("Wystawiono receptę na leki:"));
    // Each prescription prints its list of drugs as one text block.
    for (const int i : ktore)
        dodajTekst(tresc, recepty.Pobierz(i).ListaLekow());
}

void liniaKarty(QTextDocument* tresc)
{
    DodajLiniePozioma(tresc);
    // A ruler takes the colour of its paragraph's background.
    QTextCursor kursor(tresc);
    // This recolours the ruler only because DodajLiniePozioma leaves it as the last block, where
    // End lands.
    kursor.movePosition(QTextCursor::End);
    QTextBlockFormat format = kursor.blockFormat();
    format.setBackground(KolorLiniiKarty);
    kursor.setBlockFormat(format);
}

} // namespace

void TFormCreateWydruk::KartaPacjenta(_ReceptaWystawcaInfo profil, _PacjentInfo pacjent,
                                      const _ReceptyLista& badania, const _ReceptyLista& recepty,
                                      const QDate& od, const QDate& do_, bool pokazDate)
{
    // Asks for portrait; PodgladWydruku reads this flag, sets the printer to portrait and clears
    // the flag.
    orientacjaPionowa = true;
    // Kept for the export file name that the preview offers.
    nazwiskoPacjenta = pacjent.nazwisko;
    WyczyscDokument(&RichViewEdit1);
    // The profile is a by-value copy, so whatever this call does to it never reaches the caller.
    WczytajNaglowekStopke(&profil, pacjent);

    DodajAkapit(&RichViewEdit1, QStringLiteral("Karta pacjenta"), 1, 1);
    tabelaPacjenta(&RichViewEdit1, pacjent, pokazDate);
    // An empty paragraph separates the patient table from the first examination.
    DodajAkapit(&RichViewEdit1, QString(), 1, 1);

    const QLocale polski(QLocale::Polish, QLocale::Poland);
    // Maps an examination id to the positions of its prescriptions in recepty; value() gives an
    // empty list for an examination that has none.
    const QHash<int, QList<int>> receptyBadan = ReceptyWedlugBadan(recepty);
    // The loader gives the newest first; the card reads oldest first.
    for (int i = badania.Ilosc() - 1; i >= 0; --i) {
        const _ReceptaInfo& badanie = badania.Pobierz(i);
        // Whole days: an examination of 14:30 on the last day is on the card.
        if (!badanie.data.isValid() || badanie.data < od || badanie.data > do_)
            continue;
        // Loads this examination's stored text into the shared report form; every Wartosc call
        // below reads from it until the next pass replaces it.
        gKvzRaportForm.WczytajTekst(badanie.opis);

        // The Polish locale writes the month as a Polish abbreviation; a tab separates the date
        // from the examination name.
        const QString naglowek = polski.toString(badanie.data, QStringLiteral("dd-MMM-yyyy")) +
                                 QStringLiteral(" r.\t") + badanie.nazwa;
        // The name may contain line breaks, so the heading is split into paragraphs, all of them
        // in paragraph style 2.
        DodajLinie(&RichViewEdit1, PodzielNaLinie(naglowek), 6, 2, 2);
        // When no profile is found, or its description is empty, the performer line is left out.
        if (const _ReceptaWystawcaInfo* wykonawca = profilBadania(profil, badanie)) {
            const QString lekarz = OpisWykonawcy(*wykonawca);
            if (!lekarz.isEmpty())
                DodajAkapit(&RichViewEdit1, QStringLiteral("Badanie wykonał: ") + lekarz, 10, 2);
        }
        // An empty paragraph between the heading block and the description.
        DodajAkapit(&RichViewEdit1, QString(), 7, 2);

        dodajTekst(&RichViewEdit1, gKvzRaportForm.Wartosc(QStringLiteral("MemoOpis")));
        for (const QString& pole : polaDodatkowe(badanie))
            dodajTekst(&RichViewEdit1, pole);
        dodajTekst(&RichViewEdit1, gKvzRaportForm.Wartosc(QStringLiteral("MemoWnioski")));
        dokumentyBadania(&RichViewEdit1, badanie.dokumenty);
        receptyBadania(&RichViewEdit1, recepty, receptyBadan.value(badanie.id));
        // The photographs come last, just before the ruler, and share the card's photo width.
        WstawZdjecia(&RichViewEdit1, gKvzRaportForm.Wartosc(QStringLiteral("MemoZdjecia")), 2, 1,
                     SzerokoscZdjecKarty);
        // Every examination ends with the ruler, the last one included.
        liniaKarty(&RichViewEdit1);
    }
}
