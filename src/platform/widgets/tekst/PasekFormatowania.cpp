/*
 * A formatting toolbar for one QTextEdit. Its buttons are the shared actions of a PoleceniaTekstu
 * made for the same editor, re-labelled and added here by przycisk(). The font name and size
 * combos write to the editor only when the user picks or types a value. pokazCzcionke() updates
 * them from the caret whenever PoleceniaTekstu emits odswiezono.
 */
#include "platform/widgets/tekst/PasekFormatowania.h"

#include "platform/widgets/tekst/AkapityTekstu.h"
#include "platform/widgets/tekst/PoleceniaTekstu.h"
#include "platform/widgets/tekst/TabeleTekstu.h"
#include "platform/widgets/tekst/ZnakiTekstu.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QStyle>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace
{

// Icon edge in pixels, used for every button on the bar.
constexpr int RozmiarIkony = 20;

} // namespace

PasekFormatowania::PasekFormatowania(QTextEdit* edytor, QWidget* parent)
    : QToolBar(parent), edytor(edytor), m_polecenia(new PoleceniaTekstu(edytor))
{
    setObjectName(QStringLiteral("PasekFormatowania"));
    setIconSize(QSize(RozmiarIkony, RozmiarIkony));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setMovable(false);
    setFloatable(false);
    // Bold, italic, underline and bullets: any click gives the selection
    // exactly the pressed ones, the paragraph bullets exactly when that
    // button is down.
    m_polecenia->UstawStyleRazem(true);

    dodajWyborCzcionki();
    addSeparator();
    przycisk(QStringLiteral("AkcjaPogrubienie"), QStringLiteral("ToolButtonPogrubienie"),
             QStringLiteral("Pogrubienie"));
    przycisk(QStringLiteral("AkcjaKursywa"), QStringLiteral("ToolButtonKursywa"),
             QStringLiteral("Kursywa"));
    przycisk(QStringLiteral("AkcjaPodkreslenie"), QStringLiteral("ToolButtonPodkreslenie"),
             QStringLiteral("Podkreślenie"));
    przycisk(QStringLiteral("AkcjaKolorTekstu"), QStringLiteral("ToolButtonKolor"),
             QStringLiteral("Kolor tekstu"));
    przycisk(QStringLiteral("AkcjaCzcionka"), QStringLiteral("ToolButtonCzcionka"),
             QStringLiteral("Czcionka"));
    addSeparator();
    przycisk(QStringLiteral("AkcjaDoLewej"), QStringLiteral("ToolButtonDoLewej"),
             QStringLiteral("Wyrównanie do lewej"));
    przycisk(QStringLiteral("AkcjaDoSrodka"), QStringLiteral("ToolButtonDoSrodka"),
             QStringLiteral("Wyrównanie do środka"));
    przycisk(QStringLiteral("AkcjaDoPrawej"), QStringLiteral("ToolButtonDoPrawej"),
             QStringLiteral("Wyrównanie do prawej"));
    addSeparator();
    przycisk(QStringLiteral("AkcjaWypunktowanie"), QStringLiteral("ToolButtonWypunktowanie"),
             QStringLiteral("Wypunktowanie"));
    przycisk(QStringLiteral("AkcjaZmniejszWciecieWiersza"),
             QStringLiteral("ToolButtonZmniejszWciecie"), QStringLiteral("Zmniejsz wcięcie"));
    przycisk(QStringLiteral("AkcjaZwiekszWciecieWiersza"),
             QStringLiteral("ToolButtonZwiekszWciecie"), QStringLiteral("Zwiększ wcięcie"));
    addSeparator();
    addWidget(m_polecenia->PrzyciskTabeli(this));
    QToolButton* obraz = przycisk(QStringLiteral("AkcjaObraz"), QStringLiteral("ToolButtonObraz"),
                                  QStringLiteral("Wstaw obraz"));
    // Falls back to a standard style icon when the image action has none.
    if (obraz->icon().isNull())
        m_polecenia->Akcja(QStringLiteral("AkcjaObraz"))
            ->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    // Keeps the font combos following the caret, and the call below fills them at once.
    connect(m_polecenia, &PoleceniaTekstu::odswiezono, this, &PasekFormatowania::pokazCzcionke);
    pokazCzcionke();
}

// The shared command with this bar's name and caption; only bold, italic
// and underline keep a shortcut here.
QToolButton* PasekFormatowania::przycisk(const QString& akcja, const QString& nazwa,
                                         const QString& podpowiedz)
{
    // Text, tooltip and shortcut are changed on the action itself, so the changes hold wherever
    // that action is used.
    QAction* a = m_polecenia->Akcja(akcja);
    a->setText(podpowiedz);
    a->setToolTip(podpowiedz);
    if (akcja != QLatin1String("AkcjaPogrubienie") && akcja != QLatin1String("AkcjaKursywa") &&
        akcja != QLatin1String("AkcjaPodkreslenie"))
        a->setShortcut(QKeySequence());
    addAction(a);
    // addAction has just created the button for this action, so it can be fetched and named here.
    auto* p = qobject_cast<QToolButton*>(widgetForAction(a));
    p->setObjectName(nazwa);
    p->setAutoRaise(true);
    // NoFocus lets a click apply the command without taking the caret's focus from the editor.
    p->setFocusPolicy(Qt::NoFocus);
    return p;
}

void PasekFormatowania::dodajWyborCzcionki()
{
    FontComboBoxNazwa = new QFontComboBox(this);
    FontComboBoxNazwa->setObjectName(QStringLiteral("FontComboBoxNazwa"));
    FontComboBoxNazwa->setToolTip(QStringLiteral("Czcionka"));
    FontComboBoxNazwa->setMinimumWidth(170);
    FontComboBoxNazwa->setMaximumWidth(220);
    // ClickFocus keeps Tab from stopping on the combos.
    FontComboBoxNazwa->setFocusPolicy(Qt::ClickFocus);
    addWidget(FontComboBoxNazwa);

    ComboBoxRozmiar = new QComboBox(this);
    ComboBoxRozmiar->setObjectName(QStringLiteral("ComboBoxRozmiar"));
    ComboBoxRozmiar->setToolTip(QStringLiteral("Rozmiar czcionki"));
    ComboBoxRozmiar->setEditable(true);
    // NoInsert stops typed sizes from being added to the list.
    ComboBoxRozmiar->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxRozmiar->setFocusPolicy(Qt::ClickFocus);
    for (int rozmiar : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        ComboBoxRozmiar->addItem(QString::number(rozmiar));
    // The validator allows only whole sizes from 1 to 72, the same range ustawRozmiar accepts.
    ComboBoxRozmiar->setValidator(new QIntValidator(1, 72, ComboBoxRozmiar));
    ComboBoxRozmiar->setMinimumContentsLength(3);
    addWidget(ComboBoxRozmiar);

    // textActivated fires only on a user choice, not on pokazCzcionke's setCurrentFont, so showing
    // the caret's font never reapplies it.
    connect(FontComboBoxNazwa, &QFontComboBox::textActivated, this, [this](const QString& nazwa) {
        ZnakiTekstu::UstawCzcionke(edytor, nazwa);
        edytor->setFocus();
    });
    // Ignores text that is not a whole number from 1 to 72, such as an empty edit. Otherwise it
    // applies the size and returns focus to the editor.
    const auto ustawRozmiar = [this](const QString& tekst) {
        bool liczba = false;
        const int rozmiar = tekst.toInt(&liczba);
        if (!liczba || rozmiar < 1 || rozmiar > 72)
            return;
        ZnakiTekstu::UstawRozmiar(edytor, rozmiar);
        edytor->setFocus();
    };
    connect(ComboBoxRozmiar, &QComboBox::textActivated, this, ustawRozmiar);
    // A size typed in that is not on the list.
    connect(ComboBoxRozmiar->lineEdit(), &QLineEdit::returnPressed, this,
            [this, ustawRozmiar] { ustawRozmiar(ComboBoxRozmiar->currentText()); });
}

double PasekFormatowania::WciecieWPunktach() const
{
    // The first-line indent of the caret's paragraph is stored in pixels and returned in points.
    return edytor->textCursor().blockFormat().textIndent() * AkapityTekstu::PunktyNaPiksel;
}

void PasekFormatowania::WstawTabele(int wiersze, int kolumny)
{
    TabeleTekstu::WstawTabele(edytor, wiersze, kolumny);
    edytor->setFocus();
}

bool PasekFormatowania::WstawObrazZPliku(const QString& plik)
{
    return m_polecenia->WstawObrazZPliku(plik);
}

void PasekFormatowania::OdswiezPrzyciski()
{
    m_polecenia->Odswiez();
}

void PasekFormatowania::pokazCzcionke()
{
    const QFont czcionka = edytor->currentFont();
    const QTextCharFormat znaki = edytor->currentCharFormat();
    // The blockers keep these programmatic updates from emitting the combos' signals while they
    // change.
    const QSignalBlocker b1(FontComboBoxNazwa);
    const QSignalBlocker b2(ComboBoxRozmiar);
    FontComboBoxNazwa->setCurrentFont(czcionka);
    // A fontPointSize of 0 means the format sets no size, so the font's size is used. That size
    // can be negative for a pixel-sized font, and then the size text is cleared; otherwise it is
    // rounded, so 10.5 shows as 11.
    const qreal rozmiar = znaki.fontPointSize() > 0 ? znaki.fontPointSize() : czcionka.pointSizeF();
    ComboBoxRozmiar->setEditText(rozmiar > 0 ? QString::number(qRound(rozmiar)) : QString());
}
