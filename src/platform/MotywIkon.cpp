/*
 * Finds an icon's picture files in a theme the program chose, from its index.theme and the GTK
 * icon caches of its folders. wczytaj opens a cache for each folder of the theme on the search
 * paths and turns the first index found into FolderIkon descriptions keyed by subfolder. obrazy
 * asks each cache which described subfolders hold a name, and wybierz picks one picture for a
 * size. One shared ZnanyMotyw keeps the name given to ustaw and the last theme read, which biezacy
 * reuses until Qt's theme or search paths change.
 */
#include "platform/MotywIkon.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace
{

struct ZnanyMotyw {
    QString ustawiony; // the theme the program chose, if any
    bool wczytany = false;
    QString nazwa;
    QStringList sciezki;
    std::shared_ptr<const MotywIkon> motyw;
};

ZnanyMotyw& znanyMotyw()
{
    static ZnanyMotyw znany;
    return znany;
}

// What QSettings reads otherwise than a plain "key=value" line by line.
bool tylkoDlaQSettings(QStringView linia)
{
    // Any one of these makes czytajIndeks reject the whole index; the section test matches the
    // trimmed line exactly, in any letter case.
    return linia.contains(u';') || linia.contains(u'%') || linia.contains(u'"') ||
           linia.endsWith(u'\\') || linia.compare(u"[General]", Qt::CaseInsensitive) == 0;
}

// A missing key gives domyslna, but a value that is present and not a whole number, such as
// "Size=" or "Size=abc", gives 0, and a Size of 0 drops the folder in czytajIndeks.
int liczba(const QHash<QString, QString>& klucze, const QString& klucz, int domyslna)
{
    const auto it = klucze.constFind(klucz);
    if (it == klucze.cend())
        return domyslna;
    bool ok = false;
    const int n = it->toInt(&ok);
    return ok ? n : 0;
}

FolderIkon folderZKluczy(const QString& sciezka, const QHash<QString, QString>& klucze)
{
    FolderIkon f;
    f.sciezka = sciezka;
    f.rozmiar = liczba(klucze, QStringLiteral("Size"), 0);
    const QString typ = klucze.value(QStringLiteral("Type"));
    // Any Type other than Fixed or Scalable, a missing one included, counts as threshold; MinSize
    // and MaxSize default to the folder's Size, so "Size=32" alone spans 32 to 32.
    f.typ = typ == QLatin1String("Fixed")      ? FolderIkon::Typ::Staly
            : typ == QLatin1String("Scalable") ? FolderIkon::Typ::Skalowalny
                                               : FolderIkon::Typ::Progowy;
    f.prog = liczba(klucze, QStringLiteral("Threshold"), 2);
    f.najmniejszy = liczba(klucze, QStringLiteral("MinSize"), f.rozmiar);
    f.najwiekszy = liczba(klucze, QStringLiteral("MaxSize"), f.rozmiar);
    f.skala = liczba(klucze, QStringLiteral("Scale"), 1);
    return f;
}

} // namespace

bool FolderIkon::pasuje(int bok) const
{
    // Pictures of a scaled folder never fit exactly; wybierz can still choose them by distance.
    if (skala != 1)
        return false;
    switch (typ) {
    case Typ::Staly:
        return bok == rozmiar;
    case Typ::Skalowalny:
        return bok >= najmniejszy && bok <= najwiekszy;
    case Typ::Progowy:
        // Widened to 64 bits so that Size plus a huge Threshold cannot overflow; Size 32 with
        // Threshold 2 fits 30 to 34.
        return bok >= qint64(rozmiar) - prog && bok <= qint64(rozmiar) + prog;
    }
    return false;
}

int FolderIkon::odleglosc(int bok) const
{
    // In 64 bits: the sizes come from a file and may be anything.
    const qint64 b = bok;
    qint64 d = 0;
    switch (typ) {
    case Typ::Staly:
        // The folder's size is multiplied by its scale: Size 16 at Scale 2 for bok 48 gives |32 -
        // 48| = 16.
        d = std::llabs(qint64(rozmiar) * skala - b);
        break;
    case Typ::Skalowalny:
        if (b < qint64(najmniejszy) * skala)
            d = qint64(najmniejszy) * skala - b;
        else if (b > qint64(najwiekszy) * skala)
            d = b - qint64(najwiekszy) * skala;
        break;
    case Typ::Progowy:
        if (b < (qint64(rozmiar) - prog) * skala)
            d = qint64(najmniejszy) * skala - b;
        else if (b > (qint64(rozmiar) + prog) * skala)
            d = b - qint64(najwiekszy) * skala;
        break;
    }
    // Below a threshold folder's range the distance is taken from its MinSize,
    // as freedesktop.org's icon themes and Qt's loader take it, so it may even
    // be negative: kept so, for the same choice as Qt's.
    return int(std::clamp<qint64>(d, INT_MIN, INT_MAX));
}

std::optional<std::vector<FolderIkon>> MotywIkon::czytajIndeks(const QByteArray& tresc)
{
    // Sections in the order they first appear, each with its keys; a key
    // given twice keeps its last value.
    QStringList kolejnosc;
    QHash<QString, QHash<QString, QString>> sekcje;
    QHash<QString, QString>* biezaca = nullptr;
    const QString tekst = QString::fromUtf8(tresc);
    for (QStringView linia : QStringView(tekst).split(u'\n')) {
        linia = linia.trimmed();
        // Comment lines are skipped before the QSettings check, so only a ";" later in a line
        // rejects the index.
        if (linia.isEmpty() || linia.front() == u'#' || linia.front() == u';')
            continue;
        if (tylkoDlaQSettings(linia))
            return std::nullopt;
        if (linia.front() == u'[') {
            // A header without "]" takes the rest of the line, so "[32x32/apps" names
            // "32x32/apps".
            const qsizetype koniec = linia.indexOf(u']');
            const QString nazwa =
                linia.sliced(1, (koniec < 0 ? linia.size() : koniec) - 1).trimmed().toString();
            if (!sekcje.contains(nazwa))
                kolejnosc.append(nazwa);
            biezaca = &sekcje[nazwa];
            continue;
        }
        const qsizetype rowna = linia.indexOf(u'=');
        if (biezaca && rowna > 0)
            biezaca->insert(linia.first(rowna).trimmed().toString(),
                            linia.sliced(rowna + 1).trimmed().toString());
    }
    std::vector<FolderIkon> foldery;
    for (const QString& nazwa : kolejnosc) {
        const FolderIkon f = folderZKluczy(nazwa, sekcje.value(nazwa));
        // A section without a usable nonzero Size is not a size folder and is dropped.
        if (f.rozmiar != 0)
            foldery.push_back(f);
    }
    return foldery;
}

std::unique_ptr<MotywIkon> MotywIkon::wczytaj(const QString& nazwa,
                                              const QStringList& sciezkiSzukania)
{
    if (nazwa.isEmpty())
        return nullptr;
    std::unique_ptr<MotywIkon> motyw(new MotywIkon);
    QString indeks;
    // Every search path is tried: the theme's folders are kept in search-path order, and the index
    // comes from the first path that has one.
    for (const QString& sciezka : sciezkiSzukania) {
        const QString folder = sciezka + u'/' + nazwa;
        if (QFileInfo(folder).isDir()) {
            auto pamiec = PamiecIkonGtk::otworz(folder);
            // One folder without a usable cache rejects the whole theme, which leaves the icon to
            // Qt's loader.
            if (!pamiec)
                return nullptr;
            motyw->m_foldery.push_back({folder, std::move(pamiec)});
        }
        if (indeks.isEmpty() && QFileInfo::exists(folder + QStringLiteral("/index.theme")))
            indeks = folder + QStringLiteral("/index.theme");
    }
    QFile plik(indeks);
    if (indeks.isEmpty() || !plik.open(QIODevice::ReadOnly))
        return nullptr;
    const auto foldery = czytajIndeks(plik.readAll());
    if (!foldery)
        return nullptr;
    for (const FolderIkon& f : *foldery)
        motyw->m_podfoldery.insert(f.sciezka, f);
    return motyw;
}

void MotywIkon::ustaw(const QString& nazwa)
{
    znanyMotyw().ustawiony = nazwa;
    QIcon::setThemeName(nazwa);
}

std::shared_ptr<const MotywIkon> MotywIkon::biezacy()
{
    ZnanyMotyw& znany = znanyMotyw();
    const QString nazwa = QIcon::themeName();
    // Null until ustaw has named a theme, and whenever Qt's theme name differs from that name.
    if (znany.ustawiony.isEmpty() || nazwa != znany.ustawiony)
        return nullptr;
    const QStringList sciezki = QIcon::themeSearchPaths();
    // A theme that cannot be read this way is remembered as such too, so it
    // is not read again for every icon.
    if (!znany.wczytany || znany.nazwa != nazwa || znany.sciezki != sciezki) {
        znany.wczytany = true;
        znany.nazwa = nazwa;
        znany.sciezki = sciezki;
        znany.motyw = wczytaj(nazwa, sciezki);
    }
    return znany.motyw;
}

std::optional<std::vector<ObrazIkony>> MotywIkon::obrazy(const QString& nazwa) const
{
    QString wariant = nazwa;
    // For "document-save-as" the names tried are "document-save-as", "document-save", then
    // "document"; a name without "-" is tried once.
    while (!wariant.isEmpty()) {
        std::vector<ObrazIkony> wynik;
        if (!obrazyNazwy(wariant, wynik))
            return std::nullopt;
        if (!wynik.empty())
            return wynik;
        const qsizetype kreska = wariant.lastIndexOf(u'-');
        if (kreska < 0)
            break;
        wariant.truncate(kreska);
    }
    return std::vector<ObrazIkony>();
}

bool MotywIkon::obrazyNazwy(const QString& nazwa, std::vector<ObrazIkony>& wynik) const
{
    for (const FolderMotywu& folder : m_foldery) {
        // Each cache lists the subfolders that hold the name; those the index does not describe
        // are skipped.
        const auto podfoldery = folder.pamiec->folderyIkony(nazwa);
        if (!podfoldery)
            return false;
        for (const QString& podfolder : *podfoldery) {
            const auto opis = m_podfoldery.constFind(podfolder);
            if (opis == m_podfoldery.cend())
                continue;
            const QString poczatek = folder.sciezka + u'/' + podfolder + u'/' + nazwa;
            // A PNG is put in front, so later PNGs come before earlier ones; a subfolder with both
            // formats yields only its PNG.
            if (QFile::exists(poczatek + QStringLiteral(".png")))
                wynik.insert(wynik.begin(), {*opis, poczatek + QStringLiteral(".png"), true});
            else if (QFile::exists(poczatek + QStringLiteral(".svg")))
                wynik.push_back({*opis, poczatek + QStringLiteral(".svg"), false});
        }
    }
    return true;
}

const ObrazIkony* MotywIkon::wybierz(const std::vector<ObrazIkony>& obrazy, int bok)
{
    for (const ObrazIkony& o : obrazy)
        if (o.folder.pasuje(bok))
            return &o;
    const ObrazIkony* najblizszy = nullptr;
    int najmniejsza = INT_MAX;
    for (const ObrazIkony& o : obrazy) {
        const int d = o.folder.odleglosc(bok);
        // The strict "<" keeps the first of equally near pictures; an empty list leaves null.
        if (d < najmniejsza) {
            najmniejsza = d;
            najblizszy = &o;
        }
    }
    return najblizszy;
}
