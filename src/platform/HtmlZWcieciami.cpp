/*
 * Turns text with <IND x="..."> stops and <BR> breaks into one HTML table. The text is split at
 * each <BR>, and each line is cut into pieces at its stops. Every distinct x used on any line
 * becomes a column, sorted by x, and each row puts its pieces in the column of their x. A cell is
 * as wide as the gap to the next stop, so the same stop lines up on every line.
 */
#include "platform/HtmlZWcieciami.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace
{

// One piece of a line: its HTML and the x of the stop before it, which is 0 for text before the
// first stop.
struct Odcinek {
    int x = 0;
    QString html;
};

QList<Odcinek> OdcinkiLinii(const QString& linia)
{
    // Takes x with or without quotes and with blanks around "="; the tag itself is not copied into
    // the output.
    static const QRegularExpression Wciecie(QStringLiteral("<IND\\s+x\\s*=\\s*\"?(\\d+)\"?\\s*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<Odcinek> odcinki;
    Odcinek biezacy;
    qsizetype poczatek = 0;
    for (auto it = Wciecie.globalMatch(linia); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        biezacy.html = linia.mid(poczatek, m.capturedStart() - poczatek);
        // Empty pieces, from two stops in a row or a stop at the end of a line, are dropped, so
        // their x makes no column unless another line fills it.
        if (!biezacy.html.isEmpty())
            odcinki.append(biezacy);
        biezacy.x = m.captured(1).toInt();
        poczatek = m.capturedEnd();
    }
    biezacy.html = linia.mid(poczatek);
    if (!biezacy.html.isEmpty())
        odcinki.append(biezacy);
    return odcinki;
}

} // namespace

QString HtmlZWcieciami(const QString& tekst)
{
    static const QRegularExpression Podzial(QStringLiteral("<BR\\s*/?>"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<QList<Odcinek>> linie;
    QList<int> kolumny;
    for (const QString& linia : tekst.split(Podzial)) {
        linie.append(OdcinkiLinii(linia));
        for (const Odcinek& o : linie.constLast()) {
            if (!kolumny.contains(o.x))
                kolumny.append(o.x);
        }
    }
    std::sort(kolumny.begin(), kolumny.end());

    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    for (const QList<Odcinek>& linia : linie) {
        html += QLatin1String("<tr>");
        // A spacer cell moves the first column out to its x. For example, stops at 20 and 60 give
        // a spacer 20 wide, a cell 40 wide, and then a last cell with no width.
        if (!kolumny.isEmpty() && kolumny.first() > 0)
            html += QStringLiteral("<td width=\"%1\"></td>").arg(kolumny.first());
        for (qsizetype k = 0; k < kolumny.size(); ++k) {
            QString tresc;
            for (const Odcinek& o : linia) {
                // Pieces of one line that have the same x are joined in one cell.
                if (o.x == kolumny[k])
                    tresc += o.html;
            }
            if (k + 1 < kolumny.size())
                html += QStringLiteral("<td width=\"%1\">").arg(kolumny[k + 1] - kolumny[k]);
            else
                html += QLatin1String("<td>");
            html += tresc + QLatin1String("</td>");
        }
        html += QLatin1String("</tr>");
    }
    return html + QLatin1String("</table>");
}
