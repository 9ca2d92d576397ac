// A few paths run against the real, modal message boxes, closed by clicking
// their buttons, so that the handlers are proven to go on after a nested
// event loop ends.
#include "support/BattleDriver.h"
#include "support/BoxClicker.h"
#include "support/GameForms.h"
#include "support/RandomClock.h"
#include "game/Global1.h"
#include "game/Unit1.h"
#include "toolkit/Application.h"
#include <gtest/gtest.h>

namespace {

// Plays the game up to the step that raises a message box, then lets a clicker press a button in
// the real box and checks what the handler did afterwards. Each case queues its answer before the
// triggering call, because that call does not return until the box is closed. The checks then
// cover both the box as it was seen and the game state left behind.
class RealBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateGameForms();
    }
    // As a member it is constructed before SetUp runs, so the clock is already in place when the
    // forms are created.
    ScopedRandomClock clock{31337};
};

TEST_F(RealBoxes, TheStartOfTheBattleBoxShowsTwoLinesAndTheBattleBeginsOnOK)
{
    const ShipRun last = PlacementOneShipFromBattle();

    BoxClicker user;
    user.Answer("OK");
    OfferShip(Form1->sgSea, last);

    ASSERT_EQ(user.Seen.size(), 1u);
    EXPECT_EQ(user.Seen[0].Title, Application->Title());
    EXPECT_EQ(user.Seen[0].Text, "Флоты игрока и противника расставлены\nВаш ход");
    EXPECT_EQ(user.Seen[0].Buttons, QStringList{"OK"});
    EXPECT_TRUE(GameOn);
    EXPECT_EQ(Form1->status1->PanelText(0), "Ваш ход");
    EXPECT_TRUE(Form1->SgSea3->isEnabled());
    EXPECT_FALSE(Form1->sgSea->isEnabled());
}

TEST_F(RealBoxes, TheNewGameQuestionIsAnsweredByItsButtons)
{
    // Declared outside the block because the checks after the recorder's lifetime still need this
    // cell.
    TCellPos ship;
    {
        BoxRecorder quiet;
        StartBattle(quiet);
        ship = CellsWith(EnemySea, scShip).front();
        ClickCell(Form1->SgSea3, Qt::LeftButton, ship.X, ship.Y);
    }
    // Proves the mark was drawn, so that the empty cell after Yes shows a real clearing.
    ASSERT_EQ(Form1->SgSea3->Cells(ship.X, ship.Y), "X");
    const GameSnapshot battle = TakeSnapshot();

    BoxClicker user;
    user.Answer("&No");
    Form1->N2->Click();
    ASSERT_EQ(user.Seen.size(), 1u);
    EXPECT_EQ(user.Seen[0].Title, "Warning");
    EXPECT_EQ(user.Seen[0].Text, "Вы хотите прервать игру и начать заново?");
    EXPECT_EQ(user.Seen[0].Buttons, (QStringList{"&Yes", "&No"}));
    EXPECT_TRUE(TakeSnapshot() == battle);

    user.Answer("&Yes");
    Form1->N2->Click();
    // Seen keeps the earlier question too, so the second one brings the count to 2.
    ASSERT_EQ(user.Seen.size(), 2u);
    EXPECT_FALSE(GameOn);
    EXPECT_EQ(Form1->SgSea3->Cells(ship.X, ship.Y), QString());
    EXPECT_TRUE(EnemySea == TSea{});
    EXPECT_TRUE(Form1->sgSea->isEnabled());
}

TEST_F(RealBoxes, TheVictoryBoxEndsTheGameOnceClosed)
{
    const TCellPos last = BattleOneHitFromVictory();
    ASSERT_TRUE(GameOn);
    BoxClicker user;
    user.Answer("OK");
    ClickCell(Form1->SgSea3, Qt::LeftButton, last.X, last.Y);
    ASSERT_EQ(user.Seen.size(), 1u);
    EXPECT_EQ(user.Seen[0].Text, "Поздравляю вы победили!");
    EXPECT_EQ(user.Seen[0].Title, Application->Title());
    EXPECT_FALSE(GameOn);
    EXPECT_EQ(Form1->SunkCount, 10);
    EXPECT_FALSE(Form1->SgSea3->isEnabled());
}

}  // namespace
