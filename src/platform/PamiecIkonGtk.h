#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The "icon-theme.cache" that gtk-update-icon-cache writes into an icon
// theme's folder: for every icon name, the theme's subfolders that hold a
// picture of it. Reading it spares a look into each of a theme's hundred
// subfolders for every icon. The file comes from outside the program: every
// offset is checked, and a damaged file is only ever "no answer".
class PamiecIkonGtk
{
public:
    // The bytes of a cache file, as they are.
    explicit PamiecIkonGtk(QByteArray dane);

    // The cache of a theme's folder, mapped into memory. None when the folder
    // has no cache, it cannot be read, or it is older than the folder or any
    // subfolder it lists: a picture added since would be missed.
    static std::unique_ptr<PamiecIkonGtk> otworz(const QString& folderMotywu);

    // False when the header is not that of a version 1 cache.
    bool poprawna() const { return m_poprawna; }

    // The subfolders the cache lists, in its order; none when it is damaged.
    std::optional<QStringList> foldery() const;

    // The subfolders holding a picture of the icon, in the cache's order: an
    // empty list when the cache does not know the name, none when the part
    // of the file it needs is damaged.
    std::optional<QStringList> folderyIkony(const QString& nazwa) const;

private:
    PamiecIkonGtk() = default;
    void sprawdzNaglowek();
    std::optional<quint32> slowo16(quint64 pozycja) const;
    std::optional<quint32> slowo32(quint64 pozycja) const;
    std::optional<QByteArray> napis(quint64 pozycja) const;
    std::optional<QString> folder(quint32 numer) const;

    QByteArray m_wlasne; // the bytes given, when not mapped from a file
    std::unique_ptr<QFile> m_plik;
    const uchar* m_dane = nullptr;
    quint32 m_rozmiar = 0;
    bool m_poprawna = false;
};
