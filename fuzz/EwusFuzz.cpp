// Answers of the eWUŚ service on arbitrary bytes: whatever comes back (a
// truncated envelope, a fault, a page of the payer's proxy), reading it as a
// login answer and as a status answer never crashes, and the status text and
// the answer file can always be made from what was read. An answer longer
// than the limit is taken as no answer at all.

#include "FuzzApplication.h"

#include "ewus/Ewus.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    eWUS klient;
    klient.PrzyjmijOdpowiedzLogowania(bytes);
    klient.PrzyjmijOdpowiedzStatusu(QStringLiteral("44051401458"), bytes);
    const QString status = klient.OpisStatusu();
    eWUS::KolorStatusu(status);
    klient.TrescPlikuOdpowiedzi();
    const QByteArray wyciety = eWUS::Wytnij(bytes, "<ns2:status_cwu>", "</ns2:status_cwu>");
    FUZZ_CHECK(wyciety.size() <= bytes.size());

    // Past the limit, whatever the bytes hold, nothing is read from them.
    if (!bytes.isEmpty()) {
        const QByteArray zaDuza = bytes.repeated(eWUS::MaksOdpowiedzi / bytes.size() + 1);
        eWUS duzy;
        duzy.PrzyjmijOdpowiedzStatusu(QStringLiteral("44051401458"), zaDuza);
        FUZZ_CHECK(duzy.blad && duzy.odpowiedz.isEmpty() && duzy.idOperacji.isEmpty() &&
                   !duzy.statusCwu);
    }
    return 0;
}
