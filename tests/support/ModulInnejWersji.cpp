// A network module as another build of the program would have left it: it
// loads and has every function, but says another version.

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int kestrinSiecWersja()
{
    return 0;
}

extern "C" Q_DECL_EXPORT void kestrinSiecHttp() {}

extern "C" Q_DECL_EXPORT void kestrinSiecSoap() {}
