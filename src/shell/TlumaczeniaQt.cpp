#include "shell/TlumaczeniaQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace
{

// Beside the program first, so a copy carried on a stick brings its own.
QStringList folderyTlumaczen()
{
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool zainstaluj(const QString& nazwa)
{
    const QLocale polski(QLocale::Polish, QLocale::Poland);
    for (const QString& folder : folderyTlumaczen()) {
        auto tlumacz = new QTranslator(QCoreApplication::instance());
        if (tlumacz->load(polski, nazwa, QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(tlumacz))
            return true;
        delete tlumacz;
    }
    return false;
}

} // namespace

bool WczytajTlumaczeniaQt()
{
    if (!QCoreApplication::instance())
        return false;
    // qtbase holds the widgets' and dialogs' texts; "qt" is the catalogue
    // that names it, kept for Qt versions that split it differently.
    return zainstaluj(QStringLiteral("qtbase")) || zainstaluj(QStringLiteral("qt"));
}

void UstawPolskieFormaty()
{
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
}
