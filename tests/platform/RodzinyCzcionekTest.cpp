// Fonts an RTF text names: a family the machine has is kept, one it has
// nothing for is shown in the document's default family, without asking the
// system about every name, and is written back under its own name.

#include "KestrinTest.h"
#include "RtfLargeSamples.h"
#include "RtfTestSupport.h"

#include "platform/Czcionki.h"
#include "platform/rtf/Rtf.h"
#include "platform/rtf/RtfModel.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>

using namespace rtftest;

namespace
{

const QString Nieznana = QStringLiteral("Kestrin Czcionka Której Nie Ma");

// A family installed here, whatever the machine.
QString zainstalowana()
{
    return QFontDatabase::families().value(0);
}

QTextCharFormat formatTekstu(const QTextDocument& dokument, const QString& tekst)
{
    for (QTextBlock blok = dokument.begin(); blok.isValid(); blok = blok.next()) {
        for (auto it = blok.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(tekst))
                return it.fragment().charFormat();
        }
    }
    ADD_FAILURE() << "nie ma tekstu " << tekst.toStdString();
    return QTextCharFormat();
}

class RodzinyCzcionekTest : public KestrinTest
{
};

TEST_F(RodzinyCzcionekTest, ZainstalowanaJestZnanaBezPytania)
{
    ASSERT_FALSE(zainstalowana().isEmpty());
    int zapytania = 0;
    EXPECT_TRUE(RodzinaCzcionkiZnana(zainstalowana(), zapytania));
    EXPECT_TRUE(RodzinaCzcionkiZnana(zainstalowana().toUpper(), zapytania));
    EXPECT_EQ(zapytania, 0);
}

TEST_F(RodzinyCzcionekTest, NieznanaPytaTylkoWRamachPrzydzialu)
{
    int zapytania = 0;
    EXPECT_FALSE(RodzinaCzcionkiZnana(Nieznana, zapytania));
    EXPECT_EQ(zapytania, 0);
    zapytania = 2;
    EXPECT_FALSE(RodzinaCzcionkiZnana(Nieznana, zapytania));
    EXPECT_EQ(zapytania, 1);
    // The answer is kept: the same name costs nothing again.
    EXPECT_FALSE(RodzinaCzcionkiZnana(Nieznana, zapytania));
    EXPECT_EQ(zapytania, 1);
}

TEST_F(RodzinyCzcionekTest, ZastepowanaPrzezSystemJestZnana)
{
    // Times New Roman stands for Liberation Serif where fontconfig's metric
    // aliases are installed; elsewhere there is nothing to check.
    const QString dana = QFontInfo(QFont(QStringLiteral("Times New Roman"))).family();
    const QString zastepcza = QFontInfo(QFont(Nieznana)).family();
    if (dana == zastepcza)
        GTEST_SKIP() << "no alias for Times New Roman here";
    int zapytania = 1;
    EXPECT_TRUE(RodzinaCzcionkiZnana(QStringLiteral("Times New Roman"), zapytania));
}

TEST_F(RodzinyCzcionekTest, NieznanaRodzinaRtfDostajeDomyslnaAZnanaZostaje)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil " +
                           zainstalowana().toUtf8() + ";}{\\f1\\fnil " + Nieznana.toUtf8() +
                           ";}}\\f0 znana\\par\\f1 nieznana\\par}";
    QTextDocument dokument;
    dokument.setDefaultFont(QFont(zainstalowana(), 11));
    ASSERT_TRUE(readRtf(rtf, &dokument));

    EXPECT_EQ(familyOf(formatTekstu(dokument, QStringLiteral("znana"))), zainstalowana());
    const QTextCharFormat nieznana = formatTekstu(dokument, QStringLiteral("nieznana"));
    EXPECT_TRUE(familyOf(nieznana).isEmpty());
    // Laid out, the text is in the document's default family.
    QFont czcionka = nieznana.font().resolve(dokument.defaultFont());
    EXPECT_EQ(QFontInfo(czcionka).family(), QFontInfo(dokument.defaultFont()).family());

    // Written and read again, the family keeps its name.
    const QByteArray zapisany = writeRtf(dokument);
    EXPECT_TRUE(zapisany.contains(Nieznana.toLatin1().left(15))) << zapisany.toStdString();
    QTextDocument ponownie;
    ASSERT_TRUE(readRtf(zapisany, &ponownie));
    EXPECT_EQ(formatTekstu(ponownie, QStringLiteral("nieznana")).stringProperty(RtfFamilyProperty),
              Nieznana)
        << zapisany.toStdString();
    EXPECT_EQ(familyOf(formatTekstu(ponownie, QStringLiteral("znana"))), zainstalowana());
}

TEST_F(RodzinyCzcionekTest, TysiaceNieznanychCzcionekToDomyslnaRodzina)
{
    QTextDocument dokument;
    ASSERT_TRUE(readRtf(rtfsample::fontTable(5000), &dokument));
    ASSERT_GE(dokument.blockCount(), 5000);
    // No paragraph asks the layout for a family of its own: each would be
    // a question to the system.
    QSet<QString> rodziny;
    for (QTextBlock blok = dokument.begin(); blok.isValid(); blok = blok.next()) {
        for (auto it = blok.begin(); !it.atEnd(); ++it)
            rodziny.insert(familyOf(it.fragment().charFormat()));
    }
    EXPECT_EQ(rodziny, QSet<QString>{QString()});
}

} // namespace
