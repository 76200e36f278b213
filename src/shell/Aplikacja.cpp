#include "shell/Aplikacja.h"

#include "platform/DialogService.h"

#include <exception>

Aplikacja::Aplikacja(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplikacja::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        dialogs().message(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // Something that is not an exception: shown as one with no text.
        dialogs().message(QString());
    }
    return false;
}
