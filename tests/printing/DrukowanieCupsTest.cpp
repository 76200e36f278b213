#include "PrzykladWydruku.h"

#include "printing/Drukarka.h"
#include "printing/PreviewFrm.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace wydruk_test;

namespace
{

const QString PlikPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString Backend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");

// A CUPS server of the test's own, in a temporary folder, with one printer
// "PDF" that writes every job as a PDF file through cups-pdf.
class SerwerCups
{
public:
    ~SerwerCups() { zatrzymaj(); }

    // "" when the server runs and the printer is set up; else why not.
    QString uruchom()
    {
        if (!m_tymczasowy.isValid())
            return QStringLiteral("no temporary folder");
        const QString folder = m_tymczasowy.path() + u'/';
        if (geteuid() != 0)
            return QStringLiteral("cups-pdf runs only for a CUPS server started as root");
        for (const QString& plik : {QStringLiteral("/usr/sbin/cupsd"),
                                    QStringLiteral("/usr/sbin/lpadmin"), Backend, PlikPpd}) {
            if (!QFileInfo::exists(plik))
                return plik + QStringLiteral(" is missing (cups and printer-driver-cups-pdf)");
        }
        m_folder = folder;
        for (const char* podfolder : {"spool", "cache", "state", "tmp", "log", "ppd"})
            QDir().mkpath(folder + QLatin1String(podfolder));
        chmod(QFile::encodeName(folder + QStringLiteral("tmp")).constData(), 01777);
        // The filters run as the server's user, lp: they read the folder and
        // write into TempDir.
        chmod(QFile::encodeName(folder).constData(), 0755);
        gniazdo = folder + QStringLiteral("cups.sock");
        zapisz(QStringLiteral("cupsd.conf"),
               QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                              "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                              "  </Limit>\n</Policy>\n")
                   .arg(gniazdo));
        zapisz(QStringLiteral("cups-files.conf"),
               QStringLiteral("ServerRoot %1\nRequestRoot %1spool\nCacheDir %1cache\n"
                              "StateDir %1state\nTempDir %1tmp\nAccessLog %1log/access_log\n"
                              "ErrorLog %1log/error_log\nPageLog %1log/page_log\n"
                              "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n")
                   .arg(folder));
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"),
                       folder + QStringLiteral("cupsd.conf"), QStringLiteral("-s"),
                       folder + QStringLiteral("cups-files.conf")});
        if (!m_cupsd.waitForStarted(10000))
            return QStringLiteral("cupsd does not start: ") + m_cupsd.errorString();
        if (!czekaj([this] { return QFileInfo::exists(gniazdo); }, 15000))
            return QStringLiteral("cupsd did not open its socket: ") +
                   QString::fromLocal8Bit(m_cupsd.readAll());
        QProcess lpadmin;
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        srodowisko.insert(QStringLiteral("CUPS_SERVER"), gniazdo);
        lpadmin.setProcessEnvironment(srodowisko);
        lpadmin.setProcessChannelMode(QProcess::MergedChannels);
        lpadmin.start(QStringLiteral("/usr/sbin/lpadmin"),
                      {QStringLiteral("-p"), QStringLiteral("PDF"), QStringLiteral("-v"),
                       QStringLiteral("cups-pdf:/"), QStringLiteral("-m"),
                       QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"), QStringLiteral("-E")});
        lpadmin.waitForFinished(30000);
        if (lpadmin.exitStatus() != QProcess::NormalExit || lpadmin.exitCode() != 0)
            return QStringLiteral("lpadmin failed: ") + QString::fromLocal8Bit(lpadmin.readAll());
        return QString();
    }

    void zatrzymaj()
    {
        if (m_cupsd.state() == QProcess::NotRunning)
            return;
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000))
            m_cupsd.kill();
        m_cupsd.waitForFinished(5000);
    }

    static bool czekaj(const std::function<bool()>& warunek, int ms)
    {
        QElapsedTimer zegar;
        zegar.start();
        while (!warunek()) {
            if (zegar.elapsed() > ms)
                return false;
            QThread::msleep(100);
        }
        return true;
    }

    QString gniazdo;

private:
    void zapisz(const QString& nazwa, const QString& tekst)
    {
        QFile f(m_folder + nazwa);
        f.open(QIODevice::WriteOnly);
        f.write(tekst.toUtf8());
    }

    QTemporaryDir m_tymczasowy;
    QString m_folder;
    QProcess m_cupsd;
};

// Where cups-pdf puts the jobs of this user: the Out setting of its
// configuration, ${HOME} and ${USER} filled in.
QString folderWydrukow()
{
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
    if (uzytkownik) {
        wynik.replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(uzytkownik->pw_dir));
        wynik.replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(uzytkownik->pw_name));
    }
    return wynik;
}

QSet<QString> pdfy(const QString& folder)
{
    QSet<QString> wynik;
    QDirIterator it(folder, {QStringLiteral("*.pdf")}, QDir::Files);
    while (it.hasNext())
        wynik.insert(it.next());
    return wynik;
}

class DrukowanieCupsTest : public PrzykladWydrukuTest
{
protected:
    void TearDown() override
    {
        cupsSetServer(nullptr);
        PrzykladWydrukuTest::TearDown();
    }
};

TEST_F(DrukowanieCupsTest, DrukujeNaKolejceCups)
{
    SerwerCups serwer;
    const QString powod = serwer.uruchom();
    if (!powod.isEmpty())
        GTEST_SKIP() << "No CUPS server of our own here: " << powod.toStdString();
    cupsSetServer(qPrintable(serwer.gniazdo));

    szablony();
    zbuduj(60, 1);
    TfrmPreview okno;
    okno.edytorTresci = &wydruk.RichViewEdit1;
    okno.edytorNaglowka = &wydruk.RichViewEditHeader;
    okno.edytorStopki = &wydruk.RichViewEditFooter;
    okno.RVPrint1 = wydruk.RVPrint1;
    Paginator paginator(&wydruk.RichViewEdit1, &wydruk.RichViewEditHeader,
                        &wydruk.RichViewEditFooter, wydruk.RVPrint1);
    ASSERT_TRUE(paginator.rozloz());
    const int strony = paginator.liczbaStron();
    ASSERT_GE(strony, 2);

    const QString folder = folderWydrukow();
    const bool folderByl = QFileInfo::exists(folder);
    const QSet<QString> przed = pdfy(folder);
    QPrinter& drukarka = BiezacaDrukarka();
    const QString poprzednia = drukarka.printerName();
    drukarka.setPrinterName(QStringLiteral("PDF"));
    ASSERT_EQ(drukarka.printerName(), QStringLiteral("PDF"));
    ASSERT_EQ(drukarka.outputFormat(), QPrinter::NativeFormat);
    okno.ButtonDrukujClick();
    drukarka.setPrinterName(poprzednia);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();

    QString wydrukowany;
    const bool jest = SerwerCups::czekaj(
        [&] {
            const QSet<QString> nowe = pdfy(folder) - przed;
            if (nowe.isEmpty())
                return false;
            wydrukowany = *nowe.begin();
            // cups-pdf writes the file and then gives it away; wait for it whole.
            return uruchom(QStringLiteral("pdfinfo"), {wydrukowany})
                .contains(QStringLiteral("Pages:"));
        },
        90000);
    ASSERT_TRUE(jest) << "no job output in " << folder.toStdString();
    const QString info = uruchom(QStringLiteral("pdfinfo"), {wydrukowany});
    QFile::remove(wydrukowany);
    if (!folderByl)
        QDir().rmdir(folder); // made by cups-pdf for this job
    // cups-pdf rewrites the fonts, so the text is not read back here; the
    // pages, the paper and the job's title are.
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+\\(?Wydruk"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(strony))))
        << info.toStdString();
}

} // namespace
