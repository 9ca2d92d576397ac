// Leaving the program from the battle window: the menu's "Выход" and the
// close box both end it at once, in any state of the game.
#include "support/BattleDriver.h"
#include "support/GameForms.h"
#include "game/Unit1.h"
#include "toolkit/Application.h"
#include <gtest/gtest.h>

namespace {

TEST(BattleExit, ExitItemAndCloseBoxEndTheProgramWithoutAQuestion)
{
    CreateGameForms();
    BoxRecorder boxes;
    StartBattle(boxes);
    boxes.Clear();
    ASSERT_FALSE(Application->Terminated());

    Form1->N3->Click();
    EXPECT_TRUE(Application->Terminated());

    // The close handler leaves the close action as it finds it.
    TCloseAction action = caHide;
    Form1->FormClose(Form1, action);
    EXPECT_EQ(action, caHide);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(boxes.Boxes.empty());
    EXPECT_TRUE(GameOn);  // nothing of the game is touched on the way out
}

TEST(BattleExit, TheCloseBoxRunsTheCloseHandler)
{
    CreateGameForms();
    BoxRecorder boxes;
    Form1->Show();
    EXPECT_TRUE(Form1->close());  // the close box
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(Form1->isVisible());
}

}  // namespace
