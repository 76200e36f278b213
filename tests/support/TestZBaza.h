#pragma once

#include "KestrinTest.h"

#include "data/BazaDanych.h"
#include "platform/DatabaseConnection.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

#include <sqlite3.h>

// A fresh practice data file of the test's own, installed as the data module,
// with helpers that read and write its rows behind the program's back.
class TestZBaza : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        baza = std::make_unique<TDataModuleFak>();
        ASSERT_TRUE(baza->PolaczBaze(writeFile(nazwaPlikuDanych(), QByteArray())))
            << qPrintable(baza->OstatniBlad());
        DataModuleFak = baza.get();
        dialogs.messages.clear(); // the new file's schema message
    }

    void TearDown() override
    {
        zwolnijPlik();
        DataModuleFak = nullptr;
        baza.reset();
        KestrinTest::TearDown();
    }

    // Runs a statement of the test's own; gives the new key of an insert.
    qint64 sql(const QString& tekst, const QVariantList& wartosci = {})
    {
        QSqlQuery q(baza->ADOBaza.database());
        EXPECT_TRUE(q.prepare(tekst)) << qPrintable(tekst);
        for (const QVariant& w : wartosci)
            q.addBindValue(w);
        EXPECT_TRUE(q.exec()) << qPrintable(tekst) << qPrintable(q.lastError().text());
        return q.lastInsertId().toLongLong();
    }

    QVariant wartosc(const QString& tekst, const QVariantList& wartosci = {})
    {
        QSqlQuery q(baza->ADOBaza.database());
        EXPECT_TRUE(q.prepare(tekst)) << qPrintable(tekst);
        for (const QVariant& w : wartosci)
            q.addBindValue(w);
        EXPECT_TRUE(q.exec()) << qPrintable(tekst);
        return q.next() ? q.value(0) : QVariant();
    }

    int ile(const QString& tabela)
    {
        return wartosc(QStringLiteral("select count(*) from ") + tabela).toInt();
    }

    int pacjent(const QString& nazwisko, const QString& imie = QString(),
                const QString& pesel = QString(), const QString& dataUr = QString())
    {
        return int(sql(QStringLiteral("insert into D_PACJENT (nazwisko, imie, pesel, data_ur) "
                                      "values (?, ?, ?, ?)"),
                       {nazwisko, imie, pesel, dataUr}));
    }

    // The D_PACJENT row as column -> text.
    QMap<QString, QString> wiersz(int idp)
    {
        QMap<QString, QString> w;
        QSqlQuery q(baza->ADOBaza.database());
        q.prepare(QStringLiteral("select * from D_PACJENT where idp=?"));
        q.addBindValue(idp);
        if (!q.exec() || !q.next())
            return w;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            w.insert(r.fieldName(i), r.value(i).toString());
        return w;
    }

    // Makes every insert into D_PACJENT fail, as a full disk or a refusing
    // copy of the program would; with a PESEL, only inserts of that PESEL.
    void zablokujZapisPacjentow(const QString& pesel = QString())
    {
        if (pesel.isEmpty())
            sql(QStringLiteral("create trigger t before insert on D_PACJENT begin "
                               "select raise(abort,'zapis zablokowany'); end"));
        else
            sql(QStringLiteral("create trigger t before insert on D_PACJENT when new.pesel='%1' "
                               "begin select raise(abort,'zapis zablokowany'); end")
                    .arg(pesel));
    }

    // Another copy of the program takes the file's write lock and keeps it
    // until zwolnijPlik(); the data module then gives up after 50 ms instead
    // of waiting out the program's five seconds.
    void zajmijPlik()
    {
        sqlite3_busy_timeout(sqliteHandle(baza->ADOBaza.database()), 50);
        QSqlDatabase inna =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inna kopia"));
        inna.setDatabaseName(plikDanych());
        ASSERT_TRUE(inna.open());
        ASSERT_TRUE(QSqlQuery(inna).exec(QStringLiteral("begin exclusive")));
    }
    void zwolnijPlik()
    {
        if (!QSqlDatabase::contains(QStringLiteral("inna kopia")))
            return;
        {
            QSqlDatabase inna = QSqlDatabase::database(QStringLiteral("inna kopia"), false);
            QSqlQuery(inna).exec(QStringLiteral("rollback"));
            inna.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("inna kopia"));
    }

    // The data file's path in the test's folder. A test whose documents
    // folder must lie beside the data file gives its own.
    virtual QString nazwaPlikuDanych() const { return QStringLiteral("x.kvz"); }
    QString plikDanych() const { return baza->ADOBaza.fileName(); }

    std::unique_ptr<TDataModuleFak> baza;
};
