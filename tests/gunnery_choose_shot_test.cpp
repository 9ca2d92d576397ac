// The computer's choice of shot: regions, the move to the next search mode,
// firing next to hits, and the order of the random draws.
#include "game/Global1.h"
#include "support/RandomClock.h"
#include "support/SeaCells.h"
#include "toolkit/Random.h"

#include <gtest/gtest.h>
#include <functional>
#include <iterator>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>

namespace {

using Cell = std::pair<int, int>;

// With a sea of ten the second diagonal holds the cells whose coordinates add up to 11, such as
// (3, 8). No cell is on both diagonals, since x + x cannot be 11, so the region has 20 cells.
bool OnDiagonals(int x, int y) { return x == y || x + y == SeaSize + 1; }
// The cross is two whole columns and two whole rows, so one matching coordinate is enough. It
// overlaps the diagonals near the middle, which the tests below must allow for when they use up
// one region and leave the other open.
bool OnCross(int x, int y)
{
    return x == CrossLine1 || x == CrossLine2 || y == CrossLine1 || y == CrossLine2;
}

// A board whose cells are used where the predicate says so.
TSea BoardUsedWhere(const std::function<bool(int, int)>& used)
{
    // A new board starts with free cells, so only the used ones need a mark. A miss stands for
    // every kind of used cell here.
    TSea board;
    for (const auto [x, y] : SeaCells())
        if (used(x, y))
            board(x, y).State = scMiss;
    return board;
}

// Every test starts from the state of a fresh battle, with a clock it sets.
class ChooseShotTest : public ::testing::Test {
protected:
    // ChooseShot reads and changes global state. Clearing the target before and after keeps hits
    // left by one test from steering the next; the mode is set by the tests themselves.
    void SetUp() override { ClearTarget(); }
    void TearDown() override { ClearTarget(); }

    // A spread of clock readings within one day.
    static uint32_t ClockValue(int i) { return uint32_t((int64_t(i) * 21601 + 7) % 86400000); }

    // Chooses once per clock value, with mode and target put back each time.
    std::map<Cell, int> Tally(const TSea& board, int draws)
    {
        // A call may move FireMode on or write to Target, so both are saved once and restored
        // before each draw; otherwise later draws would start from a different situation. They are
        // not restored after the loop, so a caller can inspect what the last call left in them.
        const uint8_t mode = FireMode;
        const TTarget target = Target;
        std::map<Cell, int> tally;
        for (int i = 0; i < draws; ++i) {
            FireMode = mode;
            Target = target;
            // The readings lie 21601 apart. Even the longest tally, 4000 draws, ends at 86382406,
            // just under the wrap at 86400000, so no reading repeats within a tally and the draws
            // cover nearly the whole day.
            clock.Reading = ClockValue(i);
            TCellPos shot;
            ChooseShot(board, shot);
            ++tally[{shot.X, shot.Y}];
        }
        return tally;
    }

    // Drops the counts, for tests that ask which cells can be chosen and not how often.
    static std::set<Cell> Cells(const std::map<Cell, int>& tally)
    {
        std::set<Cell> cells;
        for (const auto& [cell, count] : tally)
            cells.insert(cell);
        return cells;
    }

    // Sets up the search around a damaged ship: the mode, the list of hits, and the same cells
    // marked on the board so that they are no longer free. Target.Horizontal is left alone, so a
    // test can give it any value first or afterwards.
    void HitAt(std::initializer_list<Cell> hits, TSea& board)
    {
        FireMode = fmNextToHits;
        Target.Count = 0;
        for (const Cell& hit : hits) {
            // The list counts from 1: the index is raised before use, so the first hit lands in
            // Cells[1] and Count is the index of the last.
            Target.Cells[++Target.Count] = TCellPos{hit.first, hit.second};
            board(hit.first, hit.second).State = scHit;
        }
    }

    // googletest builds a new fixture for each test, so each gets its own clock and has to set
    // Reading before it chooses a shot.
    ScopedRandomClock clock;
};

// Shots recorded once from the game, one per clock reading below. They pin the
// order of every draw, which the tests of the cells that can be chosen do not:
// with two hits or more the step and the end are drawn in that order, and with
// one hit a drawn cell outside the sea is drawn again from the same base cell.
TEST_F(ChooseShotTest, EachClockReadingGivesItsRecordedShot)
{
    const uint32_t readings[] = {0, 5, 7, 13, 29, 999, 2718281, 3600000, 31415926, 43200000, 55555555, 86399999};
    // Some cells of every search region used, none of the regions up.
    const TSea searched = BoardUsedWhere([](int x, int y) { return (x + 2 * y) % 3 == 0; });
    // Shots run parallel to the readings, which also fix the array's length. A shot left out would
    // be {0, 0}, which is no cell of the sea, so it could not match by chance.
    struct {
        const char* name;
        uint8_t mode;
        std::initializer_list<Cell> hits;  // fmNextToHits only, on an otherwise free board
        Cell shots[std::size(readings)];
    } const cases[] = {
        {"diagonals", fmDiagonals, {},
         {{3, 8}, {6, 5}, {3, 8}, {5, 6}, {5, 6}, {5, 6}, {2, 9}, {8, 3}, {6, 5}, {5, 6}, {8, 3}, {8, 3}}},
        {"cross", fmCross, {},
         {{7, 6}, {10, 5}, {3, 5}, {6, 4}, {6, 5}, {6, 1}, {2, 6}, {5, 9}, {6, 5}, {8, 6}, {5, 4}, {5, 4}}},
        {"anywhere", fmAnywhere, {},
         {{3, 7}, {3, 10}, {3, 7}, {5, 9}, {8, 3}, {4, 9}, {5, 3}, {5, 6}, {9, 2}, {4, 5}, {10, 6}, {8, 10}}},
        {"one hit in open sea", fmNextToHits, {{5, 5}},
         {{4, 5}, {4, 5}, {5, 6}, {4, 5}, {5, 6}, {4, 5}, {6, 5}, {4, 5}, {4, 5}, {5, 6}, {5, 4}, {6, 5}}},
        {"one hit in the top left corner", fmNextToHits, {{1, 1}},
         {{1, 2}, {2, 1}, {1, 2}, {1, 2}, {1, 2}, {2, 1}, {2, 1}, {2, 1}, {2, 1}, {1, 2}, {1, 2}, {2, 1}}},
        {"one hit in the bottom right corner", fmNextToHits, {{10, 10}},
         {{9, 10}, {9, 10}, {9, 10}, {9, 10}, {10, 9}, {9, 10}, {10, 9}, {9, 10}, {9, 10}, {9, 10}, {10, 9}, {9, 10}}},
        {"one hit on the left edge", fmNextToHits, {{1, 6}},
         {{1, 5}, {1, 5}, {1, 7}, {1, 7}, {1, 7}, {2, 6}, {2, 6}, {2, 6}, {2, 6}, {1, 7}, {1, 5}, {2, 6}}},
        {"one hit on the bottom edge", fmNextToHits, {{4, 10}},
         {{3, 10}, {3, 10}, {5, 10}, {3, 10}, {4, 9}, {3, 10}, {5, 10}, {3, 10}, {3, 10}, {3, 10}, {4, 9}, {5, 10}}},
        {"one hit on the top edge", fmNextToHits, {{8, 1}},
         {{7, 1}, {7, 1}, {8, 2}, {7, 1}, {8, 2}, {7, 1}, {9, 1}, {7, 1}, {7, 1}, {8, 2}, {7, 1}, {9, 1}}},
        {"one hit on the right edge", fmNextToHits, {{10, 3}},
         {{9, 3}, {9, 3}, {10, 4}, {9, 3}, {10, 4}, {9, 3}, {10, 2}, {9, 3}, {9, 3}, {10, 4}, {10, 2}, {10, 4}}},
        {"two along a row", fmNextToHits, {{2, 9}, {3, 9}},
         {{4, 9}, {1, 9}, {1, 9}, {1, 9}, {4, 9}, {1, 9}, {1, 9}, {4, 9}, {4, 9}, {4, 9}, {1, 9}, {1, 9}}},
        {"two down a column", fmNextToHits, {{4, 5}, {4, 6}},
         {{4, 7}, {4, 4}, {4, 4}, {4, 4}, {4, 7}, {4, 4}, {4, 4}, {4, 7}, {4, 7}, {4, 7}, {4, 4}, {4, 4}}},
        {"three along a row", fmNextToHits, {{5, 2}, {6, 2}, {7, 2}},
         {{8, 2}, {4, 2}, {4, 2}, {4, 2}, {8, 2}, {4, 2}, {4, 2}, {8, 2}, {8, 2}, {8, 2}, {4, 2}, {4, 2}}},
        {"three down a column", fmNextToHits, {{9, 4}, {9, 5}, {9, 6}},
         {{9, 7}, {9, 3}, {9, 3}, {9, 3}, {9, 7}, {9, 3}, {9, 3}, {9, 7}, {9, 7}, {9, 7}, {9, 3}, {9, 3}}},
    };
    // Reading 0 shows the repeated draw: from a hit at (5, 5) it picks the left neighbour (4, 5),
    // but from (1, 1) that neighbour would be (0, 1), outside the sea, and the draw that follows
    // gives (1, 2).
    for (const auto& c : cases)
        for (size_t i = 0; i < std::size(readings); ++i) {
            // Search cases share the partly used board, while each case with hits gets a new free
            // one. It is built inside the loop because HitAt writes to it.
            TSea board = c.mode == fmNextToHits ? TSea{} : searched;
            FireMode = c.mode;
            if (c.mode == fmNextToHits)
                HitAt(c.hits, board);
            clock.Reading = readings[i];
            RandSeed = 0xDEADBEEF;  // reseeding must wipe this out
            TCellPos shot;
            ChooseShot(board, shot);
            // The inner parentheses are needed: the macro would otherwise take the comma between
            // the braces as the end of its first argument.
            EXPECT_EQ((Cell{shot.X, shot.Y}), c.shots[i]) << c.name << ", clock " << readings[i];
        }
}

TEST_F(ChooseShotTest, SearchModesDrawOnlyFreeCellsOfTheirRegion)
{
    // Some cells of every region are used, none of the regions up.
    const TSea board = BoardUsedWhere([](int x, int y) { return (x + 2 * y) % 3 == 0; });
    // The regions are plain function pointers; a lambda that captures nothing converts to one.
    struct {
        uint8_t mode;
        bool (*region)(int, int);
    } const cases[] = {
        {fmDiagonals, OnDiagonals},
        {fmCross, OnCross},
        {fmAnywhere, [](int, int) { return true; }},
    };
    for (const auto& c : cases) {
        FireMode = c.mode;
        // The largest region, the whole sea, has 66 free cells on this board, so 2000 draws come
        // to about 30 for each. Far fewer draws could leave a reachable cell out by chance and
        // fail the count below.
        const auto tally = Tally(board, 2000);
        for (const auto& [cell, count] : tally) {
            EXPECT_TRUE(c.region(cell.first, cell.second)) << "mode " << int(c.mode);
            EXPECT_EQ(board(cell.first, cell.second).State, scFree) << "mode " << int(c.mode);
        }
        EXPECT_EQ(FireMode, c.mode) << "no region is used up";
        size_t free = 0;
        for (const auto [x, y] : SeaCells())
            free += c.region(x, y) && board(x, y).State == scFree;
        // The loop has shown that each cell drawn is free and in the region, so equal counts mean
        // equal sets. For the diagonals the count is 6: the pattern uses up the whole of x == y,
        // because x + 2x divides by 3, and leaves (9, 2), (8, 3), (6, 5), (5, 6), (3, 8) and (2,
        // 9).
        EXPECT_EQ(tally.size(), free) << "mode " << int(c.mode) << " reaches every free cell";
    }
}

TEST_F(ChooseShotTest, ModeMovesOnInTheCallThatUsesItsRegionUp)
{
    // This cell is off the cross and the next one is off the diagonals. Each therefore stays free
    // when the other region is filled completely, as some of the cases need.
    const Cell lastDiagonal{3, 8};
    const Cell lastCross{6, 2};
    const Cell lastCell{9, 1};
    struct {
        const char* name;
        uint8_t mode;
        std::function<bool(int, int)> used;
        Cell onlyChoice;  // {0, 0}: any
        uint8_t modeAfter;
    } const cases[] = {
        {"last diagonal cell, cross open", fmDiagonals,
         [&](int x, int y) { return OnDiagonals(x, y) && Cell{x, y} != lastDiagonal; }, lastDiagonal, fmCross},
        {"last diagonal cell, cross up", fmDiagonals,
         [&](int x, int y) { return OnCross(x, y) || (OnDiagonals(x, y) && Cell{x, y} != lastDiagonal); },
         lastDiagonal, fmAnywhere},
        {"diagonals open, cross up: 0 jumps to 2", fmDiagonals, [](int x, int y) { return OnCross(x, y); }, {0, 0}, fmAnywhere},
        {"diagonals and cross open", fmDiagonals, [](int x, int) { return x == 1; }, {0, 0}, fmDiagonals},
        {"last cross cell", fmCross,
         [&](int x, int y) { return OnDiagonals(x, y) || (OnCross(x, y) && Cell{x, y} != lastCross); },
         lastCross, fmAnywhere},
        {"cross open", fmCross, [](int x, int y) { return OnDiagonals(x, y); }, {0, fmDiagonals}, 1},
        {"last free cell", fmAnywhere, [&](int x, int y) { return Cell{x, y} != lastCell; }, lastCell, fmSeaUsedUp},
    };
    // The board is constant and the chosen cell is still marked free after the call, yet the mode
    // has to have moved on. ChooseShot must therefore count its own shot as used when it decides
    // whether a region is finished.
    for (const auto& c : cases) {
        const TSea board = BoardUsedWhere(c.used);
        // Twenty readings are tried because neither a forced cell nor the mode that follows may
        // depend on the draw.
        for (int i = 0; i < 20; ++i) {
            FireMode = c.mode;
            clock.Reading = ClockValue(i);
            TCellPos shot;
            ChooseShot(board, shot);
            EXPECT_EQ(board(shot.X, shot.Y).State, scFree) << c.name;
            // {0, 0} can serve as the mark for "any" because the sea starts at 1. These cases
            // check only that the cell is free and which mode follows.
            if (c.onlyChoice != Cell{0, 0}) {
                EXPECT_EQ((Cell{shot.X, shot.Y}), c.onlyChoice) << c.name;
            }
            EXPECT_EQ(FireMode, c.modeAfter) << c.name;
        }
    }
}

TEST_F(ChooseShotTest, OneHitInTheCornerChoosesOnlyItsSideNeighboursInTheSea)
{
    TSea board;
    HitAt({{1, 1}}, board);
    EXPECT_EQ(Cells(Tally(board, 500)), (std::set<Cell>{{2, 1}, {1, 2}}));

    // With one of the two neighbours gone, a draw that lands on it has to be repeated until it
    // finds (1, 2), and the mode must not change merely because the choice has become narrow.
    board(2, 1).State = scMiss;
    EXPECT_EQ(Cells(Tally(board, 200)), (std::set<Cell>{{1, 2}}));
    EXPECT_EQ(FireMode, fmNextToHits);
}

TEST_F(ChooseShotTest, OneHitInOpenSeaChoosesEachSideNeighbourWithEvenOdds)
{
    TSea board;
    HitAt({{5, 5}}, board);
    // The readings are fixed, so the counts are the same on every run and the test cannot fail now
    // and then. The margin of 120 is more than four standard deviations.
    constexpr int draws = 4000;
    const auto tally = Tally(board, draws);
    // The loop below looks only at cells that were drawn. A neighbour that never came up would go
    // unnoticed there, so the full set is required first.
    ASSERT_EQ(Cells(tally), (std::set<Cell>{{4, 5}, {6, 5}, {5, 4}, {5, 6}}));
    // Expected 1000 each, standard deviation about 27: allow 12 %.
    for (const auto& [cell, count] : tally)
        EXPECT_NEAR(count, draws / 4, draws / 4 * 0.12) << cell.first << "," << cell.second;
}

TEST_F(ChooseShotTest, TwoOrMoreHitsProlongTheRunOnly)
{
    struct {
        const char* name;
        std::initializer_list<Cell> hits;
        std::set<Cell> choices;
        Cell usedToo;  // then only the other end is left
        bool horizontal;
    } const cases[] = {
        {"down a column", {{4, 5}, {4, 6}}, {{4, 4}, {4, 7}}, {4, 4}, false},
        {"along a row", {{2, 9}, {3, 9}}, {{1, 9}, {4, 9}}, {1, 9}, true},
        {"three against the edge", {{8, 3}, {9, 3}, {10, 3}}, {{7, 3}}, {0, 0}, true},
        {"three from the top", {{7, 1}, {7, 2}, {7, 3}}, {{7, 4}}, {0, 0}, false},
    };
    for (const auto& c : cases) {
        TSea board;
        HitAt(c.hits, board);
        // The direction is set wrong on purpose, and Tally puts the wrong value back before every
        // draw. The right cells can come out only if ChooseShot works the direction out from the
        // hits themselves; the value its last call leaves is checked below.
        Target.Horizontal = !c.horizontal;
        // For the hits at (8, 3), (9, 3) and (10, 3) the run would go on to (11, 3), outside the
        // sea, so (7, 3) is the only choice. Cells beside the run, such as (8, 4), must not appear
        // either, although they are free.
        EXPECT_EQ(Cells(Tally(board, 400)), c.choices) << c.name;
        EXPECT_EQ(Target.Horizontal, c.horizontal) << c.name;
        EXPECT_EQ(FireMode, fmNextToHits) << c.name;
        // Cases marked {0, 0} have only one open end from the start, and using that one as well
        // would leave nothing to choose.
        if (c.usedToo == Cell{0, 0})
            continue;
        board(c.usedToo.first, c.usedToo.second).State = scMiss;
        std::set<Cell> rest = c.choices;
        rest.erase(c.usedToo);
        EXPECT_EQ(Cells(Tally(board, 200)), rest) << c.name;
    }
}

TEST_F(ChooseShotTest, NextToHitsStaysInItsModeWhenEverythingElseIsUsed)
{
    // The sea has one free cell, directly above the hit. Draws of the other three neighbours have
    // to be rejected until this one comes up.
    TSea board = BoardUsedWhere([](int x, int y) { return !(x == 5 && y == 4); });
    HitAt({{5, 5}}, board);
    TCellPos shot;
    ChooseShot(board, shot);
    EXPECT_EQ(shot, (TCellPos{5, 4}));
    // The shot takes the last free cell of the sea, which in the search modes would move on to
    // fmSeaUsedUp. Next to hits the mode stays, so that step belongs to the search modes alone.
    EXPECT_EQ(FireMode, fmNextToHits);
}

TEST(BoardTests, CanFireAtOnlyFreeCellsInsideTheSea)
{
    TSea board;
    // 0 and 11 are the first values beyond the sea on either side. Each is tried as column and as
    // row, with the other coordinate valid, so that both tests of the range are covered.
    for (int edge : {0, SeaSize + 1}) {
        EXPECT_FALSE(CanFireAt(board, uint8_t(edge), 5));
        EXPECT_FALSE(CanFireAt(board, 5, uint8_t(edge)));
    }
    // A corner cell, with one coordinate at each limit, shows that the limits themselves still
    // belong to the sea.
    EXPECT_TRUE(CanFireAt(board, 1, 10));
    // The same cell takes each code in turn. The rule is that a cell must be free, not merely that
    // it has not been hit or missed, so a new kind of state has to refuse the shot as well.
    for (uint8_t code : {1, 2, 3, 4, 5, 9, 10, 11}) {
        board(3, 3).State = code;
        EXPECT_FALSE(CanFireAt(board, 3, 3)) << int(code);
    }
}

TEST(BoardTests, RegionTestsLookOnlyAtTheirRegion)
{
    // The regions share a few cells, so filling one uses up part of the other. That must not be
    // enough to report the other as done.
    const TSea diagonalsUsed = BoardUsedWhere(OnDiagonals);
    EXPECT_TRUE(DiagonalsDone(diagonalsUsed));
    EXPECT_FALSE(CrossDone(diagonalsUsed));
    EXPECT_FALSE(SeaDone(diagonalsUsed));

    const TSea crossUsed = BoardUsedWhere(OnCross);
    EXPECT_TRUE(CrossDone(crossUsed));
    EXPECT_FALSE(DiagonalsDone(crossUsed));

    // One free cell of a region is enough to keep it open.
    EXPECT_FALSE(DiagonalsDone(BoardUsedWhere([](int x, int y) { return OnDiagonals(x, y) && !(x == 10 && y == 1); })));
    // The free cell is put in column 10 in each of these cases, at the far end of the sea, where a
    // scan that stopped one column short would overlook it and report the region as done.
    EXPECT_FALSE(CrossDone(BoardUsedWhere([](int x, int y) { return OnCross(x, y) && !(x == 10 && y == 6); })));
    EXPECT_FALSE(SeaDone(BoardUsedWhere([](int x, int y) { return !(x == 10 && y == 10); })));
    // The counterpart to the case above: with that last cell used too, the answer has to change to
    // true.
    EXPECT_TRUE(SeaDone(BoardUsedWhere([](int, int) { return true; })));
}

}  // namespace
