#include "platform/Czcionki.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>

namespace
{

struct Czcionka {
    const char* rodzina;
    QStringList pliki;
};

bool jestRodzina(const QString& rodzina)
{
    return QFontDatabase::families().contains(rodzina, Qt::CaseInsensitive);
}

void zaladujZFolderow(const Czcionka& czcionka)
{
    if (jestRodzina(QString::fromLatin1(czcionka.rodzina)))
        return;
    for (const QString& folder : FolderyCzcionek()) {
        bool zaladowano = false;
        for (const QString& plik : czcionka.pliki) {
            const QString sciezka = QDir(folder).filePath(plik);
            if (QFileInfo::exists(sciezka) && QFontDatabase::addApplicationFont(sciezka) >= 0)
                zaladowano = true;
        }
        if (zaladowano)
            return;
    }
}

} // namespace

QStringList FolderyCzcionek()
{
    QStringList foldery;
    if (QCoreApplication::instance())
        foldery << QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
    foldery << QStringLiteral("/usr/share/wine/fonts")
            << QStringLiteral("/usr/share/fonts/truetype/wine")
            << QStringLiteral("/usr/lib/wine/fonts") << QStringLiteral("/usr/share/fonts/wine");
    return foldery;
}

void ZaladujCzcionki()
{
    static bool zaladowane = false;
    if (zaladowane)
        return;
    zaladowane = true;

    // Wine's tahomabd.ttf draws regular-weight letters on bold spacing, which
    // prints as thin, spaced-out text; bold Tahoma is emboldened from the
    // regular face instead.
    zaladujZFolderow({"Tahoma", {QStringLiteral("tahoma.ttf")}});
    zaladujZFolderow({"MS Sans Serif", {QStringLiteral("ms_sans_serif.ttf")}});
    if (!jestRodzina(QStringLiteral("Arial")))
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}
