#pragma once

#include <QString>
#include <QStringList>

class QPrinter;

// Every message box, question, file dialog and "open this file or address"
// of the program goes through one DialogService. The program installs the one
// that shows real windows; tests install a scripted one.
class DialogService
{
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~DialogService();

    // A plain message with one OK button.
    virtual void message(const QString& text) = 0;
    // The Yes/No/Cancel box captioned "Uwaga".
    virtual Answer question(const QString& text) = 0;
    // The task dialog titled "Uwaga" with the buttons "Tak", "Nie", "Anuluj".
    virtual Answer taskQuestion(const QString& text, bool defaultNo) = 0;
    // A box with its own title and the buttons OK and Cancel; true for OK.
    // Services without such a box ask question() and take Yes for OK.
    virtual bool okCancel(const QString& title, const QString& text);
    // An error box with its own title and one OK button. Services without
    // such a box show it as message().
    virtual void error(const QString& title, const QString& text);
    // An information box with its own title and the one button "Zamknij".
    // Services without such a box show it as message().
    virtual void information(const QString& title, const QString& text);
    // File dialogs. A filter is given as "Opis|*.ext|Opis 2|*.a;*.b". An empty
    // result means the dialog was cancelled. defaultSuffix is added to a name
    // typed without an extension. Without a folder a dialog starts in the
    // folder the last file dialog was accepted in, else in the user's
    // documents folder. proposedName is the file name the save dialog offers.
    virtual QString openFileName(const QString& title, const QString& filter,
                                 const QString& folder = QString()) = 0;
    // Several existing files at once; an empty list means the dialog was
    // cancelled. Services without such a dialog ask openFileName() once.
    virtual QStringList openFileNames(const QString& title, const QString& filter,
                                      const QString& folder = QString());
    virtual QString saveFileName(const QString& title, const QString& filter,
                                 const QString& folder = QString(),
                                 const QString& defaultSuffix = QString(),
                                 const QString& proposedName = QString()) = 0;
    // The folder choice; the chosen folder ends with "/", an empty result means
    // the dialog was cancelled.
    virtual QString folderName(const QString& title, const QString& folder) = 0;
    // A file or web address opened with the desktop's "open". False on failure.
    virtual bool openExternal(const QString& pathOrUrl) = 0;
    // The printer set-up dialog on a printer; false when cancelled.
    virtual bool printerSetup(QPrinter& printer) = 0;
};

// "Wprowadzono zmiany. Czy zapisać?", asked when a window is closed with what
// the user typed not saved: Yes saves and closes, No closes without saving,
// Cancel keeps the window open. Every editing window asks the same.
DialogService::Answer ZapytajOZapisZmian();

// The service in use. Never null once main() or a test has installed one.
DialogService& dialogs();
// Installs a service (not owned); nullptr removes it.
void setDialogService(DialogService* service);
