/*
 * Holds the behaviour of prescription number pools and of one profile's list of them. A range pool
 * is described by numerP (first), numerO (last) and numerB (last handed out); its numbers are
 * rebuilt from numerP with a new sequence part and check digit. A list pool steps through
 * REC_LISTA instead, locating numerB by comparing numbers without their check digit. Counts come
 * back as text, with "?" when the stored numbers cannot be counted, and free counts subtract what
 * zajete holds. The list class picks a pool by type or id and advances its numerB.
 */
#include "prescriptions/PulaNumerow.h"

#include "prescriptions/NumerRecepty.h"
#include "settings/Ustawienia.h"

#include <QSet>

namespace
{

const QString DodajPule = QStringLiteral("Przejdź do edycji profilu i dodaj nowe pule numerów!");
const QString BrakPul =
    QStringLiteral("Brak zdefiniowanych puli numerów dla danego Profilu!\n") + DodajPule;

// Number layout used below: characters 0–7 are the prefix and pool digits, 8–19 the twelve-digit
// sequence part, 20 the type digit, and the check digit follows.
constexpr qsizetype PoczatekKolejnego = 8;
constexpr qsizetype DlugoscKolejnego = 12;
constexpr qsizetype MiejsceTypu = 20;

// Only result code 1 counts as a valid number; the message text is discarded.
bool poprawny(const QString& numer)
{
    QString komunikat;
    return SprawdzNumerRecepty(numer, komunikat) == 1;
}

bool separator(QChar znak)
{
    // A comma or any code point up to 0x20 (space, tab, newline and other control characters) ends
    // an unquoted item.
    return znak == u',' || znak.unicode() <= 0x20;
}

// Lists stored by older versions may hold numbers with a wrong check digit:
// a number is the same whatever its check digit, and is handed out with the
// right one.
bool tenSamNumer(const QString& a, const QString& b)
{
    // A text that is not full length, on either side, must match exactly; otherwise every
    // character but the last must match.
    if (a.size() != DlugoscNumeruRecepty || b.size() != DlugoscNumeruRecepty)
        return a == b;
    return QStringView(a).left(DlugoscNumeruRecepty - 1) ==
           QStringView(b).left(DlugoscNumeruRecepty - 1);
}

// Linear search for the first matching entry; -1 when none matches.
qsizetype miejsceNaLiscie(const QStringList& lista, const QString& numer)
{
    for (qsizetype i = 0; i < lista.size(); ++i) {
        if (tenSamNumer(lista.at(i), numer))
            return i;
    }
    return -1;
}

} // namespace

_PulaNumerow _PulaNumerow::UtworzZNumerow(const QString& numerP, const QString& numerO,
                                          const QString& numerB, const QString& recLista)
{
    _PulaNumerow pula;
    pula.numerP = numerP;
    pula.numerO = numerO;
    pula.numerB = numerB;
    pula.aktywna = true;
    pula.REC_LISTA = PodzielListe(recLista);
    // Taken before duplicates are removed, because removal can shorten the list. Example: list
    // A,B,A with numerO equal to A gives A,B, and numerO then becomes B.
    const QString ostatni = pula.REC_LISTA.isEmpty() ? QString() : pula.REC_LISTA.last();
    // Files stored before repeats were dropped on import still hold them.
    if (UsunPowtorzenia(pula.REC_LISTA) > 0 && pula.numerO == ostatni)
        pula.numerO = pula.REC_LISTA.last();
    return pula;
}

int _PulaNumerow::UsunPowtorzenia(QStringList& numery)
{
    QSet<QString> byly;
    byly.reserve(numery.size());
    const qsizetype przed = numery.size();
    // removeIf keeps the surviving items in their order. A full-length number's key replaces its
    // check digit with '?', so two copies differing only in that digit collide.
    numery.removeIf([&byly](const QString& numer) {
        // The check digit aside: a number's key is 22 characters long, as
        // no other item's is.
        const QString klucz = numer.size() == DlugoscNumeruRecepty
                                  ? numer.left(DlugoscNumeruRecepty - 1) + u'?'
                                  : numer;
        if (byly.contains(klucz))
            return true;
        byly.insert(klucz);
        return false;
    });
    return int(przed - numery.size());
}

// Example: a, "b""c",d splits into a, b"c and d. An opening quote with no closing quote takes the
// rest of the text. Text right after a closing quote starts a new item.
QStringList _PulaNumerow::PodzielListe(const QString& tekst)
{
    QStringList numery;
    qsizetype i = 0;
    const qsizetype n = tekst.size();
    while (i < n) {
        if (separator(tekst.at(i))) {
            ++i;
            continue;
        }
        QString element;
        if (tekst.at(i) == u'"') {
            // Inside quotes "" stands for one quote.
            for (++i; i < n; ++i) {
                if (tekst.at(i) == u'"') {
                    if (i + 1 < n && tekst.at(i + 1) == u'"') {
                        element += u'"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                element += tekst.at(i);
            }
        } else {
            const qsizetype start = i;
            while (i < n && !separator(tekst.at(i)))
                ++i;
            element = tekst.mid(start, i - start);
        }
        // An empty item would be a number that cannot be printed.
        if (!element.isEmpty())
            numery.append(element);
    }
    return numery;
}

// Only items holding a space, quote or comma are quoted, with each quote doubled. Example: b"c
// becomes "b""c", which PodzielListe reads back as b"c.
QString _PulaNumerow::ZlaczListe(const QStringList& numery)
{
    QStringList elementy;
    elementy.reserve(numery.size());
    for (const QString& numer : numery) {
        const bool wCudzyslowie =
            numer.contains(u' ') || numer.contains(u'"') || numer.contains(u',');
        if (!wCudzyslowie) {
            elementy.append(numer);
            continue;
        }
        QString cytat = numer;
        cytat.replace(QLatin1String("\""), QLatin1String("\"\""));
        elementy.append(u'"' + cytat + u'"');
    }
    return elementy.join(u',');
}

// Looks only at numerP's type digit, so a list pool is typed by its first number. Any other type
// text gives false.
bool _PulaNumerow::PasujeDoTypu(const QString& typ) const
{
    if (numerP.size() != DlugoscNumeruRecepty)
        return false;
    const QChar cyfraTypu = numerP.at(MiejsceTypu);
    if (typ.isEmpty() || typ == u"Rp")
        return cyfraTypu == u'8';
    if (typ == u"Rpw")
        return cyfraTypu == u'9';
    return false;
}

// Yields 0 for an empty sequence part or one with any non-digit. Twelve digits always fit in
// qint64.
qint64 _PulaNumerow::NumerKolejny(const QString& numer)
{
    const QString kolejny = numer.mid(PoczatekKolejnego, DlugoscKolejnego);
    if (kolejny.isEmpty())
        return 0;
    for (QChar znak : kolejny) {
        if (znak < u'0' || znak > u'9')
            return 0;
    }
    return kolejny.toLongLong();
}

// Keeps numerP's first eight characters and its type digit, then appends a new check digit.
// Example: kolejny 42 gives the sequence part 000000000042.
QString _PulaNumerow::ZbudujNumer(qint64 kolejny) const
{
    const QString poczatek = numerP.left(2) + numerP.mid(2, 6) +
                             QString::number(kolejny).rightJustified(DlugoscKolejnego, u'0') +
                             numerP.mid(MiejsceTypu, 1);
    return poczatek + CyfraKontrolna(poczatek);
}

// Range size counts both ends inclusive. Example: numerP sequence 100 and numerO sequence 149 give
// "50". A last number below the first gives "?".
QString _PulaNumerow::Rozmiar() const
{
    if (JestLista())
        return QString::number(REC_LISTA.size());
    if (!poprawny(numerP) || !poprawny(numerO))
        return QStringLiteral("?");
    const qint64 a = NumerKolejny(numerP);
    const qint64 b = NumerKolejny(numerO);
    return b < a ? QStringLiteral("?") : QString::number(b - a + 1);
}

// In a list pool, only items after numerB's place that are not in zajete are counted, and a numerB
// missing from the list leaves "0". In a range with numerB, numbers c+1..b are counted. Example:
// c=120, b=149 gives 29 less those in zajete.
QString _PulaNumerow::DoUzycia() const
{
    if (JestLista()) {
        const qsizetype i = numerB.isEmpty() ? -1 : miejsceNaLiscie(REC_LISTA, numerB);
        if (!numerB.isEmpty() && i < 0)
            return QStringLiteral("0");
        qint64 wolne = 0;
        for (qsizetype k = i + 1; k < REC_LISTA.size(); ++k)
            wolne += zajete.Zawiera(REC_LISTA.at(k)) ? 0 : 1;
        return QString::number(wolne);
    }
    if (numerB.isEmpty()) {
        const QString rozmiar = Rozmiar();
        if (rozmiar == u"?")
            return rozmiar;
        return QString::number(rozmiar.toLongLong() -
                               zajete.Ile(rodzaj(), NumerKolejny(numerP), NumerKolejny(numerO)));
    }
    if (!poprawny(numerB) || !poprawny(numerO))
        return QStringLiteral("?");
    const qint64 c = NumerKolejny(numerB);
    const qint64 b = NumerKolejny(numerO);
    if (b == c)
        return QStringLiteral("0");
    if (b < c)
        return QStringLiteral("?");
    return QString::number(b - c - zajete.Ile(rodzaj(), c + 1, b));
}

// A list pool whose numerB is not on the list counts the whole list as handed out. Example: numerP
// 100 and numerB 104 give 5.
qint64 _PulaNumerow::IleWydanych() const
{
    if (numerB.isEmpty())
        return 0;
    if (JestLista()) {
        const qsizetype i = miejsceNaLiscie(REC_LISTA, numerB);
        return i < 0 ? REC_LISTA.size() : i + 1;
    }
    if (!poprawny(numerP) || !poprawny(numerB))
        return -1;
    const qint64 wydane = NumerKolejny(numerB) - NumerKolejny(numerP) + 1;
    return wydane < 0 ? -1 : wydane;
}

qint64 _PulaNumerow::rodzaj() const
{
    qint64 r = -1;
    qint64 kolejny = 0;
    // Only the kind output of Klucz is kept; the sequence output is ignored.
    return ZajeteNumery::Klucz(numerP, r, kolejny) ? r : -1;
}

// A list pool adds items up to and including numerB, or the whole list when numerB is absent. A
// range pool adds sequences from numerP to numerB.
void _PulaNumerow::DodajWydane(ZajeteNumery& z) const
{
    if (numerB.isEmpty())
        return;
    if (JestLista()) {
        for (const QString& pozycja : REC_LISTA) {
            z.Dodaj(pozycja);
            if (tenSamNumer(pozycja, numerB))
                return;
        }
        return;
    }
    if (poprawny(numerP) && numerB.size() == DlugoscNumeruRecepty)
        z.DodajZakres(rodzaj(), NumerKolejny(numerP), NumerKolejny(numerB));
}

void _PulaNumerow::DodajNumery(ZajeteNumery& z) const
{
    if (JestLista()) {
        for (const QString& pozycja : REC_LISTA)
            z.Dodaj(pozycja);
        return;
    }
    // A range whose size is "?" adds nothing.
    if (Rozmiar() != u"?")
        z.DodajZakres(rodzaj(), NumerKolejny(numerP), NumerKolejny(numerO));
}

bool _PulaNumerow::MaNumerZ(const ZajeteNumery& z) const
{
    if (JestLista()) {
        for (const QString& pozycja : REC_LISTA) {
            if (z.Zawiera(pozycja))
                return true;
        }
        return false;
    }
    // A range pool asks z how many of its sequences it holds, instead of walking every number.
    return Rozmiar() != u"?" && z.Ile(rodzaj(), NumerKolejny(numerP), NumerKolejny(numerO)) > 0;
}

QString _PulaNumerow::Opis() const
{
    // The 17 spaces separate the two numbers from the "free of size" counts.
    return numerP + u' ' + numerO + QString(17, u' ') + DoUzycia() + QStringLiteral(" z ") +
           Rozmiar();
}

bool _PulaNumerow::Wydany(const QString& numer) const
{
    if (numerB.isEmpty() || numer.size() != DlugoscNumeruRecepty)
        return false;
    const QStringView bezCyfry = QStringView(numer).left(DlugoscNumeruRecepty - 1);
    const auto rowny = [&bezCyfry](const QString& inny) {
        return inny.size() == DlugoscNumeruRecepty &&
               QStringView(inny).left(DlugoscNumeruRecepty - 1) == bezCyfry;
    };
    if (JestLista()) {
        for (const QString& pozycja : REC_LISTA) {
            if (rowny(pozycja))
                return true;
            if (tenSamNumer(pozycja, numerB))
                return false;
        }
        return false;
    }
    // A range pool counts a number as handed out only if it shares numerP's first eight characters
    // and type digit and its sequence lies in [numerP, numerB].
    if (numerP.size() != DlugoscNumeruRecepty ||
        QStringView(numer).left(PoczatekKolejnego) != QStringView(numerP).left(PoczatekKolejnego) ||
        numer.at(MiejsceTypu) != numerP.at(MiejsceTypu))
        return false;
    const qint64 kolejny = NumerKolejny(numer);
    return kolejny >= NumerKolejny(numerP) && kolejny <= NumerKolejny(numerB);
}

bool _PulaNumerow::NastepnyNumer()
{
    // The first number handed out is numerP, in list pools too.
    if (numerB.isEmpty()) {
        numerB = numerP;
        return true;
    }
    // Reaching numerO ends the pool, with exact text comparison.
    if (numerB == numerO)
        return false;
    if (JestLista()) {
        const qsizetype i = miejsceNaLiscie(REC_LISTA, numerB);
        if (i < 0 || i + 1 >= REC_LISTA.size())
            return false;
        // The stored list item may carry a wrong check digit; the one handed out is corrected.
        numerB = UzupelnijCyfreKontrolna(REC_LISTA.at(i + 1));
        return true;
    }
    if (!poprawny(numerB) || !poprawny(numerO))
        return false;
    const qint64 c = NumerKolejny(numerB);
    if (NumerKolejny(numerO) <= c)
        return false;
    numerB = ZbudujNumer(c + 1);
    return true;
}

bool _PulaNumerow::CofnijNumer()
{
    if (numerB.isEmpty())
        return false;
    // Stepping back from the first number leaves the pool unused again.
    if (numerB == numerP) {
        numerB.clear();
        return true;
    }
    if (JestLista()) {
        const qsizetype i = miejsceNaLiscie(REC_LISTA, numerB);
        if (i == 0) {
            // Back from the first listed number: nothing of the pool is used.
            numerB.clear();
            return true;
        }
        // A numerB not found on the list (i == -1) falls through to the range rules below.
        if (i > 0) {
            numerB = UzupelnijCyfreKontrolna(REC_LISTA.at(i - 1));
            return true;
        }
    }
    if (!poprawny(numerB) || !poprawny(numerP))
        return false;
    const qint64 a = NumerKolejny(numerP);
    const qint64 c = NumerKolejny(numerB);
    // The sequence part never goes below numerP's.
    if (c <= a)
        return false;
    numerB = ZbudujNumer(c - 1);
    return true;
}

int _PulaNumerowLista::ZnajdzPoId(int idpuli) const
{
    for (int i = 0; i < Ilosc(); ++i) {
        if (Pobierz(i).idpuli == idpuli)
            return i;
    }
    return -1;
}

// Every pool records the number in zajete, which lowers its DoUzycia count.
void _PulaNumerowLista::OznaczWykorzystany(const QString& numer)
{
    for (_PulaNumerow& pula : *this)
        pula.zajete.Dodaj(numer);
}

bool _PulaNumerowLista::SprawdzPuleDlaTypu(const QString& typ, QString& komunikat) const
{
    komunikat.clear();
    if (NadrukRecept)
        return true;
    if (Ilosc() == 0) {
        komunikat = BrakPul;
        return false;
    }
    for (const _PulaNumerow& pula : *this) {
        // A pool is usable here only if it is active, not at its last number, not counted as full,
        // and of the wanted type.
        if (pula.aktywna && pula.numerB != pula.numerO && pula.DoUzycia() != u"0" &&
            pula.PasujeDoTypu(typ))
            return true;
    }
    komunikat = QStringLiteral("W żadnej aktywnej puli numerów brak wolnych recept typu [") + typ +
                QStringLiteral("]!\n") + DodajPule;
    return false;
}

bool _PulaNumerowLista::PobierzNumerRecepty(const QString& typ, QString& numer, int& idPuli,
                                            QString& komunikat)
{
    komunikat.clear();
    numer.clear();
    if (NadrukRecept)
        return true;
    if (Ilosc() == 0) {
        komunikat = BrakPul;
        return false;
    }
    // Pools are tried in list order. A pool whose NastepnyNumer fails stays unchanged, and the
    // next one is tried.
    for (_PulaNumerow& pula : *this) {
        if (pula.aktywna && pula.PasujeDoTypu(typ) && pula.NastepnyNumer()) {
            numer = pula.numerB;
            idPuli = pula.idpuli;
            return true;
        }
    }
    komunikat = QStringLiteral("W żadnej aktywnej puli numerów recept nie ma wolnego numeru!\n") +
                DodajPule;
    return false;
}

bool _PulaNumerowLista::PobierzNumerZPuli(int idPuli, QString& numer, QString& komunikat)
{
    komunikat.clear();
    numer.clear();
    if (NadrukRecept)
        return true;
    const int i = ZnajdzPoId(idPuli);
    // Type and the active flag are not checked here, and a missing id gives the same message as a
    // full pool.
    if (i < 0 || !Pobierz(i).NastepnyNumer()) {
        komunikat = QStringLiteral("Brak wolnego numeru w puli!");
        return false;
    }
    numer = Pobierz(i).numerB;
    return true;
}
