/*
 * Builds the about dialog: an information icon beside two rich-text labels, one per edition, above
 * a single "Zamknij" button that rejects the dialog. Both labels are created and laid out once.
 * PokazEdycje hides every label but the one for gEdycja, and it runs both in the constructor and
 * on each show, so the text follows gEdycja's value at the time the dialog appears, not only when
 * it was built.
 */
#include "shell/FormOProgramie.h"

#include "platform/widgets/KolejnoscTab.h"
#include "settings/Edycja.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace
{
// Gives every edition label the same setup: a fixed object name, rich text, word wrap and a
// 320-pixel minimum width, so both labels take the same space in the row.
QLabel* tekstEdycji(const QString& nazwa, const QString& html, QWidget* rodzic)
{
    auto* etykieta = new QLabel(html, rodzic);
    etykieta->setObjectName(nazwa);
    etykieta->setTextFormat(Qt::RichText);
    etykieta->setWordWrap(true);
    etykieta->setMinimumWidth(320);
    etykieta->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return etykieta;
}
} // namespace

TFormoprogramie::TFormoprogramie(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("Formoprogramie"));
    setWindowTitle(QStringLiteral("O programie"));
    auto* uklad = new QVBoxLayout(this);
    auto* gora = new QHBoxLayout;
    auto* obraz = new QLabel(this);
    obraz->setObjectName(QStringLiteral("Image1"));
    obraz->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(64, 64));
    obraz->setAlignment(Qt::AlignTop);
    gora->addWidget(obraz);
    m_tekstWendora = tekstEdycji(
        QStringLiteral("HTMLabelWendora"),
        QStringLiteral("<b>Wendora</b><br><br>Program do prowadzenia dokumentacji gabinetu "
                       "lekarskiego: pacjenci, opisy badań, wydruki, dokumenty i recepty."),
        this);
    m_tekstHalvik =
        tekstEdycji(QStringLiteral("HTMLabelHalvik"),
                    QStringLiteral("<b>Halvik</b><br><br>Program do opisywania badań i prowadzenia "
                                   "dokumentacji medycznej pacjentów gabinetu."),
                    this);
    // Both labels get stretch 1; since only one is ever visible, it takes the whole width beside
    // the icon.
    gora->addWidget(m_tekstWendora, 1);
    gora->addWidget(m_tekstHalvik, 1);
    uklad->addLayout(gora);

    auto* przyciski = new QDialogButtonBox(this);
    auto* zamknij = przyciski->addButton(QStringLiteral("Zamknij"), QDialogButtonBox::RejectRole);
    zamknij->setObjectName(QStringLiteral("ButtonZamknij"));
    connect(zamknij, &QPushButton::clicked, this, &QDialog::reject);
    uklad->addWidget(przyciski);
    PokazEdycje();
}

void TFormoprogramie::showEvent(QShowEvent* event)
{
    // gEdycja is read again before the base class shows the dialog, so the right label is already
    // visible when the dialog first paints.
    PokazEdycje();
    QDialog::showEvent(event);
}

void TFormoprogramie::PokazEdycje()
{
    // Only the exact value "HV" picks the Halvik text; any other value, including an empty one,
    // shows the Wendora text.
    const bool halvik = gEdycja == QLatin1String("HV");
    m_tekstWendora->setVisible(!halvik);
    m_tekstHalvik->setVisible(halvik);
}
