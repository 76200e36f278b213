#include "data/BazaDanych.h"

#include "data/Schemat.h"
#include "platform/DialogService.h"
#include "platform/Text.h"

#include <QSqlError>

TDataModuleFak* DataModuleFak = nullptr;

TDataModuleFak::TDataModuleFak(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DataModuleFak"));
}

TDataModuleFak::~TDataModuleFak()
{
    RozlaczWszystko();
}

void TDataModuleFak::zwolnijZapytania(const DatabaseConnection& polaczenie)
{
    // A connection cannot close while a query still holds it.
    if (&polaczenie == &ADOBaza) {
        ADOQuery = QSqlQuery();
        ADOQueryPacjenci.clear();
        ADOQueryLekiWlasne.clear();
    } else if (&polaczenie == &ADOLeki) {
        ADOQueryLekiBazyl.clear();
    } else {
        ADOQueryLekiRef.clear();
    }
}

void TDataModuleFak::RozlaczWszystko()
{
    for (DatabaseConnection* p : {&ADOBaza, &ADOLeki, &ADOLekiRefundacja}) {
        zwolnijZapytania(*p);
        p->close();
    }
}

void TDataModuleFak::RozlaczRefundacje()
{
    zwolnijZapytania(ADOLekiRefundacja);
    ADOLekiRefundacja.close();
}

bool TDataModuleFak::PolaczBaze(const QString& plik)
{
    zwolnijZapytania(ADOBaza);
    ADOBaza.setFileName(plik);
    if (!ADOBaza.open()) {
        m_ostatniBlad = ADOBaza.lastError();
        return false;
    }
    ADOQuery = QSqlQuery(ADOBaza.database());
    if (!ADOBazaAfterConnect()) {
        zwolnijZapytania(ADOBaza);
        ADOBaza.close();
        return false;
    }
    return true;
}

bool TDataModuleFak::polaczTylkoDoOdczytu(DatabaseConnection& polaczenie, const QString& plik)
{
    zwolnijZapytania(polaczenie);
    polaczenie.setFileName(plik);
    if (!polaczenie.open()) {
        m_ostatniBlad = polaczenie.lastError();
        return false;
    }
    return true;
}

bool TDataModuleFak::PolaczBazeLekow(const QString& plik)
{
    return polaczTylkoDoOdczytu(ADOLeki, plik);
}

bool TDataModuleFak::PolaczBazeRefundacji(const QString& plik)
{
    return polaczTylkoDoOdczytu(ADOLekiRefundacja, plik);
}

bool TDataModuleFak::OtworzListePacjentow()
{
    const bool ok = ADOQueryPacjenci.ustaw(ADOBaza.database(), QStringLiteral("(1=1) "), {},
                                           QLatin1String(ListaPacjentow::PorzadekDomyslny));
    if (!ok)
        m_ostatniBlad = ADOQueryPacjenci.lastError().text();
    // The patient base reads the list again when it opens.
    ADOQueryPacjenci.clear();
    return ok;
}

bool TDataModuleFak::WykonajSQL(const QString& sql, bool otworz, const QVariantList& wartosci)
{
    ADOQuery = QSqlQuery(ADOBaza.database());
    if (!ADOBaza.isOpen()) {
        m_ostatniBlad = QStringLiteral("Brak połączenia z bazą danych.");
        return false;
    }
    bool ok = ADOQuery.prepare(sql);
    for (const QVariant& w : wartosci)
        ADOQuery.addBindValue(w);
    ok = ok && ADOQuery.exec();
    if (!ok) {
        m_ostatniBlad = ADOQuery.lastError().text();
        return false;
    }
    m_ostatnieId = ADOQuery.lastInsertId();
    m_zmienioneWiersze = ADOQuery.numRowsAffected();
    // An action statement leaves nothing to read; release it at once.
    if (!otworz)
        ADOQuery.finish();
    return true;
}

qint64 TDataModuleFak::ZapiszWiersz(const QString& tabela, const QString& kolumnaKlucza,
                                    qint64 id, const Wartosci& wartosci)
{
    QStringList kolumny;
    QVariantList parametry;
    for (const auto& [kolumna, wartosc] : wartosci) {
        kolumny.append(u'"' + kolumna + u'"');
        parametry.append(wartosc);
    }
    QString sql;
    if (id < 0) {
        QStringList znaki(kolumny.size(), QStringLiteral("?"));
        sql = kolumny.isEmpty()
                  ? QStringLiteral("insert into \"%1\" default values").arg(tabela)
                  : QStringLiteral("insert into \"%1\" (%2) values (%3)")
                        .arg(tabela, kolumny.join(u','), znaki.join(u','));
    } else {
        for (QString& k : kolumny)
            k += QLatin1String("=?");
        sql = QStringLiteral("update \"%1\" set %2 where \"%3\"=?")
                  .arg(tabela, kolumny.join(u','), kolumnaKlucza);
        parametry.append(id);
    }
    if (!WykonajSQL(sql, false, parametry))
        return -1;
    if (id >= 0) {
        if (m_zmienioneWiersze < 1) {
            m_ostatniBlad = QStringLiteral("Zapisywany wiersz nie istnieje już w bazie danych.");
            return -1;
        }
        return id;
    }
    return m_ostatnieId.isValid() ? m_ostatnieId.toLongLong() : -1;
}

bool TDataModuleFak::PytanieTakNie(const QString& pytanie, int domyslny)
{
    return dialogs().taskQuestion(pytanie, domyslny == 1) == DialogService::Answer::Yes;
}

bool TDataModuleFak::ADOBazaAfterConnect()
{
    // One column added by the newest version tells a current file.
    if (WykonajSQL(QStringLiteral("select LekarzTelefon from D_SWIAD where ids=-12322 "), true)) {
        ADOQuery.finish();
        ZapewnijIndeksy(ADOBaza.database());
        return true;
    }
    dialogs().message(QStringLiteral("Aktualizacja bazy danych..."));
    if (!UtworzTabele())
        return false;
    ZapewnijIndeksy(ADOBaza.database());
    return true;
}

bool TDataModuleFak::UtworzTabele()
{
    ADOQuery = QSqlQuery(ADOBaza.database());
    QString blad;
    if (AktualizujSchemat(ADOBaza.database(), &blad))
        return true;
    m_ostatniBlad = blad;
    dialogs().message(QStringLiteral("Nie udało się zaktualizować bazy danych. Plik nie został "
                                     "zmieniony.\n\n%1")
                          .arg(blad));
    return false;
}

void TDataModuleFak::PodzielLinieCSV(const QString& linia, QChar separator, QStringList& pola)
{
    pola.clear();
    const QString tekst = trimText(linia);
    QString pole;
    bool wCudzyslowie = false;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar znak = tekst.at(i);
        if (znak == separator && !wCudzyslowie) {
            pola.append(pole);
            pole.clear();
        } else if (pole.isEmpty() && !wCudzyslowie) {
            if (znak == u'"')
                wCudzyslowie = true;
            else
                pole += znak;
        } else if (znak == u'"') {
            // A doubled quote is one quote; a single one closes the quotes
            // (outside them it is dropped).
            if (i + 1 < tekst.size() && tekst.at(i + 1) == u'"') {
                pole += u'"';
                ++i;
            } else {
                wCudzyslowie = false;
            }
        } else {
            pole += znak;
        }
    }
    pola.append(pole);
}
