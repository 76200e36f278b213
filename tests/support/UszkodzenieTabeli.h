#pragma once

#include "data/BazaDanych.h"
#include "platform/DatabaseConnection.h"

#include <QFile>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

// Writes garbage over the first page of a table and of each of its indexes
// in the data module's open file, as a failing disk would, and moves the
// file's change counter on as a writer would: the module's connection then
// drops the pages it holds and meets the damage at its next read.
inline void UszkodzTabele(TDataModuleFak& modul, const QString& tabela)
{
    QSqlQuery q(modul.ADOBaza.database());
    ASSERT_TRUE(q.exec(QStringLiteral("pragma page_size")) && q.next());
    const qint64 rozmiar = q.value(0).toLongLong();
    QList<qint64> strony;
    q.prepare(QStringLiteral("select rootpage from sqlite_master where tbl_name = ? and "
                             "rootpage > 1"));
    q.addBindValue(tabela);
    ASSERT_TRUE(q.exec());
    while (q.next())
        strony << q.value(0).toLongLong();
    q.finish();
    ASSERT_FALSE(strony.isEmpty()) << qPrintable(tabela);

    QFile plik(modul.ADOBaza.fileName());
    ASSERT_TRUE(plik.open(QIODevice::ReadWrite));
    for (const qint64 strona : std::as_const(strony)) {
        ASSERT_TRUE(plik.seek((strona - 1) * rozmiar));
        ASSERT_EQ(plik.write(QByteArray(int(rozmiar), char(0xA5))), rozmiar);
    }
    // The change counter: four bytes, big-endian, at offset 24.
    ASSERT_TRUE(plik.seek(24));
    QByteArray licznik = plik.read(4);
    ASSERT_EQ(licznik.size(), 4);
    licznik[3] = char(licznik[3] + 1);
    ASSERT_TRUE(plik.seek(24));
    ASSERT_EQ(plik.write(licznik), 4);
}
