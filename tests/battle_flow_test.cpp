// The course of a game: "Новая игра" in each state, the window's showing and
// its activation prompt.
#include "support/BattleDriver.h"
#include "support/GameForms.h"
#include "support/RandomClock.h"
#include "support/SeaCells.h"
#include "game/Global1.h"
#include "game/Unit1.h"
#include "game/Unit2.h"
#include "toolkit/Application.h"
#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Compared both ways: a new game in a battle must show exactly this text, and showing the window
// must not show it at all.
const QString Question = "Вы хотите прервать игру и начать заново?";

// The fixture creates the forms but starts no game; each test brings the game to the state it
// needs.
class Flow : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateGameForms();
    }

    // A battle a few exchanges old, with hits and marks on both seas.
    void BattleUnderWay()
    {
        StartBattle(boxes);
        // Both lists are read before the first shot and indexed up to 3, so the enemy's sea must
        // hold at least four cells of each kind. Hits and water shots alternate; if a hit sinks a
        // ship whose ring covers the next water cell, that click is no shot and is dropped.
        const auto ships = CellsWith(EnemySea, scShip);
        const auto water = CellsWith(EnemySea, scHalo);
        for (size_t i = 0; i < 4; ++i) {
            ClickCell(Form1->SgSea3, Qt::LeftButton, ships[i].X, ships[i].Y);
            ClickCell(Form1->SgSea3, Qt::LeftButton, water[i].X, water[i].Y);
        }
        // The tests count boxes from here on, so those of the start and the exchanges must go.
        boxes.Clear();
    }

    // Checks the globals and the window separately, since either could be reset while the other
    // keeps the old game.
    void ExpectFreshPlacement()
    {
        TForm1* f = Form1;
        EXPECT_FALSE(GameOn);
        EXPECT_EQ(f->PlacedCount, 0);
        EXPECT_EQ(f->SunkCount, 0);
        EXPECT_EQ(f->HitsTaken, 0);
        EXPECT_EQ(f->Label3->Caption(), QString());
        EXPECT_FALSE(f->BitBtn2->isEnabled());
        EXPECT_TRUE(PlayerSea == TSea{});
        EXPECT_TRUE(EnemySea == TSea{});
        EXPECT_TRUE(ShotMap == TSea{});
        EXPECT_EQ(TypeCount, (OneBased<uint8_t, MaxShipLength>{}));
        for (TStringGrid* g : {f->sgSea, f->sgSea2, f->SgSea3})
            for (const auto [c, r] : SeaCells())
                EXPECT_EQ(g->Cells(c, r), QString());
        // The headers lie in column 0 and row 0, outside the cells just checked, and must survive
        // the emptying of the grids.
        EXPECT_EQ(f->SgSea3->Cells(0, 10), "10");
        EXPECT_EQ(f->sgSea->Cells(1, 0), "А");
        const GameSnapshot s = TakeSnapshot();
        EXPECT_EQ(ShownCount(s.EnemyShown) + ShownCount(s.PlayerShown), 0);
        // Ships are offered as a selected range of cells, so placement needs this option on.
        EXPECT_TRUE(f->sgSea->Options() & goRangeSelect);
        EXPECT_TRUE(f->sgSea->isEnabled());
        EXPECT_FALSE(f->SgSea3->isEnabled());
        EXPECT_EQ(f->status1->PanelText(0), QString());
        EXPECT_EQ(f->status1->PanelText(1), "Расставьте свои корабли");
    }

    ScopedRandomClock clock{777};
    BoxRecorder boxes;
};

TEST_F(Flow, NewGameInABattleAnsweredNoKeepsEveryShotAndMark)
{
    BattleUnderWay();
    const GameSnapshot battle = TakeSnapshot();
    ASSERT_GT(battle.Sunk + battle.Hits, 0);
    boxes.YesNoAnswer = mrNo;
    Form1->N2->Click();
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Type, mtWarning);
    EXPECT_EQ(boxes.Boxes[0].Text, Question);
    EXPECT_EQ(boxes.Boxes[0].Buttons, TMsgDlgButtons(mbYes) | mbNo);
    EXPECT_TRUE(TakeSnapshot() == battle);
    EXPECT_TRUE(Form1->SgSea3->isEnabled());

    // Closing the box without a button counts as not Yes.
    boxes.YesNoAnswer = mrCancel;
    Form1->N2->Click();
    EXPECT_TRUE(TakeSnapshot() == battle);
}

TEST_F(Flow, NewGameInABattleAnsweredYesStartsAfresh)
{
    BattleUnderWay();
    // Set by hand, because the exchanges could leave the gunnery in another state. Mode and count
    // differ from what a battle starts with, so the checks below can tell a value left alone from
    // one that was reset.
    FireMode = fmNextToHits;  // the computer busy with a wounded ship
    Target.Count = 2;
    TargetDone = false;
    boxes.YesNoAnswer = mrYes;
    Form1->N2->Click();
    EXPECT_EQ(boxes.Texts(), QStringList{Question});
    ExpectFreshPlacement();
    // The computer's target is left for the start of the next battle to reset.
    EXPECT_EQ(FireMode, fmNextToHits);
    EXPECT_EQ(Target.Count, 2);

    boxes.Clear();
    // The tenth accepted ship starts the battle, and that start resets the target.
    for (const ShipRun& s : StandardFleet())
        OfferShip(Form1->sgSea, s);
    EXPECT_TRUE(GameOn);
    EXPECT_EQ(FireMode, fmDiagonals);
    EXPECT_EQ(Target.Count, 0);
    EXPECT_FALSE(TargetDone);
}

TEST_F(Flow, NewGameDuringPlacementAsksNothingAndEmptiesThePlayersSea)
{
    StartNewGame(boxes);
    // Four ships of ten leave the game in placement, with GameOn still false, so there is no
    // battle to ask about.
    for (size_t i = 0; i < 4; ++i)
        OfferShip(Form1->sgSea, StandardFleet()[i]);
    ASSERT_EQ(Form1->PlacedCount, 4);
    boxes.Clear();
    Form1->N2->Click();
    EXPECT_TRUE(boxes.Boxes.empty());
    ExpectFreshPlacement();
}

TEST_F(Flow, NewGameAfterTheEndAsksNothing)
{
    StartBattle(boxes);
    // Twenty ship cells take twenty shots. The last one gets no answer, so the computer has at
    // most nineteen, one short of the twenty hits it needs to win first.
    for (const TCellPos c : CellsWith(EnemySea, scShip))
        ClickCell(Form1->SgSea3, Qt::LeftButton, c.X, c.Y);
    ASSERT_FALSE(GameOn);
    ASSERT_EQ(Form1->SunkCount, 10);
    // Drops the victory box, which would otherwise count as a question.
    boxes.Clear();
    Form1->N2->Click();
    EXPECT_TRUE(boxes.Boxes.empty());
    ExpectFreshPlacement();
}

TEST_F(Flow, ActivationPromptsForPlacementInEveryState)
{
    // The battle comes last, because the checks after the loop need it still running.
    const std::vector<NamedStep> phases = {
        {"placement", [&] { StartNewGame(boxes); }},
        {"battle", [&] { BattleUnderWay(); }},
    };
    for (const NamedStep& p : phases) {
        SCOPED_TRACE(p.Name);
        p.Act();
        boxes.Clear();
        const GameSnapshot before = TakeSnapshot();
        Form1->DoActivate();
        ASSERT_EQ(boxes.Boxes.size(), 1u);
        EXPECT_EQ(boxes.Boxes[0].Type, mtConfirmation);
        EXPECT_EQ(boxes.Boxes[0].Caption, "Confirm");
        EXPECT_EQ(boxes.Boxes[0].Text, "Расставьте свои корабли.");
        EXPECT_EQ(boxes.Boxes[0].Buttons, TMsgDlgButtons(mbOK));
        // Built from the earlier snapshot with only the two panels replaced, so a change in any
        // other recorded field fails the comparison.
        GameSnapshot expected = before;
        expected.Panel0 = QString();
        expected.Panel1 = "Расставьте свои корабли";
        EXPECT_TRUE(TakeSnapshot() == expected);
    }
    // The battle goes on under the placement prompt.
    EXPECT_TRUE(GameOn);
    EXPECT_TRUE(Form1->SgSea3->isEnabled());
}

TEST_F(Flow, ShowingTheWindowStartsANewGameWithoutAQuestion)
{
    StartNewGame(boxes);
    // A ship already on the sea makes the emptying visible: without it the sea would be empty
    // before the window is shown.
    OfferShip(Form1->sgSea, 2, 2, 2, 2);
    boxes.Clear();
    Form1->Show();
    EXPECT_TRUE(Form1->isVisible());
    // Only the activation prompt may come, never the question of a new game.
    for (const RecordedBox& b : boxes.Boxes)
        EXPECT_NE(b.Text, Question);
    ExpectFreshPlacement();
    Form1->Hide();
}

TEST_F(Flow, ComingBackFromTheAboutWindowInABattleBringsThePromptAndTheBattleGoesOn)
{
    Form1->Show();
    // Lets the events of the first showing run out before the battle is set up.
    QApplication::processEvents();
    BattleUnderWay();
    const GameSnapshot battle = TakeSnapshot();

    // The focus moves to the About window and back, as a desktop would do it.
    Form1->N5->Click();
    // The focus change is reported by hand, so the test does not wait for a desktop to do it. A
    // widget has a window handle only once its native window exists, hence the click that opens
    // the window comes first.
    Application->FocusWindowChanged(Form2->windowHandle());
    QApplication::processEvents();
    // Cleared between leaving and returning, so the single prompt expected below belongs to the
    // return.
    boxes.Clear();
    Form2->Hide();
    Application->FocusWindowChanged(Form1->windowHandle());
    QApplication::processEvents();

    ASSERT_EQ(boxes.Texts(), QStringList{"Расставьте свои корабли."});
    GameSnapshot expected = battle;
    expected.Panel0 = QString();
    expected.Panel1 = "Расставьте свои корабли";
    EXPECT_TRUE(TakeSnapshot() == expected);
    EXPECT_TRUE(Form1->SgSea3->isEnabled());

    // The battle goes on: the next shot is an exchange as before.
    TCellPos water;
    // Takes the last open-water cell that has no mark yet, a certain miss. If there were none, the
    // position would keep its default and the check after the loop would stop the test.
    for (const TCellPos c : CellsWith(EnemySea, scFree))
        if (Form1->SgSea3->Cells(c.X, c.Y).isEmpty())
            water = c;
    ASSERT_GE(water.X, 1);
    const size_t freeBefore = CellsWith(ShotMap, scFree).size();
    ClickCell(Form1->SgSea3, Qt::LeftButton, water.X, water.Y);
    EXPECT_EQ(Form1->SgSea3->Cells(water.X, water.Y), "*");
    // Less than, not one less: a hit by the computer can also rule out neighbouring cells.
    EXPECT_LT(CellsWith(ShotMap, scFree).size(), freeBefore);
    Form1->Hide();
}

}  // namespace
