#pragma once

#include "platform/DialogService.h"

class QFileDialog;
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
                         const QString& defaultSuffix) override;
    QString folderName(const QString& title, const QString& folder) override;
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
};
