#include "platform/ModulSieci.h"

#include <type_traits>

// The declarations this module was built with; the program checks it before
// calling anything else.
extern "C" Q_DECL_EXPORT int kestrinSiecWersja()
{
    static_assert(std::is_same_v<decltype(&kestrinSiecWersja), ModulSieci::FunkcjaWersji>);
    return ModulSieci::Wersja;
}
