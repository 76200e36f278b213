// A process of the program's own libraries, without the tests' links to
// libcups and libzip: says whether each is loaded before and after the
// program first needs it.

#include "platform/Cups.h"
#include "prescriptions/PlikNumerow.h"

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

int main()
{
    std::printf("cups przed: %s\n", zaladowana("libcups.so.2"));
    Cups::Drukarki();
    std::printf("cups po: %s\n", zaladowana("libcups.so.2"));
    std::printf("zip przed: %s\n", zaladowanaZip());
    QByteArray xml;
    QString blad;
    (void)RozpakujXmzDane(QByteArray("PK"), xml, blad);
    std::printf("zip po: %s\n", zaladowanaZip());
    return 0;
}
