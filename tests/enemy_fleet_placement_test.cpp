// The computer lays out its fleet: a valid fleet for every clock reading, the
// hidden record in sgSea2, and the random draws in their fixed order.
#include "game/Global1.h"
#include "game/Unit1.h"
#include "support/BattleDriver.h"
#include "support/GameForms.h"
#include "support/HandReplay.h"
#include "support/RandomClock.h"
#include "toolkit/Random.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using Cell = std::pair<int, int>;

// A ship found on a board, its cells by column, then by row.
using Ship = std::vector<TCellPos>;

// One unbroken straight run of cells.
bool Straight(const Ship& ship)
{
    const bool alongRow = ship.size() > 1 && ship[0].Y == ship[1].Y;
    for (size_t i = 1; i < ship.size(); ++i) {
        const TCellPos a = ship[i - 1], b = ship[i];
        const bool nextInRow = b.Y == a.Y && b.X == a.X + 1;
        const bool nextInColumn = b.X == a.X && b.Y == a.Y + 1;
        if (alongRow ? !nextInRow : !nextInColumn)
            return false;
    }
    return true;
}

class EnemyFleetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CreateGameForms(); }

    void SetUp() override
    {
        // The start of the battle is someone else's; here only its click counts.
        startBattle = Form1->BitBtn2->OnClick;
        Form1->BitBtn2->OnClick = [this](QObject*) {
            ++battleStarts;
            statusAtBattleStart = Form1->status1->PanelText(0);
        };
    }

    void TearDown() override
    {
        Form1->BitBtn2->OnClick = startBattle;
        ClearFleets();
    }

    void Place(uint32_t reading)
    {
        clock.Reading = reading;
        battleStarts = 0;
        statusAtBattleStart.clear();
        Form1->BitBtn1->setEnabled(true);
        Form1->BitBtn2->setEnabled(false);
        Form1->BitBtn1Click(Form1->BitBtn1);
    }

    ScopedRandomClock clock;
    TNotifyEvent startBattle;
    int battleStarts = 0;
    QString statusAtBattleStart;
};

TEST_F(EnemyFleetTest, EveryClockReadingGivesAValidFleet)
{
    std::vector<uint32_t> readings{0, 1, 86399999, 0xFFFFFFFFu};
    for (int i = 0; i < 600; ++i)
        readings.push_back(uint32_t((int64_t(i) * 144013 + 11) % 86400000));

    for (uint32_t reading : readings) {
        SCOPED_TRACE(testing::Message() << "clock " << reading);
        // Leftovers of an earlier game must not matter.
        for (int col = 1; col <= 10; ++col)
            for (int row = 1; row <= 10; ++row)
                Form1->sgSea2->SetCells(col, row, (col + row) % 2 ? "X" : "");
        PlaceShip(nullptr, EnemySea, 5, 5, {1, 1});
        PlayerSea(2, 2).State = scShip;
        const TSea playerSea = PlayerSea;

        Place(reading);

        const std::vector<Ship> ships = ShipsOn(EnemySea);
        std::multiset<size_t> lengths;
        std::map<Cell, size_t> lengthAt;
        for (const Ship& ship : ships) {
            lengths.insert(ship.size());
            EXPECT_TRUE(Straight(ship));
            for (const TCellPos c : ship)
                lengthAt[{c.X, c.Y}] = ship.size();
            if (ship.size() == 4) {
                for (const TCellPos c : ship)
                    EXPECT_TRUE(c.X < 10 && c.Y < 10) << "four-deck at " << c.X << "," << c.Y;
            }
        }
        ASSERT_EQ(lengths, (std::multiset<size_t>{4, 3, 3, 2, 2, 2, 1, 1, 1, 1}));

        for (int x = 1; x <= 10; ++x)
            for (int y = 1; y <= 10; ++y) {
                bool touchesShip = false;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        touchesShip |= lengthAt.count({x + dx, y + dy}) > 0;
                const bool shipCell = lengthAt.count({x, y}) > 0;
                const uint8_t code = shipCell ? scShip : touchesShip ? scHalo : scFree;
                EXPECT_EQ(EnemySea(x, y).State, code) << x << "," << y;
                const QString text = shipCell ? QString::number(lengthAt[{x, y}]) : QString(" ");
                EXPECT_EQ(Form1->sgSea2->Cells(x, y), text) << x << "," << y;
            }
        for (int n = 0; n <= 10; ++n) {
            EXPECT_EQ(Form1->sgSea2->Cells(n, 0), "");
            EXPECT_EQ(Form1->sgSea2->Cells(0, n), "");
        }

        // The fleet list holds the ships largest first, as placed.
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(ShipLength(EnemyFleet[i]), (std::vector<int>{4, 3, 3, 2, 2, 2, 1, 1, 1, 1})[size_t(i - 1)]);

        EXPECT_EQ(PlayerSea, playerSea);
        EXPECT_FALSE(Form1->BitBtn1->isEnabled());
        EXPECT_TRUE(Form1->BitBtn2->isEnabled());
        EXPECT_EQ(battleStarts, 1);
        EXPECT_EQ(statusAtBattleStart, "Флот противника установлен");
        EXPECT_EQ(Form1->status1->PanelText(0), "Флот противника установлен");

        // Six orientations, then a column and a row per ship: 26 draws.
        HandReplay r{reading};
        for (int draw = 0; draw < 26; ++draw)
            r.Draw(2);
        EXPECT_EQ(RandSeed, r.seed);
    }
}

// The ships expected from the draws alone, as long as every drawn start fits.
struct Drawn {
    std::vector<std::pair<Cell, TShipSize>> ships;
    bool allFit = true;
};

Drawn FromDraws(uint32_t reading)
{
    const int lengths[10] = {4, 3, 3, 2, 2, 2, 1, 1, 1, 1};
    HandReplay r{reading};
    std::vector<TShipSize> sizes;
    for (int i = 0; i < 10; ++i)
        sizes.push_back({lengths[i], 1});
    for (int i = 0; i < 6; ++i)
        if (r.Draw(2) == 1)
            std::swap(sizes[size_t(i)].Cols, sizes[size_t(i)].Rows);
    Drawn drawn;
    std::set<Cell> blocked;  // ships and their halos
    for (const TShipSize& size : sizes) {
        const int x = 1 + r.Draw(10 - size.Cols);
        const int y = 1 + r.Draw(10 - size.Rows);
        for (int col = x; col < x + size.Cols; ++col)
            for (int row = y; row < y + size.Rows; ++row)
                drawn.allFit &= !blocked.count({col, row});
        if (!drawn.allFit)
            return drawn;
        for (int col = x - 1; col <= x + size.Cols; ++col)
            for (int row = y - 1; row <= y + size.Rows; ++row)
                blocked.insert({col, row});
        drawn.ships.push_back({{x, y}, size});
    }
    return drawn;
}

TEST_F(EnemyFleetTest, ShipsStandAtTheirDrawnStartsInTheDrawnOrder)
{
    // A clock reading at which every drawn start fits, so the fleet follows
    // from the sequence of draws alone.
    uint32_t reading = 0;
    Drawn drawn;
    for (; reading < 50000000; ++reading) {
        drawn = FromDraws(reading);
        if (drawn.allFit)
            break;
    }
    ASSERT_TRUE(drawn.allFit);

    Place(reading);
    for (size_t i = 0; i < drawn.ships.size(); ++i) {
        const auto& [start, size] = drawn.ships[i];
        SCOPED_TRACE(testing::Message() << "ship " << i + 1 << " at " << start.first << "," << start.second);
        EXPECT_EQ(EnemyFleet[int(i) + 1].Cols, size.Cols);
        EXPECT_EQ(EnemyFleet[int(i) + 1].Rows, size.Rows);
        for (int col = start.first; col < start.first + size.Cols; ++col)
            for (int row = start.second; row < start.second + size.Rows; ++row) {
                EXPECT_EQ(EnemySea(col, row).State, scShip);
                EXPECT_EQ(Form1->sgSea2->Cells(col, row), QString::number(ShipLength(size)));
            }
    }
}

TEST_F(EnemyFleetTest, AStartThatDoesNotFitMovesOnAlongTheRow)
{
    // Find a reading where only the second ship's drawn start is blocked,
    // and it lies along a row: it must stand at the next start that fits.
    for (uint32_t reading = 0; reading < 5000000; ++reading) {
        HandReplay r{reading};
        bool vertical[6];
        for (bool& v : vertical)
            v = r.Draw(2) == 1;
        if (vertical[0] || vertical[1])
            continue;
        const int x1 = 1 + r.Draw(6), y1 = 1 + r.Draw(9);
        const int x2 = 1 + r.Draw(7), y2 = 1 + r.Draw(9);
        // The three-deck's drawn start is blocked, with room later in its row.
        if (y2 != y1 || x2 < x1 - 1 || x2 > x1 + 4 || x1 + 5 > 8)
            continue;
        Place(reading);
        // The first start to the right that clears the four-deck's halo.
        const int expected = x1 + 5;
        EXPECT_EQ(EnemySea(expected, y2).State, scShip) << "clock " << reading;
        EXPECT_EQ(EnemySea(expected + 1, y2).State, scShip) << "clock " << reading;
        EXPECT_EQ(EnemySea(expected + 2, y2).State, scShip) << "clock " << reading;
        return;
    }
    FAIL() << "no such clock reading found";
}

}  // namespace
