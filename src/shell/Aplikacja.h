#pragma once

#include <QApplication>

// The application object. An exception that escapes an event handler is shown
// to the user instead of ending the program with unsaved work in its windows.
class Aplikacja : public QApplication
{
public:
    Aplikacja(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
