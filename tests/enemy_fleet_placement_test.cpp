// The computer lays out its fleet: a valid fleet for every clock reading, the
// hidden record in sgSea2, and the random draws in their fixed order.
#include "game/Global1.h"
#include "game/Unit1.h"
#include "support/GameChecks.h"
#include "support/GameForms.h"
#include "support/RandomClock.h"
#include "support/SeaCells.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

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
        for (const auto [col, row] : SeaCells())
            Form1->sgSea2->SetCells(col, row, (col + row) % 2 ? "X" : "");
        PlaceShip(nullptr, EnemySea, 5, 5, {1, 1});
        PlayerSea(2, 2).State = scShip;
        const TSea playerSea = PlayerSea;

        Place(reading);

        Checker check;
        const std::vector<FoundShip> ships = check.CheckFleetBoard("EnemySea", EnemySea);
        check.CheckComposition("EnemySea", ships, FullFleet);
        check.CheckHiddenRecord(ships);
        check.CheckGridTexts("sgSea2", Form1->sgSea2, false, true);
        ExpectNoProblems(check);
        for (const FoundShip& ship : ships) {
            if (ship.Length() == 4) {
                for (const TCellPos c : ship.Cells)
                    EXPECT_TRUE(c.X < 10 && c.Y < 10) << "four-deck at " << c.X << "," << c.Y;
            }
            // Nothing of the earlier game's record is left.
            for (const TCellPos c : ship.Cells)
                EXPECT_EQ(Form1->sgSea2->Cells(c.X, c.Y), QString::number(ship.Length()));
        }

        // The fleet list holds the ships largest first, as placed.
        for (int i = 1; i <= FleetShips; ++i)
            EXPECT_EQ(ShipLength(EnemyFleet[i]), (std::vector<int>{4, 3, 3, 2, 2, 2, 1, 1, 1, 1})[size_t(i - 1)]);

        EXPECT_EQ(PlayerSea, playerSea);
        EXPECT_FALSE(Form1->BitBtn1->isEnabled());
        EXPECT_TRUE(Form1->BitBtn2->isEnabled());
        EXPECT_EQ(battleStarts, 1);
        EXPECT_EQ(statusAtBattleStart, "Флот противника установлен");
        EXPECT_EQ(Form1->status1->PanelText(0), "Флот противника установлен");
    }
}

// Fleets recorded once from the game, one per clock reading, as the rows of
// the hidden record: a digit on a ship cell, "." on water. They pin the order
// of the draws (six orientations, then a column and a row per ship) and the
// scan that carries a blocked start on.
TEST_F(EnemyFleetTest, EachClockReadingGivesItsRecordedFleet)
{
    struct {
        const char* name;
        uint32_t reading;
        const char* rows[10];
    } const cases[] = {
        {"every drawn start fits", 81008,
         {"3.22.3.2..",
          "3....3.2..",
          "3.2..3....",
          "..2.......",
          "..........",
          "1.........",
          "...4444...",
          "1.........",
          "..1...1...",
          ".........."}},
        {"one blocked start moves on along its row to the last column", 62395,
         {"....2.22..",
          "22..2.....",
          "..........",
          "..1.......",
          "1......4..",
          "...333.4..",
          "1......4.3",
          "....1..4.3",
          ".........3",
          ".........."}},
        {"blocked starts move on to later rows", 0,
         {"..........",
          ".4444.....",
          "......22.2",
          "3.333....2",
          "3.....1...",
          "3.1.1.....",
          "..........",
          "22....1...",
          "..........",
          ".........."}},
        {"many blocked starts", 1,
         {".....3.333",
          "22.1.3....",
          ".....3....",
          "4444......",
          ".....1....",
          "..........",
          "....22.1.1",
          "..2.......",
          "..2.......",
          ".........."}},
        {"the last ship's scan runs past the last row to row 1", 26,
         {"1.........",
          "..........",
          "..........",
          "..4...3...",
          "..4...3.22",
          "2.4...3...",
          "2.4.3...1.",
          "....3.....",
          ".1..3.22.1",
          ".........."}},
    };
    for (const auto& c : cases) {
        Place(c.reading);
        for (int row = 1; row <= SeaSize; ++row) {
            QString drawn;
            for (int col = 1; col <= SeaSize; ++col) {
                const QString text = Form1->sgSea2->Cells(col, row);
                drawn += text == " " ? QString(".") : text;
            }
            EXPECT_EQ(drawn, c.rows[row - 1]) << c.name << ", clock " << c.reading << ", row " << row;
        }
    }
}

}  // namespace
