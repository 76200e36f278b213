#pragma once

#include <QDate>
#include <QString>

// Names of the reimbursed-drug list of a day. Lists come out every two months
// and are named after the first (odd) month of their period.
struct NazwyRefundacji {
    int Rok = 0;
    int Miesiac = 0;
    QString PlikRefundacji;   // local name: "Refundacja_2018_01.mdb"
    QString PlikNaSerwerze;   // name on the maker's server: "Refundacja_2018_01_19.mdb"
    QString OpisRefundacji;   // "Baza leków refundowanych na dzień 1-01-2018 r."

    static NazwyRefundacji naDzien(const QDate& dzien);
};

// The maker's server. Tests give the clients their own address instead.
inline constexpr const char* AdresSerweraProducenta = "https://www.trevalo.pl";

// Full download address of a list on a server.
QString AdresRefundacji(const QString& serwer, const NazwyRefundacji& nazwy);
