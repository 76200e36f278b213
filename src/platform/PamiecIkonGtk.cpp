#include "platform/PamiecIkonGtk.h"

#include <QDir>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>

namespace
{

// The cache's header: major and minor version (16 bits each), then the
// offsets of the hash table and of the folder list. Numbers are big-endian.
constexpr quint32 PozycjaTablicy = 4;
constexpr quint32 PozycjaFolderow = 8;
constexpr quint32 DlugoscNaglowka = 12;
// An icon in a hash chain: the next icon's offset, its name's, its list's.
constexpr quint32 DlugoscIkony = 12;
// A picture in an icon's list: folder number, flags (16 bits each), data.
constexpr quint32 DlugoscObrazu = 8;
constexpr quint32 KoniecLancucha = 0xffffffff;

// The hash the cache's table is built with, over the name's bytes taken as
// signed characters.
quint32 skrotNazwy(const QByteArray& nazwa)
{
    quint32 skrot = 0;
    for (const char znak : nazwa)
        skrot = (skrot << 5) - skrot + quint32(qint32(static_cast<signed char>(znak)));
    return skrot;
}

// Modification time in milliseconds, as Qt's own icon loader compares it; none
// when the file cannot be looked at.
std::optional<qint64> zmieniony(const QString& sciezka)
{
    std::error_code blad;
    const auto czas = std::filesystem::last_write_time(
        std::filesystem::path(QDir::toNativeSeparators(sciezka).toStdWString()), blad);
    if (blad)
        return std::nullopt;
    return std::chrono::duration_cast<std::chrono::milliseconds>(czas.time_since_epoch()).count();
}

} // namespace

PamiecIkonGtk::PamiecIkonGtk(QByteArray dane) : m_wlasne(std::move(dane))
{
    m_dane = reinterpret_cast<const uchar*>(m_wlasne.constData());
    m_rozmiar = quint32(std::min<qsizetype>(m_wlasne.size(), std::numeric_limits<quint32>::max()));
    sprawdzNaglowek();
}

std::unique_ptr<PamiecIkonGtk> PamiecIkonGtk::otworz(const QString& folderMotywu)
{
    const QString sciezka = folderMotywu + QStringLiteral("/icon-theme.cache");
    const auto czasPamieci = zmieniony(sciezka);
    const auto czasFolderu = zmieniony(folderMotywu);
    if (!czasPamieci || !czasFolderu || *czasPamieci < *czasFolderu)
        return nullptr;
    std::unique_ptr<PamiecIkonGtk> pamiec(new PamiecIkonGtk);
    pamiec->m_plik = std::make_unique<QFile>(sciezka);
    if (!pamiec->m_plik->open(QIODevice::ReadOnly))
        return nullptr;
    const qint64 rozmiar = pamiec->m_plik->size();
    if (rozmiar <= 0 || rozmiar > std::numeric_limits<quint32>::max())
        return nullptr;
    pamiec->m_dane = pamiec->m_plik->map(0, rozmiar);
    if (!pamiec->m_dane)
        return nullptr;
    pamiec->m_rozmiar = quint32(rozmiar);
    pamiec->sprawdzNaglowek();
    if (!pamiec->poprawna())
        return nullptr;
    const auto foldery = pamiec->foldery();
    if (!foldery)
        return nullptr;
    for (const QString& folder : *foldery) {
        const auto czas = zmieniony(folderMotywu + u'/' + folder);
        if (czas && *czas > *czasPamieci)
            return nullptr;
    }
    return pamiec;
}

void PamiecIkonGtk::sprawdzNaglowek()
{
    m_poprawna = m_rozmiar >= DlugoscNaglowka && slowo16(0) == 1u;
}

std::optional<quint32> PamiecIkonGtk::slowo16(quint64 pozycja) const
{
    if (pozycja + 2 > m_rozmiar)
        return std::nullopt;
    return (quint32(m_dane[pozycja]) << 8) | m_dane[pozycja + 1];
}

std::optional<quint32> PamiecIkonGtk::slowo32(quint64 pozycja) const
{
    if (pozycja + 4 > m_rozmiar)
        return std::nullopt;
    return (quint32(m_dane[pozycja]) << 24) | (quint32(m_dane[pozycja + 1]) << 16) |
           (quint32(m_dane[pozycja + 2]) << 8) | m_dane[pozycja + 3];
}

std::optional<QByteArray> PamiecIkonGtk::napis(quint64 pozycja) const
{
    if (pozycja >= m_rozmiar)
        return std::nullopt;
    const void* koniec = std::memchr(m_dane + pozycja, 0, m_rozmiar - pozycja);
    if (!koniec)
        return std::nullopt;
    const auto dlugosc = static_cast<const uchar*>(koniec) - (m_dane + pozycja);
    return QByteArray(reinterpret_cast<const char*>(m_dane + pozycja), qsizetype(dlugosc));
}

std::optional<QString> PamiecIkonGtk::folder(quint32 numer) const
{
    const auto lista = slowo32(PozycjaFolderow);
    const auto ile = lista ? slowo32(*lista) : std::nullopt;
    if (!ile || numer >= *ile)
        return std::nullopt;
    const auto pozycja = slowo32(quint64(*lista) + 4 + 4 * quint64(numer));
    const auto tekst = pozycja ? napis(*pozycja) : std::nullopt;
    if (!tekst)
        return std::nullopt;
    return QString::fromUtf8(*tekst);
}

std::optional<QStringList> PamiecIkonGtk::foldery() const
{
    if (!m_poprawna)
        return std::nullopt;
    const auto lista = slowo32(PozycjaFolderow);
    const auto ile = lista ? slowo32(*lista) : std::nullopt;
    // Each folder takes an offset of four bytes: more than fit is damage.
    if (!ile || *ile > m_rozmiar / 4)
        return std::nullopt;
    QStringList wynik;
    for (quint32 i = 0; i < *ile; ++i) {
        const auto nazwa = folder(i);
        if (!nazwa)
            return std::nullopt;
        wynik.append(*nazwa);
    }
    return wynik;
}

std::optional<QStringList> PamiecIkonGtk::folderyIkony(const QString& nazwa) const
{
    if (!m_poprawna)
        return std::nullopt;
    const QByteArray utf8 = nazwa.toUtf8();
    const auto tablica = slowo32(PozycjaTablicy);
    const auto kubelki = tablica ? slowo32(*tablica) : std::nullopt;
    if (!kubelki || *kubelki == 0)
        return std::nullopt;
    auto ikona = slowo32(quint64(*tablica) + 4 + 4 * quint64(skrotNazwy(utf8) % *kubelki));
    // A chain longer than the file could hold icons is a loop in a damaged file.
    for (quint32 krok = 0; ikona && *ikona != KoniecLancucha; ++krok) {
        if (krok > m_rozmiar / DlugoscIkony)
            return std::nullopt;
        const auto pozycjaNazwy = slowo32(quint64(*ikona) + 4);
        const auto nazwaIkony = pozycjaNazwy ? napis(*pozycjaNazwy) : std::nullopt;
        if (!nazwaIkony)
            return std::nullopt;
        if (*nazwaIkony == utf8) {
            const auto obrazy = slowo32(quint64(*ikona) + 8);
            const auto ile = obrazy ? slowo32(*obrazy) : std::nullopt;
            if (!ile || *ile > m_rozmiar / DlugoscObrazu)
                return std::nullopt;
            QStringList wynik;
            for (quint32 i = 0; i < *ile; ++i) {
                const auto numer = slowo16(quint64(*obrazy) + 4 + quint64(DlugoscObrazu) * i);
                const auto nazwaFolderu = numer ? folder(*numer) : std::nullopt;
                if (!nazwaFolderu)
                    return std::nullopt;
                wynik.append(*nazwaFolderu);
            }
            return wynik;
        }
        ikona = slowo32(*ikona);
    }
    if (!ikona)
        return std::nullopt;
    return QStringList();
}
