/*
 * Checks the login dialog's password edit. It masks input with '*' and shows a hint when empty,
 * and it is emptied each time the dialog is shown. Entered text, Polish letters and spaces
 * included, must reach okno.haslo when ButtonZaloguj accepts.
 */
#include "KestrinTest.h"

#include "shell/FormLogin.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

class FormLoginTest : public KestrinTest
{
};

TEST_F(FormLoginTest, PasswordIsMaskedWithStarsAndEmptiedOnEveryShow)
{
    TFormLogin okno;
    QLineEdit* haslo = okno.EditHaslo();
    EXPECT_EQ(haslo->echoMode(), QLineEdit::Password);
    EXPECT_EQ(haslo->placeholderText(), QStringLiteral("wpisz hasło"));
    QStyleOptionFrame opcje;
    opcje.initFrom(haslo);
    // Asks the widget's style for the mask character, since the character is a style hint rather
    // than a property of the edit.
    EXPECT_EQ(haslo->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &opcje, haslo),
              int(u'*'));

    for (const QString& wpisane : {QStringLiteral("zażółć"), QStringLiteral(" a b ")}) {
        okno.show();
        EXPECT_TRUE(haslo->text().isEmpty());
        haslo->setText(wpisane);
        QTest::mouseClick(okno.findChild<QPushButton*>(QStringLiteral("ButtonZaloguj")),
                          Qt::LeftButton);
        EXPECT_EQ(okno.result(), QDialog::Accepted);
        EXPECT_FALSE(okno.isVisible());
        EXPECT_EQ(okno.haslo, wpisane);
    }
}
