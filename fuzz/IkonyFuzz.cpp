// An icon theme's cache and index on arbitrary bytes: both come from the
// desktop's icon folders, which any program or user may write. Whatever they
// hold, the reader reads nothing outside them, ends, and gives folders the
// cache lists; a folder is at no distance from the sizes it is for.

#include "FuzzApplication.h"

#include "platform/MotywIkon.h"
#include "platform/PamiecIkonGtk.h"

#include <QByteArray>
#include <QSet>

#include <cstddef>
#include <cstdint>

namespace
{

void sprawdzPamiec(const QByteArray& bajty)
{
    const PamiecIkonGtk pamiec(bajty);
    const auto& foldery = pamiec.foldery();
    // Names the seed's cache holds, and one made of the input's first bytes.
    for (const QString& nazwa :
         {QStringLiteral("edytor"), QStringLiteral("notatnik"), QStringLiteral("wektor"),
          QString::fromLatin1(bajty.first(std::min<qsizetype>(bajty.size(), 8)))}) {
        const auto wynik = pamiec.folderyIkony(nazwa);
        if (!wynik || !foldery)
            continue;
        const QSet<QString> znane(foldery->cbegin(), foldery->cend());
        for (const QString& folder : *wynik)
            FUZZ_CHECK(znane.contains(folder));
    }
}

void sprawdzIndeks(const QByteArray& bajty)
{
    const auto foldery = MotywIkon::czytajIndeks(bajty);
    if (!foldery)
        return;
    std::vector<ObrazIkony> obrazy;
    for (const FolderIkon& f : *foldery) {
        FUZZ_CHECK(f.rozmiar != 0);
        for (int bok : {1, 16, 24, 32, 48, 256, 100000}) {
            if (f.pasuje(bok))
                FUZZ_CHECK(f.odleglosc(bok) == 0);
        }
        obrazy.push_back({f, f.sciezka, true});
    }
    for (int bok : {16, 32})
        FUZZ_CHECK((MotywIkon::wybierz(obrazy, bok) != nullptr) == !obrazy.empty());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bajty(reinterpret_cast<const char*>(data), qsizetype(size));
    sprawdzPamiec(bajty);
    sprawdzIndeks(bajty);
    return 0;
}
