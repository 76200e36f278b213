/*
 * Checks that UstawPolskieFormaty makes Qt's widgets use Polish formats: a decimal comma in spin
 * boxes, a Polish calendar starting on Monday, and Polish dates and sizes in the file dialog. The
 * fixture saves the default locale before each test and restores it afterwards. Because the file
 * dialog call blocks, czytajZOkna sets up a timer first; the timer polls for the modal dialog,
 * reads a cell of the file's row and rejects the dialog so the call can return.
 */
#include "KestrinTest.h"

#include "platform/widgets/WidgetDialogService.h"
#include "shell/TlumaczeniaQt.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QTimer>
#include <QTreeView>

namespace
{

class UstawieniaRegionalneTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        poprzedni = QLocale();
    }
    // The other tests of the program read Qt's formats as the system gives
    // them.
    void TearDown() override
    {
        QLocale::setDefault(poprzedni);
        KestrinTest::TearDown();
    }

    QLocale poprzedni;
};

// Reads the text the next file dialog shows in a column of a file's row while
// it is open, then cancels the dialog.
void czytajZOkna(const QString& plik, int kolumna, QString& tekst)
{
    // Started when the timer is set up, so the 10-second limit also covers the time before the
    // dialog opens.
    QElapsedTimer czas;
    czas.start();
    auto* zegar = new QTimer(qApp);
    // tekst is captured by reference, so the caller's string must outlive the dialog; it is read
    // only after the blocking call has returned.
    QObject::connect(zegar, &QTimer::timeout, zegar, [plik, kolumna, &tekst, czas, zegar] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* widok = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QAbstractItemModel* model = widok ? widok->model() : nullptr;
        const QModelIndex korzen = widok ? widok->rootIndex() : QModelIndex();
        // Rows are matched on the exact name in column 0; the wanted cell is then read from the
        // same row.
        for (int i = 0; model && i < model->rowCount(korzen); ++i)
            if (model->index(i, 0, korzen).data().toString() == plik)
                tekst = model->index(i, kolumna, korzen).data().toString();
        // The folder is read in the background.
        if (!tekst.isEmpty() || czas.elapsed() > 10000) {
            zegar->stop();
            zegar->deleteLater();
            // Rejecting the dialog ends the blocking call, so the test goes on whether or not a
            // text was found.
            dialog->reject();
        }
    });
    zegar->start(20);
}

TEST_F(UstawieniaRegionalneTest, LiczbyIKalendarzPoPolsku)
{
    UstawPolskieFormaty();
    QDoubleSpinBox liczba;
    liczba.setValue(1.5);
    EXPECT_EQ(liczba.text(), "1,50");
    QCalendarWidget kalendarz;
    EXPECT_EQ(kalendarz.locale().language(), QLocale::Polish);
    EXPECT_EQ(kalendarz.locale().firstDayOfWeek(), Qt::Monday);
}

TEST_F(UstawieniaRegionalneTest, OknoPlikowPiszeDatyIRozmiaryPoPolsku)
{
    UstawPolskieFormaty();
    const QString sciezka = writeFile("badanie.pdf", QByteArray(2048, 'x'));
    const QDateTime zmiana(QDate(2026, 12, 12), QTime(9, 5));
    {
        QFile plik(sciezka);
        ASSERT_TRUE(plik.open(QIODevice::ReadWrite));
        ASSERT_TRUE(plik.setFileTime(zmiana, QFileDevice::FileModificationTime));
    }
    const QLocale polski(QLocale::Polish, QLocale::Poland);

    WidgetDialogService usluga;
    QString data;
    QString rozmiar;
    // Column 3 holds the modification date and column 1 the size; the reader is set up before the
    // call because the call only returns once the dialog closes.
    czytajZOkna("badanie.pdf", 3, data);
    usluga.openFileName("Wskaż plik", "Dokumenty|*.pdf", tempPath());
    EXPECT_EQ(data, polski.toString(zmiana, QLocale::ShortFormat));
    // 12 December 2026 at 09:05 in the short Polish format reads "12.12.2026 09:05".
    EXPECT_EQ(data, "12.12.2026 09:05");

    czytajZOkna("badanie.pdf", 1, rozmiar);
    usluga.saveFileName("Zapisz", "Dokumenty|*.pdf", tempPath(), "pdf", QString());
    // The 2048-byte file's size must read as QLocale formats it for Polish.
    EXPECT_EQ(rozmiar, polski.formattedDataSize(2048));
}

} // namespace
