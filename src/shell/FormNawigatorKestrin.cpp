/*
 * Builds and drives the main window: a two-page ribbon, a scrollable list of profile links, add
 * and delete buttons, and a bar for downloading the reimbursed-drug list. Start-up runs once, from
 * FormActivate, after the window is shown. It fixes the locale and folders, reads config.ini,
 * finds or asks for the data file, and offers a newer version. OtworzBazyDanych connects the drug,
 * reimbursement and practice databases and refills the profile list. A click on a profile link
 * deletes that profile in delete mode, and otherwise opens its examination panel after a password
 * check. The secondary dialogs are created on first use and kept.
 */
#include "shell/FormNawigatorKestrin.h"

#include "data/BazaDanych.h"
#include "data/ListyGlobalne.h"
#include "ewus/Ewus.h"
#include "examinations/BadaniaLista.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "platform/KomunikatBledu.h"
#include "platform/widgets/IkonaWysrodkowana.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/ListaOdnosnikow.h"
#include "platform/widgets/PomocAplikacji.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"
#include "printing/Drukarka.h"
#include "profiles/SwiadczeniodawcaForm.h"
#include "settings/Edycja.h"
#include "settings/Sciezki.h"
#include "settings/Ustawienia.h"
#include "shell/BazaRefundacji.h"
#include "shell/FormLogin.h"
#include "shell/FormOProgramie.h"
#include "shell/NowaWersja.h"
#include "shell/PobieranieRefundacji.h"
#include "shell/StartProgramu.h"
#include "shell/UstawieniaProgramu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// The theme's icon, else the style's. Centred at the ribbon's size, so the
// captions line up whatever sizes the pictures have.
QIcon ikonaWstazki(const QString& nazwa, QStyle::StandardPixmap zapasowa, const QWidget* przycisk)
{
    // A theme icon that lists no sizes is treated as missing too, and the style's standard picture
    // is used in its place.
    QIcon ikona = QIcon::fromTheme(nazwa);
    if (ikona.isNull() || ikona.availableSizes().isEmpty())
        ikona = przycisk->style()->standardIcon(zapasowa, nullptr, przycisk);
    return IkonaWysrodkowana(ikona);
}

// A large ribbon button: icon above its caption.
// The icon comes from the desktop's theme, else from the widget style.
QToolButton* przyciskWstazki(const QString& tekst, const QString& nazwa, const char* ikonaMotywu,
                             QStyle::StandardPixmap ikona, QWidget* rodzic)
{
    auto* przycisk = new QToolButton(rodzic);
    przycisk->setObjectName(nazwa);
    przycisk->setText(tekst);
    przycisk->setIcon(ikonaWstazki(QLatin1String(ikonaMotywu), ikona, przycisk));
    przycisk->setIconSize(QSize(32, 32));
    przycisk->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    przycisk->setAutoRaise(true);
    // The same minimum footprint for every ribbon button, whatever the length of its caption.
    przycisk->setMinimumSize(84, 64);
    EnterNaciskaPrzycisk(przycisk);
    return przycisk;
}

// A ribbon group: its buttons in a row with the group's caption below.
QWidget* grupaWstazki(const QString& tytul, const QList<QWidget*>& elementy, QWidget* rodzic)
{
    auto* grupa = new QWidget(rodzic);
    auto* uklad = new QVBoxLayout(grupa);
    uklad->setContentsMargins(4, 2, 4, 2);
    uklad->setSpacing(2);
    auto* rzad = new QHBoxLayout;
    rzad->setSpacing(2);
    for (QWidget* w : elementy) {
        // The group becomes the parent, so it owns these widgets and deletes them together with
        // itself.
        w->setParent(grupa);
        rzad->addWidget(w);
    }
    uklad->addLayout(rzad);
    auto* podpis = new QLabel(tytul, grupa);
    podpis->setAlignment(Qt::AlignCenter);
    // Disabled only so the style draws the caption in its dimmed text colour; a label takes no
    // input either way.
    podpis->setEnabled(false);
    uklad->addWidget(podpis);
    return grupa;
}

QFrame* separatorWstazki(QWidget* rodzic)
{
    auto* linia = new QFrame(rodzic);
    linia->setFrameShape(QFrame::VLine);
    linia->setFrameShadow(QFrame::Sunken);
    return linia;
}

} // namespace

// The order of the steps matters. NazwaProgramu has to be set before ustawTytul, and AdresSerwera
// before zbudujSrodek builds the maker link. zbudujWstazke creates m_wstazka, which zbudujSrodek
// places in the layout. pokazPrzyciskPobierania here still sees gWlaczRecepty as it stands before
// config.ini is read, and FormActivate calls it again afterwards.
TFormPanelGlownyKestrin::TFormPanelGlownyKestrin(const QString& sciezkaProgramu, QWidget* parent)
    : QMainWindow(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormPanelGlownyKestrin"));
    ZarejestrujOknoUstawien();
    UstalEdycje(sciezkaProgramu);
    NazwaProgramu = ProgramStala(QStringLiteral("PROGRAM_NAME"));
    AdresSerwera = QLatin1String(AdresSerweraProducenta);

    // Taken from today's date once, at construction. A window opened in December 2018 uses the
    // list named for November.
    const NazwyRefundacji nazwy = NazwyRefundacji::naDzien(QDate::currentDate());
    RokRefundacji = nazwy.Rok;
    MiesiacRefundacji = nazwy.Miesiac;
    PlikRefundacji = nazwy.PlikRefundacji;
    OpisRefundacji = nazwy.OpisRefundacji;
    // The member of the same name hides the free function, so the :: prefix is what reaches the
    // function.
    AdresRefundacji = ::AdresRefundacji(AdresSerwera, nazwy);

    // These three folders are handed to UstalFoldery in FormActivate.
    FolderProgramu = QCoreApplication::applicationDirPath();
    FolderDanychAplikacji = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    FolderDokumentow = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

    ustawTytul(QStringLiteral(" [brak danych]"));
    zbudujWstazke();
    zbudujSrodek();
    pokazPrzyciskPobierania();

    // Parented to the window, so it lives as long as the window does; its callback opens the help
    // file at the anchor it passes in.
    new PomocAplikacji([this](const QString& kotwica) { PokazPomoc(kotwica); }, this);
    UstawRozmiarOkna(this, QSize(760, 600));
}

TFormPanelGlownyKestrin::~TFormPanelGlownyKestrin() = default;

TFormLogin* TFormPanelGlownyKestrin::FormLogin()
{
    // Created once, parented to the window and reused on later calls. The same holds for the other
    // dialog getters below.
    if (!m_login)
        m_login = new TFormLogin(this);
    return m_login;
}

TFormoprogramie* TFormPanelGlownyKestrin::Formoprogramie()
{
    if (!m_oProgramie) {
        m_oProgramie = new TFormoprogramie(this);
        // Before start-up WersjaProgramu is still empty, so the title is set later, in
        // FormActivate.
        if (!PierwszyStart)
            m_oProgramie->setWindowTitle(tytulOProgramie());
    }
    return m_oProgramie;
}

TFormUstawieniaProgramu* TFormPanelGlownyKestrin::FormUstawienia()
{
    if (!m_ustawienia)
        m_ustawienia = new TFormUstawieniaProgramu(this);
    return m_ustawienia;
}

TFormSwiadczeniodawca* TFormPanelGlownyKestrin::FormSwiadczeniodawca()
{
    if (!m_profil)
        m_profil = new TFormSwiadczeniodawca(this);
    return m_profil;
}

TFormKestrinBadania* TFormPanelGlownyKestrin::FormKestrinBadania()
{
    if (!m_panel)
        m_panel = new TFormKestrinBadania(this);
    return m_panel;
}

QString TFormPanelGlownyKestrin::tytulOProgramie() const
{
    return QStringLiteral("O programie [v.") + WersjaProgramu + u']';
}

void TFormPanelGlownyKestrin::zbudujWstazke()
{
    m_wstazka = new QTabWidget(this);
    m_wstazka->setObjectName(QStringLiteral("AdvToolBarPager1"));
    m_wstazka->setDocumentMode(true);
    // Plik has to stay at index 0, because pokazStronePlik selects it by that index.
    m_wstazka->addTab(zbudujStronePlik(), QStringLiteral("Plik"));
    m_wstazka->addTab(zbudujStronePomoc(), QStringLiteral("Pomoc"));
    // A fixed vertical policy keeps the ribbon at its own height and leaves the spare height to
    // the profile list.
    m_wstazka->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QWidget* TFormPanelGlownyKestrin::zbudujStronePlik()
{
    auto* strona = new QWidget(m_wstazka);
    strona->setObjectName(QStringLiteral("AdvPagePlik"));
    auto* nowy =
        przyciskWstazki(QStringLiteral("  Nowy plik  "), QStringLiteral("AdvToolBarButton3"),
                        "document-new", QStyle::SP_FileIcon, strona);
    auto* otworz =
        przyciskWstazki(QStringLiteral("  Otwórz  "), QStringLiteral("AdvToolBarButton4"),
                        "document-open", QStyle::SP_DialogOpenButton, strona);
    m_pobierz = przyciskWstazki(QStringLiteral("Pobierz bazę leków"),
                                QStringLiteral("AdvToolBarButtonPobierz"), "folder-download",
                                QStyle::SP_ArrowDown, strona);
    // Kept as a member so that pokazPrzyciskPobierania hides the separator together with the
    // download button.
    m_separatorPobierania = separatorWstazki(strona);
    auto* ustawienia = przyciskWstazki(
        QStringLiteral("Ustawienia programu"), QStringLiteral("AdvToolBarButtonUstawienia"),
        "preferences-system", QStyle::SP_FileDialogDetailedView, strona);
    auto* drukarka =
        przyciskWstazki(QStringLiteral("Drukarka"), QStringLiteral("AdvToolBarButtonDrukarka"),
                        "printer", QStyle::SP_DriveHDIcon, strona);
    auto* zamknij =
        przyciskWstazki(QStringLiteral("Zamknij"), QStringLiteral("AdvToolBarButtonZamknij"),
                        "application-exit", QStyle::SP_DialogCloseButton, strona);
    // Both buttons lead to the same file dialog: a name that exists is opened, and a new name is
    // created from the template. The lambdas keep clicked's checked argument from being passed as
    // formaStartowa.
    connect(nowy, &QToolButton::clicked, this, [this] { AdvToolBarButton3Click(); });
    connect(otworz, &QToolButton::clicked, this, [this] { AdvToolBarButton3Click(); });
    // Through a lambda, for the same reason: PobierzBazeLekow gets its default argument rather
    // than clicked's checked flag.
    connect(m_pobierz, &QToolButton::clicked, this, [this] { PobierzBazeLekow(); });
    connect(ustawienia, &QToolButton::clicked, this, &TFormPanelGlownyKestrin::UstawieniaProgramu);
    connect(drukarka, &QToolButton::clicked, this, &TFormPanelGlownyKestrin::UstawDrukarke);
    // close() goes through closeEvent, so this button asks the same question as the window's own
    // close button.
    connect(zamknij, &QToolButton::clicked, this, &QWidget::close);

    auto* uklad = new QHBoxLayout(strona);
    uklad->setContentsMargins(4, 4, 4, 4);
    uklad->addWidget(
        grupaWstazki(QStringLiteral("Dane programu"), {nowy, otworz, m_pobierz}, strona));
    uklad->addWidget(m_separatorPobierania);
    uklad->addWidget(grupaWstazki(QStringLiteral("Ustawienia"), {ustawienia, drukarka}, strona));
    uklad->addWidget(separatorWstazki(strona));
    uklad->addWidget(grupaWstazki(QStringLiteral("Program"), {zamknij}, strona));
    uklad->addStretch();
    return strona;
}

QWidget* TFormPanelGlownyKestrin::zbudujStronePomoc()
{
    auto* strona = new QWidget(m_wstazka);
    strona->setObjectName(QStringLiteral("AdvPagePomoc"));
    auto* dokumentacja = przyciskWstazki(QStringLiteral("Dokumentacja"),
                                         QStringLiteral("AdvToolBarButtonDokumentacja"),
                                         "help-browser", QStyle::SP_DialogHelpButton, strona);
    auto* oProgramie =
        przyciskWstazki(QStringLiteral("O programie"), QStringLiteral("AdvToolBarButtonOProgramie"),
                        "help-about", QStyle::SP_MessageBoxInformation, strona);
    auto* wersja = przyciskWstazki(QStringLiteral("Sprawdź czy jest nowa wersja"),
                                   QStringLiteral("AdvToolBarButtonWersja"),
                                   "system-software-update", QStyle::SP_BrowserReload, strona);
    connect(dokumentacja, &QToolButton::clicked, this, [this] { PokazPomoc(); });
    connect(oProgramie, &QToolButton::clicked, this, [this] { Formoprogramie()->exec(); });
    connect(wersja, &QToolButton::clicked, this, &TFormPanelGlownyKestrin::SprawdzNowaWersja);
    auto* uklad = new QHBoxLayout(strona);
    uklad->setContentsMargins(4, 4, 4, 4);
    uklad->addWidget(
        grupaWstazki(QStringLiteral("Pomoc"), {dokumentacja, oProgramie, wersja}, strona));
    uklad->addStretch();
    return strona;
}

void TFormPanelGlownyKestrin::zbudujSrodek()
{
    auto* srodek = new QWidget(this);
    auto* uklad = new QVBoxLayout(srodek);
    // No side margins, so the ribbon spans the full width of the window.
    uklad->setContentsMargins(0, 0, 0, 8);
    uklad->addWidget(m_wstazka);

    auto* tresc = new QVBoxLayout;
    tresc->setContentsMargins(16, 8, 16, 0);
    auto* naglowek = new QLabel(QStringLiteral("Wybierz swój profil"), srodek);
    naglowek->setObjectName(QStringLiteral("LabelWybierzProfil"));
    naglowek->setAlignment(Qt::AlignRight);
    // The caption and the links share one larger size: each size of a font
    // is a font match and a glyph cache of its own, paid at start.
    QFont wieksza = naglowek->font();
    wieksza.setPointSizeF(wieksza.pointSizeF() * 1.3);
    naglowek->setFont(wieksza);
    tresc->addWidget(naglowek);

    auto* przewijanie = new QScrollArea(srodek);
    // Kept as a member, together with m_dodaj and m_usun, so that ustawPobieranie can disable them
    // during a download.
    m_przewijanie = przewijanie;
    przewijanie->setObjectName(QStringLiteral("ScrollBox1"));
    przewijanie->setWidgetResizable(true);
    // The links take the focus themselves; the box around them only scrolls.
    przewijanie->setFocusPolicy(Qt::NoFocus);
    m_listaProfili = new ListaOdnosnikow(przewijanie);
    m_listaProfili->setObjectName(QStringLiteral("HTMLabel5"));
    m_listaProfili->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_listaProfili->setMargin(12);
    m_listaProfili->setFont(wieksza);
    // Each link's href is a profile's ids written as text (see linkProfilu), and the slot reads it
    // back as the id.
    connect(m_listaProfili, &QLabel::linkActivated, this,
            &TFormPanelGlownyKestrin::HTMLabel5AnchorClick);
    przewijanie->setWidget(m_listaProfili);
    // A stretch of 1, so the profile list takes the height left over by the caption and the
    // buttons.
    tresc->addWidget(przewijanie, 1);

    auto* przyciski = new QHBoxLayout;
    QPushButton* dodaj =
        przycisk(QStringLiteral("AdvGlowButton1"), QStringLiteral("Dodaj nowy profil ..."), srodek);
    m_dodaj = dodaj;
    m_usun = przycisk(QStringLiteral("AdvGlowButtonDelete"), QStringLiteral("Usuń profil"), srodek);
    connect(dodaj, &QPushButton::clicked, this, &TFormPanelGlownyKestrin::AdvGlowButton1Click);
    connect(m_usun, &QPushButton::clicked, this,
            &TFormPanelGlownyKestrin::AdvGlowButtonDeleteClick);
    przyciski->addWidget(dodaj);
    przyciski->addWidget(m_usun);
    przyciski->addStretch();
    tresc->addLayout(przyciski);

    m_postep = new QProgressBar(srodek);
    m_postep->setObjectName(QStringLiteral("AdvProgressBar1"));
    m_postep->setVisible(false);
    m_przerwij = new QPushButton(QStringLiteral("Przerwij pobieranie"), srodek);
    m_przerwij->setObjectName(QStringLiteral("ButtonPrzerwijPobieranie"));
    // A shortcut works only while its button is visible, so Escape cancels only during a download.
    m_przerwij->setShortcut(QKeySequence(Qt::Key_Escape));
    m_przerwij->setVisible(false);
    // Cancels whatever m_http is fetching at the moment.
    connect(m_przerwij, &QPushButton::clicked, this, [this] { m_http.cancel(); });
    auto* pobieranie = new QHBoxLayout;
    pobieranie->addWidget(m_postep, 1);
    pobieranie->addWidget(m_przerwij);
    tresc->addLayout(pobieranie);

    auto* producent =
        new QLabel(QStringLiteral("<a href=\"%1\">Trevalo</a>").arg(AdresSerwera), srodek);
    producent->setObjectName(QStringLiteral("ImageLogo"));
    producent->setAlignment(Qt::AlignRight);
    connect(producent, &QLabel::linkActivated, this,
            [](const QString& adres) { dialogs().openExternal(adres); });
    tresc->addWidget(producent);
    uklad->addLayout(tresc, 1);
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

void TFormPanelGlownyKestrin::pokazPrzyciskPobierania()
{
    // The download button and its separator are shown only while prescriptions are enabled.
    m_pobierz->setVisible(gWlaczRecepty);
    m_separatorPobierania->setVisible(gWlaczRecepty);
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
    // Closing during a download cancels it and leaves the window open: the
    // user sees the download end, and a second close asks as always.
    if (m_pobieranie) {
        m_http.cancel();
        event->ignore();
        return;
    }
    if (dialogs().question(QStringLiteral("Czy zamknąć program?")) != DialogService::Answer::Yes) {
        event->ignore();
        return;
    }
    // Settings are saved only once the user has agreed to close.
    zapiszUstawienia();
    event->accept();
}

void TFormPanelGlownyKestrin::zapiszUstawienia()
{
    // Before start-up has found the settings file there is nothing to write;
    // a file that could not be read at start would be written over with the
    // defaults.
    if (gPlikIni.isEmpty() || m_ustawieniaNieczytelne)
        return;
    QString blad;
    // A failed save is reported, but the window still closes.
    if (!ZapiszUstawienia(gPlikIni, &blad))
        dialogs().message(KomunikatBledu(
            QStringLiteral("Nie można zapisać ustawień programu w pliku [%1].").arg(gPlikIni),
            blad));
}

void TFormPanelGlownyKestrin::powiedzONieczytelnychUstawieniach(const QString& blad)
{
    // In portable mode UstalPlikDanychTrybuPrzenosnego finds the data file next. Otherwise
    // FormActivate opens the file picker, which is what this text announces.
    const QString dalej =
        gTrybPrzenosny ? QStringLiteral("Program działa na ustawieniach domyślnych.")
                       : QStringLiteral("Program nie wie, którego pliku z danymi używasz: wskaż "
                                        "go w następnym oknie.");
    dialogs().message(KomunikatBledu(
        QStringLiteral("Nie można odczytać pliku ustawień [%1]. %2 Ustawienia nie zostaną w nim "
                       "zapisane przy zamknięciu programu.")
            .arg(gPlikIni, dalej),
        blad));
}

void TFormPanelGlownyKestrin::FormActivate()
{
    if (!PierwszyStart)
        return;
    PierwszyStart = false;
    // From here on QLocale formats with Polish rules wherever no other locale is given.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));

    // Runs before the lines below, which read gSciezkaProgramu and gPlikIni.
    UstalFoldery(FolderProgramu, FolderDanychAplikacji, FolderDokumentow);
    PlikBazyLekow = gSciezkaProgramu + QLatin1String("bazalekow/BazaLekow.mdb");
    SciezkaRefundacji = SciezkaListyRefundacji(PlikRefundacji);
    WersjaProgramu = ProgramStala(QStringLiteral("PROGRAM_VERSION"));
    QString bladUstawien;
    // This flag, kept for the whole session, stops zapiszUstawienia and AdvToolBarButton3Click
    // from writing into the file that could not be read.
    m_ustawieniaNieczytelne = !WczytajUstawienia(gPlikIni, &bladUstawien);
    // Called once the settings globals hold the values read from the file, or their defaults.
    PrzejmijDaneLogowaniaEwus();
    // The application's name titles the message boxes and the task bar
    // entry. (A display name would be appended to every window title too.)
    QApplication::setApplicationName(NazwaProgramu);
    // Covers a dialog that was opened before start-up finished and so has no version in its title
    // yet.
    if (m_oProgramie)
        m_oProgramie->setWindowTitle(tytulOProgramie());

    if (m_ustawieniaNieczytelne)
        powiedzONieczytelnychUstawieniach(bladUstawien);
    // There are three paths. Portable mode finds its own data file. Unreadable settings go
    // straight to the picker. Otherwise the default data file is used when none is named, and it
    // is opened if it exists; if it does not, the picker follows a message.
    if (gTrybPrzenosny) {
        QString blad;
        if (!UstalPlikDanychTrybuPrzenosnego(&blad))
            dialogs().message(blad);
        OtworzBazyDanych();
    } else if (m_ustawieniaNieczytelne) {
        // The settings would have named the data file: the default one may
        // be another practice's, so the user picks it.
        AdvToolBarButton3Click(true);
    } else {
        QString blad;
        if (gPlikDanych.isEmpty() && !UstalDomyslnyPlikDanych(&blad))
            dialogs().message(blad);
        if (!gPlikDanych.isEmpty() && QFile::exists(gPlikDanych)) {
            OtworzBazyDanych();
        } else {
            dialogs().message(QStringLiteral("Brak pliku z danymi: [") + gPlikDanych + u']');
            // formaStartowa is true, so cancelling the picker still runs OtworzBazyDanych, which
            // reports the missing file and shows an empty profile list.
            AdvToolBarButton3Click(true);
        }
    }

    int termin = 0;
    // The conditions are checked in order, and the network is asked only when all the earlier ones
    // hold. With termin equal to today's NumerDnia the check is skipped; with yesterday's it runs.
    // The question is asked last, only when a newer version exists.
    if (TerminSprawdzeniaWersji(&termin) && NowaWersjaCheck &&
        termin < NumerDnia(QDate::currentDate()) && JestNowaWersja() &&
        dialogs().question(QStringLiteral("Jest nowa wersja programu. Czy chcesz pobrać nową "
                                          "wersję?")) == DialogService::Answer::Yes)
        SprawdzNowaWersja();
    // Called again because the settings just read may have changed gWlaczRecepty.
    pokazPrzyciskPobierania();
}

void TFormPanelGlownyKestrin::OtworzBazyDanych()
{
    // Everything is disconnected first, so the previous file stays connected under no path below.
    DataModuleFak->RozlaczWszystko();
    ustawTytul(QStringLiteral(" [brak danych]"));
    // With the database closed, WczytajProfile skips the read and only clears the list, so the old
    // file's profiles disappear.
    if (gPlikDanych.isEmpty() || !QFile::exists(gPlikDanych)) {
        dialogs().message(QStringLiteral("Brak pliku z danymi. Utwórz nowy plik!"));
        pokazStronePlik();
        WczytajProfile();
        return;
    }
    // The folders beside the data file are set and created before anything can write into them.
    UstawFolderyDanych();
    // The list is downloaded before the connection attempt below, with formaStartowa true, so
    // PobierzBazeLekow leaves the connecting to this method.
    if (!QFile::exists(SciezkaRefundacji) && gWlaczRecepty)
        PobierzBazeLekow(true);

    // Connection failures of the two drug databases are reported only while prescriptions are
    // enabled; otherwise they pass silently.
    if (!DataModuleFak->PolaczBazeLekow(PlikBazyLekow) && gWlaczRecepty)
        dialogs().message(QStringLiteral("Nie można połaczyć się z bazą leków!"));
    if (!DataModuleFak->PolaczBazeRefundacji(SciezkaRefundacji) && gWlaczRecepty)
        dialogs().message(QStringLiteral("Nie można połaczyć się z bazą leków refundacji!"));
    // Short-circuit: the patient list is opened only once the database has connected.
    if (!DataModuleFak->PolaczBaze(gPlikDanych) || !DataModuleFak->OtworzListePacjentow()) {
        QString tekst = QStringLiteral("Nie można połaczyć się z bazą danych. Wybierz inny plik z "
                                       "bazą danych lub utwórz nowy!");
        // Why, unless the data module has just said the file is damaged.
        if (!DataModuleFak->OstatniBlad().isEmpty() &&
            !(DataModuleFak->PlikUszkodzony() && DataModuleFak->ADOBaza.isOpen()))
            tekst += QLatin1String("\n\n") + DataModuleFak->OstatniBlad();
        dialogs().message(tekst);
        // Shows the Plik page, so the New and Open buttons are in view.
        pokazStronePlik();
    }
    ustawTytul(QStringLiteral(" [") + gPlikDanych + u']');
    // Runs after a failure as well. If ADOBaza did not open, the list comes out empty and no
    // second message is shown.
    WczytajProfile();
}

// For example, ids 7 with the name Gabinet in delete mode gives a link to 7 that reads usuń ->
// Gabinet. An empty name shows as ?.
QString TFormPanelGlownyKestrin::linkProfilu(int ids, const QString& nazwa) const
{
    // Escaped, so a name with "<" or "&" shows as typed.
    const QString tekst = nazwa.isEmpty() ? QStringLiteral("?") : nazwa.toHtmlEscaped();
    // The two-argument arg fills %2 and %3 in one pass, so a name that contains something like %3
    // is not expanded a second time.
    return QStringLiteral("<BR><a href=\"%1\">%2%3</a><BR>")
        .arg(ids)
        .arg(TrybUsuwania ? QStringLiteral("usuń -> ") : QString(), tekst);
}

void TFormPanelGlownyKestrin::WczytajProfile()
{
    // Cleared first, so a closed database gives an empty list and not the profiles of the previous
    // file.
    gProfile.Wyczysc();
    // An empty list would look like a file without profiles.
    if (DataModuleFak->ADOBaza.isOpen() && !DataModuleFak->WczytajProfile(gProfile))
        dialogs().message(QStringLiteral("Nie udało się wczytać listy profili.\n\n") +
                          DataModuleFak->OstatniBlad());
    QString linki;
    for (const _ReceptaWystawcaInfo& p : std::as_const(gProfile))
        linki += linkProfilu(p.ids, p.PROFIL_NAZWA);
    // AdvGlowButtonDeleteClick reads this count: with zero profiles it never enters delete mode.
    LiczbaProfili = gProfile.Ilosc();
    m_listaProfili->UstawOdnosniki(linki);
}

// With formaStartowa true, cancelling or failing falls back to OtworzBazyDanych, so the window
// always ends up showing the state of gPlikDanych.
void TFormPanelGlownyKestrin::AdvToolBarButton3Click(bool formaStartowa)
{
    // A save dialog, so a name that does not exist yet can be typed; such a name becomes a new
    // file below. The dialog starts in the folder of the current data file.
    QString wybrany = dialogs().saveFileName(
        QStringLiteral("Wskaż plik z danymi"), QStringLiteral("Baza danych programu Kestrin|*.kvz"),
        QFileInfo(gPlikDanych).absolutePath(), QStringLiteral("kvz"));
    if (wybrany.isEmpty()) {
        if (formaStartowa)
            OtworzBazyDanych();
        return;
    }
    // For example, /x/gabinet becomes /x/gabinet.kvz, while /x/a.db keeps its own extension.
    if (QFileInfo(wybrany).suffix().isEmpty())
        wybrany += QLatin1String(".kvz");

    // An existing file is simply switched to. A new name is first copied from the template, and
    // gPlikDanych changes only once that copy has succeeded.
    if (QFile::exists(wybrany)) {
        gPlikDanych = wybrany;
    } else {
        QString blad;
        if (!KopiujSzablonBazy(wybrany, &blad)) {
            // The file that is open stays open.
            dialogs().message(blad);
            if (formaStartowa)
                OtworzBazyDanych();
            return;
        }
        gPlikDanych = wybrany;
        dialogs().message(QStringLiteral("Utworzono nowy plik z danymi.\n\nNazwa pliku: [") +
                          gPlikDanych + QStringLiteral("]!"));
    }
    // A settings file that could not be read is left alone, as the user was
    // told at start.
    if (!m_ustawieniaNieczytelne)
        ZapiszPlikDanychWUstawieniach();
    // Reopens everything for the chosen file; OtworzBazyDanych disconnects the previous one first.
    OtworzBazyDanych();
}

bool TFormPanelGlownyKestrin::JestNowaWersja()
{
    // The :: prefix reaches the free function that this member's name hides. The call uses the
    // shared m_http with the version check's own time limit.
    return ::JestNowaWersja(AdresSerwera, gEdycja, WersjaProgramu, gPlikIni, m_http,
                            LimitCzasuWersjiMs);
}

void TFormPanelGlownyKestrin::SprawdzNowaWersja()
{
    // Opens the update page for this version on AdresSerwera outside the program.
    dialogs().openExternal(AdresStronyAktualizacji(AdresSerwera, WersjaProgramu));
}

void TFormPanelGlownyKestrin::PokazPomoc(const QString& kotwica)
{
    const QString pomoc = gSciezkaProgramu + QLatin1String("help.html");
    // For example, the anchor profile opens help.html#profile; an empty anchor opens the page at
    // its top.
    dialogs().openExternal(kotwica.isEmpty() ? pomoc : pomoc + u'#' + kotwica);
}

void TFormPanelGlownyKestrin::PobierzBazeLekow(bool formaStartowa)
{
    if (formaStartowa)
        dialogs().message(QStringLiteral("Brak aktualnego pliku:\n\n") + OpisRefundacji);
    // The file cannot be replaced while it is open.
    DataModuleFak->RozlaczRefundacje();

    // Progress is shown only when the total is known. Both numbers are capped at INT_MAX because
    // QProgressBar takes int, so above that size the bar simply reads full.
    m_http.onProgress = [this](qint64 pobrane, qint64 razem) {
        if (razem > 0) {
            m_postep->setRange(0, int(qMin<qint64>(razem, INT_MAX)));
            m_postep->setValue(int(qMin<qint64>(pobrane, INT_MAX)));
        }
    };
    // The bar appears only once the user has agreed to the download.
    PobierzListeRefundacji(
        AdresRefundacji, SciezkaRefundacji, m_http,
        [this] {
            // Starts empty on a 0 to 100 scale until the first progress report with a known total
            // replaces the range.
            m_postep->setRange(0, 100);
            m_postep->setValue(0);
            ustawPobieranie(true);
        },
        MaksRozmiarListy, LimitCzasuListyMs);
    // Once the download call has come back, the hook is dropped and the window is enabled again,
    // whether the list arrived, failed or was refused.
    m_http.onProgress = nullptr;
    ustawPobieranie(false);

    // In the start-up form the caller connects next. A list that was not
    // downloaded has just been explained.
    if (!formaStartowa && !DataModuleFak->PolaczBazeRefundacji(SciezkaRefundacji) &&
        gWlaczRecepty && QFile::exists(SciezkaRefundacji))
        dialogs().message(QStringLiteral("Nie można połaczyć się z bazą leków refundacji!"));
}

void TFormPanelGlownyKestrin::ustawPobieranie(bool trwa)
{
    // closeEvent reads m_pobieranie to turn a close into a cancel while the download lasts.
    m_pobieranie = trwa;
    m_http.allowUserInput = trwa;
    // Disables the ribbon, the profile list and both profile buttons, leaving only the cancel
    // button usable.
    for (QWidget* w : {static_cast<QWidget*>(m_wstazka), m_przewijanie,
                       static_cast<QWidget*>(m_dodaj), static_cast<QWidget*>(m_usun)})
        w->setEnabled(!trwa);
    m_postep->setVisible(trwa);
    m_przerwij->setVisible(trwa);
    if (trwa)
        m_przerwij->setFocus();
}

void TFormPanelGlownyKestrin::AdvGlowButtonDeleteClick()
{
    // Toggles delete mode. With no profiles nothing changes except the reload, which redraws the
    // links with or without the usuń -> prefix.
    if (LiczbaProfili > 0) {
        if (!TrybUsuwania) {
            dialogs().message(QStringLiteral("Kliknij na profil, których chcesz usunąć"));
            TrybUsuwania = true;
            m_usun->setText(QStringLiteral("Anuluj usuwanie"));
        } else {
            TrybUsuwania = false;
            m_usun->setText(QStringLiteral("Usuń profil"));
        }
    }
    WczytajProfile();
}

void TFormPanelGlownyKestrin::HTMLabel5AnchorClick(const QString& kotwica)
{
    // The href holds the profile's ids; text that is not a number reads as 0.
    const int ids = kotwica.toInt();
    // Delete mode ends with this one click, whatever the outcome below.
    if (TrybUsuwania) {
        TrybUsuwania = false;
        m_usun->setText(QStringLiteral("Usuń profil"));
        _ReceptaWystawcaInfo profil;
        // The profile is read fresh from the database rather than taken from the list, so the
        // check sees its current password and whether it still exists.
        if (!DataModuleFak->WczytajProfil(profil, ids, false)) {
            dialogs().message(QStringLiteral("Nie udało się wczytać profilu.\n\n") +
                              DataModuleFak->OstatniBlad());
        } else if (profil.ids < 0) {
            // Deleted by another copy of the program meanwhile.
        } else if (!profil.pass.isEmpty()) {
            dialogs().message(QStringLiteral("Profil jest zabezpieczony hasłem. Przed usunięciem "
                                             "profilu należy usunąć hasło!"));
        } else if (dialogs().question(QStringLiteral("Czy chcesz usunąć ten profil?")) ==
                   DialogService::Answer::Yes) {
            if (!DataModuleFak->UsunProfil(ids))
                dialogs().message(QStringLiteral("Nie udało się usunąć profilu.\n\n") +
                                  DataModuleFak->OstatniBlad());
        }
        WczytajProfile();
        return;
    }
    // The same panel is reused, so idProfilu is set before Odswiez loads that profile.
    TFormKestrinBadania* panel = FormKestrinBadania();
    panel->idProfilu = ids;
    if (!panel->Odswiez()) {
        // The profile is gone: show the list as it is now, not the last visit.
        WczytajProfile();
        return;
    }
    // A cancelled prompt or a wrong password returns without opening the panel or reloading the
    // list.
    if (!sprawdzHaslo(panel->profil))
        return;
    panel->exec();
    WczytajProfile();
}

bool TFormPanelGlownyKestrin::sprawdzHaslo(const _ReceptaWystawcaInfo& profil)
{
    if (profil.pass.isEmpty())
        return true;
    TFormLogin* login = FormLogin();
    login->setWindowTitle(QStringLiteral("Profil: ") + profil.PROFIL_NAZWA);
    // The hint is hidden before the prompt is shown for a profile click.
    login->Podpowiedz()->setVisible(false);
    if (login->exec() != QDialog::Accepted)
        return false;
    // Compared exactly as stored; a wrong password does nothing.
    return login->haslo == profil.pass;
}

void TFormPanelGlownyKestrin::UstawieniaProgramu()
{
    TFormUstawieniaProgramu* ustawienia = FormUstawienia();
    ustawienia->UstawTryb(1);
    ustawienia->UkryjNieuzywaneOpcje();
    ustawienia->exec();
    // The dialog may have changed gWlaczRecepty, which decides whether the download button is
    // shown.
    pokazPrzyciskPobierania();
}

void TFormPanelGlownyKestrin::UstawDrukarke()
{
    // Opens the printer setup for the printer that BiezacaDrukarka returns.
    dialogs().printerSetup(BiezacaDrukarka());
}

void TFormPanelGlownyKestrin::AdvGlowButton1Click()
{
    _ReceptaWystawcaInfo nowy;
    nowy.PROFIL_NAZWA = QStringLiteral("nowy profil");
    // The new profile is created in the database first, so it has ids before the form opens. A
    // negative ids counts as a failure even when the call itself succeeded.
    if (!DataModuleFak->WczytajProfil(nowy, -1, true) || nowy.ids < 0) {
        dialogs().message(QStringLiteral("Nie udało się dodać profilu.\n\n") +
                          DataModuleFak->OstatniBlad());
        WczytajProfile();
        return;
    }
    TFormSwiadczeniodawca* okno = FormSwiadczeniodawca();
    okno->profil = nowy;
    okno->PokazDane(2);
    // A form that is not accepted deletes the new profile again; only a failure of that delete is
    // reported.
    if (okno->exec() != QDialog::Accepted && !DataModuleFak->UsunProfil(nowy.ids))
        dialogs().message(QStringLiteral("Nie udało się usunąć nowego profilu.\n\n") +
                          DataModuleFak->OstatniBlad());
    // The list is reloaded in every outcome, so it shows the profile that was added, or its
    // removal.
    WczytajProfile();
}
