/*
 * Shared set-up for the benchmark programs: an offscreen platform unless one is already chosen,
 * dialogs that stay silent, a practice folder tree with letterhead templates, and Google Benchmark
 * runs. pomiaryZCelami checks the arguments first, then runs the set-up, the benchmarks, the
 * summary and the targets, and shuts down last.
 */
#include "WspolneBench.h"

#include "Cele.h"
#include "DialogBezOkien.h"
#include "platform/rtf/Rtf.h"
#include "settings/Sciezki.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace
{

// Drops every message and answers every question with Cancel.
class CichyDialog final : public DialogBezOkien
{
public:
    void message(const QString&) override {}
    Answer question(const QString&) override { return Answer::Cancel; }
    Answer taskQuestion(const QString&, bool) override { return Answer::Cancel; }
};

// The lines are joined with newlines and stored as RTF; if the file cannot be opened, nothing is
// written and no error is reported.
void zapiszSzablon(const QString& plik, const QStringList& linie)
{
    QTextDocument dokument;
    dokument.setPlainText(linie.join(u'\n'));
    QFile f(plik);
    if (f.open(QIODevice::WriteOnly))
        f.write(writeRtf(dokument));
}

} // namespace

void bezEkranu()
{
    // A platform set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void bezKomunikatow()
{
    // Static, so the pointer handed to setDialogService stays valid for the whole run.
    static CichyDialog cichy;
    setDialogService(&cichy);
}

void przygotujFolderyPraktyki(const QString& folder)
{
    // Each path ends in a slash because file names are appended directly, as with main_header.rvf
    // below.
    gFolderUstawienia = folder + QStringLiteral("/ustawienia/");
    gFolderZdjecia = folder + QStringLiteral("/zdjecia/");
    gSciezkaDokumentow = folder + QStringLiteral("/dokumenty/");
    for (const QString& f : {gFolderUstawienia, gFolderZdjecia, gSciezkaDokumentow})
        QDir().mkpath(f);
    zapiszSzablon(gFolderUstawienia + QStringLiteral("main_header.rvf"),
                  {QStringLiteral("Gabinet Endoskopii Przewodu Pokarmowego"),
                   QStringLiteral("ul. Piotrkowska 100, 90-001 Łódź")});
    zapiszSzablon(gFolderUstawienia + QStringLiteral("main_footer.rvf"),
                  {QStringLiteral("Rejestracja: tel. 42 600 00 00")});
}

void uruchomPomiary(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

int pomiaryZCelami(int& argc, char** argv, const std::function<void()>& przygotuj,
                   const std::function<void()>& podsumuj)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    przygotuj();
    benchmark::RunSpecifiedBenchmarks();
    // podsumuj defaults to an empty std::function, and calling an empty one throws.
    if (podsumuj)
        podsumuj();
    wypiszCele();
    benchmark::Shutdown();
    return 0;
}
