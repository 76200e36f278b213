/*
 * Turns a typed decimal amount and a unit into Polish words, and supplies the validator that keeps
 * the typed number to that shape. The text is split at the comma into whole and fractional digit
 * strings, each read by czesc and worded by Slownie. A fraction of one to four in a single
 * position with up to five places takes ready feminine words; any other fraction is worded as a
 * number followed by a genitive denominator chosen by its digit count.
 */
#include "prescriptions/KalkulatorSlowny.h"

#include "prescriptions/Liczby_z_gramatyka.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>

#include <array>

namespace
{

// Fractions 1 to 4 read as feminine words with their own ending; the column
// is the number of decimal places.
const std::array<std::array<const char*, 5>, 4> Ulamki = {{
    {"jedna dziesiętna", "jedna setna", "jedna tysięczna", "jedna dziesięciotysięczna",
     "jedna stutysięczna"},
    {"dwie dziesiętne", "dwie setne", "dwie tysięczne", "dwie dziesięciotysięczne",
     "dwie stutysięczne"},
    {"trzy dziesiętne", "trzy setne", "trzy tysięczne", "trzy dziesięciotysięczne",
     "trzy stutysięczne"},
    {"cztery dziesiętne", "cztery setne", "cztery tysięczne", "cztery dziesięciotysięczne",
     "cztery stutysięczne"},
}};

const std::array<const char*, 5> Mianowniki = {" dziesiętnych", " setnych", " tysięcznych",
                                               " dziesięciotysięcznych", " stutysięcznych"};

// "1", "01", ... "00004": the fraction with its own words, or empty.
QString ulamekWlasny(const QString& f)
{
    if (f.isEmpty() || f.size() > 5)
        return QString();
    const int d = f.back().digitValue();
    if (d < 1 || d > 4 || f.left(f.size() - 1) != QString(f.size() - 1, u'0'))
        return QString();
    return QString::fromUtf8(Ulamki[d - 1][f.size() - 1]);
}

// A part as a 32-bit value: empty is 0; anything else that is not a number
// of at most nine digits fails.
bool czesc(const QString& tekst, int& wartosc)
{
    if (tekst.isEmpty()) {
        wartosc = 0;
        return true;
    }
    if (tekst.size() > 9)
        return false;
    bool ok = false;
    wartosc = tekst.toInt(&ok);
    return ok && wartosc >= 0;
}

class LiczbaZPrzecinkiem : public QRegularExpressionValidator
{
public:
    explicit LiczbaZPrzecinkiem(QObject* rodzic)
        : QRegularExpressionValidator(
              QRegularExpression(QStringLiteral("[0-9]{0,9}(,[0-9]{0,5})?")), rodzic)
    {
    }
    State validate(QString& tekst, int& pozycja) const override
    {
        tekst.replace(u'.', u',');
        return QRegularExpressionValidator::validate(tekst, pozycja);
    }
};

QString dolacz(const QString& w, const QString& f)
{
    // When the whole part reads "zero", only the fraction is kept: "0,5" gives no "zero i".
    return w == QLatin1String("zero") ? f : w + QStringLiteral(" i ") + f;
}

} // namespace

QString IloscSlownie(const QString& liczba, const QString& jednostka)
{
    if (liczba.isEmpty())
        return QString();
    QString tekst = liczba;
    tekst.replace(u'.', u',');
    const qsizetype przecinek = tekst.indexOf(u',');
    const QString i = (przecinek < 0 ? tekst : tekst.left(przecinek)).trimmed();
    const QString f = przecinek < 0 ? QString() : tekst.mid(przecinek + 1).trimmed();
    int a = 0;
    int b = 0;
    // Either part failing empties the whole result, unit included.
    if (!czesc(i, a) || !czesc(f, b))
        return QString();
    QString w = Slownie(a).trimmed();
    if (b > 0) {
        // Example: "2,25" has no own words for 25, so Slownie(25) is joined, and f's two digits
        // pick " setnych". A fraction of more than five digits gets no denominator.
        const QString wlasny = ulamekWlasny(f);
        if (!wlasny.isEmpty()) {
            w = dolacz(w, wlasny);
        } else {
            w = dolacz(w, Slownie(b).trimmed());
            if (f.size() <= int(Mianowniki.size()))
                w += QString::fromUtf8(Mianowniki[f.size() - 1]);
        }
    }
    // With an empty unit the trailing space is trimmed away.
    return QString(w.trimmed() + u' ' + jednostka).trimmed();
}

QValidator* WalidatorKalkulatora(QObject* rodzic)
{
    return new LiczbaZPrzecinkiem(rodzic);
}
