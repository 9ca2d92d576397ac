// The fleet boards: stamping a ship with its halo, the fit test, clearing.
#include "game/Global1.h"
#include "support/GameChecks.h"
#include "support/SeaCells.h"
#include "toolkit/StringGrid.h"

#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

using Cell = std::pair<int, int>;

// A grid shaped like the battle window's, every cell holding a marker text so
// that any write shows up, headers included.
class SeaModel : public ::testing::Test {
protected:
    // The sea boards are globals that outlive a fixture, so they are emptied here; a ship left by
    // an earlier test would otherwise show up in the next one's checks.
    void SetUp() override
    {
        ClearFleets();
        // Ten sea columns and rows plus the headers at index 0, so sea cell (x, y) and grid cell
        // (x, y) share the same indices.
        grid.SetColCount(11);
        grid.SetRowCount(11);
        for (const auto [col, row] : GridCells())
            grid.SetCells(col, row, Marker(col, row));
    }

    // Marker(3, 0) gives "m3,0"; the leading letter keeps a marker from ever equalling a ship's
    // digit.
    static QString Marker(int col, int row) { return QString("m%1,%2").arg(col).arg(row); }

    TStringGrid grid{nullptr};
};

// The ship covers Cols by Rows cells from its top left cell (x, y). The halo is written out by
// hand, and only with neighbours that lie on the board, so the expectation doesn't depend on the
// stamping code.
struct StampCase {
    const char* name;
    int x, y;
    TShipSize ship;
    std::vector<Cell> halo;
};

// The case prints as its name: its raw bytes would put pointers into the
// registered test names.
void PrintTo(const StampCase& c, std::ostream* os)
{
    *os << c.name;
}

class Stamp : public SeaModel, public ::testing::WithParamInterface<StampCase> {};

TEST_P(Stamp, ShipGetsTenItsHaloNineAndNothingElseChanges)
{
    const StampCase& c = GetParam();
    PlaceShip(&grid, PlayerSea, uint8_t(c.x), uint8_t(c.y), c.ship);

    std::set<Cell> shipCells;
    // For the ship {1, 3} at (10, 8) this collects (10, 8), (10, 9) and (10, 10).
    for (int col = c.x; col < c.x + c.ship.Cols; ++col)
        for (int row = c.y; row < c.y + c.ship.Rows; ++row)
            shipCells.insert({col, row});
    const std::set<Cell> halo(c.halo.begin(), c.halo.end());
    const QString digit = QString::number(ShipLength(c.ship));

    for (const auto [x, y] : SeaCells()) {
        // A cell in neither set must still be free, so a halo that is too wide fails just as one
        // with gaps does.
        const uint8_t expected = shipCells.count({x, y}) ? scShip : halo.count({x, y}) ? scHalo : scFree;
        EXPECT_EQ(PlayerSea(x, y).State, expected) << "cell " << x << "," << y;
    }
    // The halo belongs to the sea alone: in the grid its cells must keep their markers, like the
    // headers.
    for (const auto [col, row] : GridCells()) {
        const QString expected = shipCells.count({col, row}) ? digit : Marker(col, row);
        EXPECT_EQ(grid.Cells(col, row), expected) << "grid cell " << col << "," << row;
    }
    // The other fleet board is not touched.
    EXPECT_EQ(EnemySea, TSea{});
}

// The halo is the ship's block widened by one cell and cut at the edges: 3 by 4 less 2 decks gives
// 10 cells in open sea, 2 by 2 less 1 gives 3 in the corner.
INSTANTIATE_TEST_SUITE_P(
    EdgesAndCorners, Stamp,
    ::testing::Values(
        StampCase{"OneDeckInTheCorner", 1, 1, {1, 1}, {{2, 1}, {1, 2}, {2, 2}}},
        StampCase{"FourDeckAlongRowOne", 1, 1, {4, 1}, {{5, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        StampCase{"ThreeDeckDownColumnTen", 10, 8, {1, 3}, {{10, 7}, {9, 7}, {9, 8}, {9, 9}, {9, 10}}},
        StampCase{"TwoDeckInOpenSea", 5, 5, {1, 2},
                  {{4, 4}, {5, 4}, {6, 4}, {4, 5}, {6, 5}, {4, 6}, {6, 6}, {4, 7}, {5, 7}, {6, 7}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeaModel, OneFreeRowBetweenShipsIsEnough)
{
    PlaceShip(&grid, PlayerSea, 1, 1, {4, 1});
    ASSERT_TRUE(ShipFits(PlayerSea, 1, 3, {4, 1}));
    PlaceShip(&grid, PlayerSea, 1, 3, {4, 1});
    // The halos overlap in row 2; the second stamp leaves them halo.
    const std::vector<FoundShip> ships = ExpectFleet("PlayerSea", PlayerSea, {0, 0, 0, 0, 2});
    // Stops the test here if a ship is missing, since ships[1] is read next.
    ASSERT_EQ(ships.size(), 2u);
    EXPECT_EQ(ships[1].Cells.front(), (TCellPos{1, 3}));
}

TEST_F(SeaModel, FitTestRefusesOverlapAndAnyTouch)
{
    PlaceShip(&grid, PlayerSea, 1, 1, {4, 1});
    // The ship on (1, 1) to (4, 1) has a halo reaching column 5 and row 2, so column 6 and row 3
    // are the first that fit. One bad cell is enough to refuse: the overlapping ship ends in free
    // row 3.
    struct {
        int x, y;
        TShipSize ship;
        bool fits;
    } const cases[] = {
        {5, 2, {1, 1}, false},  // corner touch with (4, 1)
        {5, 1, {1, 1}, false},  // side touch
        {3, 1, {1, 3}, false},  // overlap
        {2, 2, {3, 1}, false},  // right under the ship
        {6, 2, {1, 1}, true},   // two columns away
        {6, 1, {1, 4}, true},
        {1, 3, {1, 1}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShipFits(PlayerSea, uint8_t(c.x), uint8_t(c.y), c.ship), c.fits)
            << c.x << "," << c.y << " " << c.ship.Cols << "x" << c.ship.Rows;
}

TEST(SeaModelClearing, FleetsAndShotMapAreClearedApart)
{
    const auto fillAll = [] {
        for (const auto [x, y] : SeaCells()) {
            EnemySea(x, y).State = scShip;
            PlayerSea(x, y).State = scHalo;
            ShotMap(x, y).State = scMiss;
        }
        // Lengths 1 to 4 get the counts 4, 3, 2 and 1, none of them zero, so a count left
        // uncleared shows.
        for (int length = 1; length <= 4; ++length)
            TypeCount[length] = uint8_t(5 - length);
    };
    // What the shot map must still hold after ClearFleets.
    TSea full;
    for (const auto [x, y] : SeaCells())
        full(x, y).State = scMiss;

    fillAll();
    ClearFleets();
    EXPECT_EQ(EnemySea, TSea{});
    EXPECT_EQ(PlayerSea, TSea{});
    EXPECT_EQ(TypeCount, (OneBased<uint8_t, 4>{}));
    EXPECT_EQ(ShotMap, full);

    // Filled again because ClearFleets has just emptied the fleets, and the checks below need them
    // occupied.
    fillAll();
    ClearShotMap();
    EXPECT_EQ(ShotMap, TSea{});
    EXPECT_NE(EnemySea, TSea{});
    EXPECT_NE(PlayerSea, TSea{});
    EXPECT_EQ(TypeCount[4], 1);
    // This test has no fixture, so it empties the global fleets itself before other tests run.
    ClearFleets();
}

}  // namespace
