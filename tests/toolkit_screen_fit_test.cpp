// Windows kept wholly on the screen: the rule, and a form at its first
// showing.
#include "toolkit/Form.h"
#include "toolkit/ScreenFit.h"
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

TEST(FittedTopLeft, MovesTheLeastThatPutsTheFrameInTheArea)
{
    struct Case {
        const char* What;
        QRect Frame;
        QRect Available;
        QPoint TopLeft;
    };
    const QRect fullHd(0, 0, 1920, 1080);
    const Case cases[] = {
        {"fits: stays", {239, 171, 681, 540}, fullHd, {239, 171}},
        {"touches the far corner: stays", {1239, 540, 681, 540}, fullHd, {1239, 540}},
        // 192 dpi on 1920 x 1080 as device pixels: only the bottom runs off.
        {"off the bottom: up, not across", {382, 274, 1110, 826}, fullHd, {382, 254}},
        {"off the right and the bottom", {1500, 900, 681, 540}, fullHd, {1239, 540}},
        {"above and left of it", {-30, -12, 400, 300}, fullHd, {0, 0}},
        // A panel along the top and one down the left.
        {"under a panel", {239, 10, 681, 540}, {64, 32, 1856, 1048}, {239, 32}},
        {"beside a panel", {20, 171, 681, 540}, {64, 32, 1856, 1048}, {64, 171}},
        {"on a second screen", {3000, 900, 681, 540}, {1920, 0, 1280, 1024}, {2519, 484}},
        {"larger than the area: its title bar in reach", {100, 100, 1400, 900}, {0, 0, 1366, 768}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FittedTopLeft(c.Frame, c.Available), c.TopLeft) << c.What;
}

TEST(KeepOnScreen, AFormFirstShownOffTheScreenComesOnItAndLaterKeepsItsPlace)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    TForm form;
    form.SetClientSize(200, 100);
    form.SetDesignedPosition(available.right() - 150, available.bottom() - 40);
    form.Show();
    EXPECT_EQ(form.frameGeometry().bottomRight(), available.bottomRight());

    // Where the user leaves it, even partly off the screen, it comes back.
    form.move(available.right() - 50, 40);
    form.Hide();
    form.Show();
    EXPECT_EQ(form.pos(), QPoint(available.right() - 50, 40));
}

}  // namespace
