/*
 * Checks that IkonaStylu gives the same pixels as the style's own standardIcon for each standard
 * pixmap listed below. The suite is parameterised: each Przypadek becomes one test, which asks
 * both icons for five sizes in the normal and disabled states. A separate size check means a size
 * mismatch is reported on its own, apart from differing pixels.
 */
#include "KestrinTest.h"

#include "platform/widgets/IkonaStylu.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

namespace
{

// One case: the standard pixmap to compare, and a name that becomes the test's name and labels
// each failure.
struct Przypadek {
    QStyle::StandardPixmap ikona;
    const char* nazwa;
};

class IkonaStyluTest : public KestrinTest, public testing::WithParamInterface<Przypadek>
{
};

// Read a size at a time or made by the style, the icon is the style's own:
// the same pixels in every size the program draws and in every state.
TEST_P(IkonaStyluTest, TeSamePikseleCoIkonaStylu)
{
    const QIcon styl = QApplication::style()->standardIcon(GetParam().ikona);
    const QIcon nasza = IkonaStylu(GetParam().ikona);
    for (int bok : {16, 24, 32, 64, 128}) {
        for (QIcon::Mode tryb : {QIcon::Normal, QIcon::Disabled}) {
            const QImage oczekiwany = styl.pixmap(QSize(bok, bok), tryb).toImage();
            const QImage obraz = nasza.pixmap(QSize(bok, bok), tryb).toImage();
            EXPECT_EQ(obraz.size(), oczekiwany.size()) << GetParam().nazwa << ' ' << bok;
            // QImage's == is false for images stored in different formats even when their pixels
            // agree, so both are converted to ARGB32 before comparing.
            EXPECT_TRUE(obraz.convertToFormat(QImage::Format_ARGB32) ==
                        oczekiwany.convertToFormat(QImage::Format_ARGB32))
                << GetParam().nazwa << ' ' << bok << " tryb " << int(tryb);
        }
    }
}

// The name generator turns each case into a test named after its enum, such as
// IkonyWstazki/IkonaStyluTest.TeSamePikseleCoIkonaStylu/SP_FileIcon; names must be unique
// identifiers, which these are.
INSTANTIATE_TEST_SUITE_P(
    IkonyWstazki, IkonaStyluTest,
    testing::Values(Przypadek{QStyle::SP_FileIcon, "SP_FileIcon"},
                    Przypadek{QStyle::SP_DialogOpenButton, "SP_DialogOpenButton"},
                    Przypadek{QStyle::SP_ArrowDown, "SP_ArrowDown"},
                    Przypadek{QStyle::SP_FileDialogDetailedView, "SP_FileDialogDetailedView"},
                    Przypadek{QStyle::SP_DriveHDIcon, "SP_DriveHDIcon"},
                    Przypadek{QStyle::SP_DialogCloseButton, "SP_DialogCloseButton"},
                    Przypadek{QStyle::SP_DialogHelpButton, "SP_DialogHelpButton"},
                    Przypadek{QStyle::SP_MessageBoxInformation, "SP_MessageBoxInformation"},
                    Przypadek{QStyle::SP_BrowserReload, "SP_BrowserReload"}),
    [](const testing::TestParamInfo<Przypadek>& p) { return std::string(p.param.nazwa); });

} // namespace
