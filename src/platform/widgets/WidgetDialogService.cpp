#include "platform/widgets/WidgetDialogService.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

namespace
{
QWidget* parentWindow()
{
    return QApplication::activeWindow();
}

QString applicationTitle()
{
    return QApplication::applicationName();
}

// The file dialog's own model writes sizes and dates in the system's
// locale, which outside a Polish desktop is English ("12 Dec"); this view
// of it writes them in the program's.
class DatyPlikowPoPolsku : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indeks, int rola) const override
    {
        const auto* pliki = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (rola != Qt::DisplayRole || !pliki || !indeks.isValid())
            return QIdentityProxyModel::data(indeks, rola);
        const QModelIndex zrodlo = mapToSource(indeks);
        const QLocale jezyk;
        if (indeks.column() == 1 && !pliki->isDir(zrodlo))
            return jezyk.formattedDataSize(pliki->size(zrodlo));
        if (indeks.column() == 3)
            return jezyk.toString(pliki->lastModified(zrodlo), QLocale::ShortFormat);
        return QIdentityProxyModel::data(indeks, rola);
    }
};

QString pierwszyWybrany(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
} // namespace

void WidgetDialogService::datyPoPolsku(QFileDialog& dialog)
{
    dialog.setProxyModel(new DatyPlikowPoPolsku(&dialog));
}

void WidgetDialogService::message(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, parentWindow());
    box.exec();
}

DialogService::Answer WidgetDialogService::question(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Uwaga"), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parentWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Tak"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Nie"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Anuluj"));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

DialogService::Answer WidgetDialogService::taskQuestion(const QString& text, bool defaultNo)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Uwaga"), text, QMessageBox::NoButton,
                    parentWindow());
    QPushButton* tak = box.addButton(QStringLiteral("Tak"), QMessageBox::YesRole);
    QPushButton* nie = box.addButton(QStringLiteral("Nie"), QMessageBox::NoRole);
    QPushButton* anuluj = box.addButton(QStringLiteral("Anuluj"), QMessageBox::RejectRole);
    box.setDefaultButton(defaultNo ? nie : tak);
    box.setEscapeButton(anuluj);
    box.exec();
    if (box.clickedButton() == tak)
        return Answer::Yes;
    if (box.clickedButton() == nie)
        return Answer::No;
    return Answer::Cancel;
}

bool WidgetDialogService::okCancel(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parentWindow());
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Anuluj"));
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

QString WidgetDialogService::qtFilter(const QString& filter)
{
    // Qt shows every filter with its patterns in brackets after it, and
    // matches only blank-separated patterns. Each filter is therefore the
    // text to show followed by the patterns for Qt; the dialog hides the
    // latter (ustawFiltr), so a description that shows its own patterns is
    // not followed by a second list.
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        const QString brackets = QLatin1String(" (") + patterns + u')';
        const QString shown = parts[i].trimmed().endsWith(u')') ? parts[i] : parts[i] + brackets;
        filters.append(shown + brackets);
    }
    return filters.join(QLatin1String(";;"));
}

void WidgetDialogService::ustawFiltr(QFileDialog& dialog, const QString& filter)
{
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilter(qtFilter(filter));
}

namespace
{

QStringList wybierzPliki(const QString& title, const QString& filter, const QString& folder,
                         QFileDialog::FileMode tryb)
{
    QFileDialog dialog(parentWindow(), title, folder);
    WidgetDialogService::ustawFiltr(dialog, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(tryb);
    WidgetDialogService::datyPoPolsku(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace

QString WidgetDialogService::openFileName(const QString& title, const QString& filter,
                                          const QString& folder)
{
    return wybierzPliki(title, filter, folder, QFileDialog::ExistingFile).value(0);
}

QStringList WidgetDialogService::openFileNames(const QString& title, const QString& filter,
                                               const QString& folder)
{
    return wybierzPliki(title, filter, folder, QFileDialog::ExistingFiles);
}

QString WidgetDialogService::saveFileName(const QString& title, const QString& filter,
                                          const QString& folder, const QString& defaultSuffix)
{
    QFileDialog dialog(parentWindow(), title, folder);
    ustawFiltr(dialog, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(defaultSuffix);
    datyPoPolsku(dialog);
    return pierwszyWybrany(dialog);
}

QString WidgetDialogService::folderName(const QString& title, const QString& folder)
{
    QFileDialog dialog(parentWindow(), title, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    datyPoPolsku(dialog);
    QString wybrany = pierwszyWybrany(dialog);
    if (!wybrany.isEmpty() && !wybrany.endsWith(u'/'))
        wybrany += u'/';
    return wybrany;
}

bool WidgetDialogService::openExternal(const QString& pathOrUrl)
{
    const QUrl url =
        pathOrUrl.contains(QLatin1String("://")) ? QUrl(pathOrUrl) : QUrl::fromLocalFile(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

bool WidgetDialogService::printerSetup(QPrinter& printer)
{
    QPrintDialog dialog(&printer, parentWindow());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

void WidgetDialogService::error(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parentWindow());
    box.exec();
}

void WidgetDialogService::information(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parentWindow());
    QPushButton* zamknij = box.addButton(QStringLiteral("Zamknij"), QMessageBox::AcceptRole);
    box.setDefaultButton(zamknij);
    box.setEscapeButton(zamknij);
    box.exec();
}
