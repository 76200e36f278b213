#pragma once

#include "platform/HttpClient.h"
#include "platform/SoapTransport.h"

#include <QString>

#include <functional>

// Qt Network and the libraries it brings along (Kerberos, proxy detection)
// take about a millisecond to load, at every start, while the program goes
// on line seldom: the version check, the drug-list download and eWUŚ. So the
// code that does lives in a module of its own, kestrin_siec, beside the
// program, opened when it is first needed. These are its two functions;
// the module declares them with the same types.
namespace ModulSieci
{

// przerwij: set by the module, while the transfer runs, to what ends it.
using FunkcjaHttp = void (*)(const HttpClient& klient, const QUrl& adres, QIODevice* cel,
                             HttpClient::Result& wynik, std::function<void()>& przerwij);
using FunkcjaSoap = void (*)(const SoapTransport& transport, const QUrl& adres,
                             const QByteArray& koperta, SoapTransport::Wynik& wynik);

inline constexpr char NazwaHttp[] = "kestrinSiecHttp";
inline constexpr char NazwaSoap[] = "kestrinSiecSoap";

// The module says which declarations it was built with. Raise the number
// whenever HttpClient, SoapTransport or the two functions change: a module
// left from another build is then refused instead of called.
inline constexpr int Wersja = 2;
using FunkcjaWersji = int (*)();
inline constexpr char NazwaWersji[] = "kestrinSiecWersja";

struct Funkcje {
    FunkcjaHttp http = nullptr;
    FunkcjaSoap soap = nullptr;
    QString blad; // why the module or one of its functions was not found, in Polish
};

// The module of that folder.
Funkcje otworz(const QString& folder);

// The program's module, beside the executable. Opened once.
const Funkcje& funkcje();

} // namespace ModulSieci
