#include "data/BazaDanych.h"

#include "data/Schemat.h"
#include "platform/DialogService.h"
#include "platform/KomunikatBledu.h"
#include "platform/Text.h"

#include <QFileInfo>
#include <QSqlError>

#include <sqlite3.h>

TDataModuleFak* DataModuleFak = nullptr;

TDataModuleFak::TDataModuleFak(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DataModuleFak"));
    // The drug files are the user's: the program only reads them and leaves
    // nothing beside them.
    ADOLeki.setImmutable(true);
    ADOLekiRefundacja.setImmutable(true);
}

TDataModuleFak::~TDataModuleFak()
{
    RozlaczWszystko();
}

void TDataModuleFak::ZwolnijZapytanie()
{
    ADOQuery.finish();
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
    m_uszkodzona = false;
}

void TDataModuleFak::RozlaczRefundacje()
{
    zwolnijZapytania(ADOLekiRefundacja);
    ADOLekiRefundacja.close();
}

bool TDataModuleFak::PolaczBaze(const QString& plik)
{
    zwolnijZapytania(ADOBaza);
    m_uszkodzona = false;
    ADOBaza.setFileName(plik);
    if (!ADOBaza.open()) {
        m_ostatniBlad = ADOBaza.lastError();
        return false;
    }
    ADOQuery = QSqlQuery(ADOBaza.database());
    // Said before anything else, so a failed upgrade does not come unexplained.
    if (!ADOBaza.canWrite())
        dialogs().message(QStringLiteral("Plik z danymi [%1] jest tylko do odczytu: można go "
                                         "przeglądać, ale zmian nie da się w nim zapisać.")
                              .arg(plik));
    // Damage found while connecting is reported by the caller, with the
    // reason it could not connect.
    m_laczenie = true;
    m_uszkodzenieOtwarcia.clear();
    const bool polaczono = ADOBazaAfterConnect() && !m_uszkodzona;
    m_laczenie = false;
    if (!polaczono) {
        zwolnijZapytania(ADOBaza);
        ADOBaza.close();
        return false;
    }
    // A current file that opening would have written into is damaged: it is
    // read as it is, as when damage shows up later.
    if (!m_uszkodzenieOtwarcia.isEmpty())
        oznaczUszkodzona(m_uszkodzenieOtwarcia);
    return true;
}

QString TDataModuleFak::OpiszBlad(const QSqlError& blad)
{
    if (JestUszkodzeniemBazy(blad) && ADOBaza.isOpen() && !m_uszkodzona)
        oznaczUszkodzona(blad.text());
    // Once damaged, the file refuses every write as read-only: say why. A
    // folder that takes no journal makes SQLite say it cannot open the file.
    const int kod = KodBleduSQLite(blad);
    QString zdanie;
    if (m_uszkodzona)
        zdanie = QStringLiteral("Plik z danymi jest uszkodzony i program nic już w nim nie "
                                "zapisuje. Przywróć go z kopii zapasowej.");
    else if ((kod == SQLITE_READONLY || kod == SQLITE_CANTOPEN || kod == SQLITE_PERM) &&
             ADOBaza.isOpen() && !ADOBaza.canWrite())
        zdanie = QStringLiteral("Plik z danymi jest tylko do odczytu: zmian nie można w nim "
                                "zapisać.");
    m_ostatniBlad = zdanie.isEmpty() ? KomunikatBledu(blad) : KomunikatBledu(zdanie, blad.text());
    return m_ostatniBlad;
}

void TDataModuleFak::oznaczUszkodzona(const QString& techniczny)
{
    m_uszkodzona = true;
    // Writing on into a damaged file would spread the damage over the rows
    // that are still whole; reading what can be read goes on.
    if (!ADOBaza.stopWriting())
        zwolnijZapytania(ADOBaza);
    if (!m_laczenie)
        dialogs().message(KomunikatBledu(
            QStringLiteral("Plik z danymi [%1] jest uszkodzony. Program nie zapisze w nim już "
                           "żadnych zmian. Zamknij program i przywróć plik z kopii zapasowej.")
                .arg(ADOBaza.fileName()),
            techniczny));
}

bool TDataModuleFak::polaczTylkoDoOdczytu(DatabaseConnection& polaczenie, const QString& plik)
{
    zwolnijZapytania(polaczenie);
    polaczenie.setFileName(plik);
    wersjaOtwarta(polaczenie) = wersjaPliku(plik);
    if (!polaczenie.open()) {
        m_ostatniBlad = polaczenie.lastError();
        return false;
    }
    return true;
}

TDataModuleFak::WersjaPliku TDataModuleFak::wersjaPliku(const QString& plik)
{
    const QFileInfo info(plik);
    if (!info.isFile())
        return {};
    return {info.lastModified(), info.size()};
}

TDataModuleFak::WersjaPliku& TDataModuleFak::wersjaOtwarta(const DatabaseConnection& polaczenie)
{
    return &polaczenie == &ADOLeki ? m_wersjaLekow : m_wersjaRefundacji;
}

void TDataModuleFak::OdswiezPlikiLekow()
{
    for (DatabaseConnection* p : {&ADOLeki, &ADOLekiRefundacja}) {
        if (p->fileName().isEmpty())
            continue;
        // Read as immutable, a file changed under the connection would give
        // rows of two versions.
        if (p->isOpen() && wersjaOtwarta(*p) == wersjaPliku(p->fileName()))
            continue;
        zwolnijZapytania(*p);
        wersjaOtwarta(*p) = wersjaPliku(p->fileName());
        // A file still missing is told by the window that reads it, with
        // its name.
        p->open();
    }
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
        OpiszBlad(ADOQueryPacjenci.lastError());
    // An unfinished read keeps the file locked against the other copies of
    // the program: the patient base reads the list again when it opens.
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
        OpiszBlad(ADOQuery.lastError());
        return false;
    }
    m_ostatnieId = ADOQuery.lastInsertId();
    m_zmienioneWiersze = ADOQuery.numRowsAffected();
    // An action statement leaves nothing to read; release it at once.
    if (!otworz)
        ADOQuery.finish();
    return true;
}

qint64 TDataModuleFak::ZapiszWiersz(const QString& tabela, const QString& kolumnaKlucza, qint64 id,
                                    const Wartosci& wartosci)
{
    QStringList kolumny;
    QVariantList parametry;
    for (const auto& [kolumna, wartosc] : wartosci) {
        kolumny.append(u'"' + kolumna + u'"');
        // A cleared field is a null QString, which would be bound as NULL;
        // other tools look for an empty text with = ''.
        const bool pustyTekst =
            wartosc.typeId() == QMetaType::QString && wartosc.toString().isNull();
        parametry.append(pustyTekst ? QVariant(QStringLiteral("")) : wartosc);
    }
    QString sql;
    if (id < 0) {
        QStringList znaki(kolumny.size(), QStringLiteral("?"));
        sql = kolumny.isEmpty() ? QStringLiteral("insert into \"%1\" default values").arg(tabela)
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
    ZgodaNaZapis zgoda(ADOBaza.database());
    // One column added by the newest version tells a current file.
    if (WykonajSQL(QStringLiteral("select LekarzTelefon from D_SWIAD where ids=-12322 "), true)) {
        ADOQuery.finish();
        if (!ZapewnijIndeksy(ADOBaza.database(), zgoda))
            m_uszkodzenieOtwarcia = zgoda.blad();
        return true;
    }
    // A probe that failed on damage says nothing about the file's age.
    if (m_uszkodzona)
        return false;
    // Nothing is written, and no upgrade announced, before the file is checked.
    if (!zgoda())
        return odmowaZapisu(zgoda);
    dialogs().message(QStringLiteral("Aktualizacja bazy danych..."));
    if (!UtworzTabele())
        return false;
    return ZapewnijIndeksy(ADOBaza.database(), zgoda) || odmowaZapisu(zgoda);
}

// The upgrade would have written into a file that is damaged or could not be
// checked: it is left as it was, and the caller says why it did not open.
bool TDataModuleFak::odmowaZapisu(const ZgodaNaZapis& zgoda)
{
    if (zgoda.uszkodzony()) {
        m_uszkodzona = true;
        m_ostatniBlad = KomunikatBledu(
            QStringLiteral("Plik z danymi [%1] jest uszkodzony. Program nic w nim nie zapisał. "
                           "Przywróć go z kopii zapasowej.")
                .arg(ADOBaza.fileName()),
            zgoda.blad());
    } else {
        m_ostatniBlad = KomunikatBledu(
            QStringLiteral("Nie udało się sprawdzić pliku z danymi przed jego aktualizacją. Plik "
                           "nie został zmieniony. Spróbuj ponownie za chwilę."),
            zgoda.blad());
    }
    return false;
}

bool TDataModuleFak::UtworzTabele()
{
    ADOQuery = QSqlQuery(ADOBaza.database());
    QString blad;
    QSqlError bladTransakcji;
    if (AktualizujSchemat(ADOBaza.database(), &blad, &bladTransakcji))
        return true;
    QString powod;
    if (!ADOBaza.canWrite()) {
        powod = QStringLiteral("Plik z danymi jest tylko do odczytu, więc nie można go "
                               "zaktualizować.");
    } else if (ADOBaza.looksDamaged()) {
        m_uszkodzona = true;
        powod = QStringLiteral("Plik z danymi jest uszkodzony. Przywróć go z kopii zapasowej.");
    } else if (bladTransakcji.isValid()) {
        // Could not begin or commit: a busy file, a full disk... in the
        // words chosen by SQLite's code.
        m_ostatniBlad =
            QStringLiteral("Nie udało się zaktualizować bazy danych. Plik nie został zmieniony. ") +
            KomunikatBledu(bladTransakcji);
        return false;
    } else {
        powod = QStringLiteral("Baza danych zgłosiła błąd.");
    }
    m_ostatniBlad = KomunikatBledu(
        QStringLiteral("Nie udało się zaktualizować bazy danych. Plik nie został zmieniony. ") +
            powod,
        blad);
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
