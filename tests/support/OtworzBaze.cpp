// Another copy of the program, as far as the data file is concerned: opens
// the practice data file given as its argument the way start-up does
// (connect, schema, patient list) and closes it. Exit code 0 when it opened;
// messages go to the standard error.

#include "DialogBezOkien.h"
#include "data/BazaDanych.h"

#include <QCoreApplication>

#include <cstdio>

namespace
{

class DialogNaKonsoli final : public DialogBezOkien
{
public:
    void message(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    Answer question(const QString& text) override
    {
        message(text);
        return Answer::Cancel;
    }
    Answer taskQuestion(const QString& text, bool) override { return question(text); }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrin_otworz_baze <file>\n");
        return 2;
    }
    DialogNaKonsoli dialog;
    setDialogService(&dialog);
    int wynik = 0;
    {
        TDataModuleFak dane;
        if (!dane.PolaczBaze(QString::fromLocal8Bit(argv[1])) || !dane.OtworzListePacjentow()) {
            std::fprintf(stderr, "%s\n", qPrintable(dane.OstatniBlad()));
            wynik = 1;
        }
    }
    setDialogService(nullptr);
    return wynik;
}
