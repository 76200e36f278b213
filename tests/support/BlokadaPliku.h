#pragma once

#include "data/BazaDanych.h"
#include "platform/DatabaseConnection.h"

#include <QProcess>
#include <QString>

#include <sqlite3.h>

// Another process (SQLite's own shell) holding a lock on the data file for
// as long as the object lives. Zapis: the exclusive lock of a copy of the
// program in the middle of writing; neither reads nor writes of the data
// module get through. Odczyt: the shared lock of a copy reading; the data
// module can read and begin writing, but no commit gets through. A module
// with its file open gives up after 50 ms instead of the program's five
// seconds.
class BlokadaPliku
{
public:
    enum Rodzaj { Zapis, Odczyt };

    BlokadaPliku(TDataModuleFak& modul, const QString& plik, Rodzaj rodzaj = Zapis)
    {
        if (sqlite3* otwarta = sqliteHandle(modul.ADOBaza.database()))
            sqlite3_busy_timeout(otwarta, 50);
        m_proces.start(QStringLiteral("sqlite3"), {plik});
        m_proces.write(rodzaj == Zapis ? "begin exclusive;\n"
                                       : "begin;\nselect count(*) from sqlite_master;\n");
        m_proces.write("select 'zajety';\n");
        while (!m_odpowiedz.contains("zajety") && m_proces.waitForReadyRead(5000))
            m_odpowiedz += m_proces.readAllStandardOutput();
    }
    ~BlokadaPliku()
    {
        m_proces.write("rollback;\n.quit\n");
        m_proces.closeWriteChannel();
        m_proces.waitForFinished(5000);
    }
    BlokadaPliku(const BlokadaPliku&) = delete;
    BlokadaPliku& operator=(const BlokadaPliku&) = delete;

    // True once the lock is held.
    bool zajety() const { return m_odpowiedz.contains("zajety"); }

private:
    QProcess m_proces;
    QByteArray m_odpowiedz;
};
