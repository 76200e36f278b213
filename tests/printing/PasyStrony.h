#pragma once

#include "WydrukTestUtil.h"

#include "printing/DokumentWydruku.h"
#include "printing/EksportWydruku.h"
#include "printing/PrzygotujWydruk.h"
#include "templates/SzablonPliku.h"

#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

// A letterhead looked at as the page shows it: rows of a page rendered by
// pdftoppm sorted into text, lines across the text and shaded bands; and the
// text of a saved template as unrtf reads it.

namespace wydruk_test
{

// Rows of a rendered page, from the top.
struct Wiersz {
    bool tekst = false; // any dark pixel
    bool linia = false; // one unbroken dark run over much of the text width
    bool szary = false; // shading over much of the text width
};

// Runs of equal rows: 'T' text, 'L' line, 'S' shading.
struct Pas {
    char rodzaj;
    int gora;
    int dol;
};

inline QList<Pas> pasy(const QImage& obraz)
{
    const int szerokosc = obraz.width();
    const int dlugaLinia = szerokosc * 6 / 10; // the text width is about 86 %
    QList<Pas> wynik;
    for (int y = 0; y < obraz.height(); ++y) {
        Wiersz w;
        int ciag = 0;
        int najdluzszy = 0;
        int szarych = 0;
        for (int x = 0; x < szerokosc; ++x) {
            const int szarosc = qGray(obraz.pixel(x, y));
            const bool ciemny = szarosc < 110;
            ciag = ciemny ? ciag + 1 : 0;
            najdluzszy = qMax(najdluzszy, ciag);
            szarych += szarosc >= 185 && szarosc <= 215;
            w.tekst = w.tekst || ciemny;
        }
        w.linia = najdluzszy >= dlugaLinia;
        w.szary = szarych >= dlugaLinia;
        const char rodzaj = w.linia ? 'L' : w.szary ? 'S' : w.tekst ? 'T' : 0;
        if (!rodzaj)
            continue;
        if (!wynik.isEmpty() && wynik.last().rodzaj == rodzaj && wynik.last().dol >= y - 1)
            wynik.last().dol = y;
        else
            wynik.append({rodzaj, y, y});
    }
    return wynik;
}

inline QString rodzaje(const QList<Pas>& lista)
{
    QString wynik;
    for (const Pas& p : lista)
        wynik += QLatin1Char(p.rodzaj);
    return wynik;
}

// The text unrtf reads, its letters past ASCII given as HTML entities.
inline QString tekstUnrtf(const QString& plik)
{
    int kod = -1;
    QString html = uruchom(QStringLiteral("unrtf"), {QStringLiteral("--html"), plik}, &kod);
    EXPECT_EQ(kod, 0);
    html.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    static const QRegularExpression encja(QStringLiteral("&#(\\d+);"));
    QString tekst;
    qsizetype ostatni = 0;
    auto it = encja.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        tekst += html.mid(ostatni, m.capturedStart() - ostatni) +
                 QChar(char16_t(m.captured(1).toUInt()));
        ostatni = m.capturedEnd();
    }
    tekst += html.mid(ostatni);
    for (const auto& [nazwa, znak] :
         {std::pair("&oacute;", "ó"), std::pair("&Oacute;", "Ó"), std::pair("&ndash;", "–"),
          std::pair("&nbsp;", " "), std::pair("&amp;", "&")})
        tekst.replace(QLatin1String(nazwa), QString::fromUtf8(znak));
    return tekst;
}

// A printout with the profile's header and footer templates whose body starts
// with the letterhead too, printed to PDF beside sciezka and rendered at 150
// dots per inch.
inline QImage wydrukujZPapierem(const _ReceptaWystawcaInfo& profil, const QString& papierFirmowy,
                                const QString& sciezka)
{
    TFormCreateWydruk wydruk;
    WyczyscDokument(&wydruk.RichViewEdit1);
    wydruk.WczytajNaglowekStopke(&profil, _PacjentInfo());
    QTextDocument papier;
    EXPECT_TRUE(WczytajSzablon(papierFirmowy, &papier));
    DodajDokument(&wydruk.RichViewEdit1, papier);
    DodajAkapit(&wydruk.RichViewEdit1, QStringLiteral("Opis badania"), 0, 0);
    const QString pdf = sciezka + QStringLiteral(".pdf");
    EXPECT_TRUE(ZapiszPdf(&wydruk.RichViewEdit1, &wydruk.RichViewEditHeader,
                          &wydruk.RichViewEditFooter, UkladPdf(wydruk.RVPrint1.marginesy, false),
                          pdf));
    int kod = -1;
    uruchom(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf, sciezka},
            &kod);
    EXPECT_EQ(kod, 0);
    return QImage(sciezka + QStringLiteral(".png"));
}

} // namespace wydruk_test
