#pragma once

#include "NumeryTestowe.h"
#include "TestZBaza.h"

#include "settings/Sciezki.h"

#include <QDir>

// A practice data file of the test's own with one profile whose doctor is
// Anna Wiśniewska, the user's and documents folders in the test's folder; the
// data module installed. Prescription numbers come from NumeryTestowe.h.
class ZBazaRecept : public TestZBaza
{
protected:
    void SetUp() override
    {
        TestZBaza::SetUp();
        gSciezkaUzytkownika = tempPath("uzytkownik/");
        gSciezkaDokumentow = tempPath("dokumenty/");
        QDir().mkpath(gSciezkaUzytkownika);
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = "Poradnia";
        ASSERT_TRUE(baza->WczytajProfil(p, -1, true));
        profil = p.ids;
        sql("update D_SWIAD set LekarzImie='Anna', LekarzaNaz='Wiśniewska' where ids=?", {profil});
        dialogs.messages.clear();
    }

    QString nazwaPlikuDanych() const override { return QStringLiteral("kestrin.kvz"); }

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

    // A patient of Łódź born 12-05-1980, first name Jan.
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

    int profil = -1;
};
