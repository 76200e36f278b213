/*
 * Draws one prescription form onto a QPainter, in the full layout or in the simplified one for
 * profiles of kind 1. Each entry point builds a Formularz, which converts the record's millimetre
 * preset to device pixels once and keeps the form's edges and the Y1 to Y6 band lines; free
 * functions then draw the frames and labels through it. Both follow the same order: pen and font
 * reset, outer frame, inner frames and labels, patient lines (which give the row for the PESEL
 * code), header, drugs, bar codes, footer, and a final reset. On pre-printed forms (nadruk) the
 * inner frames, fixed labels, header, footer and every bar code but the PESEL one are left out.
 */
#include "prescriptions/FormularzRecepty.h"

#include "data/ReceptaInfo.h"
#include "platform/Czcionki.h"
#include "platform/KodItf.h"
#include "platform/Text.h"
#include "prescriptions/NumerRecepty.h"
#include "prescriptions/RysowanieRecepty.h"
#include "settings/Ustawienia.h"

#include <QFontMetrics>
#include <QPainter>

namespace
{

const QString Format = QStringLiteral("dd-MM-yyyy");

// Samples the preview draws in place of the real contents.
const QString ProbkaNumeru = QStringLiteral("123456123456123456");
// In the preview the bars are drawn from these samples, so their look does not depend on the
// record, while the digits printed beneath still come from the real content.
const QString ProbkaPesel = QStringLiteral("1234");
const QString ProbkaLekarza = QStringLiteral("123456");
const QString ProbkaSwiadczeniodawcy = QStringLiteral("12345678");

// Dates the form prints: day numbers of 10 or less stand for no date.
bool jestData(const QDate& data)
{
    return data.isValid() && NumerDnia(data) > 10;
}

// The drawing arguments of RysujRecepte in one value, so Formularz keeps its own copy for the
// whole form.
struct Argumenty {
    double szerokosc;
    double wysokosc;
    double pikseleNaMm;
    double zoom;
    int wyrownanieH;
    int wyrownanieV;
    double przesuniecieX;
    double przesuniecieY;
    int pozycja;
    int ramka;
    bool kodPesel;
    bool wydruk;
};

// Where one form lies and how its millimetres become device pixels; the
// drawing steps shared by both layouts.
class Formularz
{
public:
    // k is device pixels per millimetre at the current zoom and u is its whole part, the step used
    // for small gaps and row heights. Every edge computed below is a whole pixel, so later lines
    // meet exactly where the frames are.
    Formularz(const _ReceptaInfo& recepta, QPainter& painter, const Argumenty& a)
        : r(recepta), w(recepta.wymiary), p(painter), arg(a), k(a.pikseleNaMm * a.zoom), u(int(k))
    {
        // Tahoma comes with the printout fonts: the first form after the
        // start is drawn in it as every later one is.
        ZaladujCzcionki();
        // The alignment offset is found in unzoomed pixels, truncated, then scaled by zoom; the
        // margin is added in zoomed pixels. Example: room 2000 px, 10 px/mm, form 100 mm, centred
        // (1), zoom 1, margin 5 mm: (2000 − 1000) / 2 = 500, plus 50 gives X0 = 550, and L then
        // adds where this form's room begins.
        const int X0 = int(int(wyrownanie(a.wyrownanieH, a.szerokosc, w.cRecSzerokosc) * a.zoom) +
                           w.cMargX * k);
        const int Y0 =
            int(int(wyrownanie(a.wyrownanieV, a.wysokosc, w.cRecWysokosc) * a.zoom) + w.cMargY * k);
        L = int(X0 + a.przesuniecieX);
        T = int(Y0 + a.przesuniecieY);
        WF = mm(w.cRecSzerokosc);
        HF = mm(w.cRecWysokosc);
        F = mm(w.cSzerRamkaPacjent + w.cSzerRamkaOddzial);
        R = mm(w.cSzerRamkaOddzial);
        P = mm(w.cSzerRamkaPacjent);
        // The left third, which holds the dates below Y4; the doctor's block fills the other two
        // thirds.
        D = F / 3;
        XR = L + F - R;
        X4 = L + mm(4);
        // Band lines from top to bottom: Y1 closes the provider box, Y2 splits the right-hand
        // column under the NFZ branch box, Y3 closes the patient box and starts the drugs, Y4
        // starts the date rows, Y5 separates issue date from realization date, and Y6 is the
        // bottom edge.
        Y1 = T + mm(w.cWysRamkaSw);
        Y2 = Y1 + mm(w.cWysRamkaOddzial);
        Y3 = T + mm(w.cWysRamkaSw + w.cWysRamkaPac);
        Y4 = T + mm(w.cRecWysokosc - w.cWysRamkaDataW - w.cWysRamkaDataR);
        Y5 = Y4 + mm(w.cWysRamkaDataW);
        Y6 = Y5 + mm(w.cWysRamkaDataR);
        // A module of half a millimetre on paper; in the preview one pixel whatever the zoom.
        modul = a.wydruk ? 0.5 * k : 1;
    }

    int mm(double n) const { return int(n * k); }
    // True for blank paper; every step guarded by this is skipped when the record prints onto a
    // pre-printed form.
    bool naCzysto() const { return !r.nadruk; }

    // Clears the style, pen and brush left by earlier drawing on the painter, so each form starts
    // from the same state; a pen width of 0 is Qt's cosmetic one-pixel pen.
    void poczatek()
    {
        QFont czcionka = p.font();
        czcionka.setBold(false);
        czcionka.setItalic(false);
        czcionka.setUnderline(false);
        // Letter by letter, as printouts: "fi" and "fl" stay findable in a PDF.
        czcionka.setStyleStrategy(QFont::PreferNoShaping);
        p.setFont(czcionka);
        p.setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
    }

    // Mode 1 draws the full outline; mode 2 draws 6 mm crosses at the corners, and any form after
    // the first on its sheet skips the two left-hand corners. Other values draw nothing.
    void ramka()
    {
        if (arg.ramka == 1) {
            p.drawLine(L, T, L + WF, T);
            p.drawLine(L + WF, T, L + WF, T + HF);
            p.drawLine(L + WF, T + HF, L, T + HF);
            p.drawLine(L, T + HF, L, T);
        } else if (arg.ramka == 2) {
            const int d = mm(6);
            const bool lewe = arg.pozycja == 1;
            for (const QPoint& rog :
                 {QPoint(L, T), QPoint(L + WF, T), QPoint(L + WF, T + HF), QPoint(L, T + HF)}) {
                if (!lewe && rog.x() == L)
                    continue;
                p.drawLine(rog.x() - d, rog.y(), rog.x() + d, rog.y());
                p.drawLine(rog.x(), rog.y() - d, rog.x(), rog.y() + d);
            }
        }
    }

    // 0.4 mm for the frames; the dotted and thin pens are cosmetic, one device pixel wide.
    void liniaGruba() { p.setPen(QPen(Qt::black, mm(0.4), Qt::SolidLine, Qt::FlatCap)); }
    void liniaKropkowana() { p.setPen(QPen(Qt::black, 0, Qt::DotLine, Qt::FlatCap)); }
    void liniaCienka() { p.setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::FlatCap)); }

    // Changes only family and height, the height in millimetres through k, so the no-shaping
    // strategy set in poczatek is kept.
    void czcionka(double milimetry)
    {
        QFont f = p.font();
        f.setFamily(QStringLiteral("Tahoma"));
        p.setFont(f);
        UstawWysokoscCzcionki(p, mm(milimetry));
    }
    int h() const { return WysokoscTekstu(p); }
    int szerokoscTekstu(const QString& tekst) const
    {
        return QFontMetrics(p.font(), p.device()).horizontalAdvance(tekst);
    }
    // y is the top of the text, not its baseline: QPainter::drawText at a point places the
    // baseline there, so the ascent is added.
    void tekst(double x, double y, const QString& t)
    {
        const QFontMetrics miary(p.font(), p.device());
        p.drawText(QPoint(int(x), int(y) + miary.ascent()), t);
    }
    void tekstWysrodkowany(double srodek, double y, const QString& t)
    {
        tekst(int(srodek) - szerokoscTekstu(t) / 2, y, t);
    }

    // The realization date is printed in full only when Realizacja is set; otherwise a realization
    // date that passes jestData prints a lone X. Each date sits 6 u below its row's line.
    void daty()
    {
        czcionka(3);
        QString realizacja;
        if (r.Realizacja)
            realizacja = r.data_realizacji.toString(Format);
        else if (jestData(r.data_realizacji))
            realizacja = QStringLiteral("X");
        tekst(X4, Y5 + 6 * u, realizacja);
        if (jestData(r.data))
            tekst(X4, Y4 + 6 * u, r.data.toString(Format));
    }

    // Up to three lines (name, specialisation, PWZ with phone), each dropped when empty after
    // trimming, wrapped and centred between lewy and the form's right edge from 1.5 line heights
    // below Y4; the 100-line-tall rectangle leaves room for any wrapping.
    void lekarz(int lewy)
    {
        QStringList linie;
        const _ReceptaWystawcaInfo& s = r.wystawca;
        for (const QString& linia :
             {trimText(s.LekarzImie + u' ' + s.LekarzaNaz), trimText(s.LekarzSpecjalizacja),
              trimText(s.LekarzPWZ + u' ' + s.LekarzTelefon)}) {
            if (!linia.isEmpty())
                linie << linia;
        }
        const int h3 = h();
        const QRect prostokat(QPoint(lewy, int(Y4 + 1.5 * h3)),
                              QPoint(L + F, int(Y4 + 100.0 * h3)));
        p.drawText(prostokat, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   linie.join(u'\n'));
    }

    // The patient lines; gives the top of the row of the PESEL bar code.
    double pacjent()
    {
        czcionka(3.5);
        const int h35 = h();
        // Lines step by the 3.5 mm font's height starting half a line below Y1: name with age,
        // street, town, then pro auctore or pro familia in 3 mm type; the fifth step is returned
        // as the row for the PESEL code.
        const double baza = Y1 + 0.5 * h35;
        tekst(X4, baza + h35, r.pacjent.NazwaZWiekiem(true));
        tekst(X4, baza + 2 * h35, r.pacjent.Ulica());
        tekst(X4, baza + 3 * h35, r.pacjent.Miejscowosc());
        czcionka(3);
        if (r.proA)
            tekst(X4, baza + 4 * h35, QStringLiteral("pro auctore"));
        else if (r.proF)
            tekst(X4, baza + 4 * h35, QStringLiteral("pro familia"));
        return baza + 5 * h35;
    }

    // The 4 mm font is set even on pre-printed forms, which stop here. A stored stamp image is
    // drawn in a box F wide and 25 mm tall; without one RysujPieczatke draws from the record,
    // centred at L + F / 2.
    void naglowek(bool zNumerem)
    {
        czcionka(4);
        if (!naCzysto())
            return;
        const int h4 = h();
        tekst(X4, T + mm(2), QStringLiteral("Recepta    ") + (zNumerem ? r.numer : QString()));
        const QString& pieczatka = r.wystawca.Pieczatka;
        if (!pieczatka.isEmpty())
            RysujObraz(p, pieczatka, L, int(T + mm(2) + 1.3 * h4), F, mm(25));
        else
            RysujPieczatke(r, p, T + mm(2) + 1.5 * h4, L + F / 2, mm(3.5));
    }

    // A bar code with its digits beneath, or nothing when the content has
    // no code. The bars come from the sample in the preview.
    struct Kod {
        QString tresc;
        QString probka;
        double wysokosc;
    };
    // The width of the bars, 0 when the code is left out.
    double szerokoscKodu(const Kod& kod) const
    {
        // Checked on the real content even in the preview, so an invalid code shows no sample bars
        // either. The call with no painter is used only for the width it returns.
        if (!KodItf::Poprawny(kod.tresc))
            return 0;
        return RysujKodKreskowy(nullptr, modul, 0, 0, paski(kod), kod.wysokosc);
    }
    // Real content on paper and in PDFs, the fixed sample in the preview.
    QString paski(const Kod& kod) const { return arg.wydruk ? kod.tresc : kod.probka; }
    void kreski(const Kod& kod, double lewy, double gora)
    {
        RysujKodKreskowy(&p, modul, lewy, gora, paski(kod), kod.wysokosc);
    }

    // Bar code under the left edge, digits centred below its bars.
    void kodOdLewej(const Kod& kod, double lewy, double gora, double goraCyfr)
    {
        const double szer = szerokoscKodu(kod);
        if (szer <= 0)
            return;
        kreski(kod, lewy, gora);
        czcionka(3);
        tekst(lewy + (szer - szerokoscTekstu(kod.tresc)) / 2, goraCyfr, kod.tresc);
    }
    // Bar code and digits centred on srodek.
    void kodWysrodkowany(const Kod& kod, int srodek, double gora, double goraCyfr)
    {
        const double szer = szerokoscKodu(kod);
        if (szer <= 0)
            return;
        kreski(kod, srodek - int(szer) / 2, gora);
        czcionka(3);
        tekstWysrodkowany(srodek, goraCyfr, kod.tresc);
    }

    // Only an 11-character PESEL gets a code, with the check from CyfraKontrolna appended; its
    // digits start 5 mm below gora, right under the 5 mm bars.
    void kodPacjenta(double gora)
    {
        const QString& pesel = r.pacjent.pesel;
        if (!arg.kodPesel || pesel.size() != 11)
            return;
        kodOdLewej({pesel + CyfraKontrolna(pesel), ProbkaPesel, double(mm(5))}, X4, gora,
                   gora + mm(5));
    }
    // A 7-character PWZ is prefixed with 30 and given its check; the 5 mm bars end two text
    // heights plus the footer gap above Y6, where their digits start, centred over the doctor's
    // block.
    void kodLekarza(int srodek)
    {
        const QString& pwz = r.wystawca.LekarzPWZ;
        if (!naCzysto() || pwz.size() != 7)
            return;
        const QString tresc = QStringLiteral("30") + pwz;
        const double gora = Y6 - 2 * h() - w.cOdstepStopka * u - mm(5);
        kodWysrodkowany({tresc + CyfraKontrolna(tresc), ProbkaLekarza, double(mm(5))}, srodek, gora,
                        gora + mm(5));
    }
    // A 9-character provider ID becomes 2, the ID and 000, plus its check, drawn from a third of
    // the way across. Example at 10 px/mm: bars span Y1 − 85 to Y1 − 35, and with a 3 mm line of
    // 30 px the digits start at Y1 − 33.
    void kodSwiadczeniodawcy()
    {
        const QString& id = r.wystawca.ID_OU_SW;
        if (!naCzysto() || id.size() != 9)
            return;
        czcionka(3);
        const QString tresc = u'2' + id + QStringLiteral("000");
        kodOdLewej({tresc + CyfraKontrolna(tresc), ProbkaSwiadczeniodawcy, double(mm(5))}, L + D,
                   Y1 - 1.7 * mm(5), Y1 - 1.1 * h());
    }
    // The 6 mm number code is centred on the form with its bars ending 4 mm above Y4, where its
    // digits begin.
    void kodNumeru()
    {
        if (!naCzysto() || r.numer.isEmpty())
            return;
        kodWysrodkowany({r.numer, ProbkaNumeru, double(mm(6))}, L + F / 2, Y4 - mm(10),
                        Y4 - mm(10) + mm(6));
    }

    // Two lines of (2 × 3 mm) / 3 in whole pixels, stacked so the second ends cOdstepStopka units
    // above Y6.
    void stopka(int lewy)
    {
        if (!naCzysto())
            return;
        czcionka(3);
        QFont f = p.font();
        f.setFamily(QStringLiteral("Tahoma"));
        p.setFont(f);
        UstawWysokoscCzcionki(p, (2 * mm(3)) / 3);
        const int h2 = h();
        tekst(lewy, Y6 - 2 * h2 - w.cOdstepStopka * u, QStringLiteral("wydruk własny"));
        tekst(lewy, Y6 - h2 - w.cOdstepStopka * u, QStringLiteral("Dane podmiotu drukującego"));
    }

    // Leaves the painter with Tahoma, no brush and a thin pen for whatever draws next on it.
    void koniec()
    {
        QFont f = p.font();
        f.setFamily(QStringLiteral("Tahoma"));
        p.setFont(f);
        p.setBrush(Qt::NoBrush);
        liniaCienka();
    }

    // References to the record, its preset and the caller's painter: a Formularz must not outlive
    // any of them.
    const _ReceptaInfo& r;
    const _ReceptyWymiary& w;
    QPainter& p;
    const Argumenty arg;
    const double k;
    const int u;
    // L, T: the form's top-left corner; WF, HF: its full size; F: patient plus branch columns; P,
    // R: those two columns; XR: the right column's left edge; X4: the text margin 4 mm in.
    int L, T, WF, HF, F, R, P, D, XR, X4, Y1, Y2, Y3, Y4, Y5, Y6;
    double modul;

private:
    // In unzoomed pixels: mode 1 centres, mode 2 pushes to the far edge, anything else gives 0.
    // The offset is truncated and is negative when the form is larger than the room.
    double wyrownanie(int tryb, double dostepne, int wymiar) const
    {
        if (tryb == 1)
            return int((dostepne - wymiar * arg.pikseleNaMm) / 2);
        if (tryb == 2)
            return int(dostepne - wymiar * arg.pikseleNaMm);
        return 0;
    }
};

// Thick lines across at Y1, Y3 and Y4, the date third split at Y5, and the right column from Y1 to
// Y3 split at Y2. For an Rp record six dotted drug rows start cOdstepLiniaLekiPLek units below Y3,
// cWysLekiPoz apart, and the dotted column edge stops at the last one; otherwise it runs to Y4.
void ramkiGlowne(Formularz& f)
{
    QPainter& p = f.p;
    const int L = f.L, F = f.F;
    f.liniaGruba();
    for (int y : {f.Y1, f.Y3, f.Y4})
        p.drawLine(L, y, L + F, y);
    p.drawLine(L + f.D, f.Y4, L + f.D, f.Y6);
    p.drawLine(L, f.Y5, L + f.D, f.Y5);
    p.drawLine(f.XR, f.Y2, f.XR + f.R, f.Y2);
    p.drawLine(f.XR, f.Y1, f.XR, f.Y3);
    f.liniaKropkowana();
    if (f.r.JestRp()) {
        int y = f.Y3;
        for (int j = 0; j <= 5; ++j) {
            y = f.Y3 + f.w.cOdstepLiniaLekiPLek * f.u + j * f.w.cWysLekiPoz * f.u;
            p.drawLine(L, y, L + F, y);
        }
        p.drawLine(f.XR, f.Y3, f.XR, y);
    } else {
        p.drawLine(f.XR, f.Y3, f.XR, f.Y4);
    }
    f.liniaCienka();
}

// Fixed labels only on blank paper; the PESEL digits, the first two characters of the NFZ branch,
// the entitlement code and the dates are drawn on both kinds of paper. The PESEL value starts 10 u
// after the width of the word PESEL, so it lands in the same place either way.
void napisyGlowne(Formularz& f)
{
    f.czcionka(3);
    const int h3 = f.h();
    const int u = f.u;
    const bool czysto = f.naCzysto();
    if (czysto) {
        f.tekst(f.X4, f.Y1 - h3 - u, QStringLiteral("Świadczeniodawca"));
        f.tekst(f.X4, f.Y1 + u, QStringLiteral("Pacjent"));
        f.tekst(f.X4, f.Y3 - u - h3, QStringLiteral("PESEL"));
        f.tekst(f.X4, f.Y3 + u, f.r.SymbolTypu());
        f.tekst(f.XR + 2 * u, f.Y3 + u, QStringLiteral("Odpłatność"));
        f.tekst(f.X4, f.Y4 + u, QStringLiteral("Data wystawienia:"));
        f.tekstWysrodkowany(f.L + f.D + (f.F - f.D) / 2, f.Y4 + u,
                            QStringLiteral("Dane i podpis lekarza"));
        f.tekst(f.X4, f.Y5 + u, QStringLiteral("Data realizacji „od dnia”:"));
        f.tekst(f.XR + u, f.Y1 + u, QStringLiteral("Oddział NFZ"));
        f.tekst(f.XR + u, f.Y2 + u, QStringLiteral("Uprawnienia"));
        f.czcionka(2);
        f.tekst(f.XR + u, f.Y2 + h3 + u, QStringLiteral("dodatkowe"));
        f.czcionka(3);
    }
    f.tekst(f.X4 + f.szerokoscTekstu(QStringLiteral("PESEL")) + 10 * u, f.Y3 - u - h3,
            f.r.pacjent.pesel);
    f.tekst(f.XR + f.R / 2, f.Y1 + 2 * h3, trimText(f.r.oddzialNFZ.left(2)));
    f.tekst(f.XR + f.R / 2, f.Y2 + 2.5 * h3, KodUprawnien(f.r));
    f.daty();
    if (czysto)
        f.lekarz(f.L + f.D);
}

// No right-hand column: full-width lines at Y1, Y3, Y4 and Y6, and a 35 mm date column below Y4 in
// place of the third.
void ramkiUproszczone(Formularz& f)
{
    QPainter& p = f.p;
    const int L = f.L, F = f.F, kolumna = f.mm(35);
    f.liniaGruba();
    for (int y : {f.Y1, f.Y3, f.Y4, f.Y6})
        p.drawLine(L, y, L + F, y);
    p.drawLine(L + kolumna, f.Y4, L + kolumna, f.Y6);
    p.drawLine(L, f.Y5, L + kolumna, f.Y5);
    f.liniaCienka();
}

// Without provider, NFZ or entitlement boxes; the drug label is always Rp and the doctor's block
// starts at the 35 mm column.
void napisyUproszczone(Formularz& f)
{
    f.czcionka(3);
    const int h3 = f.h();
    const int u = f.u;
    if (f.naCzysto()) {
        f.tekst(f.X4, f.Y1 + u, QStringLiteral("Pacjent"));
        f.tekst(f.X4, f.Y3 - u - h3, QStringLiteral("PESEL"));
        f.tekst(f.X4, f.Y3 + u, QStringLiteral("Rp"));
        f.tekst(f.X4, f.Y4 + u, QStringLiteral("Data wystawienia:"));
        f.tekst(f.L + f.F / 2 + u, f.Y4 + u, QStringLiteral("Dane i podpis lekarza"));
        f.tekst(f.X4, f.Y5 + u, QStringLiteral("Data realizacji „od dnia”:"));
    }
    f.tekst(f.X4 + f.szerokoscTekstu(QStringLiteral("PESEL")) + 10 * u, f.Y3 - u - h3,
            f.r.pacjent.pesel);
    f.daty();
    if (f.naCzysto())
        f.lekarz(f.L + f.mm(35));
}

// The initializer follows Argumenty's field order, so a field added there must be added here in
// the same place.
Argumenty argumenty(double szerokosc, double wysokosc, double pikseleNaMm, double zoom,
                    int wyrownanieH, int wyrownanieV, double przesuniecieX, double przesuniecieY,
                    int pozycja, int ramka, bool kodPesel, bool wydruk)
{
    return {szerokosc,     wysokosc,      pikseleNaMm, zoom,  wyrownanieH, wyrownanieV,
            przesuniecieX, przesuniecieY, pozycja,     ramka, kodPesel,    wydruk};
}

} // namespace

void RysujRecepte(const _ReceptaInfo& recepta, QPainter& painter, double szerokosc, double wysokosc,
                  double pikseleNaMm, double zoom, int wyrownanieH, int wyrownanieV,
                  double przesuniecieX, double przesuniecieY, int pozycja, int ramka, bool kodPesel,
                  bool wydruk)
{
    // Kind-1 profiles go whole to the simplified layout.
    if (recepta.wystawca.TYP_PROFILU == 1) {
        RysujRecepteUproszczona(recepta, painter, szerokosc, wysokosc, pikseleNaMm, zoom,
                                wyrownanieH, wyrownanieV, przesuniecieX, przesuniecieY, pozycja,
                                ramka, kodPesel, wydruk);
        return;
    }
    Formularz f(recepta, painter,
                argumenty(szerokosc, wysokosc, pikseleNaMm, zoom, wyrownanieH, wyrownanieV,
                          przesuniecieX, przesuniecieY, pozycja, ramka, kodPesel, wydruk));
    f.poczatek();
    f.ramka();
    if (f.naCzysto())
        ramkiGlowne(f);
    napisyGlowne(f);
    // Kept for later: the PESEL code is drawn after the header and drugs have changed the font.
    const double wierszKoduPesel = f.pacjent();
    f.naglowek(true);
    f.czcionka(3.5);
    // Drugs start at the same offset below Y3 as the dotted rows, each cWysLekiPoz units tall,
    // within the patient column less 4 mm.
    RysujLeki(recepta, painter, f.X4, f.Y3 + f.mm(recepta.wymiary.cOdstepLiniaLekiPLek),
              f.P - f.mm(4), recepta.wymiary.cWysLekiPoz * f.u, f.R, false);
    f.czcionka(3);
    f.kodNumeru();
    f.kodPacjenta(wierszKoduPesel);
    // Centred over the doctor's two thirds, to the right of D.
    f.kodLekarza(f.L + f.D + (f.F - f.D) / 2);
    f.kodSwiadczeniodawcy();
    f.stopka(f.L + f.D + f.u);
    f.koniec();
}

void RysujRecepteUproszczona(const _ReceptaInfo& recepta, QPainter& painter, double szerokosc,
                             double wysokosc, double pikseleNaMm, double zoom, int wyrownanieH,
                             int wyrownanieV, double przesuniecieX, double przesuniecieY,
                             int pozycja, int ramka, bool kodPesel, bool wydruk)
{
    Formularz f(recepta, painter,
                argumenty(szerokosc, wysokosc, pikseleNaMm, zoom, wyrownanieH, wyrownanieV,
                          przesuniecieX, przesuniecieY, pozycja, ramka, kodPesel, wydruk));
    f.poczatek();
    f.ramka();
    if (f.naCzysto())
        ramkiUproszczone(f);
    napisyUproszczone(f);
    const double wierszKoduPesel = f.pacjent();
    // No number in the title, and no number bar code further down.
    f.naglowek(false);
    f.czcionka(3.5);
    // The full width less 8 mm, since this layout has no right-hand column.
    RysujLeki(recepta, painter, f.X4, f.Y3 + f.mm(recepta.wymiary.cOdstepLiniaLekiPLek),
              f.F - f.mm(8), recepta.wymiary.cWysLekiPoz * f.u, 0, true);
    f.czcionka(3);
    // Must match the 35 mm column drawn by ramkiUproszczone and used by napisyUproszczone.
    const int kolumna = f.mm(35);
    f.kodPacjenta(wierszKoduPesel);
    f.kodLekarza(f.L + kolumna + (f.F - kolumna) / 2);
    f.kodSwiadczeniodawcy();
    f.stopka(f.L + kolumna + f.u);
    f.koniec();
}
