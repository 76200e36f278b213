// A process of the program's own libraries, without the tests' links to
// libcups, libzip and Qt Network: says whether each is loaded before and
// after the program first needs it.

#include "platform/Cups.h"
#include "platform/HttpClient.h"
#include "prescriptions/PlikNumerow.h"

#include <QCoreApplication>

#include <cstdio>
#include <dlfcn.h>

namespace
{

const char* zaladowana(const char* soname)
{
    return dlopen(soname, RTLD_NOW | RTLD_NOLOAD) ? "tak" : "nie";
}

const char* zaladowanaZip()
{
    const char* piec = zaladowana("libzip.so.5");
    return piec[0] == 't' ? piec : zaladowana("libzip.so.4");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplikacja(argc, argv);
    std::printf("cups przed: %s\n", zaladowana("libcups.so.2"));
    Cups::Drukarki();
    std::printf("cups po: %s\n", zaladowana("libcups.so.2"));
    std::printf("zip przed: %s\n", zaladowanaZip());
    QByteArray xml;
    QString blad;
    (void)RozpakujXmzDane(QByteArray("PK"), xml, blad);
    std::printf("zip po: %s\n", zaladowanaZip());
    std::printf("sieć przed: %s\n", zaladowana("libQt6Network.so.6"));
    // Nothing listens on port 1: refused at once, after the module is open.
    HttpClient klient;
    const HttpClient::Result wynik = klient.get(QUrl(QStringLiteral("http://127.0.0.1:1/")));
    std::printf("sieć po: %s\n", zaladowana("libQt6Network.so.6"));
    std::printf("błąd: %s\n", qPrintable(wynik.error));
    return 0;
}
