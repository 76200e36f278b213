#pragma once

#include "platform/DialogService.h"

class QFileDialog;
class QUrl;
class QWidget;

// The dialog service of the running program: real message boxes and file
// dialogs over the active window.
class WidgetDialogService final : public DialogService
{
public:
    void message(const QString& text) override;
    Answer question(const QString& text) override;
    Answer taskQuestion(const QString& text, bool defaultNo) override;
    bool okCancel(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;
    void information(const QString& title, const QString& text) override;
    QString openFileName(const QString& title, const QString& filter,
                         const QString& folder) override;
    QStringList openFileNames(const QString& title, const QString& filter,
                              const QString& folder) override;
    QString saveFileName(const QString& title, const QString& filter, const QString& folder,
                         const QString& defaultSuffix, const QString& proposedName) override;
    QString folderName(const QString& title, const QString& folder) override;
    // A local path may end in "#anchor" (the help's section of a window).
    bool openExternal(const QString& pathOrUrl) override;
    bool printerSetup(QPrinter& printer) override;

    // "Opis|*.a;*.b|Opis 2|*.c" as a Qt file dialog filter. A description
    // that shows its patterns itself ("Opis (*.a;*.b)") is shown as it is.
    static QString qtFilter(const QString& filter);

    // Sizes and dates of the files in the dialog in the program's (Polish)
    // locale, whatever the system's.
    static void datyPoPolsku(QFileDialog& dialog);
    // Sets the filter on a file dialog, so that each description reads as
    // given, once.
    static void ustawFiltr(QFileDialog& dialog, const QString& filter);
    // A file dialog large enough for its columns to read: the size, type
    // and date as wide as their texts, the name taking the rest.
    static void rozmiarDialogu(QFileDialog& dialog);
    // What openExternal() opens: a local file, with its anchor, or an address.
    static QUrl adres(const QString& pathOrUrl);
    // What is handed to the desktop for that address. A local file with an
    // anchor goes through a small page in `folderStrony` that moves on to the
    // anchor: xdg-open and Windows drop the anchor of a file's address, so
    // the help would open at its top instead of at the window's section.
    static QUrl adresDoOtwarcia(const QString& pathOrUrl, const QString& folderStrony);

    // Where a file dialog starts: the folder given, else the one the last
    // file dialog was accepted in, else the user's documents folder (home
    // when there is none); never the folder the program was started from.
    QString folderStartowy(const QString& folder) const;

private:
    QStringList wybierzPliki(const QString& title, const QString& filter, const QString& folder,
                             int tryb);
    QString pierwszyWybrany(QFileDialog& dialog);

    QString m_ostatniFolder;
};
