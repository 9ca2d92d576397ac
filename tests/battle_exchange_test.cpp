// The exchange of fire: the player's shot on the enemy's sea, the sinking of
// enemy ships with their indicators and rings of marks, the computer's
// answer on the player's sea, and whole games to victory and to defeat.
#include "support/BattleDriver.h"
#include "support/GameChecks.h"
#include "support/GameForms.h"
#include "support/RandomClock.h"
#include "support/SeaCells.h"
#include "support/SunkShipRings.h"
#include "game/Global1.h"
#include "game/Unit1.h"
#include "toolkit/Application.h"
#include <gtest/gtest.h>
#include <set>

namespace {

using CellSet = std::set<std::pair<int, int>>;

// The grid cells whose text went from `from` to `to` between two snapshots.
CellSet Changed(const std::vector<QString>& before, const std::vector<QString>& after,
                const QString& to)
{
    CellSet cells;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i] && after[i] == to)
            cells.insert({int(i % 11), int(i / 11)});
    return cells;
}

// The cells around a ship, inside the sea.
CellSet RingOf(const std::vector<TCellPos>& ship)
{
    CellSet ring;
    for (const TCellPos c : ship)
        for (int x = c.X - 1; x <= c.X + 1; ++x)
            for (int y = c.Y - 1; y <= c.Y + 1; ++y)
                if (InsideSea(x, y))
                    ring.insert({x, y});
    for (const TCellPos c : ship)
        ring.erase({c.X, c.Y});
    return ring;
}

// The computer's shot of the last exchange: the cell of ShotMap that was free.
TCellPos NewShot(const TSea& before, const TSea& after)
{
    for (const auto [x, y] : SeaCells())
        if (before(x, y).State == scFree && IsShotCode(after(x, y).State))
            return TCellPos{x, y};
    return TCellPos{};
}

class Exchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartBattle(boxes);
        boxes.Clear();
    }

    // Rules out every cell of the player's sea but open water, so that the
    // computer answers every shot with a miss and writes no status text.
    static void MakeTheComputerMiss()
    {
        for (const auto [x, y] : SeaCells())
            if (PlayerSea(x, y).State != scFree)
                ShotMap(x, y).State = scHalo;
        FireMode = fmAnywhere;
    }

    void Fire(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        ClickCell(Form1->SgSea3, button, col, row);
    }

    ScopedRandomClock clock{1000, 7919};
    BoxRecorder boxes;
};

TEST_F(Exchange, AMissMarksTheCellAndTheComputerAnswersWhereLabel3Says)
{
    MakeTheComputerMiss();
    const TCellPos water = CellsWith(EnemySea, scHalo).front();
    const GameSnapshot before = TakeSnapshot();
    Fire(water.X, water.Y);
    const GameSnapshot after = TakeSnapshot();

    EXPECT_EQ(Changed(before.Sea3, after.Sea3, "*"), (CellSet{{water.X, water.Y}}));
    EXPECT_EQ(after.Sea2, before.Sea2);
    EXPECT_EQ(after.Panel0, "Ваш ход");  // unchanged since the start of the battle
    EXPECT_EQ(after.Panel1, QString());

    const TCellPos shot = NewShot(before.Shots, after.Shots);
    ASSERT_GE(shot.X, 1);
    EXPECT_EQ(Form1->sgSea->Cells(shot.X, shot.Y), "*");
    const QStringList letters = {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "К"};
    EXPECT_EQ(after.Label3, "(" + letters[shot.X - 1] + " " + QString::number(shot.Y) + ")");
    EXPECT_EQ(after.Hits, 0);
    EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_F(Exchange, Label3NamesColumnKRowTenWithOneBlank)
{
    for (const auto [x, y] : SeaCells())
        ShotMap(x, y).State = scHalo;
    ShotMap(10, 10).State = scFree;
    ASSERT_EQ(PlayerSea(10, 10).State, scFree);
    FireMode = fmAnywhere;
    Fire(5, 5);
    EXPECT_EQ(Form1->Label3->Caption(), "(К 10)");
    EXPECT_EQ(Form1->sgSea->Cells(10, 10), "*");
}

TEST_F(Exchange, ASunkShipIsAnnouncedCountedAndRingedInsideTheSea)
{
    for (const SunkShipRing& c : SunkShipRings()) {
        SCOPED_TRACE(c.Name);
        StartBattle(boxes);
        SetEnemyFleet({c.Ship});
        MakeTheComputerMiss();
        const TSea enemy = EnemySea;
        const GameSnapshot start = TakeSnapshot();

        for (size_t i = 0; i + 1 < c.Hits.size(); ++i) {
            Fire(c.Hits[i].first, c.Hits[i].second);
            EXPECT_EQ(Form1->status1->PanelText(0), "Вы попали по кораблю противника");
            EXPECT_EQ(Form1->SgSea3->Cells(c.Hits[i].first, c.Hits[i].second), "X");
            EXPECT_EQ(Form1->sgSea2->Cells(c.Hits[i].first, c.Hits[i].second), "X");
            EXPECT_EQ(Form1->SunkCount, 0);
        }
        const GameSnapshot beforeKill = TakeSnapshot();
        Fire(c.Hits.back().first, c.Hits.back().second);
        const GameSnapshot after = TakeSnapshot();

        EXPECT_EQ(after.Panel0, "Вы убили " + QString::number(c.Length()) + " - трубный");
        EXPECT_EQ(Changed(beforeKill.Sea3, after.Sea3, "*"), c.Ring);
        EXPECT_EQ(Changed(beforeKill.Sea3, after.Sea3, "X"),
                  (CellSet{{c.Hits.back().first, c.Hits.back().second}}));
        // Only the hits reach the hidden record; the boards are not marked.
        EXPECT_EQ(Changed(start.Sea2, after.Sea2, "X").size(), c.Hits.size());
        EXPECT_TRUE(EnemySea == enemy);
        EXPECT_EQ(after.Sunk, 1);
        // The first shape of the ship's length, and no other.
        ShapesShownByLength shown = start.EnemyShown;
        ASSERT_EQ(ShownCount(shown), 0);
        shown[c.Length()].front() = true;
        EXPECT_EQ(after.EnemyShown, shown);
        EXPECT_EQ(after.PlayerShown, start.PlayerShown);
        EXPECT_TRUE(after.On);
        // A click on a ring mark is no shot.
        const auto mark = *c.Ring.begin();
        Fire(mark.first, mark.second);
        EXPECT_TRUE(TakeSnapshot() == after);
        boxes.Clear();
    }
    EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_F(Exchange, IndicatorsFillTheirRowFromTheLeft)
{
    // Four one-deck ships sunk one after another, then a check that a fifth
    // one-deck hit (impossible in a real fleet) leaves the full row as it is.
    SetEnemyFleet({{1, 1, 1, 1}, {3, 1, 3, 1}, {5, 1, 5, 1}, {7, 1, 7, 1}, {9, 1, 9, 1}});
    MakeTheComputerMiss();
    TForm1* f = Form1;
    const std::vector<TShape*>& row = f->EnemyIndicators[1];
    for (int i = 0; i < 4; ++i) {
        Fire(1 + 2 * i, 1);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(!row[size_t(j)]->isHidden(), j <= i) << i << " " << j;
    }
    EXPECT_EQ(f->SunkCount, 4);

    const GameSnapshot full = TakeSnapshot();
    Fire(9, 1);
    const GameSnapshot after = TakeSnapshot();
    EXPECT_EQ(after.Sunk, 5);
    EXPECT_EQ(after.Panel0, "Вы убили 1 - трубный");
    EXPECT_EQ(after.EnemyShown, full.EnemyShown) << "the full row stays as it is";
}

TEST_F(Exchange, ClicksThatAreNoShotChangeNothingAndTheComputerHoldsFire)
{
    TForm1* f = Form1;
    MakeTheComputerMiss();
    const TCellPos water = CellsWith(EnemySea, scHalo).front();
    const TCellPos ship = CellsWith(EnemySea, scShip).front();
    Fire(water.X, water.Y);  // a "*"
    Fire(ship.X, ship.Y);    // an "X" (a longer ship may stay afloat; a one-deck sinks)
    boxes.Clear();

    ExpectEachChangesNothing({
        {"row header", [&] { Fire(0, 4); }},
        {"column header", [&] { Fire(6, 0); }},
        {"corner header", [&] { Fire(0, 0); }},
        {"cell marked *", [&] { Fire(water.X, water.Y); }},
        {"cell marked X", [&] { Fire(ship.X, ship.Y, Qt::RightButton); }},
        {"the border", [&] { ClickAt(f->SgSea3, Qt::LeftButton, QPoint(1, 1)); }},
        {"past the grid", [&] { ClickAt(f->SgSea3, Qt::MiddleButton, QPoint(400, 120)); }},
        {"before the grid", [&] { f->sgSea2MouseDown(f->SgSea3, mbLeft, {}, -30, -5); }},
        {"double click on a marked cell",
         [&] { DoubleClickCell(f->SgSea3, Qt::LeftButton, water.X, water.Y); }},
    }, boxes);
}

TEST_F(Exchange, ADoubleClickOnAFreshCellIsOneExchange)
{
    MakeTheComputerMiss();
    const TCellPos water = CellsWith(EnemySea, scHalo).back();
    const GameSnapshot before = TakeSnapshot();
    DoubleClickCell(Form1->SgSea3, Qt::LeftButton, water.X, water.Y);
    const GameSnapshot after = TakeSnapshot();
    EXPECT_EQ(CellsWith(after.Shots, scMiss).size(), CellsWith(before.Shots, scMiss).size() + 1);
}

TEST_F(Exchange, RightAndMiddlePressesFireLikeTheLeft)
{
    // The same battle replayed three times, on a fleet of its own, with a hit,
    // a sinking and a miss fired by each button in turn.
    std::vector<GameSnapshot> outcomes;
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        clock.Reading = 5000;
        StartBattle(boxes);
        SetEnemyFleet(StandardFleet());
        Fire(2, 1, button);   // the four-deck along row 1, hit
        Fire(5, 5, button);   // a one-deck, sunk
        Fire(10, 1, button);  // water
        outcomes.push_back(TakeSnapshot());
    }
    const GameSnapshot& left = outcomes[0];
    EXPECT_EQ(left.Sea3[1 * 11 + 2], "X");
    EXPECT_EQ(left.Sea3[5 * 11 + 5], "X");
    EXPECT_EQ(left.Sea3[4 * 11 + 4], "*");  // the ring of the one-deck
    EXPECT_EQ(left.Sea3[1 * 11 + 10], "*");
    EXPECT_EQ(left.Sunk, 1);
    EXPECT_LE(CellsWith(left.Shots, scFree).size(), 97u) << "the computer answered every shot";
    EXPECT_TRUE(outcomes[1] == left);
    EXPECT_TRUE(outcomes[2] == left);
}

TEST_F(Exchange, TheHiddenRecordAsSenderFiresAtTheCellOfTheEnemysSea)
{
    TForm1* f = Form1;
    MakeTheComputerMiss();
    const TCellPos water = CellsWith(EnemySea, scHalo).front();
    const QPoint at = CellCenter(f->SgSea3, water.X, water.Y);
    f->sgSea2MouseDown(f->sgSea2, mbRight, {}, at.x(), at.y());
    EXPECT_EQ(f->SgSea3->Cells(water.X, water.Y), "*");
    EXPECT_EQ(CellsWith(ShotMap, scMiss).size(), 1u);
}

TEST_F(Exchange, AWholeGameToVictory)
{
    TForm1* f = Form1;
    ExpectFleet("EnemySea", EnemySea, FullFleet);
    const auto ships = ShipsOn(EnemySea);

    GameSnapshot atBox;
    boxes.WhileOpen = [&](const RecordedBox&) { atBox = TakeSnapshot(); };
    GameSnapshot beforeLast;
    for (size_t s = 0; s < ships.size(); ++s) {
        for (size_t i = 0; i < ships[s].size(); ++i) {
            const bool last = s + 1 == ships.size() && i + 1 == ships[s].size();
            if (last)
                beforeLast = TakeSnapshot();
            const size_t freeBefore = CellsWith(ShotMap, scFree).size();
            Fire(ships[s][i].X, ships[s][i].Y);
            EXPECT_EQ(f->SgSea3->Cells(ships[s][i].X, ships[s][i].Y), "X");
            if (!last) {
                // The computer answered: at least its shot cell is used now.
                EXPECT_LT(CellsWith(ShotMap, scFree).size(), freeBefore);
                EXPECT_TRUE(GameOn);
            }
        }
        EXPECT_EQ(f->SunkCount, s + 1);
    }

    // The victory box, shown once the kill was announced and before the game stopped.
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Type, mtCustom);
    EXPECT_EQ(boxes.Boxes[0].Caption, Application->Title());
    EXPECT_EQ(boxes.Boxes[0].Text, "Поздравляю вы победили!");
    EXPECT_EQ(boxes.Boxes[0].Buttons, TMsgDlgButtons(mbOK));
    EXPECT_TRUE(atBox.On);
    EXPECT_EQ(atBox.Panel0, "Вы убили " + QString::number(ships.back().size()) + " - трубный");
    EXPECT_EQ(ShownCount(atBox.EnemyShown), FleetShips);

    const GameSnapshot end = TakeSnapshot();
    EXPECT_FALSE(end.On);
    EXPECT_EQ(end.Sunk, 10);
    EXPECT_LT(end.Hits, 20);
    EXPECT_FALSE(f->SgSea3->isEnabled());
    EXPECT_FALSE(f->sgSea->isEnabled());
    EXPECT_FALSE(f->BitBtn2->isEnabled());
    // The last shot: no answer from the computer and no ring around the wreck.
    EXPECT_TRUE(end.Shots == beforeLast.Shots);
    EXPECT_EQ(end.Sea, beforeLast.Sea);
    EXPECT_EQ(end.Label3, beforeLast.Label3);
    EXPECT_TRUE(Changed(beforeLast.Sea3, end.Sea3, "*").empty());
    EXPECT_EQ(Changed(beforeLast.Sea3, end.Sea3, "X").size(), 1u);

    // Every ship hit, every other ship ringed, the last one's ring left open
    // except where another ring covers it.
    CellSet ringed;
    for (size_t s = 0; s + 1 < ships.size(); ++s)
        for (const auto& cell : RingOf(ships[s]))
            ringed.insert(cell);
    for (const auto [x, y] : SeaCells()) {
        const QString text = f->SgSea3->Cells(x, y);
        if (EnemySea(x, y).State == scShip)
            EXPECT_EQ(text, "X");
        else if (ringed.count({x, y}))
            EXPECT_EQ(text, "*") << x << "," << y;
        else
            EXPECT_EQ(text, QString()) << x << "," << y;
    }

    // No second exchange: neither by the disabled grid nor by the handler.
    boxes.Clear();
    for (const auto [x, y] : SeaCells())
        if (f->SgSea3->Cells(x, y).isEmpty()) {
            Fire(x, y);
            f->sgSea2MouseDown(f->SgSea3, mbLeft, {}, CellCenter(f->SgSea3, x, y).x(),
                               CellCenter(f->SgSea3, x, y).y());
        }
    EXPECT_TRUE(TakeSnapshot() == end);
    EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_F(Exchange, AWholeGameToDefeat)
{
    TForm1* f = Form1;
    ExpectFleet("PlayerSea", PlayerSea, FullFleet);
    const auto water = CellsWith(EnemySea, scHalo);
    auto freeWater = CellsWith(EnemySea, scFree);
    std::vector<TCellPos> targets = water;
    targets.insert(targets.end(), freeWater.begin(), freeWater.end());

    GameSnapshot atBox;
    boxes.WhileOpen = [&](const RecordedBox&) { atBox = TakeSnapshot(); };
    GameSnapshot beforeLast;
    size_t fired = 0;
    for (const TCellPos cell : targets) {
        if (!GameOn)
            break;
        beforeLast = TakeSnapshot();
        Fire(cell.X, cell.Y);
        ++fired;
        if (GameOn) {
            // Every hit counted is an "X" on the player's sea.
            int shown = 0;
            for (const TCellPos c : CellsWith(PlayerSea, scShip))
                shown += f->sgSea->Cells(c.X, c.Y) == "X";
            EXPECT_EQ(f->HitsTaken, shown);
        }
    }
    ASSERT_FALSE(GameOn) << "the computer did not win within " << fired << " shots";

    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Type, mtCustom);
    EXPECT_EQ(boxes.Boxes[0].Caption, Application->Title());
    EXPECT_EQ(boxes.Boxes[0].Text, "Победил противник!");

    // The box comes before the last hit shows on the player's sea.
    int unmarked = 0;
    for (const TCellPos c : CellsWith(PlayerSea, scShip))
        if (atBox.Sea[size_t(c.Y * 11 + c.X)] != "X")
            ++unmarked;
    EXPECT_EQ(unmarked, 1);
    EXPECT_TRUE(atBox.On);

    const GameSnapshot end = TakeSnapshot();
    EXPECT_FALSE(end.On);
    EXPECT_EQ(end.Hits, 20);
    EXPECT_EQ(end.Sunk, 0);
    for (const TCellPos c : CellsWith(PlayerSea, scShip))
        EXPECT_EQ(f->sgSea->Cells(c.X, c.Y), "X");
    EXPECT_EQ(end.Label3, beforeLast.Label3);  // still the shot before the last
    EXPECT_EQ(ShownCount(end.PlayerShown), FleetShips);
    EXPECT_FALSE(f->SgSea3->isEnabled());
    EXPECT_FALSE(f->sgSea->isEnabled());
    // Never a shot at the same cell twice: every used cell of the computer's
    // map is a miss, a wreck or a ruled-out neighbour of one.
    EXPECT_TRUE(CellsWith(ShotMap, scHit).empty());

    boxes.Clear();
    for (const TCellPos cell : targets)
        Fire(cell.X, cell.Y);
    EXPECT_TRUE(TakeSnapshot() == end);
    EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_F(Exchange, BeforeTheBattleTheEnemysSeaTakesNoShot)
{
    StartNewGame(boxes);
    boxes.Clear();
    TForm1* f = Form1;
    const GameSnapshot before = TakeSnapshot();
    Fire(5, 5);
    f->sgSea2MouseDown(f->SgSea3, mbLeft, {}, CellCenter(f->SgSea3, 5, 5).x(),
                       CellCenter(f->SgSea3, 5, 5).y());
    EXPECT_TRUE(TakeSnapshot() == before);
    EXPECT_TRUE(boxes.Boxes.empty());
}

}  // namespace
