// The computer's turn on the battle window: what it records in ShotMap, how
// it follows a ship it has hit, and what it shows when the ship sinks.
#include "game/Global1.h"
#include "game/Unit1.h"
#include "support/BattleDriver.h"
#include "support/GameForms.h"
#include "support/RandomClock.h"
#include "support/SeaCells.h"
#include "support/SunkShipRings.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

using Cell = std::pair<int, int>;

// Plays the computer's turns shot by shot on the real battle window and checks the shot map, the
// hunted target, the fire mode, the status panels and the ship indicators. A test places ships
// with Ship, then calls FireAt, which sets the random clock so that ComputerMove draws the wanted
// cell and hands the shot to ShowComputerShot. The forms and the game's globals outlive a test, so
// SetUp and TearDown both start a fresh battle, and the header cells are compared between the two.
// The TargetRoutines tests at the end use local seas and targets instead of the window.
class ComputerMoveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CreateGameForms(); }

    void SetUp() override
    {
        StartBattle();
        headers = HeaderTexts();
    }

    void TearDown() override
    {
        EXPECT_EQ(HeaderTexts(), headers) << "a header cell of sgSea was written";
        StartBattle();
    }

    // A new game and the start of its battle, as far as the computer's side
    // is concerned, with both status panels empty. No battle is ever on in
    // this program, so the new game asks nothing.
    static void StartBattle()
    {
        Form1->N2Click(Form1);
        ClearTarget();
        Form1->status1->SetPanelText(0, QString());
        Form1->status1->SetPanelText(1, QString());
    }

    static std::vector<QString> HeaderTexts()
    {
        std::vector<QString> texts;
        // Column 0 and row 0 hold the headers. The corner is read twice, which does no harm
        // because the lists are compared position by position.
        for (int n = 0; n <= SeaSize; ++n) {
            texts.push_back(Form1->sgSea->Cells(n, 0));
            texts.push_back(Form1->sgSea->Cells(0, n));
        }
        return texts;
    }

    // A failed ASSERT returns from this helper alone; the calling test goes on without the ship.
    static void Ship(int x, int y, TShipSize ship)
    {
        ASSERT_TRUE(ShipFits(PlayerSea, uint8_t(x), uint8_t(y), ship));
        PlaceShip(Form1->sgSea, PlayerSea, uint8_t(x), uint8_t(y), ship);
    }

    // Makes the computer fire at (x, y): finds a clock reading at which the
    // current mode draws that cell, then plays the turn and shows it as the
    // battle window does.
    void FireAt(int x, int y)
    {
        // The cell must be one the current FireMode can draw, so a test aiming off the diagonals
        // in a new battle sets FireMode first.
        ASSERT_TRUE(AimComputer(clock, [=](TCellPos c) { return c == TCellPos{x, y}; }))
            << "mode " << int(FireMode) << " never draws " << x << "," << y;

        // Taken before the move, to show that ComputerMove leaves both the grid cell and the hit
        // count to ShowComputerShot.
        const QString before = Form1->sgSea->Cells(x, y);
        const uint8_t hitsTaken = Form1->HitsTaken;
        TCellPos shot;
        ComputerMove(ShotMap, shot);
        // The parentheses around the braced value keep the macro from splitting it at its comma.
        ASSERT_EQ(shot, (TCellPos{x, y}));
        EXPECT_EQ(Form1->sgSea->Cells(x, y), before) << "the shot cell is the caller's to write";
        EXPECT_EQ(Form1->HitsTaken, hitsTaken) << "the caller counts the hits";
        Form1->ShowComputerShot(shot);
    }

    static QString Panel(int index) { return Form1->status1->PanelText(index); }

    // Looks at the playing cells only; stray writes to the headers are caught by TearDown.
    static std::set<Cell> MarkedCells()
    {
        std::set<Cell> marked;
        for (const auto [col, row] : SeaCells())
            if (Form1->sgSea->Cells(col, row) == "*")
                marked.insert({col, row});
        return marked;
    }

    // ShotMap cells of a code.
    static std::set<Cell> CellsWithCode(uint8_t code)
    {
        std::set<Cell> cells;
        for (const TCellPos c : CellsWith(ShotMap, code))
            cells.insert({c.X, c.Y});
        return cells;
    }

    // The player's indicators shown, as (ship length, place in its row from 1).
    static std::set<Cell> VisibleIndicators()
    {
        // isHidden tells whether the indicator itself was hidden, while isVisible would also be
        // false whenever its window is not on screen.
        std::set<Cell> shown;
        for (int length = 1; length <= MaxShipLength; ++length)
            for (size_t i = 0; i < Form1->PlayerIndicators[length].size(); ++i)
                if (!Form1->PlayerIndicators[length][i]->isHidden())
                    shown.insert({length, int(i) + 1});
        return shown;
    }

    ScopedRandomClock clock;
    std::vector<QString> headers;
};

TEST_F(ComputerMoveTest, MissRecordsFiveAndNothingElse)
{
    // Covers (1,3) to (4,3), so the shot at (5,5) misses.
    Ship(1, 3, {4, 1});
    Form1->status1->SetPanelText(0, "свой");
    Form1->status1->SetPanelText(1, "прежний");
    // A planted value: with Count at 0 the slot is unused, and a miss must not write to it.
    Target.Cells[1] = {7, 7};
    FireAt(5, 5);

    EXPECT_EQ(CellsWithCode(scMiss), (std::set<Cell>{{5, 5}}));
    // The sea has 10 x 10 = 100 cells and one was shot. The ship does not show in ShotMap, which
    // holds only what the computer has learned.
    EXPECT_EQ(CellsWithCode(scFree).size(), 99u);
    EXPECT_EQ(Panel(0), "свой");
    EXPECT_EQ(Panel(1), "прежний");
    EXPECT_EQ(Target.Count, 0);
    EXPECT_EQ(Target.Cells[1], (TCellPos{7, 7}));
    EXPECT_FALSE(TargetDone);
    EXPECT_EQ(FireMode, fmDiagonals);
    EXPECT_EQ(MarkedCells(), (std::set<Cell>{{5, 5}}));  // the caller's own "*"
}

TEST_F(ComputerMoveTest, FirstHitOfTheBattleTellsSoAndHuntsOn)
{
    Ship(5, 5, {2, 1});
    FireAt(5, 5);

    // A hit keeps the code scHit while the ship is afloat; the sinking shot replaces it with the
    // ship's length on all its cells.
    EXPECT_EQ(ShotMap(5, 5).State, scHit);
    EXPECT_EQ(Target.Count, 1);
    EXPECT_EQ(Target.Cells[1], (TCellPos{5, 5}));
    EXPECT_EQ(Panel(1), "Я попал");
    EXPECT_EQ(Panel(0), "Ваш ход");
    EXPECT_FALSE(TargetDone);
    EXPECT_EQ(FireMode, fmNextToHits);

    // The sinking hit: halo 9 over the earlier codes, then the length.
    FireAt(6, 5);
    EXPECT_EQ(CellsWithCode(2), (std::set<Cell>{{5, 5}, {6, 5}}));
    // The ship with its border is 4 x 3 = 12 cells; less its own 2, that leaves 10.
    const std::set<Cell> ring{{4, 4}, {5, 4}, {6, 4}, {7, 4}, {4, 5}, {7, 5}, {4, 6}, {5, 6}, {6, 6}, {7, 6}};
    EXPECT_EQ(CellsWithCode(scHalo), ring);
    EXPECT_EQ(MarkedCells(), ring);
    EXPECT_EQ(Panel(1), "Противник убил 2-трубный корабль");
    EXPECT_EQ(VisibleIndicators(), (std::set<Cell>{{2, 1}}));
    EXPECT_TRUE(TargetDone);
    // Once the ship is sunk the hunt ends, and the search returns to the diagonals, which still
    // have free cells.
    EXPECT_EQ(FireMode, fmDiagonals);
}

TEST_F(ComputerMoveTest, FirstHitOnALaterShipIsSilentTheSecondIsNot)
{
    Ship(1, 1, {1, 1});
    Ship(4, 4, {1, 2});
    FireAt(1, 1);
    ASSERT_TRUE(TargetDone);
    // Emptied so that texts left by the first sinking cannot be taken for a message about the next
    // hit.
    Form1->status1->SetPanelText(0, QString());
    Form1->status1->SetPanelText(1, QString());

    FireAt(4, 4);
    EXPECT_EQ(Panel(0), "");
    EXPECT_EQ(Panel(1), "");
    EXPECT_EQ(Target.Count, 1);
    EXPECT_EQ(Target.Cells[1], (TCellPos{4, 4}));
    // The new target starts with a single entry, and nothing follows it.
    EXPECT_EQ(Target.Cells[2], (TCellPos{0, 0}));
    EXPECT_EQ(FireMode, fmNextToHits);

    FireAt(4, 3);  // a miss next to the hit: still hunting
    EXPECT_EQ(FireMode, fmNextToHits);
    EXPECT_EQ(Panel(1), "");

    FireAt(4, 5);
    EXPECT_EQ(Panel(0), "Ваш ход");
    EXPECT_EQ(Panel(1), "Противник убил 2-трубный корабль");
    EXPECT_EQ(ShotMap(4, 3).State, scHalo) << "a miss beside the wreck becomes halo";
}

TEST_F(ComputerMoveTest, SunkShipsShowTheFirstHiddenIndicatorOfTheirRow)
{
    Ship(5, 5, {1, 1});
    Ship(1, 1, {1, 1});
    // With the first single's indicator already shown, the two sinkings must reveal places 2 and 3
    // of that row.
    Form1->psngl1->show();  // one single already counted

    FireAt(1, 1);
    ASSERT_TRUE(TargetDone);
    FireAt(5, 5);  // the first hit on a further ship sinks it at once

    EXPECT_EQ(VisibleIndicators(), (std::set<Cell>{{1, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(ShotMap(5, 5).State, 1);
    EXPECT_EQ(Panel(1), "Противник убил 1-трубный корабль");
    const std::set<Cell> around55{{4, 4}, {5, 4}, {6, 4}, {4, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}};
    // In the corner just three of the eight neighbours lie inside the sea.
    const std::set<Cell> around11{{2, 1}, {1, 2}, {2, 2}};
    std::set<Cell> marked = around55;
    marked.insert(around11.begin(), around11.end());
    EXPECT_EQ(MarkedCells(), marked);
    EXPECT_EQ(CellsWithCode(scHalo), marked);
}

TEST_F(ComputerMoveTest, FourDeckDownTheLastColumnIsMarkedInsideTheSeaOnly)
{
    Ship(10, 7, {1, 4});
    // (10, 8) lies on neither diagonal, since 10 is not 8 and 10 + 8 is not 11, so the opening
    // mode would never draw it.
    FireMode = fmAnywhere;
    FireAt(10, 8);
    FireAt(9, 8);  // a miss while hunting
    EXPECT_EQ(FireMode, fmNextToHits);
    FireAt(10, 9);
    // Two hits in column 10 settle the direction as vertical.
    EXPECT_FALSE(Target.Horizontal);
    FireAt(10, 10);
    FireAt(10, 7);

    EXPECT_EQ(CellsWithCode(4), (std::set<Cell>{{10, 7}, {10, 8}, {10, 9}, {10, 10}}));
    // Columns 9 to 11 and rows 6 to 11 are cut at 10, leaving 2 x 5 = 10 cells, less the ship's 4.
    // The earlier miss at (9, 8) is among the 6 and turns to halo.
    const std::set<Cell> ring{{10, 6}, {9, 6}, {9, 7}, {9, 8}, {9, 9}, {9, 10}};
    EXPECT_EQ(CellsWithCode(scHalo), ring);
    EXPECT_EQ(MarkedCells(), ring);
    EXPECT_EQ(VisibleIndicators(), (std::set<Cell>{{4, 1}}));
    // Hit last, yet first in the list: the target is sorted from the top down by the time the ship
    // sinks.
    EXPECT_EQ(Target.Cells[1], (TCellPos{10, 7}));
    EXPECT_EQ(Target.Cells[4], (TCellPos{10, 10}));
}

TEST_F(ComputerMoveTest, ThreeDeckHitMiddleRightLeftIsSortedAndSunk)
{
    Ship(3, 4, {3, 1});
    Form1->ptri1->show();
    FireAt(4, 4);
    FireAt(5, 4);
    EXPECT_TRUE(Target.Horizontal);
    // So far the hits were made in ascending order; the next one, at column 3, has to move to the
    // front.
    EXPECT_EQ(Target.Cells[1], (TCellPos{4, 4}));
    EXPECT_EQ(Target.Cells[2], (TCellPos{5, 4}));
    FireAt(3, 4);

    EXPECT_EQ(Target.Count, 3);
    EXPECT_EQ(Target.Cells[1], (TCellPos{3, 4}));
    EXPECT_EQ(Target.Cells[2], (TCellPos{4, 4}));
    EXPECT_EQ(Target.Cells[3], (TCellPos{5, 4}));
    EXPECT_EQ(CellsWithCode(3).size(), 3u);
    EXPECT_EQ(VisibleIndicators(), (std::set<Cell>{{3, 1}, {3, 2}}));  // the first before, the second now
    // The ship with its border is 5 x 3 = 15 cells, less its own 3.
    EXPECT_EQ(MarkedCells().size(), 12u);
}

TEST_F(ComputerMoveTest, ASunkShipIsRingedInsideTheSea)
{
    for (const SunkShipRing& c : SunkShipRings()) {
        SCOPED_TRACE(c.Name);
        StartBattle();
        // The ends may be given in either order, so the size takes absolute differences plus one,
        // and the smaller coordinates give the top left cell.
        const TShipSize size{std::abs(c.Ship.Col2 - c.Ship.Col1) + 1, std::abs(c.Ship.Row2 - c.Ship.Row1) + 1};
        Ship(std::min(c.Ship.Col1, c.Ship.Col2), std::min(c.Ship.Row1, c.Ship.Row2), size);
        FireMode = fmAnywhere;
        for (const Cell& hit : c.Hits)
            FireAt(hit.first, hit.second);
        EXPECT_TRUE(TargetDone);
        EXPECT_EQ(Panel(1), "Противник убил " + QString::number(c.Length()) + "-трубный корабль");
        EXPECT_EQ(MarkedCells(), c.Ring);
        EXPECT_EQ(CellsWithCode(scHalo), c.Ring);
        // Checked for each ship, so that the trace names the case that wrote a header; TearDown
        // could not tell which it was.
        EXPECT_EQ(HeaderTexts(), headers);
    }
}

TEST_F(ComputerMoveTest, SearchResumesWhereTheWreckLeavesIt)
{
    // A single at (1, 1) whose halo takes the last free diagonal cell (2, 2).
    struct {
        bool crossUsed;
        uint8_t modeAfter;
    } const cases[] = {{false, 1}, {true, 2}};
    for (const auto& c : cases) {
        StartBattle();
        Ship(1, 1, {1, 1});
        for (int i = 1; i <= SeaSize; ++i) {
            // Leaves (1, 1) free for the shot and (2, 2) for the halo to take; the rest of this
            // diagonal is used up.
            if (i > 2)
                ShotMap(i, i).State = scMiss;
            // The other diagonal is used up whole, from (1, 10) to (10, 1).
            ShotMap(i, SeaSize + 1 - i).State = scMiss;
            if (c.crossUsed)
                for (int line : {CrossLine1, CrossLine2}) {
                    ShotMap(line, i).State = scMiss;
                    ShotMap(i, line).State = scMiss;
                }
        }
        FireAt(1, 1);
        // With no diagonal cell free the search moves on to mode 1, or past it to mode 2 when the
        // cross lines have no free cell either.
        EXPECT_EQ(FireMode, c.modeAfter) << "cross used: " << c.crossUsed;
    }
}

TEST_F(ComputerMoveTest, NoShotOnceTheSeaIsUsedUp)
{
    // The mode alone must stop the shot, since the map of the new battle is still free.
    FireMode = fmSeaUsedUp;
    const TSea before = ShotMap;
    // No real cell has these coordinates, so finding them unchanged proves that no shot was
    // returned.
    TCellPos shot{-1, -1};
    ComputerMove(ShotMap, shot);
    EXPECT_EQ(shot, (TCellPos{-1, -1}));
    EXPECT_EQ(ShotMap, before);
}

TEST_F(ComputerMoveTest, AbandonedBattleLeavesNothingForTheNext)
{
    Ship(4, 4, {1, 4});
    FireAt(4, 4);
    FireAt(4, 5);
    // The four-decker is left half hit, so a target carried over would make the next first hit
    // count as the third.
    ASSERT_EQ(Target.Count, 2);
    ASSERT_EQ(FireMode, fmNextToHits);

    StartBattle();  // new game, new fleet, new battle
    Ship(2, 9, {3, 1});
    FireMode = fmAnywhere;
    FireAt(3, 9);
    EXPECT_EQ(Target.Count, 1);
    EXPECT_EQ(Target.Cells[1], (TCellPos{3, 9}));
    // This text belongs to the first hit of a battle, so its return shows that the new battle does
    // not remember the old hits.
    EXPECT_EQ(Panel(1), "Я попал");
    FireAt(2, 9);
    FireAt(4, 9);
    EXPECT_TRUE(TargetDone);
    EXPECT_EQ(Panel(1), "Противник убил 3-трубный корабль");
    EXPECT_EQ(CellsWithCode(3), (std::set<Cell>{{2, 9}, {3, 9}, {4, 9}}));
}

TEST(TargetRoutines, SortTargetOrdersARunWhateverTheHitOrder)
{
    // The runs go along a row and along a column, and none sets Horizontal: the order must come
    // from the cells themselves.
    struct {
        std::vector<TCellPos> hits;
        std::vector<TCellPos> sorted;
    } const cases[] = {
        {{{5, 4}, {3, 4}, {4, 4}}, {{3, 4}, {4, 4}, {5, 4}}},
        {{{7, 9}, {7, 8}, {7, 10}, {7, 7}}, {{7, 7}, {7, 8}, {7, 9}, {7, 10}}},
        {{{2, 2}, {1, 2}}, {{1, 2}, {2, 2}}},
        {{{6, 6}}, {{6, 6}}},
    };
    for (const auto& c : cases) {
        TTarget target;
        // Cells is filled from index 1, so Count is raised before the write; the comparison below
        // adds 1 for the same reason.
        for (const TCellPos& hit : c.hits)
            target.Cells[++target.Count] = hit;
        SortTarget(target);
        for (size_t i = 0; i < c.sorted.size(); ++i)
            EXPECT_EQ(target.Cells[int(i) + 1], c.sorted[i]);
    }
}

TEST(TargetRoutines, TargetSunkLooksAroundOnACopy)
{
    TSea sea;
    // Without a grid to draw on, the ship goes into the local sea, at (3, 3) to (5, 3).
    PlaceShip(nullptr, sea, 3, 3, {3, 1});
    const TSea before = sea;
    TTarget target;
    target.Cells[1] = {3, 3};
    target.Cells[2] = {4, 3};
    target.Count = 2;
    // The sea itself has no hits marked; the target's list says which decks are struck, and (5, 3)
    // is not yet among them.
    EXPECT_FALSE(TargetSunk(sea, target));
    target.Cells[3] = {5, 3};
    target.Count = 3;
    EXPECT_TRUE(TargetSunk(sea, target));
    EXPECT_EQ(sea, before);
    // An empty target counts as sunk, so a true result alone does not mean that a ship was hit.
    EXPECT_TRUE(TargetSunk(sea, TTarget{}));
}

}  // namespace
