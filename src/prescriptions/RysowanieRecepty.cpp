#include "prescriptions/RysowanieRecepty.h"

#include "data/ReceptaInfo.h"
#include "platform/Czcionki.h"
#include "platform/CzytnikObrazow.h"
#include "platform/KodItf.h"
#include "platform/Text.h"
#include "settings/Ustawienia.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace
{

constexpr int NajwiekszyModul = 49;

// Stored texts end their lines with CR LF; the painter breaks at "\n".
QString doRysowania(const QString& tekst)
{
    QString wynik = tekst;
    wynik.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    wynik.replace(u'\r', u'\n');
    return wynik;
}

// Draws a text wrapped at word boundaries in the rectangle and gives the
// height it took. An empty text takes one line, as a line of the form does.
int rysujZawiniety(QPainter& painter, const QRect& ramka, int wyrownanie, const QString& tekst)
{
    if (tekst.isEmpty())
        return WysokoscTekstu(painter);
    QRect zajete;
    painter.drawText(ramka, wyrownanie | Qt::AlignTop | Qt::TextWordWrap, doRysowania(tekst),
                     &zajete);
    return zajete.height();
}

void rysujWLinii(QPainter& painter, int x, int y, const QString& tekst)
{
    const QFontMetrics miary(painter.font(), painter.device());
    painter.drawText(QPoint(x, y + miary.ascent()), tekst);
}

// The face the font is drawn in, whatever family it asks for: a family that
// is not there (Tahoma before the printout fonts are loaded) is drawn in
// another face of other proportions.
QString krojCzcionki(const QFont& czcionka, QPaintDevice* urzadzenie)
{
    const QFontInfo kroj(czcionka);
    const int dpi = urzadzenie ? urzadzenie->logicalDpiY() : 0;
    return kroj.family() + u'|' + kroj.styleName() + u'|' + QString::number(kroj.weight()) + u'|' +
           QString::number(kroj.italic()) + u'|' + QString::number(dpi);
}

// The cell height of the face at that pixel size on the device.
int wysokoscKomorki(QFont czcionka, QPaintDevice* urzadzenie, int piksele)
{
    czcionka.setPixelSize(piksele);
    return QFontMetrics(czcionka, urzadzenie).height();
}

// The largest pixel size whose cell height is at most wysokosc: exactly it
// where some size gives it. Found once per face, device resolution and
// height; the form sets many font heights on every redraw.
int rozmiarDlaWysokosci(const QFont& czcionka, QPaintDevice* urzadzenie, int wysokosc)
{
    static QHash<QString, int> znane;
    const QString klucz = krojCzcionki(czcionka, urzadzenie) + u'|' + QString::number(wysokosc);
    const auto it = znane.constFind(klucz);
    if (it != znane.constEnd())
        return it.value();
    constexpr int Wzorcowa = 1000;
    const int naWzorcowej = wysokoscKomorki(czcionka, urzadzenie, Wzorcowa);
    int piksele =
        naWzorcowej > 0 ? std::max(1, int(double(wysokosc) * Wzorcowa / naWzorcowej)) : wysokosc;
    while (piksele > 1 && wysokoscKomorki(czcionka, urzadzenie, piksele) > wysokosc)
        --piksele;
    // Cell heights grow by rounding steps: the next size may still fit.
    for (int krok = 0; krok < 8; ++krok) {
        if (wysokoscKomorki(czcionka, urzadzenie, piksele + 1) > wysokosc)
            break;
        ++piksele;
    }
    znane.insert(klucz, piksele);
    return piksele;
}

struct Lek {
    QPainter& painter;
    double lewy;
    double szerokosc;
    double biezacy; // the running top

    QRect ramka() const { return QRect(int(lewy), int(biezacy), int(szerokosc), int(szerokosc)); }
    void rysuj(const QString& tekst, int wyrownanie = Qt::AlignLeft)
    {
        biezacy += rysujZawiniety(painter, ramka(), wyrownanie, tekst);
    }
};

QString liniaNazwy(const _LekInfo& lek)
{
    if (lek.receptura)
        return QString();
    QString linia = lek.nazwa;
    if (lek.NieZamieniac)
        linia += QStringLiteral(" „nie zamieniać”");
    if (lek.cCito)
        linia += QStringLiteral(" „Cito”");
    return linia;
}

bool pokazOdplatnosc(const _LekInfo& lek, bool ukryj)
{
    if (ukryj)
        return false;
    return !(gBlokuj100Proc && trimText(lek.odplatnosc) == QLatin1String("100%"));
}

QString liniaIlosci(const _LekInfo& lek)
{
    const QString opakowanie = trimText(lek.IloscWOpakowaniu).isEmpty()
                                   ? QString()
                                   : u'(' + lek.IloscWOpakowaniu + QStringLiteral(" w op)");
    return trimText(trimText(opakowanie) + QStringLiteral(" x ") + lek.Ilosc + u' ' +
                    lek.JednostkaMiary);
}

} // namespace

void UstawWysokoscCzcionki(QPainter& painter, int wysokosc)
{
    // The form's Tahoma is one of the printout fonts; whatever draws first
    // after the start must find it loaded.
    ZaladujCzcionki();
    QFont czcionka = painter.font();
    // Letter by letter, as printouts: "fi" and "fl" stay findable in a PDF.
    czcionka.setStyleStrategy(QFont::PreferNoShaping);
    czcionka.setPixelSize(rozmiarDlaWysokosci(czcionka, painter.device(), std::max(1, wysokosc)));
    painter.setFont(czcionka);
}

int WysokoscTekstu(const QPainter& painter)
{
    return QFontMetrics(painter.font(), painter.device()).height();
}

double RysujKodKreskowy(QPainter* painter, double modul, double lewy, double gora,
                        const QString& cyfry, double wysokosc)
{
    const QList<int> elementy = KodItf::Elementy(cyfry);
    if (elementy.isEmpty())
        return 0;
    int m = int(modul);
    if (m < 1 || m > NajwiekszyModul)
        m = 1;
    const int szerokosc = KodItf::SzerokoscWModulach(cyfry) * m;
    if (painter) {
        const int x0 = int(lewy);
        const int y0 = int(gora);
        const int h = int(wysokosc);
        painter->fillRect(x0, y0, szerokosc, h, Qt::white);
        int x = x0;
        for (qsizetype i = 0; i < elementy.size(); ++i) {
            const int w = elementy.at(i) * m;
            if (i % 2 == 0)
                painter->fillRect(x, y0, w, h, Qt::black);
            x += w;
        }
    }
    return szerokosc;
}

void RysujLeki(const _ReceptaInfo& recepta, QPainter& painter, double lewy, double gora,
               double szerokosc, double odstep, int przesuniecieOdplatnosci, bool ukryjOdplatnosc)
{
    QFont czcionka = painter.font();
    czcionka.setBold(false);
    czcionka.setItalic(false);
    czcionka.setUnderline(false);
    czcionka.setStyleStrategy(QFont::PreferNoShaping);
    painter.setFont(czcionka);
    Lek lek{painter, lewy, szerokosc, gora};
    for (int i = 0; i < recepta.LiczbaLekow(); ++i) {
        const _LekInfo& dane = recepta.Lek(i);
        if (i > 0)
            lek.biezacy = std::max(lek.biezacy, double(int(gora + i * odstep)));
        const int wysokoscNazwy =
            rysujZawiniety(painter, lek.ramka(), Qt::AlignLeft, liniaNazwy(dane));
        if (pokazOdplatnosc(dane, ukryjOdplatnosc))
            rysujWLinii(painter, int(lewy + szerokosc + przesuniecieOdplatnosci / 3),
                        int(lek.biezacy + WysokoscTekstu(painter)), dane.odplatnosc);
        lek.biezacy += wysokoscNazwy;
        if (dane.receptura) {
            QString tresc = dane.trescRecptury;
            if (dane.cCito)
                tresc += QStringLiteral("\r\n\r\n") + QString(20, u' ') + QStringLiteral("„Cito”");
            lek.rysuj(tresc);
            return;
        }
        lek.rysuj(dane.Postac + u' ' + dane.Dawka);
        lek.rysuj(liniaIlosci(dane), Qt::AlignRight);
        if (recepta.JestRpw() || !dane.calkowitaIloscSubstT.isEmpty())
            lek.rysuj(QStringLiteral("\r\n") + dane.calkowitaIloscSubstT + QStringLiteral("\r\n"));
        if (!dane.Dawakowanie.isEmpty())
            lek.rysuj(dane.Dawakowanie);
        if (dane.psychotrop)
            rysujZawiniety(painter, lek.ramka(), Qt::AlignLeft,
                           u'(' + dane.calkowitaIloscSubstT + u')');
    }
}

void RysujPieczatke(const _ReceptaInfo& recepta, QPainter& painter, double gora, double srodek,
                    double wysokoscCzcionki)
{
    QFont czcionka = painter.font();
    czcionka.setBold(false);
    czcionka.setItalic(false);
    czcionka.setUnderline(false);
    czcionka.setStyleStrategy(QFont::PreferNoShaping);
    painter.setFont(czcionka);
    UstawWysokoscCzcionki(painter, int(wysokoscCzcionki));
    const int h = WysokoscTekstu(painter);
    const QFontMetrics miary(painter.font(), painter.device());
    const _ReceptaWystawcaInfo& w = recepta.wystawca;
    const QString linie[] = {w.nazwa1, w.nazwa2, w.nazwa3, w.nazwa4, w.nazwa5, w.nazwa6};
    for (int k = 0; k < 6; ++k) {
        const QString& linia = linie[k];
        rysujWLinii(painter, int(srodek - miary.horizontalAdvance(linia) / 2), int(gora + k * h),
                    linia);
    }
}

bool RysujObraz(QPainter& painter, const QString& plik, int lewy, int gora, double szerokosc,
                double wysokosc)
{
    if (plik.isEmpty())
        return false;
    // Read no larger than the box covers on the device: a stamp scanned at
    // 1200 dpi costs no more than a small one.
    const QSizeF naUrzadzeniu =
        painter.combinedTransform().mapRect(QRectF(0, 0, szerokosc, wysokosc)).size();
    const QSize obszar(std::max(1, qCeil(naUrzadzeniu.width())),
                       std::max(1, qCeil(naUrzadzeniu.height())));
    const WczytanyObraz wczytany = WczytajObraz(plik, obszar);
    const QImage& obraz = wczytany.obraz;
    const QSize wlasny = wczytany.wlasny;
    if (obraz.isNull() || wlasny.width() < 1 || wlasny.height() < 1)
        return false;
    const int W = int(szerokosc);
    const int H = int(wysokosc);
    const double sx = double(W) / wlasny.width();
    const double sy = double(H) / wlasny.height();
    double skala = sx;
    int przesuniecie = 0;
    if (sy < sx) {
        skala = sy;
        przesuniecie = int((W - wlasny.width() * sy) / 2);
    }
    const QRect cel(lewy + przesuniecie, gora, int(wlasny.width() * skala),
                    int(wlasny.height() * skala));
    const bool gladko = painter.renderHints().testFlag(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(cel, obraz);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, gladko);
    return true;
}

QString KodUprawnien(const _ReceptaInfo& recepta)
{
    const qsizetype myslnik = recepta.uprawnienia.indexOf(u'-');
    return trimText(myslnik < 0 ? recepta.uprawnienia : recepta.uprawnienia.left(myslnik));
}
