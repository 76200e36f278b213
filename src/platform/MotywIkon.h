#pragma once

#include "platform/PamiecIkonGtk.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// A subfolder of an icon theme and the sizes its pictures are drawn at, as
// the theme's "index.theme" describes it.
struct FolderIkon {
    enum class Typ { Staly, Skalowalny, Progowy };
    QString sciezka; // within the theme, e.g. "32x32/legacy"
    Typ typ = Typ::Progowy;
    int rozmiar = 0;
    int skala = 1;
    int najmniejszy = 0;
    int najwiekszy = 0;
    int prog = 2;

    // Whether its pictures are for an icon of bok pixels (at scale 1).
    bool pasuje(int bok) const;
    // How far its pictures are from that size: 0 when they are for it.
    int odleglosc(int bok) const;
};

// One picture of an icon in a theme.
struct ObrazIkony {
    FolderIkon folder;
    QString plik;
    bool png = true; // else SVG
};

// The desktop's icon theme, read from its index and the caches
// gtk-update-icon-cache keeps in its folders, to find an icon's pictures the
// way Qt's own icon loader does: the same pictures in the same order, chosen
// the same way for each size. Qt's loader reads the index through QSettings,
// looks at the age of every subfolder through local time, and on the first
// picture it reads asks every image-format plugin whether it reads PNG
// (loading each, Qt SVG with them); that was about 4 ms of the program's
// start on a display.
//
// Only for a theme the program chose itself (ustaw()): Qt then always finds
// icons with its own loader. A desktop's theme may come with an icon engine of
// the desktop's own (KDE's does), which QIcon::fromTheme() uses instead.
class MotywIkon
{
public:
    // Makes the theme of that name the one Qt takes icons from.
    static void ustaw(const QString& nazwa);

    // The theme set by ustaw() while it is still Qt's theme and the search
    // paths stay the same, read once. Null for any other theme, and when it
    // cannot be read this way: no index, an index with what only QSettings
    // reads (see czytajIndeks()), or a folder of it without an up-to-date
    // cache. Qt's loader then finds the icon, as before.
    static std::shared_ptr<const MotywIkon> biezacy();

    static std::unique_ptr<MotywIkon> wczytaj(const QString& nazwa,
                                              const QStringList& sciezkiSzukania);

    // The subfolders an index describes, each with a size of its own; others
    // are not searched. None when the index has anything a plain reading could
    // take otherwise than QSettings, through which Qt reads it: a ";" comment
    // after a value, "%" escapes, quotes, lines continued with "\", a
    // [General] section.
    static std::optional<std::vector<FolderIkon>> czytajIndeks(const QByteArray& tresc);

    // The icon's pictures in this theme, PNG pictures first in the reverse of
    // the caches' order, then SVG ones in that order; when the theme has none,
    // those of the name without its last "-part", and so on. Empty when it
    // has none under any of those names (Qt's loader then looks in the themes
    // it inherits); none when a cache turns out damaged.
    std::optional<std::vector<ObrazIkony>> obrazy(const QString& nazwa) const;

    // The picture for an icon of bok pixels: the first one made for that size,
    // else the first of the nearest size. Null when there are none.
    static const ObrazIkony* wybierz(const std::vector<ObrazIkony>& obrazy, int bok);

private:
    struct FolderMotywu {
        QString sciezka;
        std::unique_ptr<PamiecIkonGtk> pamiec;
    };
    bool obrazyNazwy(const QString& nazwa, std::vector<ObrazIkony>& wynik) const;

    std::vector<FolderMotywu> m_foldery;
    QHash<QString, FolderIkon> m_podfoldery;
};
