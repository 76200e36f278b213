#include "platform/PamiecIkonGtk.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <cstring>
#include <exception>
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
// A picture names its folder in 16 bits, so a cache lists no more folders;
// and a theme's folder is a short relative path. Larger is damage, and would
// let a small file make the program build a huge list.
constexpr quint32 NajwiecejFolderow = 0x10000;
constexpr qsizetype NajdluzszyFolder = 255;

// The hash the cache's table is built with, over the name's bytes taken as
// signed characters.
quint32 skrotNazwy(const QByteArray& nazwa)
{
    quint32 skrot = 0;
    for (const char znak : nazwa)
        skrot = (skrot << 5) - skrot + quint32(qint32(static_cast<signed char>(znak)));
    return skrot;
}

std::filesystem::path sciezkaSystemu(const QString& sciezka)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(QDir::toNativeSeparators(sciezka).toStdWString());
#else
    // The bytes the system names the file with: a wide string would be
    // converted through the C locale, which fails on "ł".
    return std::filesystem::path(QFile::encodeName(sciezka).toStdString());
#endif
}

// Modification time in whole milliseconds, rounded down as Qt's own icon loader
// compares it; none when the file cannot be looked at.
std::optional<qint64> zmieniony(const QString& sciezka)
{
    try {
        std::error_code blad;
        const auto czas = std::filesystem::last_write_time(sciezkaSystemu(sciezka), blad);
        if (blad)
            return std::nullopt;
        return std::chrono::floor<std::chrono::milliseconds>(czas.time_since_epoch()).count();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

PamiecIkonGtk::PamiecIkonGtk(QByteArray dane) : m_wlasne(std::move(dane))
{
    m_dane = reinterpret_cast<const uchar*>(m_wlasne.constData());
    m_rozmiar = quint32(std::min<qsizetype>(m_wlasne.size(), std::numeric_limits<quint32>::max()));
    czytajFoldery();
}

std::unique_ptr<PamiecIkonGtk> PamiecIkonGtk::otworz(const QString& folderMotywu)
{
    const QString sciezka = folderMotywu + QStringLiteral("/icon-theme.cache");
    const auto czasPamieci = zmieniony(sciezka);
    const auto czasFolderu = zmieniony(folderMotywu);
    if (!czasPamieci || !czasFolderu || *czasPamieci < *czasFolderu)
        return nullptr;
    // Read, not mapped: gtk-update-icon-cache may rewrite the file while the
    // program runs, and a mapped file cut short ends the process.
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly) || plik.size() > std::numeric_limits<quint32>::max())
        return nullptr;
    auto pamiec = std::make_unique<PamiecIkonGtk>(plik.readAll());
    if (!pamiec->m_foldery)
        return nullptr;
    for (const QString& folder : *pamiec->m_foldery) {
        const auto czas = zmieniony(folderMotywu + u'/' + folder);
        if (czas && *czas > *czasPamieci)
            return nullptr;
    }
    return pamiec;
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

// The folder list, read once: every later answer names folders from it.
void PamiecIkonGtk::czytajFoldery()
{
    m_foldery.reset();
    if (m_rozmiar < DlugoscNaglowka || slowo16(0) != 1u)
        return;
    const auto lista = slowo32(PozycjaFolderow);
    const auto ile = lista ? slowo32(*lista) : std::nullopt;
    if (!ile || *ile > NajwiecejFolderow)
        return;
    QStringList foldery;
    foldery.reserve(*ile);
    for (quint32 i = 0; i < *ile; ++i) {
        const auto pozycja = slowo32(quint64(*lista) + 4 + 4 * quint64(i));
        if (!pozycja || *pozycja >= m_rozmiar)
            return;
        const auto* poczatek = reinterpret_cast<const char*>(m_dane + *pozycja);
        const qsizetype zostalo = std::min<qsizetype>(m_rozmiar - *pozycja, NajdluzszyFolder + 1);
        const void* koniec = std::memchr(poczatek, 0, size_t(zostalo));
        if (!koniec)
            return;
        foldery.append(QString::fromUtf8(poczatek, static_cast<const char*>(koniec) - poczatek));
    }
    m_foldery = std::move(foldery);
}

std::optional<QStringList> PamiecIkonGtk::folderyIkony(const QString& nazwa) const
{
    if (!m_foldery)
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
        if (!pozycjaNazwy || *pozycjaNazwy >= m_rozmiar)
            return std::nullopt;
        // Compared where it lies: the name and its closing zero within the file.
        const bool taSama =
            quint64(*pozycjaNazwy) + quint64(utf8.size()) < m_rozmiar &&
            std::memcmp(m_dane + *pozycjaNazwy, utf8.constData(), size_t(utf8.size())) == 0 &&
            m_dane[*pozycjaNazwy + quint32(utf8.size())] == 0;
        if (taSama) {
            const auto obrazy = slowo32(quint64(*ikona) + 8);
            const auto ile = obrazy ? slowo32(*obrazy) : std::nullopt;
            if (!ile || *ile > m_rozmiar / DlugoscObrazu)
                return std::nullopt;
            QStringList wynik;
            wynik.reserve(*ile);
            for (quint32 i = 0; i < *ile; ++i) {
                const auto numer = slowo16(quint64(*obrazy) + 4 + quint64(DlugoscObrazu) * i);
                if (!numer || *numer >= quint32(m_foldery->size()))
                    return std::nullopt;
                wynik.append(m_foldery->at(*numer));
            }
            return wynik;
        }
        ikona = slowo32(*ikona);
    }
    if (!ikona)
        return std::nullopt;
    return QStringList();
}
