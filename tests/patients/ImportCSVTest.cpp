#include "BlokadaPliku.h"
#include "InnaKopiaProgramu.h"
#include "TestZBaza.h"
#include "UszkodzenieTabeli.h"

#include "patients/ImportCSV.h"
#include "platform/CodePage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

const QString P1 = QStringLiteral("85123112346"); // 31-12-1985
const QString P2 = QStringLiteral("05213012356"); // 30-01-2005
const QString P3 = QStringLiteral("00222912349"); // 29-02-2000

QString podsumowanie(int rekordy, int wstawiono, int odrzucono)
{
    return QStringLiteral("Dane zostały wczytane:\n\nLiczba rekordów: %1\n\nWstawiono: %2\n\n"
                          "Odrzucono [PESEL już jest w bazie]: %3")
        .arg(rekordy)
        .arg(wstawiono)
        .arg(odrzucono);
}

// New patients "Import<n>" with PESELs of their own, one per line.
QString wierszeImportu(int ile)
{
    QString tekst = QStringLiteral("nazwisko;pesel\n");
    for (int i = 0; i < ile; ++i)
        tekst += QStringLiteral("Import%1;9%2\n").arg(i).arg(i, 10, 10, QChar(u'0'));
    return tekst;
}

class ImportCSVTest : public TestZBaza
{
protected:
    void SetUp() override
    {
        TestZBaza::SetUp();
        okno = std::make_unique<TFormImportCSV>();
        okno->Przygotuj(baza->ADOBaza.database());
        okno->show();
    }

    void TearDown() override
    {
        okno.reset();
        TestZBaza::TearDown();
    }

    template <typename T = QComboBox> T* pole(const QString& nazwa)
    {
        T* p = okno->findChild<T*>(nazwa);
        EXPECT_NE(p, nullptr) << qPrintable(nazwa);
        return p;
    }

    // Writes the file, names it in the window and loads its header.
    void plik(const QByteArray& bajty)
    {
        pole<QLineEdit>(QStringLiteral("CSVFileName"))->setText(writeFile("dane.csv", bajty));
        okno->Button2Click();
    }

    void plik(const QString& tekst) { plik(tekst.toUtf8()); }

    void mapuj(const char* lista, const QString& kolumna)
    {
        QComboBox* l = pole(QLatin1String(lista));
        const int i = l->findText(kolumna);
        ASSERT_GT(i, 0) << lista << ' ' << qPrintable(kolumna);
        l->setCurrentIndex(i);
    }

    void zwyklaMapa()
    {
        mapuj("AdvComboBoxPoleImie", QStringLiteral("imie"));
        mapuj("AdvComboBoxPoleNazwisko", QStringLiteral("nazwisko"));
        mapuj("AdvComboBoxPolePESEL", QStringLiteral("pesel"));
        mapuj("AdvComboBoxPoleMiejscowosc", QStringLiteral("miasto"));
        mapuj("AdvComboBoxPoleUlica", QStringLiteral("ulica"));
    }

    void regula(int indeks)
    {
        pole(QStringLiteral("AdvComboBoxUnikatowosc"))->setCurrentIndex(indeks);
    }

    void importuj()
    {
        dialogs.messages.clear();
        QTest::mouseClick(pole<QPushButton>(QStringLiteral("ButtonImportuj")), Qt::LeftButton);
    }

    QStringList kolumna(const char* nazwa)
    {
        QStringList wartosci;
        QSqlQuery q(baza->ADOBaza.database());
        q.exec(QStringLiteral("select coalesce(%1,'<NULL>') from D_PACJENT order by idp")
                   .arg(QLatin1String(nazwa)));
        while (q.next())
            wartosci << q.value(0).toString();
        return wartosci;
    }

    std::unique_ptr<TFormImportCSV> okno;
};

TEST_F(ImportCSVTest, HeaderFillsEveryColumnListAfterSkipWithNothingChosen)
{
    plik(QStringLiteral("imie;\"nazwisko; pełne\";pesel\n"));
    const QStringList nazwy = {"AdvComboBoxPoleImie",        "AdvComboBoxPoleNazwisko",
                               "AdvComboBoxPolePESEL",       "AdvComboBoxPoleKod",
                               "AdvComboBoxPoleMiejscowosc", "AdvComboBoxPoleUlica",
                               "AdvComboBoxPoleNumerDomu",   "AdvComboBoxPoleNumerMiesykania",
                               "AdvComboBoxTelefon",         "AdvComboBoxOdzial"};
    for (const QString& nazwa : nazwy) {
        QComboBox* l = pole(nazwa);
        QStringList pozycje;
        for (int i = 0; i < l->count(); ++i)
            pozycje << l->itemText(i);
        EXPECT_EQ(pozycje, QStringList({"* pomiń *", "imie", "nazwisko; pełne", "pesel"}))
            << qPrintable(nazwa);
        EXPECT_EQ(l->currentIndex(), -1) << qPrintable(nazwa);
    }
    // A new opening forgets the file and its columns.
    okno->Przygotuj(baza->ADOBaza.database());
    EXPECT_TRUE(pole<QLineEdit>(QStringLiteral("CSVFileName"))->text().isEmpty());
    EXPECT_EQ(pole(QStringLiteral("AdvComboBoxPoleImie"))->count(), 1);
    EXPECT_EQ(pole(QStringLiteral("AdvComboBoxPoleImie"))->currentIndex(), -1);
}

TEST_F(ImportCSVTest, FileMessages)
{
    plik(QByteArray());
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Plik jest pusty!")});

    pole<QLineEdit>(QStringLiteral("CSVFileName"))->clear();
    importuj();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Wskaż plik z danymi!")});

    const QString brak = tempPath(QStringLiteral("brak.csv"));
    pole<QLineEdit>(QStringLiteral("CSVFileName"))->setText(brak);
    importuj();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Nie można otworzyć pliku: ") + brak});
    // Loading the header of a missing file does nothing.
    dialogs.messages.clear();
    okno->Button2Click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ImportCSVTest, PeselRuleImportsElevenCharacterPeselsAndRejectsTheKnownOnes)
{
    pacjent(QStringLiteral("Stary"), QString(), P3);
    plik(QStringLiteral("imie;nazwisko;pesel;miasto;ulica\n"
                        "Jan;Kowalski;%1;Łódź;Długa\n"
                        "Anna;Nowak;;Łódź;Długa\n"        // no PESEL: not a record
                        "Ewa;Lis;8512311234;Łódź;Długa\n" // 10 digits: not a record
                        "Piotr;Żak; %2 ;Kraków;Krótka\n"
                        "Jan;Kowalski;%1;Łódź;Długa\n" // again in the same file
                        "Olga;Stara;%3;;\n")
             .arg(P1, P2, P3));
    zwyklaMapa();
    importuj();
    EXPECT_EQ(dialogs.messages, QStringList{podsumowanie(4, 2, 2)});
    EXPECT_EQ(kolumna("nazwisko"), QStringList({"Stary", "Kowalski", "Żak"}));
    EXPECT_EQ(kolumna("pesel"), QStringList({P3, P1, P2}));
    EXPECT_EQ(kolumna("data_ur"), QStringList({"<NULL>", "31-12-1985", "30-01-2005"}));
    EXPECT_EQ(kolumna("miejscowosc"), QStringList({"<NULL>", "Łódź", "Kraków"}));
    EXPECT_EQ(kolumna("uprawnienia"), QStringList({"<NULL>", "", ""}));
    EXPECT_EQ(kolumna("kod"), QStringList({"<NULL>", "", ""}));
}

TEST_F(ImportCSVTest, SecondRuleMatchesPatientsWithoutPeselByNameStreetAndTown)
{
    pacjent(QStringLiteral("Nowak"), QStringLiteral("Anna"), P1);
    plik(QStringLiteral("imie;nazwisko;pesel;miasto;ulica\n"
                        "Jan;Kowalski;;Łódź;Długa\n"
                        "JAN;KOWALSKI;;ŁÓDŹ;DŁUGA\n"    // the same patient in capitals
                        "Jan;Kowalski;;Łódź;Krótka\n"   // another street
                        "Jan;Kowalski;123;Łódź;Długa\n" // a short PESEL counts as none
                        "Anna;Nowak;%1;;\n"             // a PESEL decides alone
                        "Ewa;Lis;%2;Łódź;Długa\n"
                        "Ewa;Lis;99999999999;Łódź;Długa\n") // invalid PESEL: no birth date
             .arg(P1, P2));
    zwyklaMapa();
    regula(1);
    importuj();
    EXPECT_EQ(dialogs.messages, QStringList{podsumowanie(7, 4, 3)});
    EXPECT_EQ(kolumna("ulica"), QStringList({"<NULL>", "Długa", "Krótka", "Długa", "Długa"}));
    EXPECT_EQ(kolumna("pesel"), QStringList({P1, "", "", P2, "99999999999"}));
    EXPECT_EQ(kolumna("data_ur"), QStringList({"<NULL>", "", "", "30-01-2005", ""}));
}

TEST_F(ImportCSVTest, SplitModesTakeThePartsOfOneColumn)
{
    plik(QStringLiteral("osoba;pesel;adres\n"
                        "Kowalski Jan;%1;00-950 Warszawa\n"
                        "Nowak;%2;Kraków\n")
             .arg(P1, P2));
    mapuj("AdvComboBoxPoleNazwisko", QStringLiteral("osoba"));
    mapuj("AdvComboBoxPoleImie", QStringLiteral("osoba"));
    mapuj("AdvComboBoxPolePESEL", QStringLiteral("pesel"));
    mapuj("AdvComboBoxPoleKod", QStringLiteral("adres"));
    mapuj("AdvComboBoxPoleMiejscowosc", QStringLiteral("adres"));
    pole(QStringLiteral("ComboBoxNaz"))->setCurrentIndex(1);  // Przed spacją
    pole(QStringLiteral("ComboBoxImie"))->setCurrentIndex(2); // Po spacji
    pole(QStringLiteral("ComboBoxKod"))->setCurrentIndex(1);
    pole(QStringLiteral("ComboBoxMiej"))->setCurrentIndex(2);
    importuj();
    EXPECT_EQ(dialogs.messages, QStringList{podsumowanie(2, 2, 0)});
    EXPECT_EQ(kolumna("nazwisko"), QStringList({"Kowalski", "Nowak"}));
    EXPECT_EQ(kolumna("imie"), QStringList({"Jan", "Nowak"}));
    EXPECT_EQ(kolumna("kod"), QStringList({"00-950", "Kraków"}));
    EXPECT_EQ(kolumna("miejscowosc"), QStringList({"Warszawa", "Kraków"}));
}

TEST_F(ImportCSVTest, ShortAndBlankLinesReadMissingFieldsAsEmpty)
{
    plik(QStringLiteral("pesel,nazwisko,imie,tel\n"
                        "%1,Kowalski\n"
                        "\n"
                        ",,,\n"
                        "\"%2\",\"Nowak, Anna\",,\"600 100 200\"\n")
             .arg(P1, P2));
    pole(QStringLiteral("AdvComboBoxSep"))->setCurrentIndex(1); // ","
    okno->Button2Click();
    mapuj("AdvComboBoxPolePESEL", QStringLiteral("pesel"));
    mapuj("AdvComboBoxPoleNazwisko", QStringLiteral("nazwisko"));
    mapuj("AdvComboBoxPoleImie", QStringLiteral("imie"));
    mapuj("AdvComboBoxTelefon", QStringLiteral("tel"));
    regula(1);
    importuj();
    EXPECT_EQ(dialogs.messages, QStringList{podsumowanie(2, 2, 0)});
    EXPECT_EQ(kolumna("nazwisko"), QStringList({"Kowalski", "Nowak, Anna"}));
    EXPECT_EQ(kolumna("telefon"), QStringList({"", "600 100 200"}));
}

TEST_F(ImportCSVTest, CodePage1250FileIsImportedWithItsPolishLetters)
{
    plik(encodeCp1250(QStringLiteral("nazwisko;pesel\nŚlęzak-Łącka;%1\n").arg(P1)));
    mapuj("AdvComboBoxPoleNazwisko", QStringLiteral("nazwisko"));
    mapuj("AdvComboBoxPolePESEL", QStringLiteral("pesel"));
    importuj();
    EXPECT_EQ(kolumna("nazwisko"), QStringList{QStringLiteral("Ślęzak-Łącka")});
}

TEST_F(ImportCSVTest, RowsTheDatabaseRefusesAreCountedApartAndTheOthersStay)
{
    zablokujZapisPacjentow(P2);
    plik(QStringLiteral("nazwisko;pesel\nA;%1\nB;%2\nC;%3\n").arg(P1, P2, P3));
    mapuj("AdvComboBoxPoleNazwisko", QStringLiteral("nazwisko"));
    mapuj("AdvComboBoxPolePESEL", QStringLiteral("pesel"));
    importuj();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(
        podsumowanie(3, 2, 0) + QStringLiteral("\n\nNie zapisano [błąd bazy danych]: 1\n")))
        << qPrintable(dialogs.messages[0]);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("zapis zablokowany")));
    EXPECT_EQ(kolumna("nazwisko"), QStringList({"A", "C"}));
}

TEST_F(ImportCSVTest, AFailedLookUpInsertsNothing)
{
    // The look-up by name reads columns this file no longer has.
    sql(QStringLiteral("alter table D_PACJENT rename column ulica to ulica_stara"));
    plik(QStringLiteral("nazwisko;ulica\nKowalski;Długa\n"));
    mapuj("AdvComboBoxPoleNazwisko", QStringLiteral("nazwisko"));
    regula(1);
    importuj();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(
        podsumowanie(1, 0, 0) + QStringLiteral("\n\nNie zapisano [błąd bazy danych]: 1\n")))
        << qPrintable(dialogs.messages[0]);
    EXPECT_EQ(ile(QStringLiteral("D_PACJENT")), 0);
}

// Another copy reading the file lets the rows in but not their commit: the
// summary says why in Polish, SQLite's words after it.
TEST_F(ImportCSVTest, ACommitThatFailsIsToldInPolish)
{
    ImportPacjentow import;
    import.kolumny[ImportPacjentow::PoleNazwisko] = 0;
    import.kolumny[ImportPacjentow::PoleImie] = 1;
    import.unikatowosc = ImportPacjentow::WgPeselLubDanych;
    const QStringList linie = {"nazwisko;imie", "Nowak;Jan", "Kowalski;Adam"};
    ImportPacjentow::Wynik wynik;
    {
        BlokadaPliku czytelnik(*baza, plikDanych(), BlokadaPliku::Odczyt);
        ASSERT_TRUE(czytelnik.zajety());
        wynik = import.Importuj(linie, baza->ADOBaza.database());
    }
    EXPECT_EQ(wynik.bledy, 2);
    EXPECT_TRUE(wynik.pierwszyBlad.startsWith("Plik bazy danych jest zajęty przez inną kopię "
                                              "programu. Spróbuj ponownie za chwilę.\n\n("))
        << qPrintable(wynik.pierwszyBlad);
    EXPECT_EQ(ile(QStringLiteral("D_PACJENT")), 0);
}

// A line repeating one of a batch whose commit fails is no more in the file
// than the line it repeats: both are counted as not stored, and only a patient
// the file held before counts as already there.
TEST_F(ImportCSVTest, ARepeatWithinABatchThatFailsIsNotCountedAsAlreadyThere)
{
    pacjent(QStringLiteral("B"), QString(), P2);
    ImportPacjentow import;
    import.kolumny[ImportPacjentow::PoleNazwisko] = 0;
    import.kolumny[ImportPacjentow::PolePesel] = 1;
    const QStringList linie = {"nazwisko;pesel", "A;" + P1, "A;" + P1, "B;" + P2};
    ImportPacjentow::Wynik wynik;
    {
        BlokadaPliku czytelnik(*baza, plikDanych(), BlokadaPliku::Odczyt);
        ASSERT_TRUE(czytelnik.zajety());
        wynik = import.Importuj(linie, baza->ADOBaza.database());
    }
    EXPECT_EQ(wynik.rekordy, 3);
    EXPECT_EQ(wynik.wstawiono, 0);
    EXPECT_EQ(wynik.odrzucono, 1);
    EXPECT_EQ(wynik.bledy, 2);
    EXPECT_EQ(ile(QStringLiteral("D_PACJENT")), 1);
}

// A full disk makes SQLite roll the whole batch back by itself: a repeat of
// one of its rows is then no more in the file than the row it repeats.
TEST_F(ImportCSVTest, ARepeatWithinABatchAFullDiskRolledBackIsNotCountedAsAlreadyThere)
{
    // The file may not grow: the first row that needs a new page fails.
    sql(QStringLiteral("PRAGMA max_page_count=") +
        wartosc(QStringLiteral("PRAGMA page_count")).toString());
    ImportPacjentow import;
    import.kolumny[ImportPacjentow::PoleNazwisko] = 0;
    import.kolumny[ImportPacjentow::PolePesel] = 1;
    const QString dlugie(20000, u'x');
    const QStringList linie = {"nazwisko;pesel", "A;" + P1, "A;" + P1, dlugie + ';' + P3};
    const ImportPacjentow::Wynik wynik = import.Importuj(linie, baza->ADOBaza.database());
    EXPECT_EQ(wynik.rekordy, 3);
    EXPECT_EQ(wynik.wstawiono, 0);
    EXPECT_EQ(wynik.odrzucono, 0);
    EXPECT_EQ(wynik.bledy, 3);
    EXPECT_TRUE(wynik.pierwszyBlad.startsWith("Brak miejsca na dysku: zmian nie zapisano.\n\n("))
        << qPrintable(wynik.pierwszyBlad);
    EXPECT_EQ(ile(QStringLiteral("D_PACJENT")), 0);
}

TEST_F(ImportCSVTest, ManyRowsCrossTransactionsAndStillFindEachOther)
{
    // Repeats after the first transaction was committed, and within the last.
    ImportPacjentow import;
    import.wierszyWTransakcji = 5000;
    import.kolumny[ImportPacjentow::PoleNazwisko] = 0;
    import.kolumny[ImportPacjentow::PoleImie] = 1;
    import.unikatowosc = ImportPacjentow::WgPeselLubDanych;
    const int wierszy = 2 * import.wierszyWTransakcji + 500;
    const int roznych = wierszy - 400;
    QStringList linie = {QStringLiteral("nazwisko;imie")};
    for (int i = 0; i < wierszy; ++i)
        linie << QStringLiteral("N%1;I%1").arg(i % roznych);
    const QVariant pamiecPrzed = wartosc(QStringLiteral("pragma cache_size"));
    EXPECT_EQ(ImportPacjentow::Podsumowanie(import.Importuj(linie, baza->ADOBaza.database())),
              podsumowanie(wierszy, roznych, 400));
    EXPECT_EQ(ile(QStringLiteral("D_PACJENT")), roznych);
    // The connection keeps its own settings.
    EXPECT_EQ(wartosc(QStringLiteral("pragma cache_size")), pamiecPrzed);
}

TEST_F(ImportCSVTest, PreviewShowsRecordByRecordUntilCancelAndWritesNothing)
{
    plik(QStringLiteral("imie;nazwisko;pesel;kod;miasto;ulica;dom;lok;tel;nfz\n"
                        "Jan;Kowalski;%1;00-950;Łódź;Długa;5;7;600;07\n"
                        "Ewa;Lis;99999999999;;;;;;;\n"
                        "Olga;Nowak;%2;;;;;;;\n")
             .arg(P1, P2));
    zwyklaMapa();
    mapuj("AdvComboBoxPoleKod", QStringLiteral("kod"));
    mapuj("AdvComboBoxPoleNumerDomu", QStringLiteral("dom"));
    mapuj("AdvComboBoxPoleNumerMiesykania", QStringLiteral("lok"));
    mapuj("AdvComboBoxTelefon", QStringLiteral("tel"));
    mapuj("AdvComboBoxOdzial", QStringLiteral("nfz"));
    regula(1);
    dialogs.answers = {DialogService::Answer::Yes, DialogService::Answer::Cancel};
    QTest::mouseClick(pole<QPushButton>(QStringLiteral("Button1")), Qt::LeftButton);
    EXPECT_EQ(dialogs.questions,
              QStringList({QStringLiteral("Imię: Jan\nNazwisko: Kowalski\nPESEL: %1\n"
                                          "Data urodzenia: 31-12-1985\nKod: 00-950\n"
                                          "Miejscowość: Łódź\nUlica: Długa\nNumer domu: 5\n"
                                          "Numer mieszkania: 7\nTelefon: 600\nOddział NFZ: 07\n\n"
                                          "Kliknij OK aby zobaczyć nastęny rekord.")
                               .arg(P1),
                           QStringLiteral("Imię: Ewa\nNazwisko: Lis\nPESEL: 99999999999\nKod: \n"
                                          "Miejscowość: \nUlica: \nNumer domu: \n"
                                          "Numer mieszkania: \nTelefon: \nOddział NFZ: \n\n"
                                          "Kliknij OK aby zobaczyć nastęny rekord.")}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(ile(QStringLiteral("D_PACJENT")), 0);
}

TEST_F(ImportCSVTest, MapujPolaFillsTheTenValuesOfTheWindow)
{
    plik(QStringLiteral("osoba;pesel\n"));
    mapuj("AdvComboBoxPoleNazwisko", QStringLiteral("osoba"));
    mapuj("AdvComboBoxPoleImie", QStringLiteral("osoba"));
    mapuj("AdvComboBoxPolePESEL", QStringLiteral("pesel"));
    pole(QStringLiteral("ComboBoxNaz"))->setCurrentIndex(1);
    pole(QStringLiteral("ComboBoxImie"))->setCurrentIndex(2);
    okno->MapujPola({QStringLiteral(" Kowalski Jan "), QStringLiteral(" 123 ")});
    EXPECT_EQ(okno->rekord.nazwisko, QStringLiteral("Kowalski"));
    EXPECT_EQ(okno->rekord.imie, QStringLiteral("Jan"));
    EXPECT_EQ(okno->rekord.pesel, QStringLiteral("123"));
    EXPECT_EQ(okno->rekord.ulica, QStringLiteral(""));
}

TEST_F(ImportCSVTest, EveryRowIsStoredWhileAnotherCopySavesPatients)
{
    // Another copy writing must not make the import fail its rows at once:
    // the import waits for the write lock as long as any save would.
    const int wierszy = 20000;
    plik(wierszeImportu(wierszy));
    mapuj("AdvComboBoxPoleNazwisko", QStringLiteral("nazwisko"));
    mapuj("AdvComboBoxPolePESEL", QStringLiteral("pesel"));
    InnaKopiaProgramu druga(tempPath(QStringLiteral("x.kvz")), tempPath(QStringLiteral("stop")));
    ASSERT_TRUE(druga.zapisuje());
    importuj();
    const InnaKopiaProgramu::Wynik wynik = druga.zatrzymaj();

    EXPECT_EQ(dialogs.messages, QStringList{podsumowanie(wierszy, wierszy, 0)});
    EXPECT_EQ(wynik.bledy, 0) << qPrintable(wynik.pierwszyBlad);
    EXPECT_GT(wynik.zapisane, 0);
    EXPECT_EQ(
        wartosc(QStringLiteral("select count(*) from D_PACJENT where nazwisko='Drugi'")).toInt(),
        wynik.zapisane);
    EXPECT_EQ(wartosc(QStringLiteral("select count(distinct pesel) from D_PACJENT "
                                     "where substr(nazwisko,1,6)='Import'"))
                  .toInt(),
              wierszy);
}

TEST_F(ImportCSVTest, ALongImportLetsAnotherCopySaveBetweenItsBatches)
{
    // Small batches stand for a long import: between two of them the other
    // copy gets the file, so its saves land among the imported rows instead
    // of waiting for the end of the import (or failing after the busy
    // timeout).
    ImportPacjentow import;
    import.wierszyWTransakcji = 100;
    import.kolumny[ImportPacjentow::PoleNazwisko] = 0;
    import.kolumny[ImportPacjentow::PolePesel] = 1;
    const int wierszy = 2000;
    const QStringList linie = ImportPacjentow::CzytajLinie(wierszeImportu(wierszy).toUtf8());
    InnaKopiaProgramu druga(tempPath(QStringLiteral("x.kvz")), tempPath(QStringLiteral("stop")));
    ASSERT_TRUE(druga.zapisuje());
    const ImportPacjentow::Wynik wynik = import.Importuj(linie, baza->ADOBaza.database());
    const InnaKopiaProgramu::Wynik drugiej = druga.zatrzymaj();

    EXPECT_EQ(wynik.wstawiono, wierszy);
    EXPECT_EQ(wynik.bledy, 0) << qPrintable(wynik.pierwszyBlad);
    EXPECT_EQ(drugiej.bledy, 0) << qPrintable(drugiej.pierwszyBlad);
    EXPECT_EQ(
        wartosc(QStringLiteral("select count(*) from D_PACJENT where nazwisko='Drugi'")).toInt(),
        drugiej.zapisane);
    const int pomiedzy =
        wartosc(QStringLiteral("select count(*) from D_PACJENT where nazwisko='Drugi' and "
                               "idp > (select min(idp) from D_PACJENT where nazwisko<>'Drugi') "
                               "and idp < (select max(idp) from D_PACJENT where "
                               "nazwisko<>'Drugi')"))
            .toInt();
    // About one save at each of the 19 boundaries; an import that takes the
    // file straight back lets through one now and then by chance.
    EXPECT_GE(pomiedzy, 5);
}

// The import meets the damage in its first look-up: the file is marked as a
// failed save marks it, so neither the rest of the file nor the next save
// goes on writing into it.
TEST_F(ImportCSVTest, ADamagedDataFileIsMarkedAndNothingMoreIsWrittenIntoIt)
{
    sql(QStringLiteral("insert into D_PACJENT (nazwisko, pesel) values ('Stary', '%1')").arg(P3));
    plik(QStringLiteral("nazwisko;pesel\nA;%1\nB;%2\n").arg(P1, P2));
    mapuj("AdvComboBoxPoleNazwisko", QStringLiteral("nazwisko"));
    mapuj("AdvComboBoxPolePESEL", QStringLiteral("pesel"));
    UszkodzTabele(*baza, QStringLiteral("D_PACJENT"));
    importuj();

    EXPECT_TRUE(baza->PlikUszkodzony());
    ASSERT_EQ(dialogs.messages.size(), 2) << qPrintable(dialogs.messages.join(" | "));
    EXPECT_TRUE(
        dialogs.messages[0].startsWith("Plik z danymi [" + plikDanych() + "] jest uszkodzony."))
        << qPrintable(dialogs.messages[0]);
    EXPECT_TRUE(dialogs.messages[1].startsWith(podsumowanie(2, 0, 0) +
                                               "\n\nNie zapisano [błąd bazy danych]: 2\n"))
        << qPrintable(dialogs.messages[1]);
    EXPECT_EQ(baza->ZapiszWiersz("D_SWIAD", "ids", -1, {{"PROFIL_NAZWA", "nowy"}}), -1);
}

// Spreadsheets write an address typed on two lines as one quoted cell with
// the line break inside, and save a PESEL kept as a number without its
// leading zero. Each row is one patient with every field; the rows skipped
// for their PESEL are counted.
TEST_F(ImportCSVTest, SpreadsheetRowsWithAddressesOnTwoLinesAreOnePatientEach)
{
    const struct {
        const char* plik;
        int separator; // index in the separator list
        QStringList nazwiska;
        QStringList ulice;
        QStringList telefony;
        int bezZera;
    } przypadki[] = {
        {"csv/pacjenci-libreoffice-adres-w-dwoch-liniach.csv",
         1,
         {"Wiśniewska", "Nowak \"Mała\""},
         {"Aleje Jerozolimskie (wejście od podwórza)", "Półwiejska lokal użytkowy"},
         {"600 100 200", "602 300 400"},
         1},
        {"csv/pacjenci-excel-cp1250-adres-w-dwoch-liniach.csv",
         0,
         {"Łukasiewicz", "Żółtowski"},
         {"ul. Świętojańska klatka B", "Plac Grunwaldzki wejście \"C\""},
         {"58 123 45 67", "71 222 33 44"},
         2},
    };
    for (const auto& p : przypadki) {
        sql(QStringLiteral("delete from D_PACJENT"));
        pole(QStringLiteral("AdvComboBoxSep"))->setCurrentIndex(p.separator);
        plik(readFile(fixturePath(QLatin1String(p.plik))));
        mapuj("AdvComboBoxPoleNazwisko", QStringLiteral("Nazwisko"));
        mapuj("AdvComboBoxPolePESEL", QStringLiteral("PESEL"));
        mapuj("AdvComboBoxPoleUlica", QStringLiteral("Ulica"));
        mapuj("AdvComboBoxTelefon", QStringLiteral("Telefon"));
        mapuj("AdvComboBoxOdzial", QStringLiteral("Oddział NFZ"));
        importuj();
        EXPECT_EQ(kolumna("nazwisko"), p.nazwiska) << p.plik;
        EXPECT_EQ(kolumna("ulica"), p.ulice) << p.plik;
        EXPECT_EQ(kolumna("telefon"), p.telefony) << p.plik;
        EXPECT_EQ(dialogs.messages,
                  QStringList{podsumowanie(2, 2, 0) +
                              QStringLiteral("\n\nPominięto [PESEL bez zera na początku: arkusz "
                                             "zapisał go jako liczbę]: %1")
                                  .arg(p.bezZera)})
            << p.plik;
    }
}

// A line or a mapped field far longer than any patient's data is refused
// with the line it is on, before anything is stored.
TEST_F(ImportCSVTest, AbsurdLinesAndFieldsAreRefusedBeforeAnythingIsStored)
{
    const QString dobry = QStringLiteral("nazwisko;pesel;uwagi\nNowak;%1;\n").arg(P1);
    const QString zaWieleWierszy = QStringLiteral(
        "Wiersz 3: pole otwarte cudzysłowem obejmuje ponad 101 wierszy pliku. Plik nie został "
        "wczytany. Sprawdź, czy w nim nie brakuje cudzysłowu zamykającego pole.");
    const struct {
        const char* opis;
        QString tekst;
        QString komunikat;
    } przypadki[] = {
        {"a line of 100,000 characters",
         dobry + QStringLiteral("Kowalski;%1;").arg(P2) + QString(100000, u'x') + u'\n',
         "Wiersz 3 pliku ma ponad 65536 znaków, a tak długich danych pacjenta nie ma: plik nie "
         "został wczytany. Sprawdź, czy w nim nie brakuje cudzysłowu zamykającego pole."},
        {"a quote left open",
         dobry + QStringLiteral("\"Kowalski;%1;\n").arg(P2) +
             QStringLiteral("Nowak;%1;\n").arg(P3).repeated(5000),
         zaWieleWierszy},
        {"a quote left open, closed by a quoted field further on",
         dobry + QStringLiteral("\"Kowalski;%1;\n").arg(P3) +
             QStringLiteral("Nowak;%1;\n").arg(P3).repeated(120) +
             QStringLiteral("\"Wiśniewska\";%1;\n").arg(P2),
         zaWieleWierszy},
        {"a surname of 2,000 characters",
         dobry + QString(2000, u'K') + QStringLiteral(";%1;\n").arg(P2),
         "Kolumna 1 w wierszu 3 pliku ma ponad 1024 znaków, a tak długiego imienia, nazwiska, "
         "adresu ani telefonu nie ma: plik nie został wczytany."},
    };
    for (const auto& p : przypadki) {
        plik(p.tekst);
        mapuj("AdvComboBoxPoleNazwisko", QStringLiteral("nazwisko"));
        mapuj("AdvComboBoxPolePESEL", QStringLiteral("pesel"));
        importuj();
        EXPECT_EQ(dialogs.messages, QStringList{p.komunikat}) << p.opis;
        EXPECT_EQ(ile(QStringLiteral("D_PACJENT")), 0) << p.opis;
        // The preview is refused the same way.
        dialogs.messages.clear();
        QTest::mouseClick(pole<QPushButton>(QStringLiteral("Button1")), Qt::LeftButton);
        EXPECT_EQ(dialogs.messages, QStringList{p.komunikat}) << p.opis;
        EXPECT_TRUE(dialogs.questions.isEmpty()) << p.opis;
    }
    // A long note in a column that is not mapped is no reason to refuse.
    plik(dobry + QStringLiteral("Kowalski;%1;").arg(P2) + QString(5000, u'x') + u'\n');
    mapuj("AdvComboBoxPoleNazwisko", QStringLiteral("nazwisko"));
    mapuj("AdvComboBoxPolePESEL", QStringLiteral("pesel"));
    importuj();
    EXPECT_EQ(dialogs.messages, QStringList{podsumowanie(2, 2, 0)});
}

// A quote opened before a surname and never closed would make the rest of the
// file one field; the file is refused with the line, as the preview is.
TEST_F(ImportCSVTest, AQuoteLeftOpenUntilTheEndIsRefusedBeforeAnythingIsStored)
{
    plik(readFile(fixturePath(QStringLiteral("csv/pacjenci-cudzyslow-niezamkniety.csv"))));
    mapuj("AdvComboBoxPoleNazwisko", QStringLiteral("Nazwisko"));
    mapuj("AdvComboBoxPolePESEL", QStringLiteral("PESEL"));
    mapuj("AdvComboBoxPoleUlica", QStringLiteral("Ulica"));
    const QString odmowa = QStringLiteral(
        "Wiersz 3: pole otwarte cudzysłowem nie zostało zamknięte. Plik nie został wczytany.");
    importuj();
    EXPECT_EQ(dialogs.messages, QStringList{odmowa});
    EXPECT_EQ(ile(QStringLiteral("D_PACJENT")), 0);
    dialogs.messages.clear();
    QTest::mouseClick(pole<QPushButton>(QStringLiteral("Button1")), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages, QStringList{odmowa});
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

// A spreadsheet drops every leading zero of a PESEL kept as a number: one for
// those born 1900-1909 and 2000-2009, two for those born in 1900 and 2000.
// Such rows are counted apart; other short numbers are not.
TEST_F(ImportCSVTest, RowsOfAPeselThatLostOneOrTwoZerosAreCounted)
{
    plik(QStringLiteral("nazwisko;pesel\nNowak;%1\n").arg(P1) +
         QStringLiteral("Kowalski;5213012356\n" // P2 less one zero
                        "Zieliński;222912349\n" // P3 less two zeros
                        "Wójcik;222912340\n"    // a wrong check digit
                        "Mazur;123456789\n"));  // no date of birth
    mapuj("AdvComboBoxPoleNazwisko", QStringLiteral("nazwisko"));
    mapuj("AdvComboBoxPolePESEL", QStringLiteral("pesel"));
    importuj();
    EXPECT_EQ(dialogs.messages,
              QStringList{podsumowanie(1, 1, 0) +
                          QStringLiteral("\n\nPominięto [PESEL bez zera na początku: arkusz "
                                         "zapisał go jako liczbę]: 2")});
    EXPECT_EQ(kolumna("nazwisko"), QStringList{QStringLiteral("Nowak")});
}

} // namespace
