#pragma once

#include "data/Listy.h"
#include "data/PacjentInfo.h"
#include "data/ReceptaInfo.h"
#include "data/ReceptaWystawcaInfo.h"
#include "platform/Paginator.h"

#include <QDate>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTextDocument>

class QTextTable;

// The workspace every printout is built in: the body, the page header and the
// page footer, and the page layout they are printed with. It is never shown;
// a builder clears and fills it, then PodgladWydruku (printing/PodgladWydruku.h,
// in the windows library) shows the result. What a
// builder leaves stays until the next build, so the preview can be shown
// again on the same content.
//
// Paragraphs, tables and pictures use the style numbers of StyleWydruku.h and
// are sized in printout pixels (1/96 inch).
class TFormCreateWydruk : public QObject
{
    Q_OBJECT

public:
    explicit TFormCreateWydruk(QObject* parent = nullptr);

    QTextDocument RichViewEdit1;      // the body
    QTextDocument RichViewEditHeader; // the page header
    QTextDocument RichViewEditFooter; // the page footer
    // Margins 20, 10, 5, 10 mm (left, top, right, bottom); the header 5 mm
    // below the paper's top edge, the footer ending 5 mm above its bottom.
    UkladStrony RVPrint1;

    // Set by the medical-document generator before it writes a document.
    QString nazwaJednostki;
    QString prosba;
    QString material;
    QString pobral;
    QString utrwalono;
    QString wiekPacjenta;
    QString plecPacjenta;
    QString kierowanyPacjent;

    // The surname of the patient the last build was for ("" for none); an
    // export offers a file name made from it.
    QString nazwiskoPacjenta;

    // Every build asks for portrait pages; the next preview turns the printer
    // back to portrait and clears the request.
    bool orientacjaPionowa = false;

    // One examination's printout in body, header and footer.
    void WydrukBadania(_ReceptaWystawcaInfo profil, _PacjentInfo pacjent, _ReceptaInfo& badanie);

    // The patient card: the patient's data, then the examinations dated from
    // od to do_ (whole days, both included), oldest first, each with its
    // texts, attached documents, the prescriptions written from it and its
    // photographs. badania come newest first, as the loader gives them.
    void KartaPacjenta(_ReceptaWystawcaInfo profil, _PacjentInfo pacjent,
                       const _ReceptyLista& badania, const _ReceptyLista& recepty, const QDate& od,
                       const QDate& do_, bool pokazDate);

    // Clears and fills header and footer from the practice's templates: a
    // profile's own template files win over the common ones; without any
    // header file a given profile's header text (and logo) make the header.
    // With bezPeselu the patient line of the header leaves the PESEL out.
    void WczytajNaglowekStopke(const _ReceptaWystawcaInfo* profil, _PacjentInfo pacjent,
                               bool bezPeselu = false);

    // The photographs table: one photo path per line of zdjecia, in one or
    // two columns (gZdjecia2Kolumny) sharing szerokosc pixels. The third
    // argument is not used.
    void WstawZdjecia(QTextDocument* view, const QString& zdjecia, int, int stylAkapituKomorki,
                      int szerokosc);

    // One picture at most szerokosc pixels wide (never enlarged), into a cell
    // of the table, or at the end of the body without a table. 1 when added,
    // 0 when the file is missing or cannot be read.
    int WstawObraz(const QString& sciezka, int szerokosc, QTextTable* tabela, int wiersz,
                   int kolumna);

    // ---- medical documents ----
    // Starts a document of kind 1..10 (body, header and footer replaced):
    // place and date, title, the kind's opening lines and the patient table;
    // kinds 3 and 8 open with a stamp box instead of the page header and
    // footer. Reads the text members above that the kind uses.
    void NaglowekDokumentu(const QString& tytul, int rodzaj, _ReceptaWystawcaInfo profil,
                           _PacjentInfo pacjent, bool bezPeselu);
    // One labelled field of the body: the label (bold or not) and the trimmed
    // value, whose first line follows the label unless jakoAkapity is set or
    // the label is empty; further lines are paragraphs of their own. An empty
    // value writes the label alone.
    void DodajPole(const QString& etykieta, const QString& wartosc, bool pogrubiona,
                   bool jakoAkapity);
    // The signature line with its caption, then what the kind's receiver
    // fills in.
    void StopkaDokumentu(int rodzaj, const QString& podpis);

    // The page layout of the printer and preview: RVPrint1 on that paper,
    // with the page numbers when gPokazNumerStrony is on.
    UkladStrony UkladDrukarki(const QPageSize& rozmiar, QPageLayout::Orientation orientacja) const;

    static constexpr const char* WzorNumeruStrony = "-- Strona %d z %d --";

private:
    // The part of a hospital referral the hospital fills in.
    void odpowiedzSzpitala();
};

// The workspace of the program, made on first use; it lives as long as the
// application object.
TFormCreateWydruk& FormCreateWydruk();

// Appends a text to a document: a text starting exactly with "{\rtf" as RTF
// with its own formatting (the style arguments are then not used), any other
// as plain text, its first line in the first paragraph style and each further
// line as a paragraph in the other, all in the text style. An empty text
// appends one empty paragraph.
void WstawTekstLubRTF(QTextDocument* view, const QString& tekst, int pierwszyAkapit,
                      int kolejneAkapity, int stylTekstu);

// The picture scaled to at most szerokosc pixels wide (never enlarged), on
// white where it is transparent. A null image when it cannot be read.
QImage PrzeskalujZdjecie(const QString& sciezka, int szerokosc);

// The scaled picture written as the JPEG work file "tempfile.jpg" in the
// documents folder; its path, or "" on failure.
QString PrzeskalujZdjecieDoPliku(const QString& sciezka, int szerokosc);
