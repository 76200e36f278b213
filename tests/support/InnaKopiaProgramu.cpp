/*
 * Runs the helper program zapis_pacjentow_w_petli from the test binary's folder, passing it the
 * data file and the stop file, and talks to it through its standard output. zapisuje() blocks
 * until the helper prints its first line and checks that the line reads "gotowy". zatrzymaj()
 * creates the stop file, waits for the helper to end and parses its final report. The destructor
 * kills a helper that is still running, so a test that fails early leaves no process behind.
 */
#include "InnaKopiaProgramu.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

namespace
{

// The longest any single wait on the helper lasts, in milliseconds: one minute.
constexpr int NajdluzejMs = 60000;

} // namespace

InnaKopiaProgramu::InnaKopiaProgramu(const QString& plikBazy, const QString& plikStopu)
    : m_stop(plikStopu)
{
    m_proces.start(QCoreApplication::applicationDirPath() +
                       QStringLiteral("/zapis_pacjentow_w_petli"),
                   {plikBazy, plikStopu});
}

InnaKopiaProgramu::~InnaKopiaProgramu()
{
    if (m_proces.state() != QProcess::NotRunning) {
        m_proces.kill();
        m_proces.waitForFinished();
    }
}

bool InnaKopiaProgramu::zapisuje()
{
    while (!m_proces.canReadLine())
        if (!m_proces.waitForReadyRead(NajdluzejMs))
            return false;
    return m_proces.readLine().trimmed() == "gotowy";
}

InnaKopiaProgramu::Wynik InnaKopiaProgramu::zatrzymaj()
{
    QFile(m_stop).open(QIODevice::WriteOnly);
    m_proces.waitForFinished(NajdluzejMs);
    const QString tekst = QString::fromUtf8(m_proces.readAllStandardOutput()).trimmed();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^zapisane (\\d+) bledy (\\d+) ?(.*)$")).match(tekst);
    Wynik w;
    if (m.hasMatch()) {
        w.zapisane = m.captured(1).toInt();
        w.bledy = m.captured(2).toInt();
        w.pierwszyBlad = m.captured(3);
    } else {
        // Without a report line, pierwszyBlad gets the helper's standard output followed by its
        // error output, and both counts stay -1.
        w.pierwszyBlad = tekst + QString::fromUtf8(m_proces.readAllStandardError());
    }
    return w;
}
