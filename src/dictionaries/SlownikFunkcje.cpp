/*
 * Text helpers with no window behind the dictionary screen. They provide a wildcard matcher for
 * the search, the built-in phrases of three dictionary types, and the rules that turn the ticked
 * phrases into the text for each kind of target control. Two more helpers insert text into a memo
 * at the caret, removing blank lines, and split clipboard text into phrases with groups. Every
 * function takes and returns values; the only shared state is the static regular expressions.
 */
#include "dictionaries/SlownikFunkcje.h"

#include "platform/Text.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace
{

const QString PytanieOTekst =
    QStringLiteral("Słownik jest pusty. Czy chcesz wczytać domyślny tekst?");

// ---- the mask ----

struct Znak {
    // Gwiazdka matches any run of characters, even none; Dowolny matches exactly one character;
    // Zbior matches one character from the set; Litera matches one given character.
    enum Rodzaj { Gwiazdka, Dowolny, Zbior, Litera } rodzaj = Litera;
    QChar litera;
    QString zbior; // pairs of bounds: a single character is a range of one
    bool negacja = false;
};

Znak znakRodzaju(Znak::Rodzaj rodzaj)
{
    Znak znak;
    znak.rodzaj = rodzaj;
    return znak;
}

// Both the mask and the text go through case folding, so "GLU" matches "glukoza".
QChar zlozony(QChar c)
{
    return c.toCaseFolded();
}

// The set from the character after "[" to the "]" at koniec.
Znak zbior(const QString& maska, qsizetype poczatek, qsizetype koniec)
{
    Znak znak;
    znak.rodzaj = Znak::Zbior;
    qsizetype i = poczatek;
    // "!" negates only as the first character inside the brackets: "[]" has no pairs and matches
    // nothing, while "[!]" matches any character.
    if (i < koniec && maska.at(i) == u'!') {
        znak.negacja = true;
        ++i;
    }
    while (i < koniec) {
        const QChar od = zlozony(maska.at(i));
        // A range needs a character between the dash and the bracket: "[0-9x]" gives the pairs 0 9
        // and x x, but "[a-]" gives a a and - -, so the dash is literal.
        if (i + 2 < koniec && maska.at(i + 1) == u'-') {
            const QChar doZnaku = zlozony(maska.at(i + 2));
            znak.zbior += od;
            znak.zbior += doZnaku;
            i += 3;
        } else {
            znak.zbior += od;
            znak.zbior += od;
            ++i;
        }
    }
    return znak;
}

QList<Znak> rozbierzMaske(const QString& maska)
{
    QList<Znak> znaki;
    for (qsizetype i = 0; i < maska.size(); ++i) {
        const QChar c = maska.at(i);
        if (c == u'*') {
            // Several stars in a row match what one does.
            if (znaki.isEmpty() || znaki.constLast().rodzaj != Znak::Gwiazdka)
                znaki.append(znakRodzaju(Znak::Gwiazdka));
        } else if (c == u'?') {
            znaki.append(znakRodzaju(Znak::Dowolny));
        } else if (c == u'[' && maska.indexOf(u']', i + 1) > i) {
            const qsizetype koniec = maska.indexOf(u']', i + 1);
            znaki.append(zbior(maska, i + 1, koniec));
            // Jumps to the "]"; the loop's ++i then steps past it.
            i = koniec;
        } else {
            Znak litera;
            litera.litera = zlozony(c);
            znaki.append(litera);
        }
    }
    return znaki;
}

bool pasuje(const Znak& znak, QChar c)
{
    switch (znak.rodzaj) {
    case Znak::Dowolny:
        return true;
    case Znak::Litera:
        return znak.litera == zlozony(c);
    case Znak::Zbior: {
        const QChar z = zlozony(c);
        bool jest = false;
        // Bounds are compared by folded character code, so a reversed range like "z-a" matches
        // nothing.
        for (qsizetype i = 0; i + 1 < znak.zbior.size() && !jest; i += 2)
            jest = znak.zbior.at(i) <= z && z <= znak.zbior.at(i + 1);
        return jest != znak.negacja;
    }
    case Znak::Gwiazdka:
        // PasujeDoMaski handles stars before it calls pasuje, so this case only closes the switch.
        break;
    }
    return false;
}

// ---- the memo ----

bool pustaLinia(QStringView linia)
{
    // Only spaces count as blank, so a line holding a tab is kept; an empty line is blank.
    return std::all_of(linia.begin(), linia.end(), [](QChar c) { return c == u' '; });
}

// Removes the lines that are empty or hold only blanks, keeping the caret on
// the same text.
TekstZKursorem usunPusteLinie(TekstZKursorem stan)
{
    for (;;) {
        const QString& t = stan.tekst;
        qsizetype poczatek = 0;
        bool usunieto = false;
        // The <= also scans the empty line after a final "\n".
        while (poczatek <= t.size()) {
            qsizetype koniec = t.indexOf(u'\n', poczatek);
            const bool ostatnia = koniec < 0;
            if (ostatnia)
                koniec = t.size();
            // The text's only line is not removed here; the step after the loop empties it when it
            // is blank.
            if (pustaLinia(QStringView(t).mid(poczatek, koniec - poczatek)) &&
                !(ostatnia && poczatek == 0)) {
                // A line goes with its own line break, the last line with the
                // one before it.
                const qsizetype od = ostatnia ? poczatek - 1 : poczatek;
                const qsizetype dlugosc = ostatnia ? koniec - od : koniec + 1 - od;
                // A caret after the removed span moves back by its length, and a caret inside it
                // moves to its start; in "a\n\nb" a caret at 4 becomes 3.
                if (stan.kursor > od + dlugosc)
                    stan.kursor -= int(dlugosc);
                else if (stan.kursor > od)
                    stan.kursor = int(od);
                stan.tekst.remove(od, dlugosc);
                usunieto = true;
                // The scan restarts from the top after each removal because the text and all
                // offsets have changed.
                break;
            }
            if (ostatnia)
                break;
            poczatek = koniec + 1;
        }
        if (!usunieto)
            break;
    }
    // A memo of a single blank line is emptied too.
    if (pustaLinia(stan.tekst)) {
        stan.tekst.clear();
        stan.kursor = 0;
    }
    return stan;
}

QString bezKoncowLinii(QString tekst, const QString& zamiast)
{
    // "\r\n" is listed first, so a CR LF pair is replaced once, not twice.
    static const QRegularExpression koniecLinii(QStringLiteral("\r\n|\r|\n"));
    return tekst.replace(koniecLinii, zamiast);
}

// The text before the first occurrence of znak at position 2 or later,
// trimmed; empty when there is none.
QString przed(const QString& tekst, QChar znak)
{
    const qsizetype i = tekst.indexOf(znak);
    // i < 1 covers both no match (-1) and znak at position 0: "A01 Dur" gives "A01", " A01" gives
    // nothing.
    if (i < 1)
        return QString();
    return trimText(tekst.left(i));
}

QString zlaczKody(const QStringList& wybrane, QChar znak, const QString& separator)
{
    QStringList kody;
    for (const QString& pozycja : wybrane) {
        const QString kod = przed(pozycja, znak);
        // Phrases without a code are skipped, so no empty code or doubled separator appears.
        if (!kod.isEmpty())
            kody.append(kod);
    }
    return kody.join(separator);
}

// ---- the clipboard ----

QString jednaSpacja(QString linia)
{
    static const QRegularExpression spacje(QStringLiteral(" {2,}"));
    return linia.replace(spacje, QStringLiteral(" "));
}

QString kodLinii(const QString& linia)
{
    // A line without a space has no code, so the code modes skip it.
    const qsizetype i = linia.indexOf(u' ');
    return i < 0 ? QString() : trimText(linia.left(i));
}

} // namespace

std::optional<DomyslnySlownik> DomyslnaZawartoscSlownika(const QString& typ)
{
    if (typ == QLatin1String("LAB_BADANIA")) {
        return DomyslnySlownik{
            QStringLiteral("Słownik jest pusty. Czy chcesz wczytać domyślny zestaw badań "
                           "laboratoryjnych?"),
            {QStringLiteral("Mocz-badanie ogólne"),
             QStringLiteral("OB"),
             QStringLiteral("Morfologia krwi"),
             QStringLiteral("Glukoza"),
             QStringLiteral("APTT, PT"),
             QStringLiteral("Fibrynogen"),
             QStringLiteral("Elektrolity (Na, K)"),
             QStringLiteral("Lipidogram"),
             QStringLiteral("Próby wątrobowe (ALT, AST, ALP, GTP, BIL)"),
             QStringLiteral("Amylaza"),
             QStringLiteral("Mocznik i kreatynina"),
             QStringLiteral("Kwas moczowy"),
             QStringLiteral("Proteinogram"),
             QStringLiteral("Ferrytyna"),
             QStringLiteral("Wapń całkowity, fosfor nieorganiczny"),
             QStringLiteral("Magnez"),
             QStringLiteral("hsCRP"),
             QStringLiteral("TSH"),
             QStringLiteral("HBs przeciwciała (anty-HBs)"),
             QStringLiteral("HCV przeciwciała (anty-HCV)"),
             QStringLiteral("IgE całkowite")}};
    }
    if (typ == QLatin1String("ZNZ_ZGODA")) {
        return DomyslnySlownik{
            PytanieOTekst,
            {QStringLiteral("Wyrażam zgodę na zabieg i oświadczam, że zostałem/am "
                            "poinformowany/a o technice zabiegu i możliwych powikłaniach.")}};
    }
    if (typ == QLatin1String("ZNZ_OSWIADCZENIE")) {
        return DomyslnySlownik{
            PytanieOTekst,
            {QStringLiteral("Niniejszym oświadczam, że zostałem/am poinformowany/a o szczepieniu "
                            "przeciw żółtaczce i nie jestem zaszczepiony/a.\r\n"
                            "Nie wyrażam zgody na szczepienie.")}};
    }
    return std::nullopt;
}

QString MaskaSzukania(const QString& szukany, bool calaNazwa)
{
    // Without whole-name matching the search is a prefix: "glu" becomes "glu*" and matches
    // "Glukoza"; with it, "*glu*" matches anywhere. Stars, question marks and brackets in szukany
    // act as wildcards.
    if (calaNazwa)
        return QString(u'*' + szukany + u'*');
    return QString(szukany + u'*');
}

bool PasujeDoMaski(const QString& tekst, const QString& maska)
{
    const QList<Znak> znaki = rozbierzMaske(maska);
    // One pass with a return to the last star: every token but the star takes
    // exactly one character, so this never backtracks further.
    qsizetype t = 0, m = 0;
    // gwiazdka is the index of the last star token seen, or -1; odGwiazdki is the text position
    // from which the text is tried again after a mismatch.
    qsizetype gwiazdka = -1, odGwiazdki = 0;
    while (t < tekst.size()) {
        if (m < znaki.size() && znaki.at(m).rodzaj == Znak::Gwiazdka) {
            gwiazdka = m++;
            odGwiazdki = t;
        } else if (m < znaki.size() && pasuje(znaki.at(m), tekst.at(t))) {
            ++m;
            ++t;
        } else if (gwiazdka >= 0) {
            m = gwiazdka + 1;
            t = ++odGwiazdki;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so empty text matches only an empty mask or stars.
    while (m < znaki.size() && znaki.at(m).rodzaj == Znak::Gwiazdka)
        ++m;
    return m == znaki.size();
}

bool PasujeDoSzukania(const QString& nazwa, const QString& szukany, bool calaNazwa)
{
    // An empty search lists every phrase.
    if (szukany.isEmpty())
        return true;
    return PasujeDoMaski(nazwa, MaskaSzukania(szukany, calaNazwa));
}

QString TekstWiersza(const QString& nazwa)
{
    // Cut first, as the list always did: a CR LF counts as two characters.
    return bezKoncowLinii(nazwa.left(100), QStringLiteral(" "));
}

QString TekstWybrany(const QStringList& wybrane)
{
    QString tekst;
    for (const QString& pozycja : wybrane)
        tekst += bezKoncowLinii(pozycja, QStringLiteral("\n")) + u'\n';
    return tekst;
}

QString LiniaWybrana(const QStringList& wybrane)
{
    // Every break, including the trailing one, becomes a space; callers trim the result.
    return TekstWybrany(wybrane).replace(u'\n', u' ');
}

QString KodyICD10(const QStringList& wybrane)
{
    // Example: "A01 Dur brzuszny" and "B02 Półpasiec" give "A01, B02".
    return zlaczKody(wybrane, u' ', QStringLiteral(", "));
}

QString KodyPrzedMyslnikiem(const QStringList& wybrane)
{
    // Example: "12 - opis" and "7-inne" give "12/7".
    return zlaczKody(wybrane, u'-', QStringLiteral("/"));
}

TekstZKursorem WstawDoMemo(const QString& tekst, int kursor, const QString& wstawka)
{
    kursor = std::clamp(kursor, 0, int(tekst.size()));
    // Text inserted anywhere but at the start begins with a break, so it starts on a line of its
    // own. Example: "abc" with the caret at 3 and "x\n" gives "abc\nx\n", caret 6; removing the
    // empty last line leaves "abc\nx", caret 5.
    const QString wstawiane = kursor == 0 ? wstawka : u'\n' + wstawka;
    TekstZKursorem stan;
    stan.tekst = tekst.left(kursor) + wstawiane + tekst.mid(kursor);
    stan.kursor = kursor + int(wstawiane.size());
    return usunPusteLinie(stan);
}

TekstZKursorem TekstPoWyborze(RodzajCelu cel, const QString& typ, bool caleLinie,
                              const QStringList& wybrane, const QString& stary, int kursor)
{
    const bool icd10 = typ == QLatin1String("ICD10");
    QString tekst;
    switch (cel) {
    case RodzajCelu::Memo:
        // For this type the whole memo is replaced by a single line of the phrases joined with ",
        // ".
        if (typ == QLatin1String("SL_UWAGI_LEKARZA")) {
            tekst = bezKoncowLinii(wybrane.join(QStringLiteral(", ")), QStringLiteral(" "));
            break;
        }
        return WstawDoMemo(stary, kursor, TekstWybrany(wybrane));
    case RodzajCelu::EdycjaZEtykieta: {
        const QString dodatek = icd10 && !caleLinie ? KodyICD10(wybrane) : LiniaWybrana(wybrane);
        // The phrases are appended after a space; trimming drops that space when the old text is
        // empty.
        tekst = trimText(stary + u' ' + dodatek);
        break;
    }
    case RodzajCelu::EdycjaTms:
        // These two types take only the code before each phrase's dash.
        if (typ == QLatin1String("SL_MP_OGRANICZENIA") || typ == QLatin1String("SL_MP_PODSTAWA_OL"))
            tekst = KodyPrzedMyslnikiem(wybrane);
        else
            tekst = icd10 && !caleLinie ? KodyICD10(wybrane) : LiniaWybrana(wybrane);
        tekst = trimText(tekst);
        break;
    case RodzajCelu::Lista:
        tekst = trimText(LiniaWybrana(wybrane));
        break;
    }
    // Every target but a memo insert gets the caret at the end of the new text.
    return {tekst, int(tekst.size())};
}

QList<PozycjaImportu> PozycjeZeSchowka(const QString& tekst, TrybImportu tryb,
                                       const QString& biezacaGrupa, const QStringList& istniejace)
{
    QString bezTabulacji = tekst;
    bezTabulacji.replace(u'\t', u' ');
    // In Calosc mode the whole clipboard is one phrase in the current group, with its breaks set
    // to CR LF; text that is only blanks gives nothing.
    if (tryb == TrybImportu::Calosc) {
        if (trimText(bezTabulacji).isEmpty())
            return {};
        return {{bezKoncowLinii(bezTabulacji, QStringLiteral("\r\n")), biezacaGrupa}};
    }

    static const QRegularExpression koniecLinii(QStringLiteral("\r\n|\r|\n"));
    const bool kody = tryb == TrybImportu::KodyTrzyZnakowe || tryb == TrybImportu::KodyWszystkie;
    // Duplicates are skipped only in the code modes, checked against existing names and earlier
    // lines; the plain line modes keep repeats.
    QSet<QString> juzSa(istniejace.cbegin(), istniejace.cend());
    QList<PozycjaImportu> pozycje;
    for (const QString& surowa : bezTabulacji.split(koniecLinii)) {
        const QString linia = trimText(surowa);
        if (linia.isEmpty())
            continue;
        const QString nazwa = jednaSpacja(linia);
        if (!kody) {
            pozycje.append({nazwa, biezacaGrupa});
            continue;
        }
        const QString kod = kodLinii(linia);
        // KodyTrzyZnakowe takes only three-character codes: "A01 Dur" is taken, "A01.1 Dur" is
        // not.
        const bool bierz = tryb == TrybImportu::KodyTrzyZnakowe ? kod.size() == 3 : !kod.isEmpty();
        if (!bierz || juzSa.contains(nazwa))
            continue;
        juzSa.insert(nazwa);
        // The group is the code's first character, so "A01 Dur" goes into group "A".
        pozycje.append({nazwa, kod.left(1)});
    }
    return pozycje;
}
