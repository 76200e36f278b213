#include "platform/ModulSieci.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace ModulSieci
{

namespace
{

constexpr char NazwaModulu[] = "kestrin_siec";

} // namespace

Funkcje otworz(const QString& folder)
{
    Funkcje f;
    // QLibrary adds the system's prefix and suffix; the module has no prefix.
    // A QLibrary going out of scope leaves its library loaded, so the
    // functions handed out stay good until the program ends.
    QLibrary biblioteka(QDir(folder).filePath(QLatin1String(NazwaModulu)));
    if (!biblioteka.load()) {
        f.blad = QStringLiteral("Nie można wczytać modułu sieci programu (%1): %2. Zainstaluj "
                                "program ponownie.")
                     .arg(QLatin1String(NazwaModulu), biblioteka.errorString());
        return f;
    }
    const auto wersja = reinterpret_cast<FunkcjaWersji>(biblioteka.resolve(NazwaWersji));
    if (wersja && wersja() == Wersja) {
        f.http = reinterpret_cast<FunkcjaHttp>(biblioteka.resolve(NazwaHttp));
        f.soap = reinterpret_cast<FunkcjaSoap>(biblioteka.resolve(NazwaSoap));
    }
    if (!f.http || !f.soap) {
        f.http = nullptr;
        f.soap = nullptr;
        f.blad = QStringLiteral("Moduł sieci programu (%1) jest z innej wersji programu. "
                                "Zainstaluj program ponownie.")
                     .arg(biblioteka.fileName());
    }
    return f;
}

const Funkcje& funkcje()
{
    static const Funkcje f = otworz(QCoreApplication::applicationDirPath());
    return f;
}

} // namespace ModulSieci
