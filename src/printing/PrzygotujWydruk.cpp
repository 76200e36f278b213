/*
 * Builds printouts into the workspace's three documents: body, page header and page footer.
 * WydrukBadania clears the body, loads the examination's stored text into gKvzRaportForm, lets
 * WczytajNaglowekStopke refill header and footer from template files or the profile's header text
 * and logo, then appends a patient table, the title, the description, photographs, extra fields,
 * conclusions and the performer's lines. Photographs pass through wczytajNaraz, which decodes
 * files on worker threads in batches at twice their printout width, before wstawWczytany puts each
 * into a table cell at its printout size. FormCreateWydruk makes the one workspace on first use.
 */
#include "printing/PrzygotujWydruk.h"

#include "data/BazaDanych.h"
#include "data/FunkcjeRekordow.h"
#include "data/ListyGlobalne.h"
#include "data/Raportyobsluga.h"
#include "data/ZdjeciaUnit.h"
#include "platform/Czcionki.h"
#include "platform/CzytnikObrazow.h"
#include "platform/Text.h"
#include "platform/rtf/Rtf.h"
#include "printing/DokumentWydruku.h"
#include "printing/StyleWydruku.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextTable>
#include <QThread>

#include <array>
#include <future>
#include <optional>
#include <vector>

namespace
{

// Pictures keep up to twice the pixels they are shown with, so photographs
// stay sharp on paper (192 dots per inch) while the layout uses their
// printout size.
constexpr int GestoscObrazow = 2;

// The printout size is worked out from wlasny, not from the scaled image, so a picture can be
// stored denser than it is shown.
struct Obraz {
    QImage obraz; // scaled, on white
    QSize wlasny; // the picture's own size in pixels
};

// Reads a picture scaled to szerokosc pixels wide at most; pictures are never
// enlarged. Transparent parts become white, as on paper.
Obraz wczytajPrzeskalowany(const QString& sciezka, int szerokosc)
{
    // A photo stands on paper as the camera was held, as its thumbnail does.
    const WczytanyObraz wczytany =
        WczytajObraz(sciezka, QSize(szerokosc > 0 ? szerokosc : ObrazBezGranicy, ObrazBezGranicy));
    const QImage& obraz = wczytany.obraz;
    // A null image means the file could not be decoded; the empty Obraz makes every caller insert
    // nothing.
    if (obraz.isNull())
        return {};
    const QSize wlasny = wczytany.wlasny;
    if (!obraz.hasAlphaChannel())
        return {obraz.convertToFormat(QImage::Format_RGB32), wlasny};
    // Painting onto a white-filled canvas of the same size blends transparent and half-transparent
    // pixels with white before the alpha channel is dropped.
    QImage naBialym(obraz.size(), QImage::Format_RGB32);
    naBialym.fill(Qt::white);
    QPainter painter(&naBialym);
    painter.drawImage(0, 0, obraz);
    painter.end();
    return {naBialym, wlasny};
}

// Reads the pictures side by side, a few at a time: decoding camera photos
// is most of the work of a printout with photographs. A missing or
// unreadable file gives a null picture in its place.
std::vector<Obraz> wczytajNaraz(const QStringList& sciezki, int szerokosc)
{
    // Sized up front so each result lands at its path's index, keeping the photographs in line
    // order whichever thread finishes first.
    std::vector<Obraz> obrazy(size_t(sciezki.size()));
    // Batch size is the thread count, at least 1 so the loop always advances. Example: 5 paths and
    // 4 threads give batches 0..3 and 4.
    const qsizetype naraz = std::max(QThread::idealThreadCount(), 1);
    for (qsizetype poczatek = 0; poczatek < sciezki.size(); poczatek += naraz) {
        std::vector<std::future<Obraz>> czytane;
        const qsizetype koniec = std::min(poczatek + naraz, sciezki.size());
        for (qsizetype i = poczatek; i < koniec; ++i) {
            const QString sciezka = sciezki.at(i);
            czytane.push_back(std::async(std::launch::async, [sciezka, szerokosc] {
                // Empty paths and paths that are not regular files give an empty Obraz without any
                // decoding.
                if (sciezka.isEmpty() || !QFileInfo(sciezka).isFile())
                    return Obraz{};
                return wczytajPrzeskalowany(sciezka, szerokosc);
            }));
        }
        // get() waits for each thread of the batch, so no more than naraz pictures are decoded at
        // once; an exception from a decode is rethrown here.
        for (qsizetype i = poczatek; i < koniec; ++i)
            obrazy[size_t(i)] = czytane[size_t(i - poczatek)].get();
    }
    return obrazy;
}

// The printout size of a picture: its own width when it is narrower than the
// space, else the space, keeping its proportions (heights truncated).
QSize rozmiarWydruku(const QSize& obraz, int szerokosc)
{
    // A width of 0 or less means no limit.
    if (obraz.width() <= szerokosc || szerokosc <= 0)
        return obraz;
    // The product is taken in 64 bits so large pictures cannot overflow. Example: 4000x3000 in 540
    // pixels gives 3000*540/4000 = 405, so 540x405.
    return QSize(szerokosc, int(qint64(obraz.height()) * szerokosc / obraz.width()));
}

// Adds a picture read before into a cell of the table, or at the end of the
// body without a table; 0 when there is no picture.
int wstawWczytany(QTextDocument* tresc, const Obraz& obraz, int szerokosc, QTextTable* tabela,
                  int wiersz, int kolumna)
{
    if (obraz.obraz.isNull())
        return 0;
    // The printout size follows the picture's own pixels, so a picture is
    // never shown larger than it is.
    const QSize rozmiar = rozmiarWydruku(obraz.wlasny, szerokosc);

    // With a table the format is built for the table's own document, which can differ from tresc:
    // the header's logo table lives in RichViewEditHeader while WstawObraz passes the body.
    QTextDocument* dokument = tabela ? tabela->document() : tresc;
    const QTextImageFormat format = FormatObrazu(dokument, obraz.obraz, rozmiar);
    if (tabela) {
        // lastCursorPosition puts the picture after whatever the cell already holds.
        QTextCursor kursor = tabela->cellAt(wiersz, kolumna).lastCursorPosition();
        kursor.insertImage(format);
    } else {
        QTextCursor kursor(dokument);
        kursor.movePosition(QTextCursor::End);
        kursor.insertImage(format);
    }
    return 1;
}

QString sciezkaLogo(const QString& logo)
{
    // A relative name is joined to gSciezkaDokumentow as it is, with no separator added.
    return QFileInfo(logo).isAbsolute() ? logo : gSciezkaDokumentow + logo;
}

// Reads a header or footer template into the document; false when the file
// is missing or holds nothing readable.
bool wczytajSzablon(const QString& plik, QTextDocument* cel)
{
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QTextDocument szablon;
    // On a read failure cel is left untouched; the caller has cleared it beforehand.
    if (!readRtf(f.readAll(), &szablon))
        return false;
    DodajSzablon(cel, szablon);
    return true;
}

QString plikSzablonu(const QString& profilowy, const QString& wspolny)
{
    const QString sciezka = gFolderUstawienia + profilowy;
    // Only the profile's file is checked; the common one is returned unchecked, and a missing one
    // then makes wczytajSzablon return false.
    return QFileInfo::exists(sciezka) ? sciezka : gFolderUstawienia + wspolny;
}

// Borderless, no spacing between cells and 1 pixel of padding; callers widen the padding or the
// table afterwards.
QTextTableFormat formatTabeli(const QList<QTextLength>& kolumny)
{
    QTextTableFormat format;
    format.setBorder(0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    format.setCellSpacing(0);
    format.setCellPadding(1);
    format.setColumnWidthConstraints(kolumny);
    return format;
}

struct PoleDodatkowe {
    QString podpis;
    QString wartosc;
};

// The three extra values with their captions: from the examination's template,
// or for the old built-in kinds the captions they always had.
std::array<PoleDodatkowe, 3> polaDodatkowe(const _ReceptaInfo& badanie)
{
    // The values come from the text loaded into gKvzRaportForm just before, so WydrukBadania must
    // call WczytajTekst before this.
    std::array<PoleDodatkowe, 3> pola = {{
        {QString(), gKvzRaportForm.Wartosc(QStringLiteral("AdvEditPole1"))},
        {QString(), gKvzRaportForm.Wartosc(QStringLiteral("AdvEditPole2"))},
        {QString(), gKvzRaportForm.Wartosc(QStringLiteral("AdvEditPole3"))},
    }};
    const QString wycinek = QStringLiteral("Wycinek do badania hist-pat.");
    // A template found by NOWY_TYP gives all three captions; otherwise type 3 gets two and types 1
    // and 2 one, falling back to older field names for empty values. Any other type leaves every
    // caption empty, and WydrukBadania prints only fields with both caption and value.
    if (const _BadaniaTyp* typ = ZnajdzTypBadania(gBadaniaTypyLista, badanie.NOWY_TYP)) {
        pola[0].podpis = typ->pole1;
        pola[1].podpis = typ->pole2;
        pola[2].podpis = typ->pole3;
    } else if (badanie.typ == 3) {
        pola[0].podpis = QStringLiteral("Test urazowy na Helicobacter pylori");
        pola[1].podpis = wycinek;
        if (pola[0].wartosc.isEmpty())
            pola[0].wartosc = gKvzRaportForm.Wartosc(QStringLiteral("AdvEditTestUrazowy"));
        if (pola[1].wartosc.isEmpty())
            pola[1].wartosc = gKvzRaportForm.Wartosc(QStringLiteral("AdvEditWycinek"));
    } else if (badanie.typ == 1 || badanie.typ == 2) {
        pola[0].podpis = wycinek;
        if (pola[0].wartosc.isEmpty())
            pola[0].wartosc = gKvzRaportForm.Wartosc(QStringLiteral("AdvEditWycinek"));
    }
    return pola;
}

// The profile an examination is printed with: the given one when it is the
// examination's; otherwise the examination's own, read whole from the data
// file (logo and footer included), or the short record the main window keeps.
std::optional<_ReceptaWystawcaInfo> profilBadania(const _ReceptaWystawcaInfo& podany,
                                                  const _ReceptaInfo& badanie)
{
    if (podany.ids == badanie.id_profil)
        return podany;
    if (DataModuleFak) {
        _ReceptaWystawcaInfo pelny;
        // The ids of the loaded record is compared again, so a read that succeeds but yields
        // another profile is not used.
        if (DataModuleFak->WczytajProfil(pelny, badanie.id_profil, false) &&
            pelny.ids == badanie.id_profil)
            return pelny;
    }
    if (const _ReceptaWystawcaInfo* znany = ZnajdzProfil(gProfile, badanie.id_profil))
        return *znany;
    // Without any profile the printout gets only template header and footer and no performer
    // lines.
    return std::nullopt;
}

bool niepusty(const QString& tekst)
{
    return !trimText(tekst).isEmpty();
}

} // namespace

TFormCreateWydruk::TFormCreateWydruk(QObject* parent) : QObject(parent)
{
    // Fonts are loaded before any document is formatted.
    ZaladujCzcionki();
    for (QTextDocument* dokument : {&RichViewEdit1, &RichViewEditHeader, &RichViewEditFooter})
        WyczyscDokument(dokument);
}

UkladStrony TFormCreateWydruk::UkladDrukarki(const QPageSize& rozmiar,
                                             QPageLayout::Orientation orientacja) const
{
    // Works on a copy, so the workspace's own RVPrint1 keeps its paper and orientation; the
    // page-number pattern is empty when numbers are off, and the number uses text style 0's font.
    UkladStrony uklad = RVPrint1;
    uklad.rozmiar = rozmiar;
    uklad.orientacja = orientacja;
    uklad.numerStrony = gPokazNumerStrony ? QString::fromLatin1(WzorNumeruStrony) : QString();
    uklad.czcionkaNumeru = FormatTekstu(0).font();
    return uklad;
}

int TFormCreateWydruk::WstawObraz(const QString& sciezka, int szerokosc, QTextTable* tabela,
                                  int wiersz, int kolumna)
{
    if (sciezka.isEmpty() || !QFileInfo(sciezka).isFile())
        return 0;
    // Decoded at twice the printout width: a logo at 180 pixels is read at up to 360 and shown at
    // up to 180.
    return wstawWczytany(&RichViewEdit1, wczytajPrzeskalowany(sciezka, szerokosc * GestoscObrazow),
                         szerokosc, tabela, wiersz, kolumna);
}

void TFormCreateWydruk::WstawZdjecia(QTextDocument* view, const QString& zdjecia, int,
                                     int stylAkapituKomorki, int szerokosc)
{
    const QStringList linie = PodzielNaLinie(zdjecia);
    if (linie.isEmpty())
        return;
    // Example: 600 pixels in two columns gives 300 per cell and photographs 270 wide, decoded at
    // up to 540.
    const int kolumny = gZdjecia2Kolumny ? 2 : 1;
    const int szerokoscKomorki = szerokosc / kolumny;

    QTextTableFormat format = formatTabeli(
        QList<QTextLength>(kolumny, QTextLength(QTextLength::FixedLength, szerokoscKomorki)));
    format.setAlignment(Qt::AlignHCenter);
    // Photographs side by side or one under another do not touch.
    format.setCellPadding(5);
    // The table starts with one row; a row is added each time the columns fill.
    QTextTable* tabela = DodajTabele(view, 1, kolumny, format);

    const int szerokoscZdjecia = int(szerokoscKomorki * 0.9);
    QStringList sciezki;
    for (const QString& linia : linie)
        sciezki << ZnajdzZdjecie(linia);
    // Every photograph is decoded before any is inserted, so document edits stay on this thread.
    const std::vector<Obraz> obrazy = wczytajNaraz(sciezki, szerokoscZdjecia * GestoscObrazow);

    int wiersz = 0;
    int kolumna = 0;
    // Example with three photographs in two columns: cells (0,0), (0,1), then a new row and (1,0).
    // An unreadable photograph still takes a cell, left empty, because wstawWczytany's 0 is
    // ignored.
    for (const Obraz& obraz : obrazy) {
        if (kolumna == kolumny) {
            tabela->appendRows(1);
            ++wiersz;
            kolumna = 0;
        }
        wstawWczytany(view, obraz, szerokoscZdjecia, tabela, wiersz, kolumna);
        QTextTableCell komorka = tabela->cellAt(wiersz, kolumna);
        QTextTableCellFormat formatKomorki = komorka.format().toTableCellFormat();
        // Top alignment lines up photographs of different heights in a row.
        formatKomorki.setVerticalAlignment(QTextCharFormat::AlignTop);
        komorka.setFormat(formatKomorki);
        UstawAkapityKomorki(komorka, stylAkapituKomorki);
        ++kolumna;
    }
}

void TFormCreateWydruk::WczytajNaglowekStopke(const _ReceptaWystawcaInfo* profil,
                                              _PacjentInfo pacjent, bool bezPeselu)
{
    // Both are cleared first so nothing of an earlier build stays in them.
    WyczyscDokument(&RichViewEditHeader);
    WyczyscDokument(&RichViewEditFooter);
    // Without a profile the id is -1, so header_profil_-1.rvf is looked for before the common
    // file.
    const QString id = QString::number(profil ? profil->ids : -1);

    const bool jestNaglowek =
        wczytajSzablon(plikSzablonu(QStringLiteral("header_profil_") + id + QStringLiteral(".rvf"),
                                    QStringLiteral("main_header.rvf")),
                       &RichViewEditHeader);
    // The footer's result is not checked; no footer is built from the profile.
    wczytajSzablon(plikSzablonu(QStringLiteral("footer_profil_") + id + QStringLiteral(".rvf"),
                                QStringLiteral("main_footer.rvf")),
                   &RichViewEditFooter);

    // The profile's header text is used only when no template header was read.
    if (!jestNaglowek && profil) {
        const QStringList naglowek = PodzielNaLinie(profil->naglowek);
        if (profil->logoBadanie.isEmpty()) {
            DodajLinie(&RichViewEditHeader, naglowek, 1, 1, 1);
        } else {
            // A fixed 220-pixel logo column next to a text column taking the rest of a full-width
            // table; the logo goes in at up to 180 pixels.
            QTextTableFormat format = formatTabeli({QTextLength(QTextLength::FixedLength, 220),
                                                    QTextLength(QTextLength::VariableLength, 0)});
            format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            QTextTable* tabela = DodajTabele(&RichViewEditHeader, 1, 2, format);
            WstawObraz(sciezkaLogo(profil->logoBadanie), 180, tabela, 0, 0);
            WpiszDoKomorki(tabela->cellAt(0, 1), naglowek, 1, 1);
        }
    }

    // The patient line is added below whatever header was built, template or not.
    if (gPokazDanePacjentaWNAglowku) {
        QString linia = QStringLiteral("Pacjent: ") + pacjent.ImieNazwisko();
        if (!bezPeselu)
            linia += QStringLiteral("     PESEL: ") + pacjent.pesel;
        DodajAkapit(&RichViewEditHeader, linia, 0, 11);
        DodajLiniePozioma(&RichViewEditHeader);
    }
}

void TFormCreateWydruk::WydrukBadania(_ReceptaWystawcaInfo profil, _PacjentInfo pacjent,
                                      _ReceptaInfo& badanie)
{
    const std::optional<_ReceptaWystawcaInfo> wykonawca = profilBadania(profil, badanie);
    // Asks for portrait pages; the next preview acts on it.
    orientacjaPionowa = true;
    nazwiskoPacjenta = pacjent.nazwisko;
    // Only the body is cleared here; WczytajNaglowekStopke clears header and footer.
    WyczyscDokument(&RichViewEdit1);

    const QString tytul = badanie.NAZWA_WYDRUK.isEmpty() ? badanie.nazwa : badanie.NAZWA_WYDRUK;
    // Must come before the Wartosc calls and polaDodatkowe, which read from the loaded text.
    gKvzRaportForm.WczytajTekst(badanie.opis);
    const QString opis = gKvzRaportForm.Wartosc(QStringLiteral("MemoOpis"));
    const QString wnioski = gKvzRaportForm.Wartosc(QStringLiteral("MemoWnioski"));
    const QString zdjecia = gKvzRaportForm.Wartosc(QStringLiteral("MemoZdjecia"));
    const std::array<PoleDodatkowe, 3> pola = polaDodatkowe(badanie);

    // With no profile found, nullptr makes header and footer come from the common templates only.
    WczytajNaglowekStopke(wykonawca ? &*wykonawca : nullptr, pacjent);

    // Three rows of caption (160 pixels) and value (300 pixels): name, PESEL and date.
    QTextTable* tabela = DodajTabele(&RichViewEdit1, 3, 2,
                                     formatTabeli({QTextLength(QTextLength::FixedLength, 160),
                                                   QTextLength(QTextLength::FixedLength, 300)}));
    const QStringList podpisy = {QStringLiteral("Imię i nazwisko pacjenta: "),
                                 QStringLiteral("PESEL: "), QStringLiteral("Data badania: ")};
    const QStringList dane = {pacjent.ImieNazwisko(), pacjent.pesel,
                              badanie.data.toString(QStringLiteral("dd-MM-yyyy")) +
                                  QStringLiteral(" r.")};
    for (int wiersz = 0; wiersz < 3; ++wiersz) {
        WpiszDoKomorki(tabela->cellAt(wiersz, 0), {podpisy.at(wiersz)}, 0, 3);
        WpiszDoKomorki(tabela->cellAt(wiersz, 1), {dane.at(wiersz)}, 11, 0);
    }

    // The title stands between two empty paragraphs above and two below.
    for (const QString& tekst : {QString(), QString(), tytul, QString(), QString()})
        DodajAkapit(&RichViewEdit1, tekst, 1, 1);
    if (!gEtykietaWendora.isEmpty())
        DodajAkapit(&RichViewEdit1, gEtykietaWendora, 11, 2);
    WstawTekstLubRTF(&RichViewEdit1, opis, 2, 2, 12);
    DodajAkapit(&RichViewEdit1, QString(), 1, 1);
    // The photographs share 600 pixels; -1 goes to the unused argument.
    WstawZdjecia(&RichViewEdit1, zdjecia, -1, 1, 600);

    for (const PoleDodatkowe& pole : pola) {
        // niepusty trims first, so a field holding only spaces is not printed.
        if (niepusty(pole.podpis) && niepusty(pole.wartosc))
            DodajAkapit(&RichViewEdit1, pole.podpis + QStringLiteral(": ") + pole.wartosc, 0, 2);
    }

    if (niepusty(wnioski)) {
        DodajAkapit(&RichViewEdit1, QString(), 1, 1);
        if (!gEtykietaWnioski.isEmpty())
            DodajAkapit(&RichViewEdit1, gEtykietaWnioski, 11, 2);
        DodajLinie(&RichViewEdit1, PodzielNaLinie(wnioski), 12, 2, 2);
    }

    if (wykonawca) {
        const QString lekarz = OpisWykonawcy(*wykonawca);
        if (!lekarz.isEmpty())
            DodajAkapit(&RichViewEdit1, QStringLiteral("Badanie wykonał: ") + lekarz, 0, 12);
        // Three empty paragraphs separate the profile's footer text from the rest.
        const QString stopka = trimText(wykonawca->STOPKA);
        if (!stopka.isEmpty()) {
            for (int i = 0; i < 3; ++i)
                DodajAkapit(&RichViewEdit1, QString(), 1, 1);
            WstawTekstLubRTF(&RichViewEdit1, stopka, 2, 2, 0);
        }
    }
}

TFormCreateWydruk& FormCreateWydruk()
{
    // Owned by the application object, so it goes before the fonts and the
    // platform do.
    static QPointer<TFormCreateWydruk> obszar;
    // QPointer turns null when the workspace is deleted, so a later call makes a new one; the
    // application object owns and deletes it.
    if (!obszar)
        obszar = new TFormCreateWydruk(QCoreApplication::instance());
    return *obszar;
}

void WstawTekstLubRTF(QTextDocument* view, const QString& tekst, int pierwszyAkapit,
                      int kolejneAkapity, int stylTekstu)
{
    // Only an exact "{\rtf" prefix counts; leading spaces make the text plain.
    if (tekst.startsWith(QStringLiteral("{\\rtf"))) {
        QTextDocument rtf;
        readRtf(tekst, &rtf);
        DodajDokument(view, rtf);
        return;
    }
    QStringList linie = PodzielNaLinie(tekst);
    // An empty text still gives one empty paragraph, keeping the spacing of the printout.
    if (linie.isEmpty())
        linie.append(QString());
    DodajLinie(view, linie, stylTekstu, pierwszyAkapit, kolejneAkapity);
}

QImage PrzeskalujZdjecie(const QString& sciezka, int szerokosc)
{
    return wczytajPrzeskalowany(sciezka, szerokosc).obraz;
}

QString PrzeskalujZdjecieDoPliku(const QString& sciezka, int szerokosc)
{
    const QImage obraz = PrzeskalujZdjecie(sciezka, szerokosc);
    if (obraz.isNull())
        return QString();
    // A fixed name, so each call overwrites the previous file; QSaveFile replaces it only on a
    // successful commit.
    const QString plik = gSciezkaDokumentow + QStringLiteral("tempfile.jpg");
    QSaveFile f(plik);
    if (!f.open(QIODevice::WriteOnly) || !obraz.save(&f, "JPEG") || !f.commit())
        return QString();
    return plik;
}
