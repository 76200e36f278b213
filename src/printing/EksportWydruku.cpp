/*
 * Writes a printout to RTF or PDF files and builds the messages and file names that go with it.
 * Both writers go through QSaveFile, so the target changes only on commit. The PDF path lays out
 * the pages with Paginator first and fails before touching the file when the header and footer
 * leave no room. The printout RTF path works on a clone, so removing the table-closing paragraphs
 * never changes the document on screen.
 */
#include "printing/EksportWydruku.h"

#include "platform/rtf/Rtf.h"
#include "printing/DokumentWydruku.h"

#include <QDate>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <memory>

namespace
{

QString bladZapisu(const QString& plik, const QString& powod)
{
    return QStringLiteral("Nie można zapisać pliku %1.\n%2").arg(plik, powod);
}

} // namespace

QString KomunikatZaDuzyNaglowek()
{
    return QStringLiteral("Nagłówek i stopka nie mieszczą się na stronie. "
                          "Zmniejsz nagłówek lub stopkę i spróbuj ponownie.");
}

bool ZapiszRtf(const QTextDocument& tresc, const QString& plik, QString* blad)
{
    QSaveFile f(plik);
    // The short-circuit stops at the first failing step and errorString then gives the reason; an
    // uncommitted QSaveFile leaves any existing target as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(writeRtf(tresc)) < 0 || !f.commit()) {
        if (blad)
            *blad = bladZapisu(plik, f.errorString());
        return false;
    }
    return true;
}

bool ZapiszRtfWydruku(const QTextDocument& tresc, const QString& plik, QString* blad)
{
    // clone() hands over ownership; the unique_ptr frees the copy on every return path.
    std::unique_ptr<QTextDocument> kopia(tresc.clone());
    UsunZamknieciaTabel(kopia.get());
    return ZapiszRtf(*kopia, plik, blad);
}

UkladStrony UkladPdf(const QMarginsF& marginesy, bool poziomo)
{
    UkladStrony uklad;
    uklad.rozmiar = QPageSize(QPageSize::A4);
    uklad.orientacja = poziomo ? QPageLayout::Landscape : QPageLayout::Portrait;
    uklad.marginesy = marginesy;
    // The header starts at the top margin and the footer ends at the bottom margin, so the margins
    // alone place both bands.
    uklad.naglowekOdGory = marginesy.top();
    uklad.stopkaOdDolu = marginesy.bottom();
    return uklad;
}

bool ZapiszPdf(QTextDocument* tresc, QTextDocument* naglowek, QTextDocument* stopka,
               const UkladStrony& uklad, const QString& plik, QString* blad)
{
    Paginator strony(tresc, naglowek, stopka, uklad);
    if (!strony.rozloz()) {
        if (blad)
            *blad = KomunikatZaDuzyNaglowek();
        return false;
    }
    QSaveFile f(plik);
    if (!f.open(QIODevice::WriteOnly)) {
        if (blad)
            *blad = bladZapisu(plik, f.errorString());
        return false;
    }
    {
        // The writer lives in its own scope, so it is destroyed before the file is committed.
        QPdfWriter pdf(&f);
        pdf.setCreator(QStringLiteral("Wendora"));
        // The writer's margins are zero because the layout given to Paginator already carries the
        // margins.
        pdf.setPageLayout(QPageLayout(uklad.rozmiar, uklad.orientacja, QMarginsF(0, 0, 0, 0)));
        if (!strony.drukuj(pdf)) {
            if (blad)
                *blad = bladZapisu(plik, QStringLiteral("Nie można utworzyć dokumentu PDF."));
            // Dropping the temporary file means no commit can follow, so the target stays
            // untouched.
            f.cancelWriting();
            return false;
        }
    }
    if (!f.commit()) {
        if (blad)
            *blad = bladZapisu(plik, f.errorString());
        return false;
    }
    return true;
}

QString NazwaPlikuWydruku(const QString& nazwisko, const QDate& dzien)
{
    QString nazwa;
    // What Windows or Linux refuse in a name, and what reads as a folder.
    for (const QChar znak : nazwisko.simplified())
        if (znak.unicode() >= 0x20 && !QStringLiteral("\\/:*?\"<>|").contains(znak))
            nazwa += znak;
    nazwa = nazwa.trimmed();
    // Example: "..Kowal/ski " is simplified to "..Kowal/ski", loses the slash, and then loses its
    // leading dots, giving "Kowalski 05-10-2024". Control characters below 0x20 are dropped as
    // well.
    while (nazwa.startsWith(u'.'))
        nazwa.remove(0, 1);
    if (nazwa.isEmpty())
        nazwa = QStringLiteral("Wydruk");
    return nazwa + u' ' + dzien.toString(QStringLiteral("dd-MM-yyyy"));
}
