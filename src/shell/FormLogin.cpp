/*
 * Builds the password prompt: a masked edit, a hint label and a Zaloguj button. The button copies
 * the typed text into haslo and accepts the dialog. Every showing clears the edit and gives it the
 * focus, so a dialog that is reused never opens with the previous password.
 */
#include "shell/FormLogin.h"

#include "platform/widgets/KolejnoscTab.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormLogin::TFormLogin(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormLogin"));
    auto* uklad = new QVBoxLayout(this);
    auto* formularz = new QFormLayout;
    m_haslo = new QLineEdit(this);
    m_haslo->setObjectName(QStringLiteral("EditHaslo"));
    m_haslo->setEchoMode(QLineEdit::Password);
    // Stars, whatever the desktop style would draw instead.
    m_haslo->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    m_haslo->setPlaceholderText(QStringLiteral("wpisz hasło"));
    m_haslo->setMinimumWidth(220);
    formularz->addRow(QStringLiteral("Hasło"), m_haslo);
    uklad->addLayout(formularz);

    m_podpowiedz = new QLabel(QStringLiteral("Profil jest zabezpieczony hasłem."), this);
    m_podpowiedz->setObjectName(QStringLiteral("LabelPodpowiedz"));
    uklad->addWidget(m_podpowiedz);

    auto* przyciski = new QDialogButtonBox(this);
    auto* zaloguj = przyciski->addButton(QStringLiteral("Zaloguj"), QDialogButtonBox::AcceptRole);
    zaloguj->setObjectName(QStringLiteral("ButtonZaloguj"));
    // The default button, so pressing Enter in the edit logs in.
    zaloguj->setDefault(true);
    connect(zaloguj, &QPushButton::clicked, this, &TFormLogin::zaloguj);
    uklad->addWidget(przyciski);
}

void TFormLogin::showEvent(QShowEvent* event)
{
    // FormActivate runs after the base handler on every show, not only the first, because the
    // caller keeps one dialog and shows it again.
    QDialog::showEvent(event);
    FormActivate();
}

void TFormLogin::FormActivate()
{
    m_haslo->clear();
    m_haslo->setFocus();
}

void TFormLogin::zaloguj()
{
    // Stored before accept(), so the caller can read haslo as soon as exec() returns Accepted.
    haslo = m_haslo->text();
    accept();
}
