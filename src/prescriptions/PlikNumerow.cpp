/*
 * Turns the payer's number files into a _Wniosek of pads and checks the pools those pads become.
 * An XMZ file is unpacked first by RozpakujXmzDane through libzip, which libzip() loads once per
 * run. The XML bytes then go through CzytajWniosek to CzytnikWniosku, which picks the layout from
 * the root element and fills the pads. PulaZBloczka turns a pad into a _PulaNumerow, and
 * PowodOdrzuceniaBloczka tells why one is unusable. The size limit is checked on the file, on each
 * archive entry and on the bytes read. Other libzip() calls assume an earlier libzip(&blad)
 * succeeded, since a failed load yields null.
 */
#include "prescriptions/PlikNumerow.h"

#include "platform/BibliotekaSystemowa.h"
#include "platform/KomunikatBledu.h"
#include "prescriptions/NumerRecepty.h"
#include "settings/Sciezki.h"

#include <QDir>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>

namespace
{

// One list of libzip function names is expanded twice: once into a function-pointer field for each
// name, then into the statement that fills that field.
#define KESTRIN_ZIP_FUNKCJE(X)                                                                     \
    X(zip_discard)                                                                                 \
    X(zip_fclose)                                                                                  \
    X(zip_error_strerror)                                                                          \
    X(zip_error_fini)                                                                              \
    X(zip_error_init)                                                                              \
    X(zip_source_buffer_create)                                                                    \
    X(zip_open_from_source)                                                                        \
    X(zip_source_free)                                                                             \
    X(zip_get_num_entries)                                                                         \
    X(zip_stat_init)                                                                               \
    X(zip_stat_index)                                                                              \
    X(zip_fopen_index)                                                                             \
    X(zip_strerror)                                                                                \
    X(zip_fread)                                                                                   \
    X(zip_file_strerror)

// libzip, which brings libcrypto along, is opened when a number file is
// first read, not at every start. Windows links it as usual.
struct BibliotekaZip {
// Each field has the exact type of the libzip function of that name, so calls through it are
// type-checked as direct calls would be.
#define KESTRIN_ZIP_POLE(nazwa) decltype(&::nazwa) nazwa = nullptr;
    KESTRIN_ZIP_FUNKCJE(KESTRIN_ZIP_POLE)
#undef KESTRIN_ZIP_POLE

    // Empty when every function was found.
    QString blad;

    BibliotekaZip()
    {
#ifdef Q_OS_WIN
// On Windows the fields take the linked functions' addresses, and blad stays empty.
#define KESTRIN_ZIP_WCZYTAJ(nazwa) nazwa = &::nazwa;
        KESTRIN_ZIP_FUNKCJE(KESTRIN_ZIP_WCZYTAJ)
#undef KESTRIN_ZIP_WCZYTAJ
#else
        BibliotekaSystemowa biblioteka({"libzip.so.5", "libzip.so.4"},
                                       QStringLiteral("Nie można wczytać biblioteki libzip, "
                                                      "potrzebnej do odczytu plików z numerami "
                                                      "recept: %1"));
        const QString brak = QStringLiteral("Biblioteka libzip nie ma funkcji %1.");
// The symbol name passed to wczytaj is the macro argument spelled as a string, so a field and the
// symbol it loads always share one name.
#define KESTRIN_ZIP_WCZYTAJ(nazwa) biblioteka.wczytaj(nazwa, #nazwa, brak);
        KESTRIN_ZIP_FUNKCJE(KESTRIN_ZIP_WCZYTAJ)
#undef KESTRIN_ZIP_WCZYTAJ
        blad = biblioteka.blad();
#endif
    }
};
#undef KESTRIN_ZIP_FUNKCJE

// Null, with the Polish reason in blad, when libzip cannot be used.
const BibliotekaZip* libzip(QString* blad = nullptr)
{
    // Built once, on the first call. A failed load is kept for the rest of the run, so every later
    // call returns the same reason without trying again.
    static const BibliotekaZip biblioteka;
    if (!biblioteka.blad.isEmpty()) {
        if (blad)
            *blad = biblioteka.blad;
        return nullptr;
    }
    return &biblioteka;
}

const QString NieXml = QStringLiteral("Plik nie jest w formacie XML!");

// Index of the 21st character, the type digit.
constexpr qsizetype MiejsceTypuRecepty = 20;

// 22 digits beginning with a known prefix.
bool numerRecepty(const QString& numer)
{
    // PoprawnyFormatNumeru checks only the length and the prefix; the loop adds that all 22
    // characters are digits.
    if (!PoprawnyFormatNumeru(numer))
        return false;
    for (QChar znak : numer) {
        if (znak < u'0' || znak > u'9')
            return false;
    }
    return true;
}

// Reads a number file element by element. Attribute names and element names
// are compared exactly; everything the layouts do not name is skipped.
class CzytnikWniosku
{
public:
    // The reader holds a reference to wniosek, which must outlive it. m_blad holds the first error
    // met while reading attributes.
    CzytnikWniosku(const QByteArray& dane, _Wniosek& wniosek) : m_xml(dane), m_wniosek(wniosek) {}

    bool czytaj(QString& komunikat)
    {
        m_wniosek.Wyczysc();
        if (!m_xml.readNextStartElement()) {
            komunikat = NieXml;
            return false;
        }
        // The root element alone fixes the layout (1 komunikat, 2 recepty, 3 wydruk), and the
        // reading code below branches on this number.
        m_wniosek.format = formatKorzenia(m_xml.name());
        if (m_wniosek.format < 0) {
            // A broken file is reported as such, whatever its root.
            while (!m_xml.atEnd())
                m_xml.readNext();
            komunikat =
                m_xml.hasError() ? NieXml : QStringLiteral("Nierozpoznana struktura pliku XML!");
            m_wniosek.Wyczysc();
            return false;
        }
        // Reads the children of the root: wniosek and lekarz are read, and any other element is
        // skipped whole. The loop ends at the root's end tag or at the first attribute error.
        while (m_blad.isEmpty() && m_xml.readNextStartElement()) {
            if (m_xml.name() == u"wniosek")
                czytajWniosek();
            else if (m_xml.name() == u"lekarz")
                czytajLekarza();
            else
                m_xml.skipCurrentElement();
        }
        // Whatever follows the root must still be well-formed.
        while (m_blad.isEmpty() && !m_xml.atEnd())
            m_xml.readNext();
        // A parse error also stops readNextStartElement, so a broken or unclosed document is
        // caught here rather than being taken as a short valid one.
        if (m_blad.isEmpty() && m_xml.hasError())
            m_blad = NieXml;
        // On any error the half-filled wniosek is emptied, so a caller never sees partial pads.
        if (!m_blad.isEmpty()) {
            komunikat = m_blad;
            m_wniosek.Wyczysc();
            return false;
        }
        return true;
    }

private:
    static int formatKorzenia(QStringView nazwa)
    {
        if (nazwa == u"komunikat")
            return 1;
        if (nazwa == u"recepty")
            return 2;
        if (nazwa == u"wydruk")
            return 3;
        return -1;
    }

    // An absent attribute leaves the member as it was.
    void tekst(const char* nazwa, QString& cel) const
    {
        const QXmlStreamAttributes atrybuty = m_xml.attributes();
        const QString klucz = QLatin1String(nazwa);
        if (atrybuty.hasAttribute(klucz))
            cel = atrybuty.value(klucz).toString();
    }

    // Blanks around the value are allowed, so " 12 " gives 12. A value that is not a number leaves
    // cel as it was. Only the first such failure is reported, with the value cut to 40 characters.
    void liczba(const char* nazwa, int& cel)
    {
        const QXmlStreamAttributes atrybuty = m_xml.attributes();
        const QString klucz = QLatin1String(nazwa);
        if (!atrybuty.hasAttribute(klucz))
            return;
        const QString wartosc = atrybuty.value(klucz).toString();
        bool ok = false;
        const int n = wartosc.trimmed().toInt(&ok);
        if (ok)
            cel = n;
        else if (m_blad.isEmpty())
            m_blad = QStringLiteral("Wartość atrybutu %1 nie jest liczbą: \"%2\".")
                         .arg(klucz, wartosc.left(40));
    }

    // Returns the element's text joined with the text of all nested elements, trimmed at both
    // ends. The reader is left past the element's end tag.
    QString tekstElementu()
    {
        return m_xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }

    // Layout 1: the data sit in attributes of wniosek's children, so each child is skipped once
    // its attributes are read.
    void czytajWniosek()
    {
        liczba("id", m_wniosek.id);
        while (m_blad.isEmpty() && m_xml.readNextStartElement()) {
            const QStringView nazwa = m_xml.name();
            if (nazwa == u"umowa_up") {
                tekst("nr_umowy", m_wniosek.nrUmowy);
            } else if (nazwa == u"lekarz") {
                tekst("kod", m_wniosek.kodLekarza);
                tekst("pesel", m_wniosek.pesel);
                tekst("nazwisko", m_wniosek.nazwisko);
                tekst("imiona", m_wniosek.imiona);
            } else if (nazwa == u"bloczki") {
                // Here the pad's range and count come from attributes, and the pad is added
                // directly, without dodajBloczek's check for an empty number list.
                _Bloczek bloczek;
                liczba("lp_bloczka", bloczek.lp);
                tekst("nr_recepty_od", bloczek.numerOd);
                tekst("nr_recepty_do", bloczek.numerDo);
                liczba("liczba_recept", bloczek.liczba);
                m_wniosek.DodajBloczek(bloczek);
            }
            // Moves past the child's end tag, whatever it held, so the loop resumes at the next
            // sibling.
            m_xml.skipCurrentElement();
        }
    }

    void czytajLekarza()
    {
        // When both spellings of an attribute are present, the later read wins: nr_prawa over
        // pr_zawod, and nazwisko over imie_nazw.
        tekst("pr_zawod", m_wniosek.nrPrawa);
        tekst("nr_prawa", m_wniosek.nrPrawa);
        tekst("pesel", m_wniosek.pesel);
        tekst("imie_nazw", m_wniosek.nazwisko);
        tekst("nazwisko", m_wniosek.nazwisko);
        tekst("imie", m_wniosek.imiona);

        _Bloczek numeryN; // layout 2: the lekarz's own "n" children
        numeryN.lp = 1;
        // Counts every child, skipped ones too, so pools under the children pula, x, pula get lp 1
        // and 3.
        int pozycja = 0;
        while (m_blad.isEmpty() && m_xml.readNextStartElement()) {
            ++pozycja;
            // Layout 2 gathers all n children into one pad numbered 1, which is added once the
            // lekarz element ends.
            if (m_wniosek.format == 2 && m_xml.name() == u"n") {
                dodajNumer(numeryN, tekstElementu());
            } else if (m_wniosek.format == 3 && m_xml.name() == u"pula") {
                _Bloczek bloczek;
                bloczek.lp = pozycja;
                // Each child of pula is one number, whatever its element name.
                while (m_xml.readNextStartElement())
                    dodajNumer(bloczek, tekstElementu());
                dodajBloczek(bloczek);
            } else {
                m_xml.skipCurrentElement();
            }
        }
        // dodajBloczek drops this pad when no n child held any text.
        if (m_wniosek.format == 2)
            dodajBloczek(numeryN);
    }

    static void dodajNumer(_Bloczek& bloczek, const QString& numer)
    {
        // An empty or all-blank element does not become a number.
        if (!numer.isEmpty())
            bloczek.numery.append(numer);
    }

    void dodajBloczek(_Bloczek& bloczek)
    {
        if (bloczek.numery.isEmpty())
            return;
        // Takes the first and last numbers as listed, not the smallest and largest. The count
        // comes from the list, replacing whatever the pad held before.
        bloczek.numerOd = bloczek.numery.first();
        bloczek.numerDo = bloczek.numery.last();
        bloczek.liczba = int(bloczek.numery.size());
        m_wniosek.DodajBloczek(bloczek);
    }

    QXmlStreamReader m_xml;
    _Wniosek& m_wniosek;
    QString m_blad;
};

// Deleters for unique_ptr. They call libzip() without checking it, which works only after
// libzip(&blad) has returned non-null.
struct ZamknijArchiwum {
    void operator()(zip_t* archiwum) const { libzip()->zip_discard(archiwum); }
};
struct ZamknijWpis {
    void operator()(zip_file_t* wpis) const { libzip()->zip_fclose(wpis); }
};

QString bladZip(zip_error_t* blad)
{
    // The text is copied before zip_error_fini releases the error's resources.
    const QString tekst = QString::fromLocal8Bit(libzip()->zip_error_strerror(blad));
    libzip()->zip_error_fini(blad);
    return tekst;
}

} // namespace

// Adds every pad's liczba, whether it came from an attribute or from the length of a number list.
qint64 SumaBloczkow(const _Wniosek& wniosek)
{
    // Two pads of two thousand million prescriptions overflow an int.
    qint64 suma = 0;
    for (const _Bloczek& bloczek : wniosek.bloczki)
        suma += bloczek.liczba;
    return suma;
}

QString KomunikatZbytDuzyPlikNumerow(qint64 limit)
{
    // Shows the limit in MB with Polish number formatting and three significant figures: the
    // default 5·1024·1024 bytes shows as 5.
    return QStringLiteral("Plik jest zbyt duży (ponad %1 MB), by był plikiem z numerami recept: "
                          "taki plik ma zwykle kilkaset kB. Wskaż właściwy plik.")
        .arg(QLocale(QLocale::Polish).toString(double(limit) / (1024 * 1024), 'g', 3));
}

bool CzytajWniosek(const QByteArray& xml, _Wniosek& wniosek, QString& komunikat, qint64 limit)
{
    // wniosek is emptied on refusal too, matching CzytnikWniosku's rule of emptying it on any
    // failure.
    if (xml.size() > limit) {
        wniosek.Wyczysc();
        komunikat = KomunikatZbytDuzyPlikNumerow(limit);
        return false;
    }
    return CzytnikWniosku(xml, wniosek).czytaj(komunikat);
}

bool CzytajPlikWniosku(const QString& plik, _Wniosek& wniosek, QString& komunikat)
{
    // Emptied before anything can fail, so every false result leaves no pads.
    wniosek.Wyczysc();
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) {
        komunikat = KomunikatBledu(QStringLiteral("Nie można otworzyć pliku."), f);
        return false;
    }
    if (f.size() > NajwiekszyPlikNumerow) {
        komunikat = KomunikatZbytDuzyPlikNumerow();
        return false;
    }
    // A file that grows while it is read is cut at the limit, and refused.
    const QByteArray dane = f.read(NajwiekszyPlikNumerow + 1);
    // f.read returns whatever it could get, so the error state is what tells a failed read apart
    // from a short file.
    if (f.error() != QFileDevice::NoError) {
        komunikat = KomunikatBledu(QStringLiteral("Nie można odczytać pliku."), f);
        return false;
    }
    return CzytajWniosek(dane, wniosek, komunikat);
}

_PulaNumerow PulaZBloczka(const _Bloczek& bloczek, int format, int* pominiete)
{
    if (pominiete)
        *pominiete = 0;
    _PulaNumerow pula;
    // Layout 1 pads carry only a range. A pad of any layout with no listed numbers also falls back
    // to its numerOd and numerDo.
    if (format == 1 || bloczek.numery.isEmpty()) {
        pula.numerP = UzupelnijCyfreKontrolna(bloczek.numerOd);
        pula.numerO = UzupelnijCyfreKontrolna(bloczek.numerDo);
        return pula;
    }
    pula.REC_LISTA.reserve(bloczek.numery.size());
    // Each number gets its check digit put right before repeats are sought, so two numbers that
    // differ only in that last character count as one.
    for (const QString& numer : bloczek.numery)
        pula.REC_LISTA.append(UzupelnijCyfreKontrolna(numer));
    // A number listed twice (also once its check digit is corrected) would
    // be handed out twice.
    const int powtorzone = _PulaNumerow::UsunPowtorzenia(pula.REC_LISTA);
    if (pominiete)
        *pominiete = powtorzone;
    // The first and last numbers left after repeats are removed mark the ends of the list pool.
    pula.numerP = pula.REC_LISTA.first();
    pula.numerO = pula.REC_LISTA.last();
    return pula;
}

QString PowodOdrzuceniaBloczka(const _Bloczek& bloczek, int format)
{
    const _PulaNumerow pula = PulaZBloczka(bloczek, format);
    // A range pool is judged by its two ends, a list pool by every number in it.
    const QStringList numery =
        pula.JestLista() ? pula.REC_LISTA : QStringList{pula.numerP, pula.numerO};
    for (const QString& numer : numery) {
        // PulaZBloczka has already put the check digits right, so a wrong check digit is never the
        // reason given. A long value that is not a number is shown cut to 30 characters.
        if (!numerRecepty(numer))
            return QStringLiteral("„%1” nie jest numerem recepty (22 cyfry od 01, 02 lub 07)")
                .arg(numer.left(30));
    }
    // Every number has 22 characters by now, so index 20 exists. The first number's type is the
    // one every other number must share.
    const QChar typ = pula.numerP.at(MiejsceTypuRecepty);
    if (typ != u'8' && typ != u'9')
        return QStringLiteral("„%1” nie jest numerem recepty Rp ani Rpw").arg(pula.numerP);
    for (const QString& numer : numery) {
        if (numer.at(MiejsceTypuRecepty) != typ)
            return QStringLiteral("numery recept Rp i Rpw w jednym bloczku");
    }
    // A list pool passes without any check of order or of belonging to one payer pool.
    if (pula.JestLista())
        return QString();
    // The first eight characters are the two-digit prefix and the six pool digits.
    if (pula.numerP.left(8) != pula.numerO.left(8))
        return QStringLiteral("pierwszy i ostatni numer należą do różnych pul");
    // A size given as "?" is reported as a range that runs downwards.
    if (pula.Rozmiar() == u"?")
        return QStringLiteral("ostatni numer jest mniejszy od pierwszego");
    return QString();
}

bool RozpakujXmzDane(const QByteArray& dane, QByteArray& xml, QString& blad, qint64 limit)
{
    // Cleared first, so xml is empty on every false return.
    xml.clear();
    if (!libzip(&blad))
        return false;
    zip_error_t bladZrodla;
    libzip()->zip_error_init(&bladZrodla);
    // With the last flag 0, libzip does not free dane's data, so that data must stay alive while
    // archiwum exists; this function's scope ensures it.
    zip_source_t* zrodlo = libzip()->zip_source_buffer_create(
        dane.constData(), zip_uint64_t(dane.size()), 0, &bladZrodla);
    if (!zrodlo) {
        blad = bladZip(&bladZrodla);
        return false;
    }
    std::unique_ptr<zip_t, ZamknijArchiwum> archiwum(
        libzip()->zip_open_from_source(zrodlo, ZIP_RDONLY, &bladZrodla));
    if (!archiwum) {
        // A failed open leaves the source with the caller, so it is freed here. After a successful
        // open the archive owns the source.
        libzip()->zip_source_free(zrodlo);
        blad = bladZip(&bladZrodla);
        return false;
    }
    libzip()->zip_error_fini(&bladZrodla);

    // A negative count from libzip runs no iteration and ends in the no-file message.
    const zip_int64_t ile = libzip()->zip_get_num_entries(archiwum.get(), 0);
    for (zip_int64_t i = 0; i < ile; ++i) {
        zip_stat_t opis;
        libzip()->zip_stat_init(&opis);
        // Entries that cannot be described, or that have no name, are passed over rather than
        // treated as errors.
        if (libzip()->zip_stat_index(archiwum.get(), zip_uint64_t(i), 0, &opis) != 0 || !opis.name)
            continue;
        if (QByteArray(opis.name).endsWith('/'))
            continue; // a folder
        // The stated size is checked only when libzip marks it as valid; the read loop below
        // bounds the real size in every case.
        if ((opis.valid & ZIP_STAT_SIZE) && opis.size > zip_uint64_t(limit)) {
            blad = KomunikatZbytDuzyPlikNumerow(limit);
            return false;
        }
        std::unique_ptr<zip_file_t, ZamknijWpis> wpis(
            libzip()->zip_fopen_index(archiwum.get(), zip_uint64_t(i), 0));
        if (!wpis) {
            blad = QString::fromLocal8Bit(libzip()->zip_strerror(archiwum.get()));
            return false;
        }
        // The stated size may lie: never read more than the limit allows.
        QByteArray bufor(64 * 1024, Qt::Uninitialized);
        // Reads in 64 KiB pieces until zip_fread gives 0. The limit is checked before each append,
        // so xml never grows past it.
        for (;;) {
            const zip_int64_t n =
                libzip()->zip_fread(wpis.get(), bufor.data(), zip_uint64_t(bufor.size()));
            if (n < 0) {
                blad = QString::fromLocal8Bit(libzip()->zip_file_strerror(wpis.get()));
                xml.clear();
                return false;
            }
            if (n == 0)
                break;
            if (xml.size() + n > limit) {
                blad = KomunikatZbytDuzyPlikNumerow(limit);
                xml.clear();
                return false;
            }
            xml.append(bufor.constData(), qsizetype(n));
        }
        // Only the first file entry is returned; later entries are never opened.
        return true;
    }
    blad = QStringLiteral("Archiwum nie zawiera żadnego pliku.");
    return false;
}

QString RozpakujXmz(const QString& plikXmz, QString* blad)
{
    QString powod;
    // Every return goes through wynik, which copies powod into blad, so on success blad is set to
    // an empty string.
    auto wynik = [&](const QString& sciezka) {
        if (blad)
            *blad = powod;
        return sciezka;
    };
    QFile plik(plikXmz);
    if (!plik.open(QIODevice::ReadOnly)) {
        powod = plik.errorString();
        return wynik(QString());
    }
    if (plik.size() > NajwiekszyPlikNumerow) {
        powod = KomunikatZbytDuzyPlikNumerow();
        return wynik(QString());
    }
    QByteArray xml;
    // At most one byte over the limit is read from disk. The size of the entry inside is bounded
    // separately by RozpakujXmzDane.
    if (!RozpakujXmzDane(plik.read(NajwiekszyPlikNumerow + 1), xml, powod))
        return wynik(QString());

    const QString folder = gSciezkaDokumentow + QStringLiteral("pliki_xml/");
    QDir().mkpath(folder);
    const QString cel = folder + QStringLiteral("plik_recepty.xml");
    // QSaveFile writes to a separate file and replaces cel only on commit, so a failed write
    // leaves an older plik_recepty.xml as it was.
    QSaveFile zapis(cel);
    if (!zapis.open(QIODevice::WriteOnly) || zapis.write(xml) != xml.size() || !zapis.commit()) {
        powod = zapis.errorString();
        return wynik(QString());
    }
    return wynik(cel);
}
