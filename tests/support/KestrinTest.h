#pragma once

#include "ScriptedDialogService.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Readable Qt values in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *os << '}';
}

// Base fixture of every test: its own temporary folder, the scripted dialog
// service installed, and every process-wide global back at its start value,
// before and after the test.
class KestrinTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside the test's temporary folder (the folder ends with "/").
    QString tempPath(const QString& name = QString()) const;
    // Writes a file (creating its folders) and returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    static QByteArray readFile(const QString& path);

    // A file of tests/fixtures/ (inputs, some written by other programs).
    static QString fixturePath(const QString& name);

    QTemporaryDir tempDir;
    ScriptedDialogService dialogs;
};

// Puts every process-wide global back to its start value.
void resetProcessState();
