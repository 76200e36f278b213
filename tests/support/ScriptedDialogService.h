#pragma once

#include "platform/DialogService.h"

#include <QList>
#include <QStringList>

// Answers questions and file dialogs from a script and records everything the
// program showed. A question with no scripted answer is answered Cancel and
// recorded in unexpected, so a test can see it.
class ScriptedDialogService final : public DialogService
{
public:
    void message(const QString& text) override;
    // Recorded in messages, and its title in informationTitles.
    void information(const QString& title, const QString& text) override;
    Answer question(const QString& text) override;
    Answer taskQuestion(const QString& text, bool defaultNo) override;
    QString openFileName(const QString& title, const QString& filter,
                         const QString& folder) override;
    // Takes the next list of fileNameLists; without one, the next fileNames entry.
    QStringList openFileNames(const QString& title, const QString& filter,
                              const QString& folder) override;
    QString saveFileName(const QString& title, const QString& filter, const QString& folder,
                         const QString& defaultSuffix, const QString& proposedName) override;
    QString folderName(const QString& title, const QString& folder) override;
    bool openExternal(const QString& pathOrUrl) override;
    bool printerSetup(QPrinter& printer) override;

    // Script
    QList<Answer> answers;            // for question() and taskQuestion(), in order
    QStringList fileNames;            // for the file and folder dialogs, in order; "" cancels
    QList<QStringList> fileNameLists; // for openFileNames(), in order; {} cancels
    bool openExternalResult = true;
    bool printerSetupResult = false;
    int printerSetups = 0;

    // Record
    QStringList messages;
    QStringList informationTitles;
    QStringList questions;     // question() and taskQuestion() texts
    QList<bool> taskDefaultNo; // defaultNo of each taskQuestion()
    QStringList fileDialogTitles;
    QStringList fileDialogFilters;
    QStringList proposedNames; // the name each saveFileName() offered
    QStringList opened;        // openExternal() arguments
    QStringList unexpected;    // questions and dialogs the script had no answer for

private:
    Answer nextAnswer(const QString& text);
    QString nextFileName(const QString& title, const QString& filter);
};
