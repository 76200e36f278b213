// A process of the program whose network module is nowhere to be found: it
// lies in a folder of its own, without the module beside it. Asks for the drug list, agreeing to
// every question (the first few), and prints what the user was shown.

#include "ScriptedDialogService.h"
#include "shell/PobieranieRefundacji.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication aplikacja(argc, argv);
    ScriptedDialogService okna;
    // More than one retry would be asked only to fail the same again.
    okna.answers = {DialogService::Answer::Yes, DialogService::Answer::Yes,
                    DialogService::Answer::Yes};
    setDialogService(&okna);
    HttpClient klient;
    const QString sciezka = QDir::temp().filePath(QStringLiteral("kestrin-bez-modulu-sieci.mdb"));
    const bool pobrana = PobierzListeRefundacji(QStringLiteral("http://127.0.0.1:1/lista.mdb"),
                                                sciezka, klient, {}, 1024 * 1024);
    setDialogService(nullptr);
    for (const QString& pytanie : std::as_const(okna.questions))
        std::printf("pytanie: %s\n", qPrintable(QString(pytanie).replace(u'\n', u' ')));
    for (const QString& komunikat : std::as_const(okna.messages))
        std::printf("komunikat: %s\n", qPrintable(QString(komunikat).replace(u'\n', u' ')));
    std::printf("pobrana: %s\n", pobrana ? "tak" : "nie");
    return 0;
}
