// A process of the program's own libraries, without the tests' link to
// libcups: says whether libcups is loaded before and after the printing
// system is first asked for its printers.

#include "platform/Cups.h"

#include <cstdio>
#include <dlfcn.h>

namespace
{

const char* zaladowana()
{
    return dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD) ? "tak" : "nie";
}

} // namespace

int main()
{
    std::printf("przed: %s\n", zaladowana());
    Cups::Drukarki();
    std::printf("po: %s\n", zaladowana());
    return 0;
}
