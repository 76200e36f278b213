#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The "icon-theme.cache" that gtk-update-icon-cache writes into an icon
// theme's folder: for every icon name, the theme's subfolders that hold a
// picture of it. Reading it spares a look into each of a theme's hundred
// subfolders for every icon. The file comes from outside the program: every
// offset is checked, the work is bounded by the file's size, and a damaged
// file is only ever "no answer".
class PamiecIkonGtk
{
public:
    // The bytes of a cache file, as they are.
    explicit PamiecIkonGtk(QByteArray dane);

    // The cache of a theme's folder, read whole. None when the folder
    // has no cache, it cannot be read or is damaged, or it is older than the
    // folder or any subfolder it lists: a picture added since would be missed.
    static std::unique_ptr<PamiecIkonGtk> otworz(const QString& folderMotywu);

    // The subfolders the cache lists, in its order; none when the header or
    // the list is damaged.
    const std::optional<QStringList>& foldery() const { return m_foldery; }

    // The subfolders holding a picture of the icon, in the cache's order: an
    // empty list when the cache does not know the name, none when the part
    // of the file it needs is damaged.
    std::optional<QStringList> folderyIkony(const QString& nazwa) const;

private:
    void czytajFoldery();
    std::optional<quint32> slowo16(quint64 pozycja) const;
    std::optional<quint32> slowo32(quint64 pozycja) const;

    QByteArray m_wlasne;
    const uchar* m_dane = nullptr;
    quint32 m_rozmiar = 0;
    std::optional<QStringList> m_foldery;
};
