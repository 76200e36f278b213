/*
 * Starts a private CUPS server in a temporary folder with one cups-pdf printer named PDF, so
 * printing tests produce PDF files, and finds the files it writes. uruchom() writes the server's
 * configuration, starts cupsd on a local socket, waits for that socket and adds the printer with
 * lpadmin; it returns an empty string on success and a reason otherwise. ppdZPodajnikami() builds
 * a printer description with paper trays to pass to uruchom(). czekajNaNowyPdf() compares the
 * cups-pdf output folder with a snapshot that plikiPdf() takes before printing.
 */
#include "SerwerCups.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The cups-pdf printer description and backend as installed system-wide. Both must exist for
// uruchom() to go on.
const QString PlikPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString Backend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");

} // namespace

QString SerwerCups::uruchom(const QString& plikPpd)
{
    if (!m_tymczasowy.isValid())
        return QStringLiteral("no temporary folder");
    const QString folder = m_tymczasowy.path() + u'/';
    // Checked before anything is written, so a run without root only reports why.
    if (geteuid() != 0)
        return QStringLiteral("cups-pdf runs only for a CUPS server started as root");
    for (const QString& plik : {QStringLiteral("/usr/sbin/cupsd"),
                                QStringLiteral("/usr/sbin/lpadmin"), Backend, PlikPpd}) {
        if (!QFileInfo::exists(plik))
            return plik + QStringLiteral(" is missing (cups and printer-driver-cups-pdf)");
    }
    // Set before the first zapisz() call, because zapisz() writes relative to this folder.
    m_folder = folder;
    for (const char* podfolder : {"spool", "cache", "state", "tmp", "log", "ppd"})
        QDir().mkpath(folder + QLatin1String(podfolder));
    // Sticky and writable by everyone, like /tmp, because processes of other users write their
    // temporary files here.
    chmod(QFile::encodeName(folder + QStringLiteral("tmp")).constData(), 01777);
    // The filters run as the server's user, lp: they read the folder and
    // write into TempDir.
    chmod(QFile::encodeName(folder).constData(), 0755);
    // Giving a path to Listen makes cupsd listen on a Unix domain socket instead of a network
    // port. The same path, passed to lpadmin as CUPS_SERVER, points clients at it.
    gniazdo = folder + QStringLiteral("cups.sock");
    // Every client is allowed and the default policy limits nothing, so lpadmin works without
    // authentication.
    zapisz(QStringLiteral("cupsd.conf"),
           QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                          "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                          "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                          "  </Limit>\n</Policy>\n")
               .arg(gniazdo));
    // %1 is the folder including its final slash, so RequestRoot becomes the folder plus spool.
    // ServerBin and DataDir stay the system's, where the filters and backends are.
    zapisz(QStringLiteral("cups-files.conf"),
           QStringLiteral("ServerRoot %1\nRequestRoot %1spool\nCacheDir %1cache\n"
                          "StateDir %1state\nTempDir %1tmp\nAccessLog %1log/access_log\n"
                          "ErrorLog %1log/error_log\nPageLog %1log/page_log\n"
                          "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n")
               .arg(folder));
    // cups-pdf names its files after the job's title and number, and every
    // server of ours would start at job 1: two tests printing at once, or a
    // file an earlier run left, would then share one file name. Each server
    // starts at a number of its own.
    zapisz(QStringLiteral("cache/job.cache"),
           QStringLiteral("# Job cache file for CUPS\nNextJobId %1\n")
               .arg(QRandomGenerator::global()->bounded(1000, 1000000000)));
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground as m_cupsd's child, so zatrzymaj() can end it. -c and -s
    // name the two files just written.
    m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                  {QStringLiteral("-f"), QStringLiteral("-c"),
                   folder + QStringLiteral("cupsd.conf"), QStringLiteral("-s"),
                   folder + QStringLiteral("cups-files.conf")});
    if (!m_cupsd.waitForStarted(10000))
        return QStringLiteral("cupsd does not start: ") + m_cupsd.errorString();
    // The socket appears only once cupsd is ready; it is polled every 100 ms for up to 15 s.
    if (!czekaj([this] { return QFileInfo::exists(gniazdo); }, 15000))
        return QStringLiteral("cupsd did not open its socket: ") +
               QString::fromLocal8Bit(m_cupsd.readAll());
    QProcess lpadmin;
    QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
    srodowisko.insert(QStringLiteral("CUPS_SERVER"), gniazdo);
    lpadmin.setProcessEnvironment(srodowisko);
    lpadmin.setProcessChannelMode(QProcess::MergedChannels);
    QStringList argumenty{QStringLiteral("-p"), QStringLiteral("PDF"), QStringLiteral("-v"),
                          QStringLiteral("cups-pdf:/")};
    // With no description given, -m picks the installed cups-pdf model. Otherwise -P loads the
    // given file, such as one made by ppdZPodajnikami().
    if (plikPpd.isEmpty())
        argumenty << QStringLiteral("-m") << QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd");
    else
        argumenty << QStringLiteral("-P") << plikPpd;
    // -E enables the printer and makes it accept jobs.
    argumenty << QStringLiteral("-E");
    lpadmin.start(QStringLiteral("/usr/sbin/lpadmin"), argumenty);
    lpadmin.waitForFinished(30000);
    // A crash or a non-zero exit counts as failure, with lpadmin's merged output as the reason.
    if (lpadmin.exitStatus() != QProcess::NormalExit || lpadmin.exitCode() != 0)
        return QStringLiteral("lpadmin failed: ") + QString::fromLocal8Bit(lpadmin.readAll());
    return QString();
}

void SerwerCups::zatrzymaj()
{
    // Returns at once when cupsd never started or has already ended.
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    // SIGTERM comes first so cupsd can shut down; kill follows only if it has not ended within 10
    // s.
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(10000))
        m_cupsd.kill();
    m_cupsd.waitForFinished(5000);
}

bool SerwerCups::czekaj(const std::function<bool()>& warunek, int ms)
{
    QElapsedTimer zegar;
    zegar.start();
    // The condition is checked before the first sleep, so one that is already true returns at
    // once. The limit can be overrun by up to one 100 ms sleep plus one check.
    while (!warunek()) {
        if (zegar.elapsed() > ms)
            return false;
        QThread::msleep(100);
    }
    return true;
}

QString SerwerCups::ppdZPodajnikami(const QList<QPair<QString, QString>>& podajniki)
{
    QFile wzor(PlikPpd);
    if (!m_tymczasowy.isValid() || !wzor.open(QIODevice::ReadOnly))
        return QString();
    QString tekst = QString::fromLatin1(wzor.readAll());
    QString opcja = QStringLiteral("*OpenUI *InputSlot/Media Source: PickOne\n"
                                   "*OrderDependency: 20 AnySetup *InputSlot\n");
    // The first tray is the default. With no trays, value(0) gives an empty pair, so the default
    // keyword is empty.
    opcja += QStringLiteral("*DefaultInputSlot: ") + podajniki.value(0).first + u'\n';
    int pozycja = 0;
    // Each tray gets its keyword, its shown name and a MediaPosition counted from 0 in list order;
    // for example, the second tray gets 1.
    for (const auto& [slowo, nazwa] : podajniki)
        opcja += QStringLiteral("*InputSlot %1/%2: \"<</MediaPosition %3>>setpagedevice\"\n")
                     .arg(slowo, nazwa)
                     .arg(pozycja++);
    opcja += QStringLiteral("*CloseUI: *InputSlot\n\n");
    // The tray option goes just before the page size option. A template without a page size option
    // yields no file.
    const qsizetype gdzie = tekst.indexOf(QLatin1String("*OpenUI *PageSize"));
    if (gdzie < 0)
        return QString();
    tekst.insert(gdzie, opcja);
    const QString plik = m_tymczasowy.path() + QStringLiteral("/podajniki.ppd");
    QFile wynik(plik);
    if (!wynik.open(QIODevice::WriteOnly))
        return QString();
    // The PPD text is handled as Latin-1 both when read and when written.
    wynik.write(tekst.toLatin1());
    return plik;
}

void SerwerCups::zapisz(const QString& nazwa, const QString& tekst)
{
    QFile f(m_folder + nazwa);
    f.open(QIODevice::WriteOnly);
    f.write(tekst.toUtf8());
}

QString folderWydrukowCupsPdf()
{
    // This is cups-pdf's own default, used when its configuration has no Out line. When there are
    // several Out lines, the last one wins.
    QString wynik = QStringLiteral("/var/spool/cups-pdf/${USER}");
    QFile f(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (f.open(QIODevice::ReadOnly)) {
        const QRegularExpression wzor(QStringLiteral("^\\s*Out\\s+(\\S.*)$"));
        for (const QString& linia : QString::fromUtf8(f.readAll()).split(u'\n')) {
            const QRegularExpressionMatch m = wzor.match(linia);
            if (m.hasMatch())
                wynik = m.captured(1).trimmed();
        }
    }
    const passwd* uzytkownik = getpwuid(geteuid());
    // Only ${HOME} and ${USER} are expanded, both for the effective user running the tests.
    if (uzytkownik) {
        wynik.replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(uzytkownik->pw_dir));
        wynik.replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(uzytkownik->pw_name));
    }
    return wynik;
}

QSet<QString> plikiPdf(const QString& folder)
{
    QSet<QString> wynik;
    // Only files directly in the folder count; files in subfolders do not.
    QDirIterator it(folder, {QStringLiteral("*.pdf")}, QDir::Files);
    while (it.hasNext())
        wynik.insert(it.next());
    return wynik;
}

QString czekajNaNowyPdf(const QSet<QString>& przed, int ms)
{
    const QString folder = folderWydrukowCupsPdf();
    QString wydrukowany;
    const bool jest = SerwerCups::czekaj(
        [&] {
            // Any PDF not in the snapshot counts. With several new files, whichever the set yields
            // first is taken.
            const QSet<QString> nowe = plikiPdf(folder) - przed;
            if (nowe.isEmpty())
                return false;
            wydrukowany = *nowe.begin();
            // cups-pdf writes the file and then gives it away; wait for it whole.
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {wydrukowany});
            info.waitForFinished(30000);
            // pdfinfo prints a page count only for a complete PDF, so a half-written file keeps
            // the loop waiting.
            return QString::fromUtf8(info.readAllStandardOutput())
                .contains(QStringLiteral("Pages:"));
        },
        ms);
    // An empty string means no complete new PDF appeared within ms milliseconds.
    return jest ? wydrukowany : QString();
}
