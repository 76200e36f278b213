/*
 * Supplies the fallback behaviour of the dialog interface and the process-wide choice of service.
 * dialogs() hands out the installed service or, while none is installed, a silent one that logs
 * messages as warnings and answers every question and dialog with Cancel or an empty result. The
 * base versions of okCancel, openFileNames, error and information are built on question,
 * openFileName and message, so a service has to supply only the pure functions.
 */
#include "platform/DialogService.h"

#include <QtGlobal>

namespace
{
// setDialogService stores the pointer as given, and nothing here deletes it.
DialogService* g_service = nullptr;

// Answers Cancel to everything: what runs before any service is installed must
// not go on as if the user had agreed.
class SilentDialogService final : public DialogService
{
public:
    void message(const QString& text) override { qWarning("%s", qPrintable(text)); }
    Answer question(const QString&) override { return Answer::Cancel; }
    Answer taskQuestion(const QString&, bool) override { return Answer::Cancel; }
    QString openFileName(const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    QString saveFileName(const QString&, const QString&, const QString&, const QString&,
                         const QString&) override
    {
        return QString();
    }
    QString folderName(const QString&, const QString&) override { return QString(); }
    bool openExternal(const QString&) override { return false; }
    bool printerSetup(QPrinter&) override { return false; }
};
} // namespace

DialogService::~DialogService() = default;

bool DialogService::okCancel(const QString&, const QString& text)
{
    // No and Cancel both count as Cancel here, so only Yes means OK.
    return question(text) == Answer::Yes;
}

QStringList DialogService::openFileNames(const QString& title, const QString& filter,
                                         const QString& folder)
{
    const QString plik = openFileName(title, filter, folder);
    // A cancelled dialog gives an empty list rather than a list holding one empty name.
    return plik.isEmpty() ? QStringList() : QStringList{plik};
}

DialogService& dialogs()
{
    // Built on first use, so it exists even for calls made before any service is installed.
    static SilentDialogService silent;
    return g_service ? *g_service : silent;
}

void setDialogService(DialogService* service)
{
    g_service = service;
}

void DialogService::error(const QString&, const QString& text)
{
    message(text);
}

void DialogService::information(const QString&, const QString& text)
{
    message(text);
}

DialogService::Answer ZapytajOZapisZmian()
{
    return dialogs().question(QStringLiteral("Wprowadzono zmiany. Czy zapisać?"));
}
