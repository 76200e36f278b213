#include "WspolneBench.h"

#include "platform/rtf/Rtf.h"
#include "settings/Sciezki.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace
{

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void przygotujFolderyPraktyki(const QString& folder)
{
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
