/*
 * Decides at start where settings, user files and documents live, and provides the data file.
 * UstalFoldery must run first, because it sets the global paths and the portable flag that every
 * other function here reads. A config.ini beside the program selects portable mode; otherwise the
 * files go to per-user folders. When the data file is missing, it is copied from the installed
 * template. Failures are reported as text through *blad.
 */
#include "shell/StartProgramu.h"

#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "platform/KomunikatBledu.h"
#include "settings/Edycja.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

void UstalFoldery(const QString& folderProgramu, const QString& folderDanychAplikacji,
                  const QString& folderDokumentow)
{
    gSciezkaProgramu = zUkosnikiem(folderProgramu);
    // In portable mode, settings, user files and documents all stay under the program folder; the
    // user and document paths are both "inne/".
    if (QFile::exists(gSciezkaProgramu + QLatin1String("config.ini"))) {
        gTrybPrzenosny = true;
        gSciezkaUzytkownika = gSciezkaProgramu + QLatin1String("inne/");
        gSciezkaDokumentow = gSciezkaUzytkownika;
        gPlikIni = gSciezkaProgramu + QLatin1String("config.ini");
        QDir().mkpath(gSciezkaUzytkownika);
        return;
    }
    gTrybPrzenosny = false;
    gSciezkaUzytkownika = zUkosnikiem(folderDanychAplikacji) + QLatin1String("Trevalo/") +
                          ProgramStala(QStringLiteral("PROGRAM_USER_PATH")) + u'/';
    // Creating the bazalekow subfolder also creates the user folder above it.
    QDir().mkpath(gSciezkaUzytkownika + QLatin1String("bazalekow"));
    gPlikIni = gSciezkaUzytkownika + QLatin1String("config.ini");
    gSciezkaDokumentow = zUkosnikiem(folderDokumentow) +
                         ProgramStala(QStringLiteral("PROGRAM_DOCUMENT_PATH")) + u'/';
    QDir().mkpath(gSciezkaDokumentow);
}

QString SciezkaListyRefundacji(const QString& plikRefundacji)
{
    // Portable mode ignores plikRefundacji and always uses Refundacja.mdb under the program
    // folder.
    if (gTrybPrzenosny)
        return gSciezkaProgramu + QLatin1String("bazalekow/Refundacja.mdb");
    return gSciezkaUzytkownika + QLatin1String("bazalekow/") + plikRefundacji;
}

QString PlikDanychTrybuPrzenosnego()
{
    return gSciezkaProgramu + QLatin1String("BazaDanych/kestrin.kvz");
}

bool UstalPlikDanychTrybuPrzenosnego(QString* blad)
{
    gPlikDanych = PlikDanychTrybuPrzenosnego();
    // gPlikDanych is set to the portable path even when copying the template fails.
    return QFile::exists(gPlikDanych) || KopiujSzablonBazy(gPlikDanych, blad);
}

// blad must point to a string, because each failure path writes to it.
bool KopiujSzablonBazy(const QString& cel, QString* blad)
{
    const QString szablon = gSciezkaProgramu + ProgramStala(QStringLiteral("PROGRAM_DBNAME"));
    QFile zrodlo(szablon);
    // An existing target is refused, so the template is never copied over user data; callers check
    // whether the file exists before calling.
    if (QFile::exists(cel)) {
        *blad = QStringLiteral("Plik [%1] już istnieje.").arg(cel);
        return false;
    }
    const QString folder = QFileInfo(cel).absolutePath();
    if (!QDir().mkpath(folder)) {
        *blad = QStringLiteral("Nie można utworzyć folderu [%1] na plik z danymi. Sprawdź, czy "
                               "można w nim zapisywać.")
                    .arg(folder);
        return false;
    }
    if (!QFile::exists(szablon)) {
        *blad = QStringLiteral("Nie można skopiować szablonu bazy danych [%1] do pliku [%2]: "
                               "brak szablonu. Zainstaluj program ponownie.")
                    .arg(szablon, cel);
        return false;
    }
    if (!zrodlo.copy(cel)) {
        *blad = KomunikatBledu(
            QStringLiteral("Nie można skopiować szablonu bazy danych [%1] do pliku [%2]. Sprawdź, "
                           "czy folder istnieje i czy można w nim zapisywać.")
                .arg(szablon, cel),
            zrodlo);
        return false;
    }
    // A copy of a read-only template must still be writable.
    QFile::setPermissions(cel, QFile::permissions(cel) | QFileDevice::WriteOwner);
    return true;
}

bool UstalDomyslnyPlikDanych(QString* blad)
{
    const QString cel = gSciezkaDokumentow + QLatin1String("kestrin.kvz");
    // An existing file is reused as it is. gPlikDanych changes only on success, and the new path
    // is then saved to the ini file.
    if (!QFile::exists(cel) && !KopiujSzablonBazy(cel, blad))
        return false;
    gPlikDanych = cel;
    ZapiszPlikDanychWUstawieniach();
    return true;
}

void ZapiszPlikDanychWUstawieniach()
{
    QString blad;
    // A failed write is only shown to the user; gPlikDanych keeps its new value for this run.
    if (!writeIniValue(gPlikIni, QStringLiteral("BazaDanych"), QStringLiteral("DataFile"),
                       gPlikDanych, &blad))
        dialogs().message(KomunikatBledu(
            QStringLiteral("Nie można zapisać ustawień programu w pliku [%1].").arg(gPlikIni),
            blad));
}

bool TerminSprawdzeniaWersji(int* dzien)
{
    IniFile ini(gPlikIni);
    // Returns false only when the ini file cannot be read; *dzien is not set in that case.
    if (!ini.load())
        return false;
    *dzien = ini.intValue(QStringLiteral("Aktualizacja"), QStringLiteral("Sprawdz"), 0);
    // A missing key and a stored 0 are treated alike: on day N the date is seeded as N+4, so the
    // first version check comes four days later.
    if (*dzien == 0) {
        *dzien = NumerDnia(QDate::currentDate()) + 4;
        ini.setInt(QStringLiteral("Aktualizacja"), QStringLiteral("Sprawdz"), *dzien);
        ini.save();
    }
    return true;
}
