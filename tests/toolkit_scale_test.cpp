// Design pixels to screen pixels, and the fonts the layouts name.
#include "toolkit/Fonts.h"
#include "toolkit/Scale.h"
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class ScaleTest : public ::testing::Test {
protected:
    void TearDown() override { SetDesignScale(1); }
};

TEST_F(ScaleTest, FollowsTheScreenWithADesignPixelOfOneHundredAndTwentiethInch)
{
    // The offscreen screen has 96 dpi: the battle window and the splash come
    // out at 0.8 of their designed size.
    SetDesignScale(std::nullopt);
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96);
    EXPECT_DOUBLE_EQ(DesignScale(), 0.8);
    EXPECT_EQ(QSize(Scaled(681), Scaled(474)), QSize(545, 379));
    EXPECT_EQ(QSize(Scaled(735), Scaled(448)), QSize(588, 358));
    EXPECT_EQ(Scaled(20), 16);
    EXPECT_EQ(Scaled(1), 1);
}

TEST_F(ScaleTest, ScaledRoundsAndKeepsPositiveLengthsVisible)
{
    SetDesignScale(1.25);
    EXPECT_EQ(DesignScale(), 1.25);
    EXPECT_EQ(Scaled(20), 25);
    EXPECT_EQ(Scaled(3), 4);  // 3.75
    EXPECT_EQ(Scaled(1), 1);  // 1.25
    EXPECT_EQ(Scaled(0), 0);
    EXPECT_EQ(Scaled(681), 851);  // 851.25

    SetDesignScale(0.1);
    EXPECT_EQ(Scaled(1), 1);
    EXPECT_EQ(Scaled(4), 1);
    EXPECT_EQ(Scaled(0), 0);
}

TEST_F(ScaleTest, BoundsAndFontsFollowTheFactor)
{
    SetDesignScale(1.5);
    QWidget parent;
    QWidget* child = new QWidget(&parent);
    SetDesignBounds(child, 10, 20, 30, 41);
    EXPECT_EQ(child->geometry(), QRect(15, 30, 45, 62));  // 61.5 rounds up

    const QFont font = DesignFont("Arial", 13, true);
    EXPECT_EQ(font.pixelSize(), 20);  // 19.5
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.family(), InstalledFamily("Arial"));
    EXPECT_FALSE(DesignFont("Arial", 13).bold());
}

TEST(LayoutFonts, AreAskedForInTheFamilyTheyAreDrawnIn)
{
    InstallFontSubstitutes();
    for (const char* family : {"MS Sans Serif", "Arial", "Tahoma"}) {
        SCOPED_TRACE(family);
        const QString installed = InstalledFamily(family);
        // The same font as the substitution rule gives the layout's name...
        EXPECT_EQ(installed, QFontInfo(QFont(family)).family());
        // ...found under its own name, without Qt's search for a fallback.
        EXPECT_TRUE(QFontDatabase::families().contains(installed));
        EXPECT_EQ(QFontInfo(DesignFont(family, 13, true)).family(), installed);
    }
    // Names no layout uses are left alone.
    EXPECT_EQ(InstalledFamily("DejaVu Sans"), "DejaVu Sans");
    EXPECT_EQ(InstalledFamily("No Such Family"), "No Such Family");
}

}  // namespace
