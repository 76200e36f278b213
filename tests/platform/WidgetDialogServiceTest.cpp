#include "KestrinTest.h"
#include "OknaProgramu.h"

#include "platform/widgets/WidgetDialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <functional>

namespace
{

class WidgetDialogServiceTest : public KestrinTest
{
};

// The real service's boxes, looked at while they are shown.
TEST_F(WidgetDialogServiceTest, InformationBoxHasTheInformationIconAndOneButtonZamknij)
{
    WidgetDialogService usluga;
    QMessageBox::Icon ikona = QMessageBox::NoIcon;
    QStringList przyciski;
    QString tytul;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ikona = box->icon();
        tytul = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            przyciski << b->text();
        box->buttons().first()->click();
    });
    usluga.information(QStringLiteral("Format XMZ"), QStringLiteral("Tekst"));
    EXPECT_EQ(ikona, QMessageBox::Information);
    EXPECT_EQ(tytul, QStringLiteral("Format XMZ"));
    EXPECT_EQ(przyciski, QStringList(QStringLiteral("Zamknij")));
}

// A description that shows its own patterns reads once, as given, and the
// dialog still lists exactly the files of those patterns.
TEST_F(WidgetDialogServiceTest, FilterReadsAsGivenOnceAndStillFilters)
{
    for (const char* nazwa : {"a.xml", "b.xmz", "c.txt"})
        writeFile(QString::fromLatin1(nazwa), "x");
    QFileDialog dialog(nullptr, QStringLiteral("Wskaż plik z receptami"), tempPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    WidgetDialogService::ustawFiltr(
        dialog, QStringLiteral("Pliki recept (*.xml;*.xmz)|*.xml;*.xmz|Pliki RTF|*.rtf"));
    auto* typy = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(typy, nullptr);
    QStringList opisy;
    for (int i = 0; i < typy->count(); ++i)
        opisy << typy->itemText(i);
    EXPECT_EQ(opisy, QStringList({"Pliki recept (*.xml;*.xmz)", "Pliki RTF (*.rtf)"}));

    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex folder = model->index(tempPath());
    QStringList widoczne;
    for (int proba = 0; proba < 200 && widoczne.size() < 2; ++proba) {
        QApplication::processEvents();
        widoczne.clear();
        for (int i = 0; i < model->rowCount(folder); ++i) {
            const QModelIndex plik = model->index(i, 0, folder);
            // Files the filter hides stay in the model, disabled.
            if (model->flags(plik) & Qt::ItemIsEnabled)
                widoczne << model->fileName(plik);
        }
        QThread::msleep(5);
    }
    widoczne.sort();
    EXPECT_EQ(widoczne, QStringList({"a.xml", "b.xmz"}));
}

} // namespace

namespace
{

// HOME of the test's own, with a documents folder and nothing else, for as
// long as it lives.
class DomTestu
{
public:
    explicit DomTestu(const QString& dom)
        : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME")),
          m_maConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        QDir().mkpath(dom + "/Documents");
        qputenv("HOME", dom.toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~DomTestu()
    {
        qputenv("HOME", m_home);
        if (m_maConfig)
            qputenv("XDG_CONFIG_HOME", m_config);
    }

private:
    QByteArray m_home;
    QByteArray m_config;
    bool m_maConfig;
};

// Runs the work on the file dialog once it is up.
void wDialogu(std::function<void(QFileDialog*)> praca)
{
    QTimer::singleShot(0, [praca] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        praca(dialog);
    });
}

TEST_F(WidgetDialogServiceTest, FileDialogsStartInDocumentsThenInTheLastFolderUsed)
{
    DomTestu dom(tempPath("dom"));
    const QString dokumenty = QDir(tempPath("dom/Documents")).absolutePath();
    const QString inny = QDir(tempPath("dom/Pacjenci")).absolutePath();
    QDir().mkpath(inny);
    ASSERT_NE(QDir::currentPath(), dokumenty);
    WidgetDialogService prawdziwa;
    DialogService& usluga = prawdziwa;

    QString start;
    QString nazwa;
    wDialogu([&](QFileDialog* dialog) {
        start = dialog->directory().absolutePath();
        nazwa = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        dialog->setDirectory(inny);
        dialog->selectFile(inny + "/wynik.pdf");
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(usluga.saveFileName("Eksport do PDF", "Pliki (*.pdf)|*.pdf", QString(), "pdf",
                                  "Żółkiewski 05-10-2024.pdf"),
              inny + "/wynik.pdf");
    EXPECT_EQ(start, dokumenty);
    EXPECT_EQ(nazwa, "Żółkiewski 05-10-2024.pdf");

    // The next dialog without a folder of its own starts where the user went.
    wDialogu([&](QFileDialog* dialog) {
        start = dialog->directory().absolutePath();
        dialog->reject();
    });
    EXPECT_EQ(usluga.openFileName("Import danych z pliku w formacie CSV", "Plik CSV|*.csv"),
              QString());
    EXPECT_EQ(start, inny);

    // A folder the caller names wins; one that is gone does not.
    for (const QString& podany : {dokumenty, tempPath("nie/ma")}) {
        wDialogu([&](QFileDialog* dialog) {
            start = dialog->directory().absolutePath();
            dialog->reject();
        });
        EXPECT_TRUE(usluga.openFileNames("Wstaw zdjęcia", "Obrazy|*.jpg", podany).isEmpty());
        EXPECT_EQ(start, podany == dokumenty ? dokumenty : inny);
    }
    // Without documents nor a last folder: home, never where the program
    // was started from.
    QDir(dokumenty).removeRecursively();
    EXPECT_EQ(WidgetDialogService().folderStartowy(QString()), QDir::homePath());
}

// The check below runs in a copy of this program whose offscreen screen is
// the small one: a screen's size is fixed when the application starts.
TEST_F(WidgetDialogServiceTest, FileDialogColumnsReadOn1024x768)
{
    if (naMalymEkranie())
        GTEST_SKIP() << "the copy on the small screen";
    uruchomNaMalymEkranie(tempDir.path(), "FileDialogOnASmallScreenTest.*");
}

class FileDialogOnASmallScreenTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        if (!naMalymEkranie())
            GTEST_SKIP() << "run by WidgetDialogServiceTest on a small screen";
        KestrinTest::SetUp();
    }
};

TEST_F(FileDialogOnASmallScreenTest, ColumnsRead)
{
    const QString dlugaNazwa = QStringLiteral("Żółkiewski Józef 05-10-2024 opis gastroskopii.pdf");
    writeFile(dlugaNazwa, "x");
    WidgetDialogService prawdziwa;
    DialogService& usluga = prawdziwa;
    QStringList bledy;
    wDialogu([&](QFileDialog* dialog) {
        auto* widok = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!widok || !widok->isVisible()) {
            bledy << "no list of files with columns";
            dialog->reject();
            return;
        }
        QHeaderView* naglowek = widok->header();
        const QFontMetrics litery(widok->font());
        // Every column within the list, none to scroll sideways to.
        if (naglowek->length() > widok->viewport()->width())
            bledy << QStringLiteral("columns %1 px in a list %2 px wide")
                         .arg(naglowek->length())
                         .arg(widok->viewport()->width());
        if (naglowek->sectionSize(0) < litery.horizontalAdvance(QString(36, u'n')))
            bledy << QStringLiteral("name column %1 px").arg(naglowek->sectionSize(0));
        const QString data =
            QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 59)), QLocale::ShortFormat);
        if (naglowek->sectionSize(3) < litery.horizontalAdvance(data))
            bledy << QStringLiteral("date column %1 px").arg(naglowek->sectionSize(3));
        for (int i = 1; i < naglowek->count(); ++i)
            if (naglowek->sectionSize(i) < naglowek->sectionSizeHint(i))
                bledy << QStringLiteral("column %1 narrower than its caption").arg(i);
        dialog->reject();
    });
    EXPECT_EQ(usluga.openFileName("Wskaż plik", "Wszystkie pliki|*.*", tempPath()), QString());
    EXPECT_EQ(bledy, QStringList());
}

TEST_F(WidgetDialogServiceTest, AHelpAnchorIsOpenedAsTheFilesAnchor)
{
    const QString pomoc = writeFile("program/help.html", "<html></html>");
    const QUrl url = WidgetDialogService::adres(pomoc + "#TFormWystawRecepte");
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(url.toLocalFile(), pomoc);
    EXPECT_EQ(url.fragment(), "TFormWystawRecepte");
    // A "#" that belongs to a file's name stays in it.
    const QString zKrzyzykiem = writeFile("wyniki #2.pdf", "x");
    EXPECT_EQ(WidgetDialogService::adres(zKrzyzykiem).toLocalFile(), zKrzyzykiem);
    EXPECT_EQ(WidgetDialogService::adres("https://example.org/a#b").fragment(), "b");
}

// The desktop drops a file address's anchor, so the help goes through a page
// that moves on to the window's section; other addresses go as they are.
TEST_F(WidgetDialogServiceTest, AHelpAnchorIsReachedThroughAPageThatMovesOnToIt)
{
    const QString pomoc = writeFile("program/help.html", "<html></html>");
    const QUrl url =
        WidgetDialogService::adresDoOtwarcia(pomoc + "#TFormWystawRecepte", tempPath("strony"));
    ASSERT_TRUE(url.isLocalFile());
    EXPECT_FALSE(url.hasFragment());
    EXPECT_TRUE(url.toLocalFile().startsWith(tempPath("strony")));
    const QString strona = QString::fromUtf8(readFile(url.toLocalFile()));
    const QString cel = QUrl::fromLocalFile(pomoc).toString() + "#TFormWystawRecepte";
    EXPECT_TRUE(strona.contains("http-equiv=\"refresh\" content=\"0; url=" + cel + "\""))
        << strona.toStdString();

    EXPECT_EQ(WidgetDialogService::adresDoOtwarcia(pomoc, tempPath("strony")).toLocalFile(), pomoc);
    EXPECT_EQ(WidgetDialogService::adresDoOtwarcia("https://example.org/a#b", tempPath("strony")),
              QUrl("https://example.org/a#b"));
}

} // namespace
