#pragma once

#include "platform/DialogService.h"

// A dialog service for programs with no one at the screen (benchmarks, a
// second copy of the program): every file, folder and printer dialog is
// cancelled and nothing is opened; messages and questions are left to the
// service built on it.
class DialogBezOkien : public DialogService
{
public:
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&, const QString&,
                         const QString&) override
    {
        return {};
    }
    QString folderName(const QString&, const QString&) override { return {}; }
    bool openExternal(const QString&) override { return false; }
    bool printerSetup(QPrinter&) override { return false; }
};
