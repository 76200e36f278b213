/*
 * Prepares a printout test fixture that keeps every file it writes under the test's temporary
 * directory. SetUp repoints the global settings, photograph and documents folders there and
 * creates them, then fills in a patient and a doctor profile with id 7. szablony writes header and
 * footer templates into the settings folder, badanie writes photographs into the photograph folder
 * and packs them with a description into an examination record, and zbuduj hands that record with
 * the profile and patient to the printout builder in wydruk. Subclasses must call this SetUp
 * before szablony or badanie, since both write into the folders it sets.
 */
#pragma once

#include "KestrinTest.h"
#include "WydrukTestUtil.h"

#include "printing/PrzygotujWydruk.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"

// A fixture with a practice like a real one: header and footer templates,
// photographs, and an examination whose description runs over several pages.
class PrzykladWydrukuTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        gFolderUstawienia = tempPath(QStringLiteral("dane_pliki_ustawienia/"));
        gFolderZdjecia = tempPath(QStringLiteral("dane_pliki_zdjecia/"));
        gSciezkaDokumentow = tempPath(QStringLiteral("dokumenty/"));
        for (const QString& f : {gFolderUstawienia, gFolderZdjecia, gSciezkaDokumentow})
            QDir().mkpath(f);
        pacjent.imie = QStringLiteral("Józef");
        pacjent.nazwisko = QStringLiteral("Żółkiewski");
        pacjent.pesel = QStringLiteral("80010112345");
        // This id matches id_profil 7, which every examination built by badanie carries.
        profil.ids = 7;
        profil.LEKARZ_TYTUL = QStringLiteral("dr n. med.");
        profil.LekarzImie = QStringLiteral("Anna");
        profil.LekarzaNaz = QStringLiteral("Nowak");
    }

    void szablony()
    {
        // The templates are RTF produced by writeRtf and stored under the .rvf names in the
        // settings folder; each list entry becomes one paragraph.
        wydruk_test::zapiszSzablon(gFolderUstawienia + QStringLiteral("main_header.rvf"),
                                   {QStringLiteral("Gabinet Endoskopii Przewodu Pokarmowego"),
                                    QStringLiteral("ul. Piotrkowska 100, 90-001 Łódź")});
        wydruk_test::zapiszSzablon(gFolderUstawienia + QStringLiteral("main_footer.rvf"),
                                   {QStringLiteral("Rejestracja: tel. 42 600 00 00")});
    }

    // The examination: linie lines of description, zdjecia photographs.
    _ReceptaInfo badanie(int linie, int zdjecia)
    {
        QStringList opis;
        // Lines are numbered from 1, so linie = 3 gives lines starting with 1., 2. and 3.
        for (int i = 0; i < linie; ++i)
            opis << QStringLiteral("%1. Żołądek: błona śluzowa gładka, bez nadżerek; odźwiernik "
                                   "drożny, dwunastnica bez zmian.")
                        .arg(i + 1);
        QStringList sciezki;
        // Photograph i gets hue 30 × i, so five photographs get hues 0, 30, 60, 90 and 120 and
        // each picture differs from the others.
        for (int i = 0; i < zdjecia; ++i)
            sciezki << wydruk_test::zapiszObraz(
                gFolderZdjecia + QStringLiteral("zdjecie%1.jpg").arg(i), QSize(1024, 768),
                QColor::fromHsv(30 * i, 160, 200), "JPEG");
        _ReceptaInfo b;
        b.id = 1;
        b.id_profil = 7;
        b.nazwa = QStringLiteral("Gastroskopia");
        b.NAZWA_WYDRUK = QStringLiteral("Opis badania gastroskopowego");
        b.data = QDate(2024, 10, 5);
        // The values are keyed by control name; photograph paths and description lines are each
        // joined into one CRLF-separated value.
        b.opis = wydruk_test::opisBadania(
            {{QStringLiteral("MemoZdjecia"), sciezki.join(QStringLiteral("\r\n"))},
             {QStringLiteral("MemoOpis"), opis.join(QStringLiteral("\r\n"))},
             {QStringLiteral("MemoWnioski"), QStringLiteral("Obraz prawidłowy.")}});
        return b;
    }

    void zbuduj(int linie, int zdjecia)
    {
        _ReceptaInfo b = badanie(linie, zdjecia);
        wydruk.WydrukBadania(profil, pacjent, b);
    }

    TFormCreateWydruk wydruk;
    _PacjentInfo pacjent;
    _ReceptaWystawcaInfo profil;
};
