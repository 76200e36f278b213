/*
 * Runs the program's dialogs with Qt widgets: message boxes with Polish button texts, file and
 * folder choosers, the print dialog, and opening a path or URL in the system's viewer. Each dialog
 * is parented to the active window and shown modally with exec(). The file choosers all take their
 * start folder from folderStartowy, their size from rozmiarDialogu and a proxy model that writes
 * sizes and dates in the default QLocale; most also take their filter from ustawFiltr. An accepted
 * choice updates m_ostatniFolder, which folderStartowy offers the next time. openExternal sends a
 * local path with an anchor through a small redirecting page that adresDoOtwarcia writes.
 */
#include "platform/widgets/WidgetDialogService.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QTreeView>
#include <QUrl>

#include <algorithm>

namespace
{
// Null when no window of the application is active, and the dialog then opens without a parent.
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
        // Only a QFileSystemModel source is rewritten; any other model, an invalid index or a role
        // other than display passes through unchanged.
        const auto* pliki = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (rola != Qt::DisplayRole || !pliki || !indeks.isValid())
            return QIdentityProxyModel::data(indeks, rola);
        const QModelIndex zrodlo = mapToSource(indeks);
        const QLocale jezyk;
        // The columns are those of QFileSystemModel: 1 the size, 3 the date modified. A folder's
        // size is left as the source writes it.
        if (indeks.column() == 1 && !pliki->isDir(zrodlo))
            return jezyk.formattedDataSize(pliki->size(zrodlo));
        if (indeks.column() == 3)
            return jezyk.toString(pliki->lastModified(zrodlo), QLocale::ShortFormat);
        return QIdentityProxyModel::data(indeks, rola);
    }
};

} // namespace

QString WidgetDialogService::folderStartowy(const QString& folder) const
{
    // The candidates are tried in order: the folder asked for, the folder of the last accepted
    // choice, then the documents folder. The first that is an existing folder wins, and otherwise
    // the home folder does. With folder empty and m_ostatniFolder since deleted, the documents
    // folder is used.
    for (const QString& kandydat :
         {folder, m_ostatniFolder,
          QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)})
        if (!kandydat.isEmpty() && QFileInfo(kandydat).isDir())
            return kandydat;
    return QDir::homePath();
}

QString WidgetDialogService::pierwszyWybrany(QFileDialog& dialog)
{
    // Cancel, or an accepted dialog with nothing selected, gives an empty string and leaves the
    // last folder unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    m_ostatniFolder = dialog.directory().absolutePath();
    return dialog.selectedFiles().constFirst();
}

void WidgetDialogService::rozmiarDialogu(QFileDialog& dialog)
{
    dialog.setViewMode(QFileDialog::Detail);
    const QFontMetrics litery(dialog.font());
    const QLocale jezyk;
    // Each measured text is given a margin of three average characters.
    const int zapas = 3 * litery.averageCharWidth();
    // The longest texts the size, type and date columns show.
    const QString najdluzsze[] = {
        jezyk.formattedDataSize(qint64(999) * 1024 * 1024 * 1024 + 999 * 1024 * 1024),
        QStringLiteral("Dokument tekstowy"),
        jezyk.toString(QDateTime(QDate(2026, 12, 28), QTime(23, 59)), QLocale::ShortFormat)};
    // The name column gets room for forty 'n's; each of columns 1 to 3 then adds the wider of the
    // header's own hint and its longest text plus the margin.
    int kolumny = litery.horizontalAdvance(QString(40, u'n')) + zapas;
    // The tree view and the splitter are looked up by object name; when the dialog has no such
    // child, that step is skipped and only the window is sized.
    if (auto* widok = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* naglowek = widok->header();
        // With the last section no longer stretching, the name column takes the spare width
        // (Stretch below), while the other columns keep the widths set here and stay resizable by
        // the user.
        naglowek->setStretchLastSection(false);
        // The bound i <= 3 keeps najdluzsze[i - 1] within its three entries, however many columns
        // the header has.
        for (int i = 1; i < naglowek->count() && i <= 3; ++i) {
            const int szerokosc = std::max(naglowek->sectionSizeHint(i),
                                           litery.horizontalAdvance(najdluzsze[i - 1]) + zapas);
            naglowek->setSectionResizeMode(i, QHeaderView::Interactive);
            naglowek->resizeSection(i, szerokosc);
            kolumny += szerokosc;
        }
        if (naglowek->count() > 0)
            naglowek->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // The places on the left ("Komputer", the home folder), the frames and
    // the scroll bar.
    const int miejsca = litery.horizontalAdvance(QString(16, u'n'));
    if (auto* podzial = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
        podzial->setSizes({miejsca, kolumny});
    const int reszta = miejsca + 80;
    // The height is 32 lines of text; the width is the columns plus the places pane and a fixed 80
    // pixels.
    QSize rozmiar(kolumny + reszta, 32 * litery.height());
    const QScreen* ekran =
        dialog.parentWidget() ? dialog.parentWidget()->screen() : QGuiApplication::primaryScreen();
    // The size is capped at 90% of the available area in each direction: on 1000 x 700 the dialog
    // is at most 900 x 630.
    if (ekran)
        rozmiar = rozmiar.boundedTo(ekran->availableGeometry().size() * 0.9);
    dialog.resize(rozmiar);
}

void WidgetDialogService::datyPoPolsku(QFileDialog& dialog)
{
    // The proxy is parented to the dialog so that it lives exactly as long as the dialog.
    dialog.setProxyModel(new DatyPlikowPoPolsku(&dialog));
}

void WidgetDialogService::message(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, parentWindow());
    box.exec();
}

DialogService::Answer WidgetDialogService::question(const QString& text)
{
    // The ampersands give Tak and Nie their Alt shortcuts.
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
    // Anything but Yes or No, Escape included, counts as Cancel.
    default:
        return Answer::Cancel;
    }
}

DialogService::Answer WidgetDialogService::taskQuestion(const QString& text, bool defaultNo)
{
    // Custom buttons are used so that the default can be chosen: with defaultNo, Enter answers No.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Uwaga"), text, QMessageBox::NoButton,
                    parentWindow());
    QPushButton* tak = box.addButton(QStringLiteral("Tak"), QMessageBox::YesRole);
    QPushButton* nie = box.addButton(QStringLiteral("Nie"), QMessageBox::NoRole);
    QPushButton* anuluj = box.addButton(QStringLiteral("Anuluj"), QMessageBox::RejectRole);
    box.setDefaultButton(defaultNo ? nie : tak);
    box.setEscapeButton(anuluj);
    box.exec();
    // clickedButton() is compared because exec() returns no standard button value for custom
    // buttons. Escape presses Anuluj, so it too ends in Cancel.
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
    // Only Ok gives true; Anuluj or Escape gives false.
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
    // The parts alternate description and patterns: "Teksty|*.txt;*.csv|Wszystkie|*.*" gives the
    // pairs (Teksty, *.txt;*.csv) and (Wszystkie, *.*). A last description without patterns is
    // dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        const QString brackets = QLatin1String(" (") + patterns + u')';
        // "Teksty" becomes "Teksty (*.txt *.csv) (*.txt *.csv)", while "Obrazy (*.png)" keeps its
        // own bracket and gets only the one for Qt; hiding the details removes that trailing
        // bracket.
        const QString shown = parts[i].trimmed().endsWith(u')') ? parts[i] : parts[i] + brackets;
        filters.append(shown + brackets);
    }
    // ";;" is the separator between filters in Qt's name-filter string.
    return filters.join(QLatin1String(";;"));
}

void WidgetDialogService::ustawFiltr(QFileDialog& dialog, const QString& filter)
{
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilter(qtFilter(filter));
}

QStringList WidgetDialogService::wybierzPliki(const QString& title, const QString& filter,
                                              const QString& folder, int tryb)
{
    QFileDialog dialog(parentWindow(), title, folderStartowy(folder));
    ustawFiltr(dialog, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // tryb is a QFileDialog::FileMode passed as an int, ExistingFile or ExistingFiles in this
    // class.
    dialog.setFileMode(QFileDialog::FileMode(tryb));
    datyPoPolsku(dialog);
    rozmiarDialogu(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // As in pierwszyWybrany, only an accepted choice moves the remembered folder.
    m_ostatniFolder = dialog.directory().absolutePath();
    return dialog.selectedFiles();
}

QString WidgetDialogService::openFileName(const QString& title, const QString& filter,
                                          const QString& folder)
{
    // value(0) gives an empty string when nothing was chosen.
    return wybierzPliki(title, filter, folder, QFileDialog::ExistingFile).value(0);
}

QStringList WidgetDialogService::openFileNames(const QString& title, const QString& filter,
                                               const QString& folder)
{
    return wybierzPliki(title, filter, folder, QFileDialog::ExistingFiles);
}

QString WidgetDialogService::saveFileName(const QString& title, const QString& filter,
                                          const QString& folder, const QString& defaultSuffix,
                                          const QString& proposedName)
{
    QFileDialog dialog(parentWindow(), title, folderStartowy(folder));
    ustawFiltr(dialog, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // There is no overwrite question, so an existing file's name is accepted as it is.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // The dialog adds the suffix to a typed name that has none.
    if (!defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(defaultSuffix);
    datyPoPolsku(dialog);
    rozmiarDialogu(dialog);
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    return pierwszyWybrany(dialog);
}

QString WidgetDialogService::folderName(const QString& title, const QString& folder)
{
    QFileDialog dialog(parentWindow(), title, folderStartowy(folder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    datyPoPolsku(dialog);
    rozmiarDialogu(dialog);
    QString wybrany = pierwszyWybrany(dialog);
    // The folder is returned with a trailing slash, so "/tmp/x" becomes "/tmp/x/"; an empty result
    // stays empty.
    if (!wybrany.isEmpty() && !wybrany.endsWith(u'/'))
        wybrany += u'/';
    return wybrany;
}

QUrl WidgetDialogService::adres(const QString& pathOrUrl)
{
    // Text with a scheme separator is taken as a URL as written.
    if (pathOrUrl.contains(QLatin1String("://")))
        return QUrl(pathOrUrl);
    // A "#" in a file's own name stays part of the name.
    const qsizetype kotwica = pathOrUrl.lastIndexOf(u'#');
    // A '#' splits off an anchor only when the whole text is not an existing file but the part
    // before the '#' is: "pomoc.html#Okno" opens pomoc.html at Okno, while a file named "a#b.txt"
    // stays whole. kotwica > 0 keeps a leading '#' in the name.
    if (kotwica > 0 && !QFileInfo::exists(pathOrUrl) &&
        QFileInfo::exists(pathOrUrl.left(kotwica))) {
        QUrl url = QUrl::fromLocalFile(pathOrUrl.left(kotwica));
        url.setFragment(pathOrUrl.mid(kotwica + 1));
        return url;
    }
    return QUrl::fromLocalFile(pathOrUrl);
}

QUrl WidgetDialogService::adresDoOtwarcia(const QString& pathOrUrl, const QString& folderStrony)
{
    const QUrl url = adres(pathOrUrl);
    // Remote URLs, files without an anchor, and a page folder that cannot be created all leave the
    // URL as it is; otherwise the anchor reaches the viewer through a page that redirects to the
    // full URL.
    if (!url.isLocalFile() || !url.hasFragment() || !QDir().mkpath(folderStrony))
        return url;
    // Fully encoded and HTML-escaped, the URL can stand inside the page's attributes, and its hash
    // names the page, so a target asked for again reuses its page's name.
    const QString cel = url.toString(QUrl::FullyEncoded).toHtmlEscaped();
    QSaveFile strona(
        QDir(folderStrony)
            .filePath(QStringLiteral("pomoc-%1.html").arg(QString::number(qHash(cel), 16))));
    // QSaveFile writes the page aside and puts it in place only on commit; a failed open or write
    // makes commit fail, and the plain URL is returned.
    strona.open(QIODevice::WriteOnly);
    strona.write(QStringLiteral("<!DOCTYPE html>\n<html lang=\"pl\"><head><meta charset=\"utf-8\">"
                                "<meta http-equiv=\"refresh\" content=\"0; url=%1\">"
                                "<title>Pomoc</title></head>\n<body><a href=\"%1\">Pomoc</a></body>"
                                "</html>\n")
                     .arg(cel)
                     .toUtf8());
    if (!strona.commit())
        return url;
    return QUrl::fromLocalFile(strona.fileName());
}

bool WidgetDialogService::openExternal(const QString& pathOrUrl)
{
    // The pages go to a kestrin-pomoc folder in the system's temporary folder; the result is that
    // of QDesktopServices::openUrl.
    return QDesktopServices::openUrl(adresDoOtwarcia(
        pathOrUrl, QDir(QDir::tempPath()).filePath(QStringLiteral("kestrin-pomoc"))));
}

bool WidgetDialogService::printerSetup(QPrinter& printer)
{
    QPrintDialog dialog(&printer, parentWindow());
    // Printing to a file is not offered; on Accepted the chosen printer and its settings are left
    // in printer.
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
    // The single Zamknij button answers both Enter and Escape.
    QPushButton* zamknij = box.addButton(QStringLiteral("Zamknij"), QMessageBox::AcceptRole);
    box.setDefaultButton(zamknij);
    box.setEscapeButton(zamknij);
    box.exec();
}
