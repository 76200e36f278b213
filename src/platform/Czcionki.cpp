#include "platform/Czcionki.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <tuple>
#include <vector>

namespace
{

struct Czcionka {
    const char* rodzina;
    QStringList pliki;
};

bool jestRodzina(const QString& rodzina)
{
    return QFontDatabase::families().contains(rodzina, Qt::CaseInsensitive);
}

// The path of the first file loaded; empty when the family was there already
// or no file of it could be loaded.
QString zaladujZFolderow(const Czcionka& czcionka)
{
    if (jestRodzina(QString::fromLatin1(czcionka.rodzina)))
        return QString();
    for (const QString& folder : FolderyCzcionek()) {
        QString zaladowany;
        for (const QString& plik : czcionka.pliki) {
            const QString sciezka = QDir(folder).filePath(plik);
            if (QFileInfo::exists(sciezka) && QFontDatabase::addApplicationFont(sciezka) >= 0 &&
                zaladowany.isEmpty())
                zaladowany = sciezka;
        }
        if (!zaladowany.isEmpty())
            return zaladowany;
    }
    return QString();
}

// The bold faces that stand in for Tahoma Bold, the closest in width first.
QStringList plikiPogrubienia()
{
    QStringList pliki;
    for (const QString& folder : FolderyCzcionek())
        pliki << QDir(folder).filePath(QStringLiteral("DejaVuSansCondensed-Bold.ttf"));
    pliki << QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf")
          << QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf")
          << QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf");
    return pliki;
}

QByteArray wczytaj(const QString& sciezka)
{
    QFile plik(sciezka);
    return plik.open(QIODevice::ReadOnly) ? plik.readAll() : QByteArray();
}

void zaladujPogrubienieTahomy(const QString& zwykla)
{
    const QByteArray wzor = wczytaj(zwykla);
    for (const QString& sciezka : plikiPogrubienia()) {
        const QByteArray dane = CzcionkaJakoKrojRodziny(
            wczytaj(sciezka), wzor, QStringLiteral("Tahoma"), QStringLiteral("Bold"));
        if (!dane.isEmpty() && QFontDatabase::addApplicationFontFromData(dane) >= 0)
            return;
    }
}

// Big-endian numbers of the font file format.
quint32 liczba(const QByteArray& dane, qsizetype od, int bajty)
{
    quint32 wynik = 0;
    for (int i = 0; i < bajty; ++i)
        wynik = (wynik << 8) | quint8(dane[od + i]);
    return wynik;
}

void dopisz(QByteArray& dane, quint32 wartosc, int bajty)
{
    for (int i = bajty - 1; i >= 0; --i)
        dane.append(char((wartosc >> (8 * i)) & 0xFF));
}

void wpisz(QByteArray& dane, qsizetype od, quint32 wartosc)
{
    for (int i = 0; i < 4; ++i)
        dane[od + i] = char((wartosc >> (8 * (3 - i))) & 0xFF);
}

quint32 sumaKontrolna(const QByteArray& tabela)
{
    QByteArray wyrownana = tabela;
    while (wyrownana.size() % 4)
        wyrownana.append('\0');
    quint32 suma = 0;
    for (qsizetype i = 0; i < wyrownana.size(); i += 4)
        suma += liczba(wyrownana, i, 4);
    return suma;
}

struct Nazwa {
    quint16 platforma, kodowanie, jezyk, id;
    QByteArray tekst;
};

QByteArray utf16be(const QString& tekst)
{
    QByteArray wynik;
    for (const QChar znak : tekst)
        dopisz(wynik, znak.unicode(), 2);
    return wynik;
}

// The records of a 'name' table but those naming the family and the style.
bool pozostaleNazwy(const QByteArray& tabela, std::vector<Nazwa>& nazwy)
{
    if (tabela.size() < 6)
        return false;
    const quint32 ile = liczba(tabela, 2, 2);
    const quint32 napisy = liczba(tabela, 4, 2);
    if (6 + 12 * qsizetype(ile) > tabela.size())
        return false;
    // Family, style and full name, the typographic and the WWS family and style.
    const quint16 zastepowane[] = {1, 2, 4, 16, 17, 21, 22};
    for (quint32 i = 0; i < ile; ++i) {
        const qsizetype r = 6 + 12 * qsizetype(i);
        Nazwa n{quint16(liczba(tabela, r, 2)),
                quint16(liczba(tabela, r + 2, 2)),
                quint16(liczba(tabela, r + 4, 2)),
                quint16(liczba(tabela, r + 6, 2)),
                {}};
        const qsizetype dlugosc = liczba(tabela, r + 8, 2);
        const qsizetype od = qsizetype(napisy) + liczba(tabela, r + 10, 2);
        if (od + dlugosc > tabela.size())
            return false;
        if (std::find(std::begin(zastepowane), std::end(zastepowane), n.id) !=
            std::end(zastepowane))
            continue;
        n.tekst = tabela.mid(od, dlugosc);
        nazwy.push_back(n);
    }
    return true;
}

QByteArray tabelaNazw(std::vector<Nazwa> nazwy)
{
    std::sort(nazwy.begin(), nazwy.end(), [](const Nazwa& a, const Nazwa& b) {
        return std::tie(a.platforma, a.kodowanie, a.jezyk, a.id) <
               std::tie(b.platforma, b.kodowanie, b.jezyk, b.id);
    });
    QByteArray tabela;
    QByteArray napisy;
    dopisz(tabela, 0, 2);
    dopisz(tabela, quint32(nazwy.size()), 2);
    dopisz(tabela, quint32(6 + 12 * nazwy.size()), 2);
    for (const Nazwa& n : nazwy) {
        for (quint16 pole : {n.platforma, n.kodowanie, n.jezyk, n.id})
            dopisz(tabela, pole, 2);
        dopisz(tabela, quint32(n.tekst.size()), 2);
        dopisz(tabela, quint32(napisy.size()), 2);
        napisy += n.tekst;
    }
    return tabela + napisy;
}

// Where a table of a font lies: its directory entry, or -1.
qsizetype wpisTabeli(const QByteArray& czcionka, const char* nazwa)
{
    if (czcionka.size() < 12)
        return -1;
    const quint32 tabele = liczba(czcionka, 4, 2);
    if (12 + 16 * qsizetype(tabele) > czcionka.size())
        return -1;
    for (quint32 i = 0; i < tabele; ++i) {
        const qsizetype w = 12 + 16 * qsizetype(i);
        if (czcionka.mid(w, 4) == nazwa)
            return w;
    }
    return -1;
}

// The OS/2 table of a font, when it is whole and long enough for what is read
// and changed here (its fields up to the vendor's identifier).
bool tabelaOs2(const QByteArray& czcionka, qsizetype wpis, qsizetype& od)
{
    if (wpis < 0)
        return false;
    od = liczba(czcionka, wpis + 8, 4);
    const qsizetype dlugosc = liczba(czcionka, wpis + 12, 4);
    return dlugosc >= 62 && od + dlugosc <= czcionka.size();
}

// The maker's four letters, which the font database files a face under.
QByteArray producent(const QByteArray& czcionka)
{
    qsizetype od = 0;
    if (!tabelaOs2(czcionka, wpisTabeli(czcionka, "OS/2"), od))
        return QByteArray();
    return czcionka.mid(od + 58, 4);
}

// A face of a family is chosen by its maker, style, weight and width: one
// filed under another maker or as narrower than the regular face would lose
// to the regular face emboldened. The face takes the maker of the family's
// regular face and the width class "normal".
void dopasujOs2(QByteArray& czcionka, qsizetype wpis, const QByteArray& producentWzoru)
{
    qsizetype od = 0;
    if (!tabelaOs2(czcionka, wpis, od))
        return;
    czcionka[od + 6] = 0;
    czcionka[od + 7] = 5; // usWidthClass: medium (normal)
    if (producentWzoru.size() == 4)
        czcionka.replace(od + 58, 4, producentWzoru);
    const qsizetype dlugosc = liczba(czcionka, wpis + 12, 4);
    wpisz(czcionka, wpis + 4, sumaKontrolna(czcionka.mid(od, dlugosc)));
}

// What the process knows of font families: the installed ones, read once,
// and the answers about other names.
struct PamiecRodzin {
    QMutex blokada;
    bool wczytana = false;
    QSet<QString> zainstalowane; // lower case
    QHash<QString, bool> odpowiedzi;
    QString zastepcza; // the family the system gives a name it has nothing for
};

PamiecRodzin& pamiecRodzin()
{
    static PamiecRodzin pamiec;
    return pamiec;
}

// Answers kept at most; a text naming more fonts asks within its allowance.
constexpr qsizetype MaksOdpowiedzi = 4096;

QString bezOdlewni(QString rodzina)
{
    // "Nimbus Sans [urw]": the foundry Qt adds in brackets.
    const qsizetype odlewnia = rodzina.indexOf(QLatin1String(" ["));
    if (odlewnia > 0 && rodzina.endsWith(u']'))
        rodzina.truncate(odlewnia);
    return rodzina;
}

void zapomnijRodziny()
{
    PamiecRodzin& p = pamiecRodzin();
    const QMutexLocker zamek(&p.blokada);
    p.wczytana = false;
    p.zainstalowane.clear();
    p.odpowiedzi.clear();
    p.zastepcza.clear();
}

// Called with the lock held.
void wczytajRodziny(PamiecRodzin& p)
{
    if (p.wczytana)
        return;
    p.wczytana = true;
    for (const QString& rodzina : QFontDatabase::families())
        p.zainstalowane.insert(bezOdlewni(rodzina).toLower());
    p.zastepcza =
        bezOdlewni(QFontInfo(QFont(QStringLiteral("Kestrin: nie ma takiej czcionki"))).family())
            .toLower();
    // Fonts the program loads later, or a changed system, are read anew.
    static bool polaczone = false;
    if (!polaczone) {
        polaczone = true;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
                         [] { zapomnijRodziny(); });
    }
}

} // namespace

bool RodzinaCzcionkiZnana(const QString& rodzina, int& zapytania)
{
    // Without an application there is no font database to ask, nor text to
    // lay out.
    if (!qGuiApp || rodzina.trimmed().isEmpty())
        return !rodzina.trimmed().isEmpty();
    // The program's own fonts count as installed ones.
    ZaladujCzcionki();
    PamiecRodzin& p = pamiecRodzin();
    const QMutexLocker zamek(&p.blokada);
    wczytajRodziny(p);
    const QString klucz = bezOdlewni(rodzina.trimmed()).toLower();
    if (p.zainstalowane.contains(klucz) || !QFont::substitutes(rodzina.trimmed()).isEmpty())
        return true;
    const auto znana = p.odpowiedzi.constFind(klucz);
    if (znana != p.odpowiedzi.cend())
        return *znana;
    if (zapytania <= 0)
        return false;
    --zapytania;
    const QString dana = bezOdlewni(QFontInfo(QFont(rodzina.trimmed())).family()).toLower();
    const bool odpowiedz = !dana.isEmpty() && dana != p.zastepcza;
    if (p.odpowiedzi.size() < MaksOdpowiedzi)
        p.odpowiedzi.insert(klucz, odpowiedz);
    return odpowiedz;
}

QStringList FolderyCzcionek()
{
    QStringList foldery;
    if (QCoreApplication::instance())
        foldery << QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
    foldery << QStringLiteral("/usr/share/wine/fonts")
            << QStringLiteral("/usr/share/fonts/truetype/wine")
            << QStringLiteral("/usr/lib/wine/fonts") << QStringLiteral("/usr/share/fonts/wine");
    return foldery;
}

QByteArray CzcionkaJakoKrojRodziny(const QByteArray& czcionka, const QByteArray& wzor,
                                   const QString& rodzina, const QString& styl)
{
    const qsizetype wpis = wpisTabeli(czcionka, "name");
    const qsizetype wpisOs2 = wpisTabeli(czcionka, "OS/2");
    if (wpis < 0)
        return {};
    const qsizetype od = liczba(czcionka, wpis + 8, 4);
    const qsizetype dlugosc = liczba(czcionka, wpis + 12, 4);
    if (od + dlugosc > czcionka.size())
        return {};
    std::vector<Nazwa> nazwy;
    if (!pozostaleNazwy(czcionka.mid(od, dlugosc), nazwy))
        return {};
    // Windows names in Unicode, which every reader of fonts understands.
    nazwy.push_back({3, 1, 0x409, 1, utf16be(rodzina)});
    nazwy.push_back({3, 1, 0x409, 2, utf16be(styl)});
    nazwy.push_back({3, 1, 0x409, 4, utf16be(rodzina + u' ' + styl)});
    const QByteArray nowa = tabelaNazw(nazwy);

    // The new table goes at the end; the old one is left unused where it was.
    QByteArray wynik = czcionka;
    dopasujOs2(wynik, wpisOs2, producent(wzor));
    while (wynik.size() % 4)
        wynik.append('\0');
    wpisz(wynik, wpis + 4, sumaKontrolna(nowa));
    wpisz(wynik, wpis + 8, quint32(wynik.size()));
    wpisz(wynik, wpis + 12, quint32(nowa.size()));
    wynik += nowa;
    while (wynik.size() % 4)
        wynik.append('\0');
    return wynik;
}

void ZaladujCzcionki()
{
    static bool zaladowane = false;
    if (zaladowane)
        return;
    zaladowane = true;

    const QString tahoma = zaladujZFolderow({"Tahoma", {QStringLiteral("tahoma.ttf")}});
    if (!tahoma.isEmpty())
        zaladujPogrubienieTahomy(tahoma);
    zaladujZFolderow({"MS Sans Serif", {QStringLiteral("ms_sans_serif.ttf")}});
    if (!jestRodzina(QStringLiteral("Arial")))
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}
