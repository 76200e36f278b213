// The payer's prescription-number files on arbitrary bytes: an XMZ archive
// (ZIP) or its XML, in any of the three layouts, possibly damaged or written
// by hand. Whatever they hold, reading them never crashes, and every pad read
// becomes a pool whose counts and first numbers can be taken, none twice.
// Files and archive entries over the size limit are refused unread.

#include "FuzzApplication.h"

#include "prescriptions/NumerRecepty.h"
#include "prescriptions/PlikNumerow.h"
#include "prescriptions/PulaNumerow.h"
#include "prescriptions/Wniosek.h"

#include <cstddef>
#include <cstdint>

namespace
{

void czytajPule(const QByteArray& xml, qint64 limit)
{
    _Wniosek wniosek;
    QString komunikat;
    if (!CzytajWniosek(xml, wniosek, komunikat, limit)) {
        FUZZ_CHECK(!komunikat.isEmpty());
        FUZZ_CHECK(wniosek.IloscBloczkow() == 0);
        // Over the limit the bytes are refused unread, whatever they hold.
        FUZZ_CHECK((xml.size() > limit) == (komunikat == KomunikatZbytDuzyPlikNumerow(limit)));
        return;
    }
    FUZZ_CHECK(xml.size() <= limit);
    SumaBloczkow(wniosek);
    for (const _Bloczek& bloczek : wniosek.bloczki) {
        int pominiete = -1;
        _PulaNumerow pula = PulaZBloczka(bloczek, wniosek.format, &pominiete);
        FUZZ_CHECK(pominiete >= 0);
        pula.Rozmiar();
        pula.Opis();
        // A refused pad never becomes a pool.
        if (!PowodOdrzuceniaBloczka(bloczek, wniosek.format).isEmpty())
            continue;
        // A few numbers out of each pool, as issuing would take them: valid
        // numbers, never one twice.
        QStringList wydane;
        for (int i = 0; i < 3 && pula.NastepnyNumer(); ++i) {
            QString komunikat;
            FUZZ_CHECK(SprawdzNumerRecepty(pula.numerB, komunikat) == 1);
            FUZZ_CHECK(!wydane.contains(pula.numerB));
            FUZZ_CHECK(pula.Wydany(pula.numerB));
            wydane << pula.numerB;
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
    // Inputs the fuzzer makes are far below the real limit: a limit taken
    // from the first byte takes the refusals into the search as well.
    const qint64 maly = size > 0 ? qint64(data[0]) * 16 : 0;
    for (const qint64 limit : {NajwiekszyPlikNumerow, maly}) {
        czytajPule(bytes, limit);
        QByteArray xml;
        QString blad;
        if (RozpakujXmzDane(bytes, xml, blad, limit)) {
            FUZZ_CHECK(xml.size() <= limit);
            czytajPule(xml, limit);
        } else {
            FUZZ_CHECK(!blad.isEmpty());
            FUZZ_CHECK(xml.isEmpty());
        }
    }
    return 0;
}
