/*
 * Derives, from a date, the local file name, the server file name and the caption of the
 * reimbursed-drug list for that two-month period, and joins a server address with the fixed path
 * under which those lists lie.
 */
#include "shell/BazaRefundacji.h"

NazwyRefundacji NazwyRefundacji::naDzien(const QDate& dzien)
{
    NazwyRefundacji n;
    n.Rok = dzien.year();
    // An even month falls back to the odd month before it: 12 gives 11, while 11 stays 11.
    n.Miesiac = dzien.month() % 2 == 0 ? dzien.month() - 1 : dzien.month();
    const QString rok = QString::number(n.Rok);
    const QString mm = QStringLiteral("%1").arg(n.Miesiac, 2, 10, QLatin1Char('0'));
    // For 2018-01 this is (2018+1-2000)*1 = 19. For 2018-12 it is (2018+11-2000)*11 = 319.
    const int kod = (n.Rok + n.Miesiac - 2000) * n.Miesiac;
    n.PlikRefundacji = QStringLiteral("Refundacja_%1_%2.mdb").arg(rok, mm);
    n.PlikNaSerwerze = QStringLiteral("Refundacja_%1_%2_%3.mdb").arg(rok, mm).arg(kod);
    n.OpisRefundacji = QStringLiteral("Baza leków refundowanych na dzień 1-%1-%2 r.").arg(mm, rok);
    return n;
}

QString AdresRefundacji(const QString& serwer, const NazwyRefundacji& nazwy)
{
    return serwer + QLatin1String("/opisy/pliki/Leki/") + nazwy.PlikNaSerwerze;
}
