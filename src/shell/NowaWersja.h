#pragma once

#include "platform/HttpClient.h"

#include <QString>

// The answer is one short line; the query reads no more than this.
inline constexpr qint64 MaksOdpowiedziOWersji = 4 * 1024;
// The query runs at start while the window waits: an answer slower than
// this is given up, as the eWUŚ requests are.
inline constexpr int LimitCzasuZapytaniaOWersjeMs = 15000;

// Asks the maker's server which version is current. True when it names
// another version than ours; the next query is then due in seven days
// ([Aktualizacja] Sprawdz in config.ini). Any failure is silent and false,
// an answer that takes longer than limitCzasuMs too.
bool JestNowaWersja(const QString& serwer, const QString& edycja, const QString& wersja,
                    const QString& plikIni, HttpClient& klient,
                    int limitCzasuMs = LimitCzasuZapytaniaOWersjeMs);

// The address of the query.
QString AdresZapytaniaOWersje(const QString& serwer, const QString& edycja, const QString& wersja);

// The download page opened by "Sprawdź czy jest nowa wersja".
QString AdresStronyAktualizacji(const QString& serwer, const QString& wersja);
