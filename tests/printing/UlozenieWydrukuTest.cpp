/*
 * Checks that a printout comes out the same whether its documents were laid out only when
 * paginated or after every change made while building them. porownaj runs a build and renders its
 * pages, then stronyUkladanePoKazdejZmianie runs the same build again with a contentsChanged
 * handler on the body, header and footer that lays each document out on every change, and renders
 * once more. Both runs must give the same number of pages and pixel-equal page images; a differing
 * page is saved as PNG in the temporary directory. The tests build an examination printout with
 * photographs, a patient card with examinations, documents and prescriptions, and one document of
 * every kind.
 */
#include "PrzykladWydruku.h"

#include "data/DocFiles.h"
#include "platform/Paginator.h"
#include "printing/EksportWydruku.h"
#include "documents/RodzajeDokumentow.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QObject>
#include <QPainter>

#include <functional>
#include <memory>
#include <vector>

using namespace wydruk_test;

namespace
{

// A printout is laid out once, when it is paginated. Its pages must be those
// of a document that was laid out again after every paragraph written into
// it, which is how the rich-text engine shows a document being typed.
class UlozenieWydrukuTest : public PrzykladWydrukuTest
{
protected:
    void SetUp() override
    {
        PrzykladWydrukuTest::SetUp();
        // Every test here gets header and footer templates, so the comparison covers all three
        // documents the paginator draws.
        szablony();
        gPokazDanePacjentaWNAglowku = true;
        gMsc = QStringLiteral("Łódź");
        pacjent.data_ur = QStringLiteral("01-01-1980");
        pacjent.miejscowosc = QStringLiteral("Łódź");
        pacjent.ulica = QStringLiteral("Piotrkowska");
        pacjent.numerDomu = QStringLiteral("5");
    }

    // The pages of the workspace as the PDF export draws them, at 144 dots
    // per inch.
    std::vector<QImage> strony()
    {
        Paginator paginator(&wydruk.RichViewEdit1, &wydruk.RichViewEditHeader,
                            &wydruk.RichViewEditFooter, UkladPdf(wydruk.RVPrint1.marginesy, false));
        // A failed layout is recorded, but pages are still rendered for whatever count the
        // paginator reports.
        EXPECT_TRUE(paginator.rozloz());
        std::vector<QImage> wynik;
        const QSizeF rozmiar = paginator.rozmiarStrony() * 1.5;
        for (int strona = 0; strona < paginator.liczbaStron(); ++strona) {
            QImage obraz(rozmiar.toSize(), QImage::Format_RGB32);
            // 144 dots per inch in dots per metre: 144 × 10000 / 254 = 5669.29…, rounded to 5669.
            const int dpm = qRound(144 * 10000 / 254.0);
            obraz.setDotsPerMeterX(dpm);
            obraz.setDotsPerMeterY(dpm);
            // Format_RGB32 images start with undefined pixels, so each is filled white before
            // drawing; otherwise areas nothing is drawn on could make the pixel comparison differ.
            obraz.fill(Qt::white);
            QPainter painter(&obraz);
            paginator.rysujStrone(painter, strona);
            painter.end();
            wynik.push_back(obraz);
        }
        return wynik;
    }

    // The pages of the build laid out after every change it makes, as a
    // document shown while it is written would be.
    std::vector<QImage> stronyUkladanePoKazdejZmianie(const std::function<void()>& zbuduj)
    {
        std::vector<QMetaObject::Connection> polaczenia;
        for (QTextDocument* dokument :
             {&wydruk.RichViewEdit1, &wydruk.RichViewEditHeader, &wydruk.RichViewEditFooter}) {
            // The lambda copies the document pointer; the connections are removed after the build,
            // so only changes the build makes trigger these handlers.
            polaczenia.push_back(QObject::connect(dokument, &QTextDocument::contentsChanged, [=] {
                // A document with no page size gets 680 × 900 so its text has a width to wrap at;
                // calling documentSize makes the layout run at once.
                if (dokument->pageSize().isNull())
                    dokument->setPageSize(QSizeF(680, 900));
                dokument->documentLayout()->documentSize();
            }));
        }
        zbuduj();
        for (const QMetaObject::Connection& polaczenie : polaczenia)
            QObject::disconnect(polaczenie);
        return strony();
    }

    void porownaj(const std::function<void()>& zbuduj)
    {
        zbuduj();
        const std::vector<QImage> raz = strony();
        const std::vector<QImage> zaKazdymRazem = stronyUkladanePoKazdejZmianie(zbuduj);
        ASSERT_FALSE(raz.empty());
        // The page count is asserted before the loop because the loop reads both vectors at the
        // same index.
        ASSERT_EQ(raz.size(), zaKazdymRazem.size());
        for (size_t i = 0; i < raz.size(); ++i) {
            // Differing pages are saved as raz_N.png and kazdy_N.png with N counted from 0, while
            // the failure message counts pages from 1.
            if (raz[i] != zaKazdymRazem[i]) {
                raz[i].save(tempPath(QStringLiteral("raz_%1.png").arg(i)));
                zaKazdymRazem[i].save(tempPath(QStringLiteral("kazdy_%1.png").arg(i)));
            }
            EXPECT_TRUE(raz[i] == zaKazdymRazem[i]) << "strona " << i + 1;
        }
    }
};

TEST_F(UlozenieWydrukuTest, WydrukBadaniaZeZdjeciamiNaKilkuStronach)
{
    gZdjecia2Kolumny = true;
    _ReceptaInfo b = badanie(70, 5);
    porownaj([&] { wydruk.WydrukBadania(profil, pacjent, b); });
}

TEST_F(UlozenieWydrukuTest, KartaPacjentaZeZdjeciamiDokumentamiIReceptami)
{
    _ReceptyLista badania;
    _ReceptyLista recepty;
    // Examinations get ids 10 to 15, dates 30 days apart, 8 description lines, and 2 photographs
    // for even i and none for odd i; each prescription points to its examination through
    // id_badRecepta.
    for (int i = 0; i < 6; ++i) {
        _ReceptaInfo b = badanie(8, i % 2 ? 0 : 2);
        b.id = 10 + i;
        b.data = QDate(2024, 1, 1).addDays(30 * i);
        P_DocFile dokument;
        dokument.nazwa = QStringLiteral("Skierowanie do szpitala %1").arg(i);
        b.dokumenty.Dodaj(dokument);
        badania.Dodaj(b);
        _ReceptaInfo r;
        r.id_badRecepta = b.id;
        _LekInfo lek;
        lek.nazwa = QStringLiteral("Polprazol 20 mg");
        r.leki.append(lek);
        recepty.Dodaj(r);
    }
    porownaj([&] {
        wydruk.KartaPacjenta(profil, pacjent, badania, recepty, QDate(2000, 1, 1),
                             QDate(2030, 1, 1), false);
    });
}

TEST_F(UlozenieWydrukuTest, DokumentKazdegoRodzaju)
{
    // Kinds are numbered from 1 to LiczbaRodzajowDokumentow inclusive; SCOPED_TRACE adds the
    // number to every failure inside the loop.
    for (int numer = 1; numer <= LiczbaRodzajowDokumentow; ++numer) {
        SCOPED_TRACE(numer);
        const RodzajDokumentu& rodzaj = RodzajDokumentuNr(numer);
        const auto wartosci = [&](const QString& nazwa) {
            return QStringLiteral("Pole %1: pierwsza linia.\nDruga linia pola %1, dość długa, "
                                  "żeby zawinęła się na szerokości strony wydruku.")
                .arg(nazwa);
        };
        porownaj([&] { GenerujDokument(wydruk, rodzaj, wartosci, profil, pacjent, false); });
    }
}

} // namespace
