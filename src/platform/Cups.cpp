/*
 * Reaches the CUPS printing system through libcups, which is opened at run time. cups() opens it
 * once and returns its function table, or null with the reason. Printers come from cupsGetDests2;
 * bins come from the queue's PPD InputSlot choices or else its IPP media-source values; Drukuj
 * passes options and a file to cupsPrintFile. Each public call checks cups() before the helpers
 * run, and the helpers call it again without checking. Built without KESTRIN_CUPS, the same calls
 * report no printing system.
 */
#include "platform/Cups.h"

#include "platform/BibliotekaSystemowa.h"

#include <QFile>

#ifdef KESTRIN_CUPS
#include <cups/cups.h>
#include <cups/ppd.h>

#include <memory>

// The PPD interface is the one way to read a driver's InputSlot choices; CUPS
// marks it deprecated but keeps it.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif

namespace
{

// libcups is opened on the first question to the printing system, not at
// start: it brings GnuTLS, Kerberos and Avahi along, a good part of the
// program's start-up, and most sessions print nothing through it.
struct Biblioteka {
// Each name here both declares a field below and is looked up in the constructor, so adding a
// function to this list covers both.
#define KESTRIN_CUPS_FUNKCJE(X)                                                                    \
    X(cupsLastErrorString)                                                                         \
    X(cupsFreeDests)                                                                               \
    X(cupsGetPPD)                                                                                  \
    X(ppdOpenFile)                                                                                 \
    X(ppdClose)                                                                                    \
    X(ppdFindOption)                                                                               \
    X(cupsGetDests2)                                                                               \
    X(cupsGetDest)                                                                                 \
    X(cupsCopyDestInfo)                                                                            \
    X(cupsFindDestSupported)                                                                       \
    X(ippGetCount)                                                                                 \
    X(ippGetString)                                                                                \
    X(cupsLocalizeDestValue)                                                                       \
    X(cupsFreeDestInfo)                                                                            \
    X(cupsAddOption)                                                                               \
    X(cupsPrintFile)                                                                               \
    X(cupsFreeOptions)
// decltype(&::nazwa) takes each pointer's type from the cups.h declaration, so a field cannot
// drift from the real signature.
#define KESTRIN_CUPS_POLE(nazwa) decltype(&::nazwa) nazwa = nullptr;
    KESTRIN_CUPS_FUNKCJE(KESTRIN_CUPS_POLE)
#undef KESTRIN_CUPS_POLE

    // Empty when every function was found.
    QString blad;

    Biblioteka()
    {
        BibliotekaSystemowa biblioteka(
            {"libcups.so.2"}, QStringLiteral("Nie można wczytać biblioteki systemu drukowania "
                                             "CUPS (libcups.so.2): %1"));
        const QString brak =
            QStringLiteral("Biblioteka systemu drukowania CUPS (libcups.so.2) nie ma funkcji %1.");
// #nazwa makes the name the library is searched for; BibliotekaSystemowa keeps only the first
// missing one.
#define KESTRIN_CUPS_WCZYTAJ(nazwa) biblioteka.wczytaj(nazwa, #nazwa, brak);
        KESTRIN_CUPS_FUNKCJE(KESTRIN_CUPS_WCZYTAJ)
#undef KESTRIN_CUPS_WCZYTAJ
        blad = biblioteka.blad();
    }
#undef KESTRIN_CUPS_FUNKCJE
};

// Null, with the Polish reason in blad, when libcups cannot be used.
const Biblioteka* cups(QString* blad = nullptr)
{
    // A function-local static is built once, on the first call, even with several threads. A
    // failure is kept, so later calls report the same reason without loading again.
    static const Biblioteka biblioteka;
    if (!biblioteka.blad.isEmpty()) {
        if (blad)
            *blad = biblioteka.blad;
        return nullptr;
    }
    return &biblioteka;
}

QString ostatniBlad()
{
    // Reached only after an earlier cups() call succeeded, so the table is not checked here.
    return QString::fromUtf8(cups()->cupsLastErrorString());
}

// cupsFreeDests needs the count as well as the pointer, so the deleter carries it; unique_ptr does
// not call it for a null pointer.
struct ZwolnijMiejsca {
    int liczba;
    void operator()(cups_dest_t* miejsca) const { cups()->cupsFreeDests(liczba, miejsca); }
};

// The PPD of a queue, read from the server into a temporary file that goes
// with it.
class PlikPpd
{
public:
    explicit PlikPpd(const QString& drukarka)
    {
        // cupsGetPPD names a temporary file that the caller removes, in a buffer a later call may
        // reuse, so the name is copied at once. When the file cannot be parsed, m_ppd stays null
        // and the file is still removed.
        const char* plik = cups()->cupsGetPPD(drukarka.toUtf8().constData());
        if (!plik)
            return;
        m_plik = QString::fromLocal8Bit(plik);
        m_ppd = cups()->ppdOpenFile(plik);
    }
    ~PlikPpd()
    {
        if (m_ppd)
            cups()->ppdClose(m_ppd);
        if (!m_plik.isEmpty())
            QFile::remove(m_plik);
    }
    // Copying would close the PPD and remove the file twice.
    PlikPpd(const PlikPpd&) = delete;
    PlikPpd& operator=(const PlikPpd&) = delete;

    ppd_file_t* ppd() const { return m_ppd; }

private:
    QString m_plik;
    ppd_file_t* m_ppd = nullptr;
};

bool podajnikiPpd(const QString& drukarka, QList<Cups::Podajnik>& lista)
{
    PlikPpd plik(drukarka);
    if (!plik.ppd())
        return false;
    ppd_option_t* opcja = cups()->ppdFindOption(plik.ppd(), "InputSlot");
    // No InputSlot, or one without choices, returns false so that Podajniki falls back to IPP.
    if (!opcja || opcja->num_choices < 1)
        return false;
    for (int i = 0; i < opcja->num_choices; ++i) {
        const ppd_choice_t& wybor = opcja->choices[i];
        const QString tekst = QString::fromUtf8(wybor.text);
        const QString wartosc = QString::fromUtf8(wybor.choice);
        // A choice with empty text is shown by its value: {"", "Tray2"} becomes {"Tray2",
        // "Tray2"}.
        lista.append({tekst.isEmpty() ? wartosc : tekst, wartosc});
    }
    return true;
}

bool podajnikiIpp(const QString& drukarka, QList<Cups::Podajnik>& lista, QString& blad)
{
    cups_dest_t* miejsca = nullptr;
    const int liczba = cups()->cupsGetDests2(CUPS_HTTP_DEFAULT, &miejsca);
    // The list is freed on every return below, the early ones included.
    std::unique_ptr<cups_dest_t, ZwolnijMiejsca> zwolnij(miejsca, ZwolnijMiejsca{liczba});
    cups_dest_t* miejsce =
        cups()->cupsGetDest(drukarka.toUtf8().constData(), nullptr, liczba, miejsca);
    if (!miejsce) {
        blad = ostatniBlad();
        return false;
    }
    cups_dinfo_t* info = cups()->cupsCopyDestInfo(CUPS_HTTP_DEFAULT, miejsce);
    if (!info) {
        blad = ostatniBlad();
        return false;
    }
    ipp_attribute_t* zrodla =
        cups()->cupsFindDestSupported(CUPS_HTTP_DEFAULT, miejsce, info, "media-source");
    // A printer that reports no media-source gives n = 0 and an empty list. The result is false
    // with blad left empty, which Podajniki replaces with its own message.
    const int n = zrodla ? cups()->ippGetCount(zrodla) : 0;
    for (int i = 0; i < n; ++i) {
        const char* wartosc = cups()->ippGetString(zrodla, i, nullptr);
        if (!wartosc)
            continue;
        const char* nazwa = cups()->cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, miejsce, info,
                                                          "media-source", wartosc);
        lista.append({QString::fromUtf8(nazwa ? nazwa : wartosc), QString::fromUtf8(wartosc)});
    }
    // The earlier returns happen only when info is null, so this is the one path that frees it.
    cups()->cupsFreeDestInfo(info);
    return !lista.isEmpty();
}

} // namespace

bool Cups::Dostepne()
{
    return cups() != nullptr;
}

QStringList Cups::Drukarki()
{
    if (!cups())
        return {};
    cups_dest_t* miejsca = nullptr;
    const int liczba = cups()->cupsGetDests2(CUPS_HTTP_DEFAULT, &miejsca);
    std::unique_ptr<cups_dest_t, ZwolnijMiejsca> zwolnij(miejsca, ZwolnijMiejsca{liczba});
    QStringList wynik;
    for (int i = 0; i < liczba; ++i) {
        // Instances of a queue share its name, so skipping them names each queue once.
        if (!miejsca[i].instance)
            wynik << QString::fromUtf8(miejsca[i].name);
    }
    return wynik;
}

bool Cups::JestDrukarka(const QString& drukarka)
{
    // An empty name returns false without asking the server.
    return !drukarka.isEmpty() && Drukarki().contains(drukarka);
}

bool Cups::Podajniki(const QString& drukarka, QList<Podajnik>& lista, QString& opcja, QString& blad)
{
    lista.clear();
    blad.clear();
    if (!cups(&blad))
        return false;
    if (!JestDrukarka(drukarka)) {
        blad = QStringLiteral("Nie ma drukarki „%1”.").arg(drukarka);
        return false;
    }
    // The PPD is asked first. opcja is set only on success, and only the IPP path fills blad.
    if (podajnikiPpd(drukarka, lista)) {
        opcja = QStringLiteral("InputSlot");
        return true;
    }
    // The IPP values start from an empty list.
    lista.clear();
    if (podajnikiIpp(drukarka, lista, blad)) {
        opcja = QStringLiteral("media-source");
        return true;
    }
    if (blad.isEmpty())
        blad = QStringLiteral("Drukarka nie podaje swoich podajników.");
    return false;
}

int Cups::Drukuj(const QString& drukarka, const QString& plik, const QString& tytul,
                 const Opcje& opcje, QString& blad)
{
    blad.clear();
    if (!cups(&blad))
        return 0;
    cups_option_t* lista = nullptr;
    int liczba = 0;
    // cupsAddOption returns the new count and may move the array, so both are passed back each
    // time; a name given twice keeps its last value.
    for (const auto& [nazwa, wartosc] : opcje)
        liczba = cups()->cupsAddOption(nazwa.toUtf8().constData(), wartosc.toUtf8().constData(),
                                       liczba, &lista);
    // QFile::encodeName turns the path into the local file system's bytes, while the other strings
    // go as UTF-8.
    const int zadanie =
        cups()->cupsPrintFile(drukarka.toUtf8().constData(), QFile::encodeName(plik).constData(),
                              tytul.toUtf8().constData(), liczba, lista);
    cups()->cupsFreeOptions(liczba, lista);
    // cupsPrintFile returns 0 on failure; any result below 1 is reported as 0, with the CUPS
    // reason.
    if (zadanie <= 0)
        blad = ostatniBlad();
    return zadanie > 0 ? zadanie : 0;
}

#else

// Without KESTRIN_CUPS, every call answers as if there were no printing system.
bool Cups::Dostepne()
{
    return false;
}

QStringList Cups::Drukarki()
{
    return {};
}

bool Cups::JestDrukarka(const QString&)
{
    return false;
}

// opcja is left as it was.
bool Cups::Podajniki(const QString&, QList<Podajnik>& lista, QString&, QString& blad)
{
    lista.clear();
    blad = QStringLiteral("Ten system nie podaje podajników drukarek.");
    return false;
}

int Cups::Drukuj(const QString&, const QString&, const QString&, const Opcje&, QString& blad)
{
    blad = QStringLiteral("Ten system nie przyjmuje wydruków z pliku.");
    return 0;
}

#endif
