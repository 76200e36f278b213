/*
 * Keeps the dosage dictionary as a list sorted by polishCompare with no two equal entries, and as
 * a text file. Wczytaj decodes the file and passes each trimmed line through Dodaj. Zapisz reads
 * the file again into a copy of the list, so entries another copy wrote are kept, takes out the
 * deleted ones, and then replaces the file in one step.
 */
#include "prescriptions/SlownikDawkowania.h"

#include "platform/CodePage.h"
#include "platform/PolishText.h"
#include "settings/Sciezki.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

QString SlownikDawkowania::Plik()
{
    return gSciezkaUzytkownika + QStringLiteral("dawkowanie.txt");
}

const QStringList& SlownikDawkowania::Domyslne()
{
    static const QStringList domyslne = {QStringLiteral("1x1"),   QStringLiteral("2x1"),
                                         QStringLiteral("3x1"),   QStringLiteral("1x1x1"),
                                         QStringLiteral("1x0x1"), QStringLiteral("0x0x1")};
    return domyslne;
}

void SlownikDawkowania::Dodaj(QStringList& lista, const QString& dawkowanie)
{
    if (dawkowanie.isEmpty())
        return;
    // Binary search, so the list must already be sorted by polishCompare; Dodaj keeps that order
    // only if it holds on entry.
    const auto miejsce = std::lower_bound(
        lista.begin(), lista.end(), dawkowanie,
        [](const QString& a, const QString& b) { return polishCompare(a, b) < 0; });
    // An entry that polishCompare finds equal is skipped, so reading the same file twice adds
    // nothing.
    if (miejsce != lista.end() && polishCompare(*miejsce, dawkowanie) == 0)
        return;
    lista.insert(miejsce, dawkowanie);
}

bool SlownikDawkowania::Wczytaj(QStringList& lista, const QString& plik)
{
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString tekst = decodeUtf8OrCp1250(f.readAll());
    if (f.error() != QFileDevice::NoError)
        return false;
    // CR LF lines leave a trailing CR after the split on "\n"; trimmed() removes it, and Dodaj
    // drops the lines that end up empty.
    for (const QString& linia : tekst.split(u'\n'))
        Dodaj(lista, linia.trimmed());
    return true;
}

bool SlownikDawkowania::Zapisz(QStringList& lista, const QStringList& usuniete, const QString& plik)
{
    QStringList wspolna = lista;
    // The result is ignored: a missing file only means there is nothing to merge.
    Wczytaj(wspolna, plik);
    for (const QString& u : usuniete)
        wspolna.removeAll(u);
    // The list takes the merged entries before the write, so it holds them even when the write
    // fails.
    lista = wspolna;

    QDir().mkpath(QFileInfo(plik).absolutePath());
    // QSaveFile writes to a temporary file and replaces the old one only on commit, so a failed
    // save leaves the old file whole.
    QSaveFile f(plik);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray dane;
    for (const QString& linia : std::as_const(wspolna))
        dane += linia.toUtf8() + "\r\n";
    f.write(dane);
    return f.commit();
}
