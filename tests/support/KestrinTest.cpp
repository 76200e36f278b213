/*
 * Sets up and tears down the shared fixture. The globals are reset both before and after each
 * test, so a test neither sees nor leaves another test's state. The scripted dialog service is
 * installed only for the test's span.
 */
#include "KestrinTest.h"

#include "data/ListyGlobalne.h"
#include "data/Raportyobsluga.h"
#include "ewus/Ewus.h"
#include "templates/_staleedytor.h"
#include "settings/Edycja.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void resetProcessState()
{
    resetSharedLists();
    resetEdition();
    resetPaths();
    resetSettings();
    resetKvzRaportForm();
    resetEwus();
    resetStaleEdytora();
}

void KestrinTest::SetUp()
{
    ASSERT_TRUE(tempDir.isValid());
    resetProcessState();
    setDialogService(&dialogs);
}

void KestrinTest::TearDown()
{
    setDialogService(nullptr);
    resetProcessState();
}

QString KestrinTest::tempPath(const QString& name) const
{
    return tempDir.path() + u'/' + name;
}

QString KestrinTest::writeFile(const QString& name, const QByteArray& bytes) const
{
    // A relative name lands in the temporary folder. An absolute path is written as given.
    const QString path = QFileInfo(name).isAbsolute() ? name : tempPath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A file that cannot be opened fails the test but still returns its path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(bytes);
    return path;
}

QByteArray KestrinTest::readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString KestrinTest::fixturePath(const QString& name)
{
    return QStringLiteral(KESTRIN_FIXTURES_DIR) + u'/' + name;
}
