/*
 * Drives the battle window with synthesized mouse events and reads back the globals and widgets
 * they change. The click and drag helpers build up into ready positions: a new game, a placed
 * fleet, a battle one hit from its end. Form1, the boards and the fire mode are global state
 * shared with the game, so StartNewGame, which creates the forms, has to run before the helpers
 * that read Form1. Boxes raised on the way go to the BoxRecorder installed last.
 */
#include "BattleDriver.h"
#include "GameForms.h"
#include "SeaCells.h"
#include "game/Unit1.h"
#include <QTest>
#include <algorithm>
#include <set>
#include <utility>
#include <gtest/gtest.h>

BoxRecorder::BoxRecorder()
{
    // The handler keeps a pointer to this recorder. A box is stored before WhileOpen runs, so the
    // callback already finds it in Boxes; YesNoAnswer is read afterwards, so the callback can
    // still change the answer.
    SetMessageAnswerer([this](const TMessageRequest& request) {
        RecordedBox box{request.Type, request.Caption, request.Text, request.Buttons};
        Boxes.push_back(box);
        if (WhileOpen)
            WhileOpen(box);
        return (request.Buttons & mbYes) ? YesNoAnswer : int(mrOk);
    });
}

BoxRecorder::~BoxRecorder()
{
    // Leaves no answerer instead of bringing back an earlier one: once a recorder made inside
    // another's lifetime dies, the outer one gets no more boxes.
    SetMessageAnswerer({});
}

QStringList BoxRecorder::Texts() const
{
    QStringList texts;
    for (const RecordedBox& box : Boxes)
        texts << box.Text;
    return texts;
}

// With a default column width of 20, column 3 starts at 2 + 3 * 21 = 65 and the point lies at 75.
// Columns of another width or a scrolled grid are not allowed for.
QPoint CellCenter(const TStringGrid* grid, int col, int row)
{
    // A 2-pixel border, then each cell followed by a 1-pixel line.
    return QPoint(2 + col * (grid->DefaultColWidth() + 1) + grid->DefaultColWidth() / 2,
                  2 + row * (grid->DefaultRowHeight() + 1) + grid->DefaultRowHeight() / 2);
}

void ClickAt(TStringGrid* grid, Qt::MouseButton button, QPoint at)
{
    QTest::mousePress(grid, button, {}, at);
    QTest::mouseRelease(grid, button, {}, at);
}

void ClickCell(TStringGrid* grid, Qt::MouseButton button, int col, int row)
{
    ClickAt(grid, button, CellCenter(grid, col, row));
}

void DoubleClickCell(TStringGrid* grid, Qt::MouseButton button, int col, int row)
{
    const QPoint at = CellCenter(grid, col, row);
    ClickAt(grid, button, at);
    QTest::mouseDClick(grid, button, {}, at);
    QTest::mouseRelease(grid, button, {}, at);
}

void DragSelect(TStringGrid* grid, int col1, int row1, int col2, int row2)
{
    QTest::mousePress(grid, Qt::LeftButton, {}, CellCenter(grid, col1, row1));
    // The longer side sets the number of moves, so a straight run gets one per cell: (3,3) to
    // (1,3) takes 2 steps, at columns 2 and 1. A one-cell run has 0 steps, which skips the loop
    // and its division.
    const int steps = std::max(std::abs(col2 - col1), std::abs(row2 - row1));
    for (int i = 1; i <= steps; ++i) {
        const int col = col1 + (col2 - col1) * i / steps;
        const int row = row1 + (row2 - row1) * i / steps;
        QTest::mouseMove(grid, CellCenter(grid, col, row));
    }
    QTest::mouseRelease(grid, Qt::LeftButton, {}, CellCenter(grid, col2, row2));
}

void OfferShip(TStringGrid* grid, int col1, int row1, int col2, int row2)
{
    DragSelect(grid, col1, row1, col2, row2);
    ClickCell(grid, Qt::RightButton, col2, row2);
}

void OfferShip(TStringGrid* grid, const ShipRun& ship)
{
    OfferShip(grid, ship.Col1, ship.Row1, ship.Col2, ship.Row2);
}

const std::vector<ShipRun>& StandardFleet()
{
    static const std::vector<ShipRun> fleet = {
        {1, 1, 4, 1},    // four-deck along row 1
        {3, 3, 1, 3},    // three-deck, dragged right to left
        {10, 7, 10, 5},  // three-deck down column К, dragged upwards
        {5, 3, 6, 3},    {8, 1, 8, 2}, {1, 5, 1, 6},
        {3, 5, 3, 5},    {5, 5, 5, 5}, {7, 7, 7, 7}, {1, 9, 1, 9},
    };
    return fleet;
}

void StartNewGame(BoxRecorder& boxes)
{
    // Put back at the end, so a test that answers No keeps doing so although the new game was
    // confirmed with Yes.
    const int answer = boxes.YesNoAnswer;
    boxes.YesNoAnswer = mrYes;
    CreateGameForms();
    Form1->N2->Click();
    boxes.YesNoAnswer = answer;
}

void StartBattle(BoxRecorder& boxes)
{
    StartNewGame(boxes);
    for (const ShipRun& ship : StandardFleet())
        OfferShip(Form1->sgSea, ship);
}

TCellPos BattleOneHitFromVictory()
{
    BoxRecorder quiet;
    StartBattle(quiet);
    const std::vector<TCellPos> ships = CellsWith(EnemySea, scShip);
    // Fires at every listed cell but the last, which is returned unhit: 20 ship cells take 19
    // clicks. EnemySea must hold at least one ship cell, or back() has nothing to return.
    for (size_t i = 0; i + 1 < ships.size(); ++i)
        ClickCell(Form1->SgSea3, Qt::LeftButton, ships[i].X, ships[i].Y);
    return ships.back();
}

ShipRun PlacementOneShipFromBattle()
{
    {
        // The block ends this recorder before any ship is offered, so a caller that expects the
        // start-of-battle box installs its own afterwards.
        BoxRecorder quiet;
        StartNewGame(quiet);
    }
    const std::vector<ShipRun>& fleet = StandardFleet();
    for (size_t i = 0; i + 1 < fleet.size(); ++i)
        OfferShip(Form1->sgSea, fleet[i]);
    return fleet.back();
}

void SetEnemyFleet(const std::vector<ShipRun>& ships)
{
    EnemySea = TSea{};
    for (const auto [col, row] : SeaCells())
        Form1->sgSea2->SetCells(col, row, QStringLiteral(" "));
    for (const ShipRun& run : ships) {
        // Runs may be given backwards: {10, 7, 10, 5} becomes a size of 1 by 3 placed from its top
        // cell (10, 5).
        const TShipSize size{std::abs(run.Col2 - run.Col1) + 1, std::abs(run.Row2 - run.Row1) + 1};
        PlaceShip(Form1->sgSea2, EnemySea, uint8_t(std::min(run.Col1, run.Col2)),
                  uint8_t(std::min(run.Row1, run.Row2)), size);
    }
}

std::vector<QString> GridTexts(const TStringGrid* grid)
{
    std::vector<QString> texts;
    for (int row = 0; row < grid->RowCount(); ++row)
        for (int col = 0; col < grid->ColCount(); ++col)
            texts.push_back(grid->Cells(col, row));
    return texts;
}

ShapesShownByLength ShapesShown(const OneBased<std::vector<TShape*>, MaxShipLength>& indicators)
{
    ShapesShownByLength shown;
    for (int length = 1; length <= MaxShipLength; ++length)
        for (const TShape* shape : indicators[length])
            shown[length].push_back(!shape->isHidden());
    return shown;
}

int ShownCount(const ShapesShownByLength& shown)
{
    int count = 0;
    for (int length = 1; length <= MaxShipLength; ++length)
        count += int(std::count(shown[length].begin(), shown[length].end(), true));
    return count;
}

GameSnapshot TakeSnapshot()
{
    // Holds copies, so later moves leave it as it is. State missing here or in GameSnapshot can
    // change without ExpectEachChangesNothing noticing.
    GameSnapshot s;
    s.Enemy = EnemySea;
    s.Player = PlayerSea;
    s.Shots = ShotMap;
    s.Types = TypeCount;
    s.Placed = Form1->PlacedCount;
    s.Sunk = Form1->SunkCount;
    s.Hits = Form1->HitsTaken;
    s.On = GameOn;
    s.Sea = GridTexts(Form1->sgSea);
    s.Sea2 = GridTexts(Form1->sgSea2);
    s.Sea3 = GridTexts(Form1->SgSea3);
    s.Panel0 = Form1->status1->PanelText(0);
    s.Panel1 = Form1->status1->PanelText(1);
    s.Label3 = Form1->Label3->Caption();
    s.EnemyShown = ShapesShown(Form1->EnemyIndicators);
    s.PlayerShown = ShapesShown(Form1->PlayerIndicators);
    s.Mode = FireMode;
    s.TargetCount = Target.Count;
    s.Done = TargetDone;
    return s;
}

void ExpectEachChangesNothing(const std::vector<NamedStep>& inputs, const BoxRecorder& boxes)
{
    for (const NamedStep& input : inputs) {
        SCOPED_TRACE(input.Name);
        // Taken anew for each input, so one step's change is not blamed on the next. Boxes is not
        // cleared here: it must be empty on entry, and one box also fails the steps after it.
        const GameSnapshot before = TakeSnapshot();
        input.Act();
        EXPECT_TRUE(TakeSnapshot() == before);
        EXPECT_TRUE(boxes.Boxes.empty());
    }
}

bool AimComputer(ScopedRandomClock& clock, const std::function<bool(TCellPos)>& wanted,
                 uint32_t readings)
{
    // ChooseShot may move on to the next mode or target; the shot to come
    // must start from the ones in force now.
    const uint8_t mode = FireMode;
    const TTarget target = Target;
    for (uint32_t reading = 0; reading < readings; ++reading) {
        clock.Reading = reading;
        TCellPos probe;
        ChooseShot(ShotMap, probe);
        // Restored before the verdict, so each reading is tried from the same mode and target. On
        // success the clock keeps the accepted reading; on failure it keeps the last one tried.
        FireMode = mode;
        Target = target;
        if (wanted(probe))
            return true;
    }
    return false;
}

std::vector<TCellPos> CellsWith(const TSea& board, uint8_t state)
{
    std::vector<TCellPos> cells;
    for (const auto [x, y] : SeaCells())
        if (board(x, y).State == state)
            cells.push_back(TCellPos{x, y});
    return cells;
}

std::vector<std::vector<TCellPos>> ShipsOn(const TSea& board)
{
    std::vector<std::vector<TCellPos>> ships;
    std::set<std::pair<int, int>> seen;
    for (const TCellPos start : CellsWith(board, scShip)) {
        if (!seen.insert({start.X, start.Y}).second)
            continue;
        std::vector<TCellPos> ship{start};
        // The vector doubles as the queue of a flood fill: cells appended here are visited later
        // by the same loop. An index survives the reallocation that would invalidate an iterator.
        // InsideSea is tested first because an edge cell has neighbours off the board.
        for (size_t i = 0; i < ship.size(); ++i)
            for (int x = ship[i].X - 1; x <= ship[i].X + 1; ++x)
                for (int y = ship[i].Y - 1; y <= ship[i].Y + 1; ++y)
                    if (InsideSea(x, y) && board(x, y).State == scShip
                        && seen.insert({x, y}).second)
                        ship.push_back(TCellPos{x, y});
        // Puts the two ends of a straight ship at front and back, where Checker::CheckFleetBoard
        // looks for them.
        std::sort(ship.begin(), ship.end(),
                  [](TCellPos a, TCellPos b) { return std::pair(a.X, a.Y) < std::pair(b.X, b.Y); });
        ships.push_back(ship);
    }
    return ships;
}
