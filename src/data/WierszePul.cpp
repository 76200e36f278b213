/*
 * Reads and writes the D_PULE pool rows through the data module's shared query. Every reader goes
 * through wczytajWiersze, which turns each row into a Wiersz and then calls zakonczOdczyt, which
 * releases the query and hands any read error to the module's OpiszBlad. Writers run WykonajSQL or
 * ZapiszWiersz, and where a missing row matters they read m_zmienioneWiersze for how many rows the
 * statement changed. On any failure the output list, flag or number list is left empty or false.
 */
#include "data/WierszePul.h"

#include "data/BazaDanych.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace
{

// Passed to ZapiszWiersz: Dodaj gives -1 as the key value to insert a row, ZapiszAktywna gives the
// row's idpuli to update it.
const QString Tabela = QStringLiteral("D_PULE");
const QString Klucz = QStringLiteral("idpuli");

} // namespace

WierszePul::WierszePul(TDataModuleFak& modul) : m_modul(modul) {}

QString WierszePul::DataWstawienia()
{
    // Local time to the second; with this fixed-width format the texts sort in time order, which
    // the "order by data desc" of WczytajProfilu depends on.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool WierszePul::zakonczOdczyt()
{
    // Taken before the query is released, so the error of the reads just made is the one reported.
    const QSqlError blad = m_modul.ADOQuery.lastError();
    // An open read would keep the file locked for the other copies of the
    // program.
    m_modul.ADOQuery.finish();
    if (!blad.isValid())
        return true;
    m_modul.OpiszBlad(blad);
    return false;
}

bool WierszePul::wczytajWiersze(const QString& sql, const QVariantList& wartosci,
                                QList<Wiersz>& wiersze, bool zWlascicielem)
{
    // Cleared first, so a failed statement leaves the list empty.
    wiersze.clear();
    if (!m_modul.WykonajSQL(sql, true, wartosci))
        return false;
    QSqlQuery& q = m_modul.ADOQuery;
    while (q.next()) {
        Wiersz w;
        // Columns are read by name, so both "select *" and the join's "p.*" fill the same fields.
        w.idpuli = q.value(QStringLiteral("idpuli")).toInt();
        w.id_profil = q.value(QStringLiteral("id_profil")).toInt();
        w.numerP = q.value(QStringLiteral("numerP")).toString();
        w.numerO = q.value(QStringLiteral("numerO")).toString();
        w.numerB = q.value(QStringLiteral("numerB")).toString();
        w.REC_LISTA = q.value(QStringLiteral("REC_LISTA")).toString();
        w.aktywna = q.value(QStringLiteral("aktywna")).toInt() != 0;
        w.data = q.value(QStringLiteral("data")).toString();
        if (zWlascicielem) {
            w.wlasciciel = q.value(QStringLiteral("nazwaProfilu")).toString().trimmed();
            // The left join gives no name when the profile row is gone or its name is blank;
            // id_profil 5 then reads "nr 5".
            if (w.wlasciciel.isEmpty())
                w.wlasciciel =
                    QStringLiteral("nr %1").arg(q.value(QStringLiteral("id_profil")).toString());
        }
        wiersze.append(w);
    }
    if (zakonczOdczyt())
        return true;
    // Rows read before the error are dropped, so a caller never works on a partial list.
    wiersze.clear();
    return false;
}

bool WierszePul::WczytajAktywne(QList<Wiersz>& wiersze)
{
    return wczytajWiersze(QStringLiteral("select * from D_PULE where aktywna<>0 order by idpuli"),
                          {}, wiersze);
}

bool WierszePul::WczytajAktywneProfilu(int idProfilu, QList<Wiersz>& wiersze)
{
    return wczytajWiersze(QStringLiteral("select * from D_PULE where aktywna<>0 and id_profil=? "
                                         "order by idpuli"),
                          {idProfilu}, wiersze);
}

bool WierszePul::WczytajProfilu(int idProfilu, QList<Wiersz>& wiersze)
{
    return wczytajWiersze(QStringLiteral("select * from D_PULE where id_profil=? "
                                         "order by data desc, idpuli desc"),
                          {idProfilu}, wiersze);
}

bool WierszePul::WczytajWszystkieZWlascicielem(QList<Wiersz>& wiersze)
{
    return wczytajWiersze(QStringLiteral("select p.*, s.PROFIL_NAZWA as nazwaProfilu from D_PULE p "
                                         "left join D_SWIAD s on s.ids=p.id_profil "
                                         "order by p.idpuli"),
                          {}, wiersze, true);
}

bool WierszePul::WczytajInneZNumerem(int idpuli, QList<Wiersz>& wiersze)
{
    return wczytajWiersze(QStringLiteral("select * from D_PULE where idpuli<>? and "
                                         "coalesce(numerB,'')<>''"),
                          {idpuli}, wiersze);
}

bool WierszePul::Wczytaj(int idpuli, Wiersz& wiersz, bool& jest)
{
    wiersz = Wiersz();
    jest = false;
    QList<Wiersz> wiersze;
    if (!wczytajWiersze(QStringLiteral("select * from D_PULE where idpuli=?"), {idpuli}, wiersze))
        return false;
    // A missing row is not a failure: true with jest false; false only when the read itself
    // failed.
    jest = !wiersze.isEmpty();
    if (jest)
        wiersz = wiersze.first();
    return true;
}

qint64 WierszePul::Dodaj(const Wiersz& wiersz)
{
    const TDataModuleFak::Wartosci kolumny = {{QStringLiteral("id_profil"), wiersz.id_profil},
                                              {QStringLiteral("numerP"), wiersz.numerP},
                                              {QStringLiteral("numerO"), wiersz.numerO},
                                              {QStringLiteral("numerB"), wiersz.numerB},
                                              {QStringLiteral("aktywna"), wiersz.aktywna ? 1 : 0},
                                              {QStringLiteral("data"), wiersz.data},
                                              {QStringLiteral("REC_LISTA"), wiersz.REC_LISTA}};
    return m_modul.ZapiszWiersz(Tabela, Klucz, -1, kolumny);
}

bool WierszePul::Usun(int idpuli)
{
    return m_modul.WykonajSQL(QStringLiteral("delete from D_PULE where idpuli=?"), false, {idpuli});
}

bool WierszePul::ZapiszAktywna(int idpuli, bool aktywna)
{
    // Any value of 0 or more from ZapiszWiersz counts as stored.
    return m_modul.ZapiszWiersz(Tabela, Klucz, idpuli,
                                {{QStringLiteral("aktywna"), aktywna ? 1 : 0}}) >= 0;
}

bool WierszePul::ZapiszNumer(int idpuli, const QString& numer)
{
    if (!m_modul.WykonajSQL(QStringLiteral("update D_PULE set numerB=? where idpuli=?"), false,
                            {numer, idpuli}))
        return false;
    // An update that matches no row still succeeds as SQL; no changed row means the pool is gone,
    // and that is reported with its own message.
    if (m_modul.m_zmienioneWiersze < 1) {
        m_modul.m_ostatniBlad = QStringLiteral("Puli numerów nie ma w bazie danych.");
        return false;
    }
    return true;
}

int WierszePul::ZamienNumer(int idpuli, const QString& numer, const QString& poprzedni,
                            bool bezOstatniegoZnaku)
{
    // The condition on the stored number makes the update conditional: if the number changed since
    // poprzedni was read, no row changes and the result is 0.
    QString sql = QStringLiteral("update D_PULE set numerB=? where idpuli=? and ");
    QVariantList wartosci{numer, idpuli};
    if (poprzedni.isEmpty()) {
        // coalesce lets a NULL number match an empty poprzedni.
        sql += QLatin1String("coalesce(numerB,'')=''");
    } else if (bezOstatniegoZnaku) {
        // With poprzedni "12345": length 5 and substr(numerB,1,4)='1234', so a stored "12347"
        // matches but "1234" and "123456" do not.
        sql += QLatin1String("length(numerB)=? and substr(numerB,1,?)=?");
        const int dlugosc = static_cast<int>(poprzedni.size());
        wartosci << dlugosc << dlugosc - 1 << poprzedni.chopped(1);
    } else {
        sql += QLatin1String("numerB=?");
        wartosci << poprzedni;
    }
    if (!m_modul.WykonajSQL(sql, false, wartosci))
        return -1;
    // m_zmienioneWiersze is 0 both when the row is gone and when it holds another number; the two
    // are not told apart.
    return m_modul.m_zmienioneWiersze > 0 ? 1 : 0;
}

bool WierszePul::NumerNaRecepcie(const QString& numer, bool& jest)
{
    jest = false;
    if (!m_modul.WykonajSQL(QStringLiteral("select 1 from D_RECEPTA where numer=? limit 1"), true,
                            {numer}))
        return false;
    // Whether the limited select gave a row at all.
    jest = m_modul.ADOQuery.next();
    if (zakonczOdczyt())
        return true;
    jest = false;
    return false;
}

bool WierszePul::NumeryNaReceptach(const QString& od, const QString& doNumeru, QStringList& numery)
{
    numery.clear();
    // The bounds compare as texts: between '10' and '20' also gives '100', so only numbers of
    // equal length compare as numbers.
    if (!m_modul.WykonajSQL(QStringLiteral("select numer from D_RECEPTA where numer between ? "
                                           "and ?"),
                            true, {od, doNumeru}))
        return false;
    while (m_modul.ADOQuery.next())
        numery.append(m_modul.ADOQuery.value(0).toString());
    if (zakonczOdczyt())
        return true;
    // The numbers read before an error are dropped with the list.
    numery.clear();
    return false;
}
