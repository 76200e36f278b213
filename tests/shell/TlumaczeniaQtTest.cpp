#include "KestrinTest.h"

#include "shell/TlumaczeniaQt.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>

namespace
{

class TlumaczeniaQtTest : public KestrinTest
{
protected:
    // The translators stay with this test: the other tests of the program
    // read Qt's texts as Qt writes them.
    void TearDown() override
    {
        for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        KestrinTest::TearDown();
    }
};

TEST_F(TlumaczeniaQtTest, DialogiQtMowiaPoPolsku)
{
    ASSERT_TRUE(WczytajTlumaczeniaQt());

    QDialogButtonBox przyciski(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                               QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(przyciski.button(QDialogButtonBox::Cancel)->text(), "Anuluj");
    EXPECT_EQ(przyciski.button(QDialogButtonBox::Yes)->text(), "&Tak");
    EXPECT_EQ(przyciski.button(QDialogButtonBox::No)->text(), "&Nie");

    // The file dialog, the printer set-up and a text field's context menu.
    const struct {
        const char* kontekst;
        const char* tekst;
        const char* polski;
    } przypadki[] = {
        {"QFileDialog", "Look in:", "Szukaj w:"},
        {"QFileDialog", "File &name:", "Nazwa &pliku:"},
        {"QPrintDialog", "Print", "Drukowanie"},
        {"QLineEdit", "&Copy", "S&kopiuj"},
        {"QLineEdit", "Select All", "Zaznacz wszystko"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(QCoreApplication::translate(p.kontekst, p.tekst), QString::fromUtf8(p.polski))
            << p.kontekst << " " << p.tekst;
}

} // namespace
