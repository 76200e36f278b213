#include "KestrinTest.h"

#include "platform/widgets/WidgetDialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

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
