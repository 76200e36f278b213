#pragma once

#include "KestrinTest.h"

#include "data/BazaDanych.h"
#include "prescriptions/NumerRecepty.h"
#include "prescriptions/PulaNumerow.h"
#include "settings/Sciezki.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

// A practice data file of the test's own with one profile and a pool of
// prescription numbers of each type; the data module installed.
class ZBazaRecept : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        ASSERT_TRUE(baza.PolaczBaze(writeFile("kestrin.kvz", QByteArray())))
            << qPrintable(baza.OstatniBlad());
        DataModuleFak = &baza;
        gSciezkaUzytkownika = tempPath("uzytkownik/");
        gSciezkaDokumentow = tempPath("dokumenty/");
        QDir().mkpath(gSciezkaUzytkownika);
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = "Poradnia";
        ASSERT_TRUE(baza.WczytajProfil(p, -1, true));
        profil = p.ids;
        sql("update D_SWIAD set LekarzImie='Anna', LekarzaNaz='Wiśniewska' where ids=?", {profil});
        dialogs.messages.clear();
    }

    void TearDown() override
    {
        DataModuleFak = nullptr;
        KestrinTest::TearDown();
    }

    static QString numer(qint64 kolejny, QChar typ = u'8')
    {
        const QString poczatek =
            QStringLiteral("01234567") + QString::number(kolejny).rightJustified(12, u'0') + typ;
        return poczatek + CyfraKontrolna(poczatek);
    }

    qint64 sql(const QString& tekst, const QVariantList& wartosci = {})
    {
        QSqlQuery q(baza.ADOBaza.database());
        EXPECT_TRUE(q.prepare(tekst)) << qPrintable(tekst);
        for (const QVariant& w : wartosci)
            q.addBindValue(w);
        EXPECT_TRUE(q.exec()) << qPrintable(tekst) << qPrintable(q.lastError().text());
        return q.lastInsertId().toLongLong();
    }

    QVariant wartosc(const QString& tekst, const QVariantList& wartosci = {})
    {
        QSqlQuery q(baza.ADOBaza.database());
        EXPECT_TRUE(q.prepare(tekst)) << qPrintable(tekst);
        for (const QVariant& w : wartosci)
            q.addBindValue(w);
        EXPECT_TRUE(q.exec()) << qPrintable(tekst);
        return q.next() ? q.value(0) : QVariant();
    }

    int ile(const QString& tabela) { return wartosc("select count(*) from " + tabela).toInt(); }

    // A pool of the type's numbers first..last, nothing taken yet.
    int pula(qint64 pierwszy, qint64 ostatni, QChar typ = u'8')
    {
        return int(sql("insert into D_PULE (id_profil, numerP, numerO, numerB, aktywna, data) "
                       "values (?, ?, ?, '', 1, '2024-05-01 10:00:00')",
                       {profil, numer(pierwszy, typ), numer(ostatni, typ)}));
    }

    QString numerPuli(int idpuli)
    {
        return wartosc("select numerB from D_PULE where idpuli=?", {idpuli}).toString();
    }

    int pacjent(const QString& nazwisko, const QString& pesel = QString())
    {
        return int(sql("insert into D_PACJENT (nazwisko, imie, pesel, data_ur, miejscowosc) "
                       "values (?, 'Jan', ?, '12-05-1980', 'Łódź')",
                       {nazwisko, pesel}));
    }

    // Makes every insert of a drug line fail, as a full disk would.
    void zablokujLeki()
    {
        sql("create trigger blokada before insert on D_LEKI begin "
            "select raise(abort,'zapis zablokowany'); end");
    }
    void odblokujLeki() { sql("drop trigger blokada"); }

    TDataModuleFak baza;
    int profil = -1;
};
