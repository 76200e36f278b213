// Text pasted into a phrase dictionary ("Import do słownika") on arbitrary
// input: whatever another program put on the clipboard, the import in each of
// its four modes never crashes and never makes an empty phrase, and the
// search mask typed by the user takes any text.

#include "FuzzApplication.h"

#include "dictionaries/SlownikFunkcje.h"
#include "platform/Text.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString tekst = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList istniejace = {QStringLiteral("A00 Cholera"), QStringLiteral("Dieta")};
    for (TrybImportu tryb : {TrybImportu::KodyTrzyZnakowe, TrybImportu::KodyWszystkie,
                             TrybImportu::KazdaLinia, TrybImportu::Calosc}) {
        const QList<PozycjaImportu> pozycje =
            PozycjeZeSchowka(tekst, tryb, QStringLiteral("Grupa"), istniejace);
        for (const PozycjaImportu& p : pozycje)
            FUZZ_CHECK(!trimText(p.nazwa).isEmpty());
    }
    // The first line as a mask over the rest, as the search box uses it.
    const qsizetype koniec = tekst.indexOf(u'\n');
    if (koniec >= 0)
        PasujeDoMaski(tekst.mid(koniec + 1), tekst.left(koniec));
    return 0;
}
