// The sea model and the computer's gunnery.
#include "Global1.h"

#include "toolkit/Controls.h"
#include "toolkit/Conversions.h"
#include "toolkit/Random.h"
#include "toolkit/StringGrid.h"
#include "Marks.h"
#include "Unit1.h"

#include <QCoreApplication>
#include <array>
#include <utility>

// Keeps the fleet boards and plays the computer's side of a battle. On its turn ComputerMove has
// ChooseShot draw a free cell of ShotMap from the region FireMode names, looks that cell up in
// PlayerSea and writes the outcome back. A hit joins Target, and TargetSunk then decides whether
// the search stays beside the hits or the wreck is recorded and the search resumes. ShotMap,
// Target, TargetDone and FireMode describe one battle, so ClearShotMap and ClearTarget belong
// together.
TSea EnemySea;
TSea PlayerSea;
TSea ShotMap;
OneBased<uint8_t, MaxShipLength> TypeCount;
OneBased<TShipSize, FleetShips> EnemyFleet;

TTarget Target;
bool TargetDone = false;
uint8_t FireMode = fmDiagonals;

bool InsideSea(int x, int y)
{
    return x >= 1 && x <= SeaSize && y >= 1 && y <= SeaSize;
}

// --- The boards and the fleets ---------------------------------------------

void ClearFleets()
{
    for (int x = 1; x <= SeaSize; ++x)
        for (int y = 1; y <= SeaSize; ++y) {
            EnemySea(x, y).State = scFree;
            PlayerSea(x, y).State = scFree;
        }
    for (int length = 1; length <= MaxShipLength; ++length)
        TypeCount[length] = 0;
}

void ClearShotMap()
{
    for (int x = 1; x <= SeaSize; ++x)
        for (int y = 1; y <= SeaSize; ++y)
            ShotMap(x, y).State = scFree;
}

// Target.Cells keeps its old positions, which Count 0 makes meaningless. With TargetDone false, a
// battle's first hit takes ComputerMove's adding branch and raises Count from 0 to 1.
void ClearTarget()
{
    FireMode = fmDiagonals;
    Target.Count = 0;
    TargetDone = false;
}

uint8_t ShipLength(TShipSize ship)
{
    return uint8_t(ship.Cols > ship.Rows ? ship.Cols : ship.Rows);
}

// Every cell next to a placed ship is halo, so looking at the ship's own
// cells is enough to keep ships from touching.
bool ShipFits(const TSea& board, uint8_t x, uint8_t y, TShipSize ship)
{
    // The loops walk the anchor's row and then its column, which covers the whole ship only
    // because one extent is 1.
    for (int j = 0; j < ship.Cols; ++j)
        if (board(x + j, y).State != scFree)
            return false;
    for (int i = 0; i < ship.Rows; ++i)
        if (board(x, y + i).State != scFree)
            return false;
    return true;
}

void PlaceShip(TStringGrid* grid, TSea& board, uint8_t x, uint8_t y, TShipSize ship)
{
    // Runs one cell past the ship on each side: 3 columns by 1 row at (1, 5) visits columns 0 to 4
    // and rows 4 to 6, and column 0 is dropped as outside.
    for (int col = x - 1; col <= x + ship.Cols; ++col)
        for (int row = y - 1; row <= y + ship.Rows; ++row) {
            if (!InsideSea(col, row))
                continue;
            const bool shipCell = col >= x && col < x + ship.Cols && row >= y && row < y + ship.Rows;
            if (shipCell) {
                board(col, row).State = scShip;
                if (grid)
                    grid->SetCells(col, row, IntToStr(ship.Cols + ship.Rows - 1));
            } else {
                board(col, row).State = scHalo;
            }
        }
}

// Start-up: both fleet boards are empty before any window exists.
namespace {
// Has to stay below the boards' definitions: initialisers in one source file run in order, so the
// boards are constructed before they are cleared.
[[maybe_unused]] const bool fleetsClearedAtStartUp = (ClearFleets(), true);
}

// --- Marks on the battle window ----------------------------------------------

void ShowFirstHidden(const std::vector<TShape*>& row)
{
    for (TShape* shape : row)
        if (shape->isHidden()) {
            shape->show();
            return;
        }
}

// The ring in a fixed order: beside every ship cell, then the three cells
// before the first and the three after the last.
void MarkAroundShip(TStringGrid* grid, const TTarget& ship)
{
    auto mark = [grid](int col, int row) {
        if (InsideSea(col, row))
            grid->SetCells(col, row, MissMark);
    };
    // The cells must be sorted and Count at least 1, or these would not be the ship's two ends.
    const TCellPos first = ship.Cells[1];
    const TCellPos last = ship.Cells[ship.Count];

    // For a one-cell ship both branches mark the same eight neighbours, so Horizontal does not
    // matter then.
    if (ship.Horizontal) {
        for (int i = 1; i <= ship.Count; ++i) {
            mark(ship.Cells[i].X, ship.Cells[i].Y - 1);
            mark(ship.Cells[i].X, ship.Cells[i].Y + 1);
        }
        mark(first.X - 1, first.Y - 1);
        mark(first.X - 1, first.Y + 1);
        mark(first.X - 1, first.Y);
        mark(last.X + 1, last.Y);
        mark(last.X + 1, last.Y - 1);
        mark(last.X + 1, last.Y + 1);
    } else {
        for (int i = 1; i <= ship.Count; ++i) {
            mark(ship.Cells[i].X - 1, ship.Cells[i].Y);
            mark(ship.Cells[i].X + 1, ship.Cells[i].Y);
        }
        mark(first.X, first.Y - 1);
        mark(first.X - 1, first.Y - 1);
        mark(first.X + 1, first.Y - 1);
        mark(last.X, last.Y + 1);
        mark(last.X - 1, last.Y + 1);
        mark(last.X + 1, last.Y + 1);
    }
}

// --- Board tests -------------------------------------------------------------

bool CanFireAt(const TSea& board, uint8_t x, uint8_t y)
{
    if (!InsideSea(x, y))
        return false;
    return board(x, y).State == scFree;
}

bool IsShipAt(const TSea& board, TCellPos pos)
{
    return board(pos.X, pos.Y).State == scShip;
}

bool DiagonalsDone(const TSea& board)
{
    for (int i = 1; i <= SeaSize; ++i)
        if (board(i, i).State == scFree || board(i, SeaSize + 1 - i).State == scFree)
            return false;
    return true;
}

bool CrossDone(const TSea& board)
{
    for (int k = 1; k <= SeaSize; ++k)
        if (board(CrossLine1, k).State == scFree || board(CrossLine2, k).State == scFree
            || board(k, CrossLine1).State == scFree || board(k, CrossLine2).State == scFree)
            return false;
    return true;
}

bool SeaDone(const TSea& board)
{
    for (int x = 1; x <= SeaSize; ++x)
        for (int y = 1; y <= SeaSize; ++y)
            if (board(x, y).State == scFree)
                return false;
    return true;
}

// --- Shot selection ----------------------------------------------------------

namespace {

// The search moves on to the next region once the current one is used up; a
// later test overrides an earlier one.
void MoveSearchOn(const TSea& board)
{
    // When no test holds, FireMode keeps its value. With the whole sea used up all three hold and
    // the last one wins; with the cross used up before the diagonals, the search goes straight to
    // fmAnywhere.
    if (DiagonalsDone(board))
        FireMode = fmCross;
    if (CrossDone(board))
        FireMode = fmAnywhere;
    if (SeaDone(board))
        FireMode = fmSeaUsedUp;
}

void DrawOnDiagonals(const TSea& board, int& x, int& y)
{
    // Ends only if a diagonal cell is still free, which MoveSearchOn ensures by leaving this mode
    // in time. A draw of x = 3 gives (3, 3) or (3, 8).
    do {
        x = Random(SeaSize) + 1;
        y = x;
        if (Random(2) == 1)
            y = SeaSize + 1 - x;
    } while (!CanFireAt(board, x, y));
}

void DrawOnCross(const TSea& board, int& x, int& y)
{
    do {
        const int line = Random(2) == 1 ? CrossLine1 : CrossLine2;
        if (Random(2) == 1) {
            x = line;
            y = Random(SeaSize) + 1;
        } else {
            x = Random(SeaSize) + 1;
            y = line;
        }
    } while (!CanFireAt(board, x, y));
}

void DrawAnywhere(const TSea& board, int& x, int& y)
{
    do {
        x = Random(SeaSize) + 1;
        y = Random(SeaSize) + 1;
    } while (!CanFireAt(board, x, y));
}

bool IsCornerNeighbour(int x, int y, TCellPos base)
{
    return (x == base.X - 1 || x == base.X + 1) && (y == base.Y - 1 || y == base.Y + 1);
}

void DrawNextToHits(const TSea& board, int& x, int& y)
{
    do {
        if (Target.Count < 2) {
            const TCellPos base = Target.Cells[Random(Target.Count) + 1];
            do {
                // Draws from the 3 x 3 square around the single hit. For a hit at (1, 4), column 0
                // and the corners are redrawn here, the hit itself is refused by CanFireAt, and
                // (2, 4), (1, 3) and (1, 5) remain.
                x = base.X - 1 + Random(3);
                y = base.Y - 1 + Random(3);
            } while (x == 0 || x == SeaSize + 1 || y == 0 || y == SeaSize + 1
                     || IsCornerNeighbour(x, y, base));
        } else {
            const TCellPos first = Target.Cells[1];
            const TCellPos last = Target.Cells[Target.Count];
            Target.Horizontal = last.X != first.X;
            // Steps one cell either way from either end of the run. For hits (4, 7) and (5, 7) the
            // draw gives x = 3, 4, 5 or 6; 4 and 5 are already hit, so CanFireAt lets only 3 or 6
            // through.
            const int d = Random(2) == 1 ? +1 : -1;
            const TCellPos from = Random(2) == 1 ? first : last;
            if (!Target.Horizontal) {
                x = first.X;
                y = d + from.Y;
            } else {
                y = first.Y;
                x = d + from.X;
            }
        }
    } while (!CanFireAt(board, x, y));
}

}  // namespace

void ChooseShot(const TSea& board, TCellPos& shot)
{
    Randomize();

    int x = 0;
    int y = 0;
    switch (FireMode) {
    case fmDiagonals: DrawOnDiagonals(board, x, y); break;
    case fmCross: DrawOnCross(board, x, y); break;
    case fmAnywhere: DrawAnywhere(board, x, y); break;
    case fmNextToHits: DrawNextToHits(board, x, y); break;
    default: return;  // fmSeaUsedUp: nothing to draw
    }

    shot.X = x;
    shot.Y = y;

    // Hunting beside hits ends with a sinking, not with a used-up region, so ComputerMove changes
    // that mode itself.
    if (FireMode != fmNextToHits) {
        // The regions are judged as they will be once this shot is recorded.
        TSea after = board;
        // Any code but scFree would do, since the region tests ask only whether a cell is free.
        after(x, y).State = scMiss;
        MoveSearchOn(after);
    }
}

// --- The computer's turn -----------------------------------------------------

bool TargetSunk(const TSea& sea, TTarget target)
{
    // The target's own hits are ship cells too; mark them so they are not found.
    constexpr uint8_t ownCell = 100;
    TSea scratch = sea;
    for (int i = 1; i <= target.Count; ++i)
        scratch(target.Cells[i].X, target.Cells[i].Y).State = ownCell;

    // Ships never touch, so a ship cell found beside a hit belongs to the same ship. With (2, 2)
    // and (3, 2) hit on a ship reaching (4, 2), that last cell shows it is still afloat.
    for (int i = 1; i <= target.Count; ++i) {
        const TCellPos cell = target.Cells[i];
        for (int col = cell.X - 1; col <= cell.X + 1; ++col)
            for (int row = cell.Y - 1; row <= cell.Y + 1; ++row)
                if (InsideSea(col, row) && scratch(col, row).State == scShip)
                    return false;
    }
    return true;
}

void MarkSunk(TSea& board, TTarget target)
{
    for (int i = 1; i <= target.Count; ++i) {
        const TCellPos cell = target.Cells[i];
        for (int col = cell.X - 1; col <= cell.X + 1; ++col)
            for (int row = cell.Y - 1; row <= cell.Y + 1; ++row)
                if (InsideSea(col, row))
                    board(col, row).State = scHalo;
    }
    // Needs its own pass after the halo: the square around one target cell covers its neighbours
    // in the ship and would overwrite their length codes.
    for (int i = 1; i <= target.Count; ++i)
        board(target.Cells[i].X, target.Cells[i].Y).State = target.Count;
}

void SortTarget(TTarget& target)
{
    // On a straight run one coordinate is equal throughout, so the double test orders by the
    // other: x = 4, 5, 3 becomes 3, 5, 4 and then 3, 4, 5.
    for (int i = 1; i <= target.Count - 1; ++i)
        for (int j = i + 1; j <= target.Count; ++j)
            if (target.Cells[i].X >= target.Cells[j].X && target.Cells[i].Y >= target.Cells[j].Y)
                std::swap(target.Cells[i], target.Cells[j]);
}

void ComputerMove(TSea& board, TCellPos& shot)
{
    if (FireMode == fmSeaUsedUp)
        return;

    TCellPos s;
    ChooseShot(board, s);
    shot = s;

    // Recorded before the lookup, so the cell is no longer free whatever the outcome. After a miss
    // the FireMode left by ChooseShot stands for the next turn.
    board(s.X, s.Y).State = scMiss;
    if (!IsShipAt(PlayerSea, s))
        return;

    board(s.X, s.Y).State = scHit;

    if (TargetDone) {
        Target.Count = 1;
        Target.Cells[1] = s;
        for (int i = 2; i <= MaxShipLength; ++i)
            Target.Cells[i] = TCellPos{0, 0};
    } else {
        // Cannot pass MaxShipLength, as the target closes once its last cell is hit.
        Target.Count = Target.Count + 1;
        Target.Cells[Target.Count] = s;
        Target.Horizontal = Target.Cells[1].X != Target.Cells[2].X;
        SortTarget(Target);
        Form1->status1->SetPanelText(1, QCoreApplication::translate("Global1", "Я попал"));
        Form1->status1->SetPanelText(0, QCoreApplication::translate("Global1", "Ваш ход"));
    }

    // An unsunk ship still has an unhit cell beside the hits, which is what lets the draw in
    // fmNextToHits end.
    if (!TargetSunk(PlayerSea, Target)) {
        TargetDone = false;
        FireMode = fmNextToHits;
        return;
    }

    const uint8_t length = Target.Count;
    ShowFirstHidden(Form1->PlayerIndicators[length]);
    MarkSunk(board, Target);
    Form1->status1->SetPanelText(
        1, QCoreApplication::translate("Global1", "Противник убил %1-трубный корабль").arg(IntToStr(length)));
    MarkAroundShip(Form1->sgSea, Target);

    TargetDone = true;
    // Set first because MoveSearchOn may change nothing, which would leave the search in
    // fmNextToHits on a wreck. It runs after MarkSunk, whose halo can use up a region too.
    FireMode = fmDiagonals;
    MoveSearchOn(board);
}
