#include "TestZBaza.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace
{

// Another copy of the program on the same data file: its own connection,
// without a busy wait, so a lock shows at once.
class DrugaKopia
{
public:
    explicit DrugaKopia(const QString& plik)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Nazwa);
        db.setDatabaseName(plik);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        db.open();
    }
    ~DrugaKopia() { QSqlDatabase::removeDatabase(Nazwa); }

    // Empty when the statement ran, else the database's error.
    QString zapisz(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database(Nazwa, false));
        return q.exec(sql) ? QString() : q.lastError().text();
    }

private:
    static constexpr const char* Nazwa = "DrugaKopia";
};

class OdczytZwalniaBazeTest : public TestZBaza
{
};

// A record read into memory must not keep the file locked while the window
// that shows it stays open: another copy of the program could store nothing.
TEST_F(OdczytZwalniaBazeTest, LoadingAPatientOrAProfileLeavesTheFileFreeForOtherCopies)
{
    _PacjentInfo pacjent;
    pacjent.pesel = QStringLiteral("85010112345");
    pacjent.nazwisko = QStringLiteral("Nowak");
    ASSERT_TRUE(baza->ZapiszPacjenta(pacjent));
    _ReceptaWystawcaInfo profil;
    profil.PROFIL_NAZWA = QStringLiteral("gabinet");
    ASSERT_TRUE(baza->WczytajProfil(profil, -1, true));
    ASSERT_GE(profil.ids, 0);

    DrugaKopia druga(plikDanych());

    _PacjentInfo wgId;
    wgId.idp = pacjent.idp;
    ASSERT_TRUE(baza->WczytajPacjenta(wgId, false));
    EXPECT_EQ(wgId.nazwisko, QStringLiteral("Nowak"));
    EXPECT_EQ(druga.zapisz("update D_PACJENT set telefon='1'"), QString());

    _PacjentInfo wgPeselu;
    wgPeselu.pesel = pacjent.pesel;
    ASSERT_TRUE(baza->WczytajPacjenta(wgPeselu, true));
    EXPECT_EQ(wgPeselu.idp, pacjent.idp);
    EXPECT_EQ(druga.zapisz("update D_PACJENT set telefon='2'"), QString());

    _ReceptaWystawcaInfo wczytany;
    ASSERT_TRUE(baza->WczytajProfil(wczytany, profil.ids, false));
    EXPECT_EQ(wczytany.PROFIL_NAZWA, QStringLiteral("gabinet"));
    EXPECT_EQ(druga.zapisz("update D_SWIAD set LekarzTelefon='3'"), QString());

    _ReceptaWystawcaInfo brak;
    ASSERT_TRUE(baza->WczytajProfil(brak, profil.ids + 100, false));
    EXPECT_LT(brak.ids, 0);
    EXPECT_EQ(druga.zapisz("update D_SWIAD set LekarzTelefon='4'"), QString());
}

} // namespace

TEST_F(OdczytZwalniaBazeTest, OpeningTheFileLeavesNoPatientReadOpen)
{
    for (int i = 0; i < 600; ++i)
        ASSERT_GE(baza->ZapiszWiersz("D_PACJENT", "idp", -1,
                                     {{"nazwisko", QStringLiteral("Nowak %1").arg(i)}}),
                  0);
    ASSERT_TRUE(baza->OtworzListePacjentow());
    DrugaKopia druga(plikDanych());
    EXPECT_EQ(druga.zapisz("insert into D_SWIAD (PROFIL_NAZWA) values ('druga kopia')"), QString());
}
