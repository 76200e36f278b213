#include "data/KluczSortowania.h"

#include "data/TransakcjaZapisu.h"

#include "platform/DatabaseConnection.h"
#include "platform/PolishText.h"

#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace
{

// Raised by hand whenever the rules of polishSortKey change in a way the
// probe words below might miss.
constexpr char WersjaKluczy[] = "polski-klucz-1";

// Words the rules of the Polish order tend to disagree on: case, Polish and
// other accented letters, letters written with combining accents, blanks,
// punctuation, digits, ligatures and other scripts.
QStringList slowaProby()
{
    // Changing, adding or removing a word changes the fingerprint, so the keys of every file are
    // rebuilt the next time it is opened.
    return {QStringLiteral("Łódź"),
            QStringLiteral("LODZ"),
            QStringLiteral("lody"),
            QStringLiteral("Żak"),
            QStringLiteral("Źle"),
            QStringLiteral("Zak"),
            QStringLiteral("Ćma"),
            QStringLiteral("Chata"),
            QStringLiteral("czy"),
            QStringLiteral("Ąb"),
            QStringLiteral("Ęa"),
            QStringLiteral("Ńo"),
            QStringLiteral("Óz"),
            QStringLiteral("Śnieg"),
            QStringLiteral("Sz"),
            QStringLiteral("O'Brien"),
            QStringLiteral("ob-x"),
            QStringLiteral("Nowak Kowalska"),
            QStringLiteral("A_1.2,3"),
            QStringLiteral("Müller"),
            QStringLiteral("Mueller"),
            QStringLiteral("Élise"),
            QStringLiteral("Straße"),
            QStringLiteral("Ørsted"),
            QStringLiteral("Ærø"),
            QStringLiteral("Šimek"),
            QStringLiteral("ﬁlip"),
            QString::fromUtf8("Zo\xcc\x81\xc5\x82"
                              "a\xcc\xa8"),
            QStringLiteral("Иван"),
            QStringLiteral("Ωmega"),
            QStringLiteral("12 – 3"),
            QStringLiteral("«x» ‘y’"),
            QStringLiteral("\u00ad\u200bx\ty"),
            QStringLiteral("٣٤")};
}

// On failure the driver's error text is copied into blad when one is given; on success blad is
// left untouched.
bool wykonaj(QSqlQuery& q, const QString& sql, QString* blad)
{
    if (q.exec(sql))
        return true;
    if (blad)
        *blad = q.lastError().text();
    return false;
}

// "set key=expression" for every stored key.
QString przypisaniaKluczy()
{
    QStringList przypisania;
    // The order follows KolumnyKluczyPacjenta: the name key first, then each text key.
    for (const QString& klucz : KolumnyKluczyPacjenta())
        przypisania << klucz + u'=' + WyrazenieKlucza(klucz);
    return przypisania.join(u',');
}

// The key columns with rows that have no key; false when the file cannot
// be read. One statement asks for all of them: each part finds its rows
// without a key at once in the index on that key.
bool brakujaceKlucze(QSqlQuery& q, QStringList& brakujace, QString* blad)
{
    const QStringList klucze = KolumnyKluczyPacjenta();
    QStringList czesci;
    for (const QString& klucz : klucze)
        czesci << QStringLiteral("(select 1 from D_PACJENT where %1 is null limit 1)").arg(klucz);
    // The statement has no FROM, so it yields one row with one column per key. A column holds 1
    // where some patient lacks that key and NULL where none does.
    if (!wykonaj(q, QStringLiteral("select ") + czesci.join(u','), blad))
        return false;
    // A select without FROM always gives one row, so getting no row means the step itself failed.
    if (!q.next()) {
        if (blad)
            *blad = q.lastError().text();
        q.finish();
        return false;
    }
    // Column i belongs to klucze[i], because the columns were built from the same list in the same
    // order.
    for (int i = 0; i < klucze.size(); ++i)
        if (!q.isNull(i))
            brakujace << klucze.at(i);
    // finish ends the active read before q is used again by the caller's updates.
    q.finish();
    return true;
}

} // namespace

QByteArray KluczSortowaniaPacjenta(const QString& nazwisko, const QString& imie)
{
    QByteArray klucz;
    // The surname's key is appended before the first name's, so the surname weighs first in the
    // combined key.
    appendPolishSortKey(klucz, nazwisko);
    appendPolishSortKey(klucz, imie);
    return klucz;
}

int OdciskPorzadku()
{
    QCryptographicHash skrot(QCryptographicHash::Sha256);
    skrot.addData(QByteArrayView(WersjaKluczy));
    for (const QString& slowo : slowaProby()) {
        const QByteArray klucz = polishSortKey(slowo);
        // Each key is written with its length and a colon in front, so the same bytes split
        // differently between words hash differently; for example, keys "ab","c" and "a","bc" give
        // different digests.
        skrot.addData(QByteArray(QByteArray::number(klucz.size()) + ':' + klucz));
    }
    const QByteArray wynik = skrot.result();
    // The first four digest bytes are read big-endian as one 32-bit number. The top bit is then
    // cleared to fit a non-negative int, and the lowest bit is set, so the result is odd and never
    // 0.
    const quint32 liczba = (quint32(quint8(wynik[0])) << 24) | (quint32(quint8(wynik[1])) << 16) |
                           (quint32(quint8(wynik[2])) << 8) | quint32(quint8(wynik[3]));
    // A file that never had keys says 0.
    return int(liczba & 0x7fffffff) | 1;
}

QStringList KolumnyKluczyPacjenta()
{
    // The name key column always comes first, and the text keys follow in the order of
    // KluczeTekstowPacjenta.
    QStringList kolumny{QLatin1String(KolumnaKluczaSortowania)};
    for (const KluczTekstuPacjenta& k : KluczeTekstowPacjenta)
        kolumny << QLatin1String(k.klucz);
    return kolumny;
}

QString WyrazenieKlucza(const QString& kolumnaKlucza)
{
    // Matching is case-insensitive. Any column that is not one of the text keys, the name key
    // column included, gets the two-argument surname-and-first-name expression.
    const QLatin1String funkcja(PolishSortKeyFunction);
    for (const KluczTekstuPacjenta& k : KluczeTekstowPacjenta)
        if (kolumnaKlucza.compare(QLatin1String(k.klucz), Qt::CaseInsensitive) == 0)
            return QStringLiteral("%1(%2)").arg(funkcja, QLatin1String(k.kolumna));
    return QStringLiteral("%1(nazwisko, imie)").arg(funkcja);
}

QString KluczDatyUrodzenia()
{
    // reszta is the text after the first '-'. Tracing "15-03-1990": reszta is "03-1990", which
    // gives year 1990, month 3 and day 15, so the key is 19900315 and the number sorts by year,
    // then month, then day.
    static const QString reszta = QStringLiteral("substr(data_ur,instr(data_ur,'-')+1)");
    static const QString klucz =
        QStringLiteral("(cast(substr(%1,instr(%1,'-')+1) as integer)*10000"
                       "+cast(substr(%1,1,instr(%1,'-')-1) as integer)*100"
                       "+cast(substr(data_ur,1,instr(data_ur,'-')-1) as integer))")
            .arg(reszta);
    return klucz;
}

bool UzupelnijKluczePacjentow(QSqlDatabase db, QString* blad,
                              const std::function<bool()>& przedZapisem)
{
    QSqlQuery q(db);
    // A file without such rows is not even locked for writing.
    QStringList brakujace;
    // Reading comes first: when every key is present, the function returns true without any write.
    if (!brakujaceKlucze(q, brakujace, blad))
        return false;
    if (brakujace.isEmpty())
        return true;
    // A false answer stops before the transaction starts, and blad is left untouched.
    if (przedZapisem && !przedZapisem())
        return false;
    TransakcjaZapisu transakcja(db);
    if (!transakcja.rozpoczeta()) {
        if (blad)
            *blad = transakcja.blad();
        return false;
    }
    // Only rows that are still null are updated, so keys already present stay as they are, and the
    // transaction is committed only after every update has run.
    for (const QString& klucz : std::as_const(brakujace))
        if (!wykonaj(q,
                     QStringLiteral("update D_PACJENT set %1=%2 where %1 is null")
                         .arg(klucz, WyrazenieKlucza(klucz)),
                     blad))
            return false;
    // Ends the last update statement before the commit.
    q.finish();
    if (!transakcja.zatwierdz()) {
        if (blad)
            *blad = transakcja.blad();
        return false;
    }
    return true;
}

bool ZapewnijKluczeSortowania(QSqlDatabase db, QString* blad,
                              const std::function<bool()>& przedZapisem)
{
    QSqlQuery q(db);
    // Reading user_version does not write to the file. A file whose user_version holds no
    // fingerprint simply differs from it and goes to the full rebuild.
    if (!wykonaj(q, QStringLiteral("PRAGMA user_version"), blad) || !q.next())
        return false;
    const int zapisany = q.value(0).toInt();
    q.finish();
    const int odcisk = OdciskPorzadku();
    // The stored number matches, so the keys were made by the current rules and only the gaps need
    // filling.
    if (zapisany == odcisk)
        return UzupelnijKluczePacjentow(db, blad, przedZapisem);
    if (przedZapisem && !przedZapisem())
        return false;
    // Keys of other rules would put new rows out of place among the old.
    TransakcjaZapisu transakcja(db);
    if (!transakcja.rozpoczeta()) {
        if (blad)
            *blad = transakcja.blad();
        return false;
    }
    // A single update rewrites every key column of every row. Because of &&, the new fingerprint
    // is written only if that update succeeded, and both are committed by the same zatwierdz.
    const bool ok =
        wykonaj(q, QStringLiteral("update D_PACJENT set %1").arg(przypisaniaKluczy()), blad) &&
        wykonaj(q, QStringLiteral("PRAGMA user_version=%1").arg(odcisk), blad);
    q.finish();
    if (!ok)
        return false;
    if (!transakcja.zatwierdz()) {
        if (blad)
            *blad = transakcja.blad();
        return false;
    }
    return true;
}
