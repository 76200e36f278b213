#pragma once

#include <QFileDevice>
#include <QString>

// Makes a file or folder one that this process cannot write into, for as long
// as the object lives. An ordinary user loses the write permissions; the
// superuser, whom permissions do not stop, gets the file marked immutable
// (Linux file systems that support it). ok() is false when neither worked:
// the test then has nothing to check and is skipped.
class TylkoDoOdczytu
{
public:
    explicit TylkoDoOdczytu(const QString& sciezka);
    ~TylkoDoOdczytu();
    TylkoDoOdczytu(const TylkoDoOdczytu&) = delete;
    TylkoDoOdczytu& operator=(const TylkoDoOdczytu&) = delete;

    bool ok() const { return m_ok; }

private:
    QString m_sciezka;
    QFileDevice::Permissions m_uprawnienia;
    bool m_niezmienny = false;
    bool m_ok = false;
};
