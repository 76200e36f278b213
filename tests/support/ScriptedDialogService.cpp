/*
 * Plays a test's script back to the program. Each question takes the next queued answer and each
 * file or folder dialog takes the next queued name, first in first out, while every text, title
 * and filter shown is recorded. Running out of script never fails a test by itself: the call gets
 * Cancel or an empty name, and the entry lands in unexpected for the test to check.
 */
#include "ScriptedDialogService.h"

void ScriptedDialogService::message(const QString& text)
{
    messages.append(text);
}

void ScriptedDialogService::information(const QString& title, const QString& text)
{
    informationTitles.append(title);
    messages.append(text);
}

DialogService::Answer ScriptedDialogService::nextAnswer(const QString& text)
{
    // The question is recorded in questions whether or not an answer was queued.
    questions.append(text);
    if (answers.isEmpty()) {
        unexpected.append(text);
        return Answer::Cancel;
    }
    return answers.takeFirst();
}

DialogService::Answer ScriptedDialogService::question(const QString& text)
{
    return nextAnswer(text);
}

DialogService::Answer ScriptedDialogService::taskQuestion(const QString& text, bool defaultNo)
{
    taskDefaultNo.append(defaultNo);
    return nextAnswer(text);
}

QString ScriptedDialogService::nextFileName(const QString& title, const QString& filter)
{
    // Title and filter are recorded before the check, so a dialog the script did not expect still
    // appears in fileDialogTitles.
    fileDialogTitles.append(title);
    fileDialogFilters.append(filter);
    if (fileNames.isEmpty()) {
        unexpected.append(title);
        return QString();
    }
    return fileNames.takeFirst();
}

QString ScriptedDialogService::openFileName(const QString& title, const QString& filter,
                                            const QString&)
{
    return nextFileName(title, filter);
}

QStringList ScriptedDialogService::openFileNames(const QString& title, const QString& filter,
                                                 const QString& folder)
{
    // When fileNameLists is empty, the call goes to the base class and nothing is recorded here. A
    // queued empty list cancels without counting as unexpected.
    if (fileNameLists.isEmpty())
        return DialogService::openFileNames(title, filter, folder);
    fileDialogTitles.append(title);
    fileDialogFilters.append(filter);
    return fileNameLists.takeFirst();
}

QString ScriptedDialogService::saveFileName(const QString& title, const QString& filter,
                                            const QString&, const QString&,
                                            const QString& proposedName)
{
    proposedNames.append(proposedName);
    return nextFileName(title, filter);
}

QString ScriptedDialogService::folderName(const QString& title, const QString&)
{
    // A folder dialog has no filter, so an empty one is recorded to keep fileDialogFilters in step
    // with fileDialogTitles.
    return nextFileName(title, QString());
}

bool ScriptedDialogService::openExternal(const QString& pathOrUrl)
{
    opened.append(pathOrUrl);
    return openExternalResult;
}

bool ScriptedDialogService::printerSetup(QPrinter&)
{
    // Counted even when the result is false, so a test can see that setup was asked for.
    ++printerSetups;
    return printerSetupResult;
}
