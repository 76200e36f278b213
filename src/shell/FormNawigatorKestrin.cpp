#include "shell/FormNawigatorKestrin.h"

#include "data/BazaDanych.h"
#include "data/ListyGlobalne.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "shell/BazaRefundacji.h"
#include "shell/Edycja.h"
#include "shell/Sciezki.h"
#include "shell/StartProgramu.h"
#include "shell/Ustawienia.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

int liczbaLubBrak(const QVariant& wartosc)
{
    if (wartosc.isNull())
        return -1;
    const int liczba = wartosc.toInt();
    return liczba < 1 ? -1 : liczba;
}

QToolButton* przyciskWstazki(const QString& tekst, const QString& nazwa, QWidget* rodzic)
{
    auto* przycisk = new QToolButton(rodzic);
    przycisk->setObjectName(nazwa);
    przycisk->setText(tekst);
    przycisk->setToolButtonStyle(Qt::ToolButtonTextOnly);
    przycisk->setMinimumSize(90, 48);
    return przycisk;
}

} // namespace

TFormPanelGlownyKestrin::TFormPanelGlownyKestrin(const QString& sciezkaProgramu, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormPanelGlownyKestrin"));
    UstalEdycje(sciezkaProgramu);
    NazwaProgramu = ProgramStala(QStringLiteral("PROGRAM_NAME"));

    const NazwyRefundacji nazwy = NazwyRefundacji::naDzien(QDate::currentDate());
    RokRefundacji = nazwy.Rok;
    MiesiacRefundacji = nazwy.Miesiac;
    PlikRefundacji = nazwy.PlikRefundacji;
    OpisRefundacji = nazwy.OpisRefundacji;
    AdresRefundacji = ::AdresRefundacji(QLatin1String(AdresSerweraProducenta), nazwy);

    FolderProgramu = QCoreApplication::applicationDirPath();
    FolderDanychAplikacji = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    FolderDokumentow = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

    ustawTytul(QStringLiteral(" [brak danych]"));
    zbudujWstazke();
    zbudujListeProfili();
    resize(720, 560);
}

void TFormPanelGlownyKestrin::zbudujWstazke()
{
    m_wstazka = new QTabWidget(this);
    m_wstazka->setObjectName(QStringLiteral("AdvToolBarPager1"));
    m_wstazka->setDocumentMode(true);

    auto* plik = new QWidget(m_wstazka);
    plik->setObjectName(QStringLiteral("AdvPagePlik"));
    auto* uklad = new QHBoxLayout(plik);
    auto* nowy = przyciskWstazki(QStringLiteral("  Nowy plik  "), QStringLiteral("AdvToolBarButton3"), plik);
    auto* otworz = przyciskWstazki(QStringLiteral("  Otwórz  "), QStringLiteral("AdvToolBarButton4"), plik);
    auto* zamknij = przyciskWstazki(QStringLiteral("Zamknij"), QStringLiteral("AdvToolBarButtonZamknij"), plik);
    connect(nowy, &QToolButton::clicked, this, [this] { AdvToolBarButton3Click(); });
    connect(otworz, &QToolButton::clicked, this, [this] { AdvToolBarButton3Click(); });
    connect(zamknij, &QToolButton::clicked, this, &QWidget::close);
    uklad->addWidget(nowy);
    uklad->addWidget(otworz);
    uklad->addStretch();
    uklad->addWidget(zamknij);
    m_wstazka->addTab(plik, QStringLiteral("Plik"));
    m_wstazka->setMaximumHeight(m_wstazka->sizeHint().height());
}

void TFormPanelGlownyKestrin::zbudujListeProfili()
{
    auto* srodek = new QWidget(this);
    auto* uklad = new QVBoxLayout(srodek);
    uklad->addWidget(m_wstazka);

    auto* naglowek = new QLabel(QStringLiteral("Wybierz swój profil"), srodek);
    naglowek->setObjectName(QStringLiteral("LabelWybierzProfil"));
    naglowek->setAlignment(Qt::AlignRight);
    QFont czcionka = naglowek->font();
    czcionka.setPointSizeF(czcionka.pointSizeF() * 1.4);
    naglowek->setFont(czcionka);
    uklad->addWidget(naglowek);

    auto* przewijanie = new QScrollArea(srodek);
    przewijanie->setObjectName(QStringLiteral("ScrollBox1"));
    przewijanie->setWidgetResizable(true);
    m_listaProfili = new QLabel(przewijanie);
    m_listaProfili->setObjectName(QStringLiteral("HTMLabel5"));
    m_listaProfili->setTextFormat(Qt::RichText);
    m_listaProfili->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_listaProfili->setMargin(12);
    przewijanie->setWidget(m_listaProfili);
    uklad->addWidget(przewijanie, 1);
    setCentralWidget(srodek);
}

void TFormPanelGlownyKestrin::ustawTytul(const QString& dopisek)
{
    setWindowTitle(NazwaProgramu + dopisek);
}

void TFormPanelGlownyKestrin::pokazStronePlik()
{
    m_wstazka->setCurrentIndex(0);
}

void TFormPanelGlownyKestrin::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // After the window is on screen, so the start-up messages have a parent.
    if (PierwszyStart)
        QTimer::singleShot(0, this, &TFormPanelGlownyKestrin::FormActivate);
}

void TFormPanelGlownyKestrin::closeEvent(QCloseEvent* event)
{
    if (dialogs().question(QStringLiteral("Czy zamknąć program?")) != DialogService::Answer::Yes) {
        event->ignore();
        return;
    }
    zapiszUstawienia();
    event->accept();
}

void TFormPanelGlownyKestrin::zapiszUstawienia()
{
    // Before start-up has found the settings file there is nothing to write.
    if (gPlikIni.isEmpty())
        return;
    QString blad;
    if (!ZapiszUstawienia(gPlikIni, &blad))
        dialogs().message(QStringLiteral("Nie można zapisać ustawień programu w pliku [%1].\n\n%2")
                              .arg(gPlikIni, blad));
}

void TFormPanelGlownyKestrin::FormActivate()
{
    if (!PierwszyStart)
        return;
    PierwszyStart = false;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));

    UstalFoldery(FolderProgramu, FolderDanychAplikacji, FolderDokumentow);
    PlikBazyLekow = gSciezkaProgramu + QLatin1String("bazalekow/BazaLekow.mdb");
    SciezkaRefundacji = SciezkaListyRefundacji(PlikRefundacji);
    WersjaProgramu = ProgramStala(QStringLiteral("PROGRAM_VERSION"));
    WczytajUstawienia(gPlikIni);
    QApplication::setApplicationDisplayName(NazwaProgramu);

    if (gTrybPrzenosny) {
        gPlikDanych = PlikDanychTrybuPrzenosnego();
        OtworzBazyDanych();
    } else {
        QString blad;
        if (gPlikDanych.isEmpty() && !UstalDomyslnyPlikDanych(&blad))
            dialogs().message(blad);
        if (!gPlikDanych.isEmpty() && QFile::exists(gPlikDanych)) {
            OtworzBazyDanych();
        } else {
            dialogs().message(QStringLiteral("Brak pliku z danymi: [") + gPlikDanych + u']');
            AdvToolBarButton3Click(true);
        }
    }

    int termin = 0;
    TerminSprawdzeniaWersji(&termin);
}

void TFormPanelGlownyKestrin::OtworzBazyDanych()
{
    DataModuleFak->RozlaczWszystko();
    ustawTytul(QStringLiteral(" [brak danych]"));
    if (gPlikDanych.isEmpty() || !QFile::exists(gPlikDanych)) {
        dialogs().message(QStringLiteral("Brak pliku z danymi. Utwórz nowy plik!"));
        pokazStronePlik();
        gProfile.Wyczysc();
        LiczbaProfili = 0;
        m_listaProfili->clear();
        return;
    }
    UstawFolderyDanych();

    if (!DataModuleFak->PolaczBazeLekow(PlikBazyLekow) && gWlaczRecepty)
        dialogs().message(QStringLiteral("Nie można połaczyć się z bazą leków!"));
    if (!DataModuleFak->PolaczBazeRefundacji(SciezkaRefundacji) && gWlaczRecepty)
        dialogs().message(QStringLiteral("Nie można połaczyć się z bazą leków refundacji!"));
    if (!DataModuleFak->PolaczBaze(gPlikDanych) || !DataModuleFak->OtworzListePacjentow()) {
        dialogs().message(QStringLiteral("Nie można połaczyć się z bazą danych. Wybierz inny plik "
                                         "z bazą danych lub utwórz nowy!"));
        pokazStronePlik();
    }
    ustawTytul(QStringLiteral(" [") + gPlikDanych + u']');
    WczytajProfile();
}

void TFormPanelGlownyKestrin::WczytajProfile()
{
    gProfile.Wyczysc();
    LiczbaProfili = 0;
    QString linki;
    if (DataModuleFak->ADOBaza.isOpen() &&
        DataModuleFak->WykonajSQL(QStringLiteral("select * from D_SWIAD"), true)) {
        QSqlQuery& q = DataModuleFak->ADOQuery;
        while (q.next()) {
            _ReceptaWystawcaInfo p;
            p.ids = q.value(QStringLiteral("ids")).toInt();
            p.PROFIL_NR = q.value(QStringLiteral("PROFIL_NR")).toString();
            p.PROFIL_NAZWA = q.value(QStringLiteral("PROFIL_NAZWA")).toString();
            p.naglowek = q.value(QStringLiteral("NAGLOWEK")).toString();
            p.nazwa1 = q.value(QStringLiteral("Nazwa1")).toString();
            p.nazwa2 = q.value(QStringLiteral("Nazwa2")).toString();
            p.nazwa3 = q.value(QStringLiteral("Nazwa3")).toString();
            p.nazwa4 = q.value(QStringLiteral("Nazwa4")).toString();
            p.nazwa5 = q.value(QStringLiteral("Nazwa5")).toString();
            p.nazwa6 = q.value(QStringLiteral("Nazwa6")).toString();
            p.ID_OU_SW = q.value(QStringLiteral("ID_OU_SW")).toString();
            p.LekarzImie = q.value(QStringLiteral("LekarzImie")).toString();
            p.LekarzaNaz = q.value(QStringLiteral("LekarzaNaz")).toString();
            p.LEKARZ_TYTUL = q.value(QStringLiteral("LEKARZ_TYTUL")).toString();
            p.BADANIE_1 = liczbaLubBrak(q.value(QStringLiteral("BADANIE_1")));
            p.BADANIE_2 = liczbaLubBrak(q.value(QStringLiteral("BADANIE_2")));
            p.BADANIE_3 = liczbaLubBrak(q.value(QStringLiteral("BADANIE_3")));
            p.TYP_PROFILU = q.value(QStringLiteral("TYP_PROFILU")).toInt();
            const QString nazwa =
                p.PROFIL_NAZWA.isEmpty() ? QStringLiteral("?") : p.PROFIL_NAZWA.toHtmlEscaped();
            linki += QStringLiteral("<BR><a href=\"%1\">%2</a><BR>").arg(p.ids).arg(nazwa);
            gProfile.Dodaj(p);
            ++LiczbaProfili;
        }
        q.finish();
    }
    m_listaProfili->setText(linki);
}

void TFormPanelGlownyKestrin::AdvToolBarButton3Click(bool formaStartowa)
{
    QString wybrany = dialogs().saveFileName(QStringLiteral("Wskaż plik z danymi"),
                                             QStringLiteral("Baza danych programu Kestrin|*.kvz"),
                                             QFileInfo(gPlikDanych).absolutePath(),
                                             QStringLiteral("kvz"));
    if (wybrany.isEmpty()) {
        if (formaStartowa)
            OtworzBazyDanych();
        return;
    }
    if (QFileInfo(wybrany).suffix().isEmpty())
        wybrany += QLatin1String(".kvz");

    if (QFile::exists(wybrany)) {
        gPlikDanych = wybrany;
    } else {
        QString blad;
        if (KopiujSzablonBazy(wybrany, &blad)) {
            gPlikDanych = wybrany;
            dialogs().message(QStringLiteral("Utworzono nowy plik z danymi.\n\nNazwa pliku: [") +
                              gPlikDanych + QStringLiteral("]!"));
        } else {
            dialogs().message(blad);
        }
    }
    writeIniValue(gPlikIni, QStringLiteral("BazaDanych"), QStringLiteral("DataFile"), gPlikDanych);
    OtworzBazyDanych();
}
