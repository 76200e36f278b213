// The payer's prescription-number files on arbitrary bytes: an XMZ archive
// (ZIP) or its XML, in any of the three layouts, possibly damaged or written
// by hand. Whatever they hold, reading them never crashes, and every pad read
// becomes a pool whose counts and first numbers can be taken.

#include "FuzzApplication.h"

#include "prescriptions/NumerRecepty.h"
#include "prescriptions/PlikNumerow.h"
#include "prescriptions/PulaNumerow.h"
#include "prescriptions/Wniosek.h"

#include <cstddef>
#include <cstdint>

namespace
{

void czytajPule(const QByteArray& xml)
{
    _Wniosek wniosek;
    QString komunikat;
    if (!CzytajWniosek(xml, wniosek, komunikat)) {
        FUZZ_CHECK(!komunikat.isEmpty());
        return;
    }
    for (const _Bloczek& bloczek : wniosek.bloczki) {
        _PulaNumerow pula = PulaZBloczka(bloczek, wniosek.format);
        pula.Rozmiar();
        pula.Opis();
        // A few numbers out of each pool, as issuing would take them.
        for (int i = 0; i < 3 && pula.NastepnyNumer(); ++i) {
            FUZZ_CHECK(!pula.numerB.isEmpty());
            PoprawnyFormatNumeru(pula.numerB);
        }
        pula.CofnijNumer();
        pula.DoUzycia();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    czytajPule(bytes);
    QByteArray xml;
    QString blad;
    if (RozpakujXmzDane(bytes, xml, blad)) {
        FUZZ_CHECK(xml.size() <= NajwiekszyPlikNumerow);
        czytajPule(xml);
    } else {
        FUZZ_CHECK(!blad.isEmpty());
    }
    return 0;
}
