/*
 * Reads and writes header and footer template files as RTF, and sets the editor's global
 * parameters (gSzablon…) for one file. Folders are cleaned and given their trailing slash, so the
 * editor can join folder and name by plain concatenation. Failures come back as false, with a
 * Polish message through an optional string pointer.
 */
#include "templates/SzablonPliku.h"

#include "platform/rtf/Rtf.h"
#include "templates/_staleedytor.h"
#include "settings/Sciezki.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextDocument>

namespace
{

void ustawBlad(QString* blad, const QString& tekst)
{
    if (blad)
        *blad = tekst;
}

// cleanPath keeps the leading "//" of a network path while it makes other
// doubled separators single.
QString folderZUkosnikiem(const QString& folder)
{
    // An empty folder stays empty, so a bare file name joined to it stays a bare name.
    if (folder.isEmpty())
        return QString();
    return zUkosnikiem(QDir::cleanPath(QDir::fromNativeSeparators(folder)));
}

} // namespace

SciezkaSzablonu PodzielSciezkeSzablonu(const QString& sciezka)
{
    const QString sciezkaQt = QDir::fromNativeSeparators(sciezka);
    const qsizetype ukosnik = sciezkaQt.lastIndexOf(u'/');
    // No separator: the whole string is the name, e.g. "stopka.rvf" gives folder "" and name
    // "stopka.rvf".
    if (ukosnik < 0)
        return {QString(), sciezkaQt};
    // The slash stays with the folder part: "C:\a\\b\n.rvf" splits into "C:/a//b/" and "n.rvf",
    // and the folder is then cleaned to single separators.
    return {folderZUkosnikiem(sciezkaQt.left(ukosnik + 1)), sciezkaQt.mid(ukosnik + 1)};
}

void UstawParametrySzablonu(int tryb, const QString& folder, const QString& tytul,
                            const QString& plik)
{
    gSzablonPlik = plik;
    gSzablonFolder = folderZUkosnikiem(folder);
    gSzablonTytul = tytul;
    gSzablonTryb = tryb;
    // Each call resets this, so a caller that hides picture commands must set it after this call
    // and before the editor is built.
    gSzablonBezObrazow = false;
}

bool WczytajSzablon(const QString& plik, QTextDocument* dokument, QString* blad)
{
    // Cleared before anything else, so a missing file, or a read that ends early, leaves no
    // earlier text behind.
    dokument->clear();
    // A template not yet saved is a normal case: the editor starts blank and saving creates the
    // file.
    if (!QFileInfo::exists(plik))
        return true;
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) {
        ustawBlad(blad, QStringLiteral("Nie można odczytać szablonu:\n%1\n\n%2")
                            .arg(QDir::toNativeSeparators(plik), f.errorString()));
        return false;
    }
    const QByteArray dane = f.readAll();
    // An empty file is an empty template, not a broken one.
    if (dane.trimmed().isEmpty())
        return true;
    if (!readRtf(dane, dokument)) {
        ustawBlad(blad, QStringLiteral("Nie można odczytać szablonu:\n%1\n\nPlik nie jest w "
                                       "formacie RTF. Zapisanie szablonu zastąpi ten plik.")
                            .arg(QDir::toNativeSeparators(plik)));
        return false;
    }
    return true;
}

bool ZapiszSzablon(const QTextDocument& dokument, const QString& plik, QString* blad)
{
    // absolutePath resolves a relative name against the working directory; mkpath also returns
    // true when the folder already exists.
    const QString folder = QFileInfo(plik).absolutePath();
    if (!QDir().mkpath(folder)) {
        ustawBlad(blad, QStringLiteral("Nie można utworzyć folderu:\n%1\n\nSzablon nie został "
                                       "zapisany.")
                            .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    QSaveFile f(plik);
    // The three steps stop at the first failure. QSaveFile writes to a temporary file, and only
    // commit puts it in place of the target.
    if (!f.open(QIODevice::WriteOnly) || f.write(writeRtf(dokument)) < 0 || !f.commit()) {
        ustawBlad(blad, QStringLiteral("Nie można zapisać szablonu:\n%1\n\n%2")
                            .arg(QDir::toNativeSeparators(plik), f.errorString()));
        return false;
    }
    return true;
}
