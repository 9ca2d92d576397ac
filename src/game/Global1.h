#pragma once
// The sea model and the computer's gunnery: the boards, the fleet rules, the
// computer opponent's state, its choice of shot and its turn.
#include "OneBased.h"
#include <cstdint>
#include <vector>

class TShape;
class TStringGrid;

// State codes of a board cell.
constexpr uint8_t scFree = 0;   // nothing here; on ShotMap: not fired at
constexpr uint8_t scHalo = 9;   // touches a ship; on ShotMap: known empty beside a wreck
constexpr uint8_t scShip = 10;  // a ship cell (fleet boards)
constexpr uint8_t scMiss = 5;   // ShotMap: fired at, missed
constexpr uint8_t scHit = 11;   // ShotMap: hit a ship still afloat
// On ShotMap, 1 to MaxShipLength: a cell of a sunk ship of that length.

// The sea's columns, and its rows; the grids add a header column and row.
constexpr int SeaSize = 10;

// The fleet: one ship of MaxShipLength cells, two of one cell less, and so on
// down to MaxShipLength ships of one cell.
constexpr int MaxShipLength = 4;
constexpr int FleetShips = 10;  // ships of each side
constexpr int FleetCells = 20;  // their cells: the computer wins with as many hits
// How many ships of a length a fleet holds.
constexpr int ShipsOfLength(int length) { return MaxShipLength + 1 - length; }
static_assert(FleetShips == 4 + 3 + 2 + 1 && FleetCells == 4 * 1 + 3 * 2 + 2 * 3 + 1 * 4
              && ShipsOfLength(1) == 4 && ShipsOfLength(MaxShipLength) == 1);

// On ShotMap: whether a code records a sunk ship's cell, a hit of any kind,
// and a shot the computer fired at the cell (a miss or a hit).
constexpr bool IsWreckCode(uint8_t code) { return code >= 1 && code <= MaxShipLength; }
constexpr bool IsHitCode(uint8_t code) { return code == scHit || IsWreckCode(code); }
constexpr bool IsShotCode(uint8_t code) { return code == scMiss || IsHitCode(code); }

// The computer's search modes, the values of FireMode.
constexpr uint8_t fmDiagonals = 0;   // the two long diagonals
constexpr uint8_t fmCross = 1;       // the central cross of columns and rows
constexpr uint8_t fmAnywhere = 2;    // the whole sea
constexpr uint8_t fmNextToHits = 3;  // beside the hits on the ship under fire
constexpr uint8_t fmSeaUsedUp = 4;   // nothing left to fire at

// The lines of the central cross: these columns and these rows.
constexpr int CrossLine1 = SeaSize / 2;
constexpr int CrossLine2 = SeaSize / 2 + 1;

struct TSeaCell {
    uint8_t State = scFree;
    uint8_t Spare = 0;  // a cell is two bytes wide; only the first is used
    friend bool operator==(const TSeaCell&, const TSeaCell&) = default;
};

// SeaSize x SeaSize cells, indexed by column x and then row y, both from 1.
struct TSea {
    OneBased<OneBased<TSeaCell, SeaSize>, SeaSize> Cells;

    TSeaCell& operator()(int x, int y) { return Cells[x][y]; }
    const TSeaCell& operator()(int x, int y) const { return Cells[x][y]; }
    friend bool operator==(const TSea&, const TSea&) = default;
};

struct TShipSize {
    int32_t Cols = 1;
    int32_t Rows = 1;
};

struct TCellPos {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TCellPos&, const TCellPos&) = default;
};

// The hit cells of one ship.
struct TTarget {
    OneBased<TCellPos, MaxShipLength> Cells;
    uint8_t Count = 0;
    bool Horizontal = false;
};

// --- The boards and the fleets ---------------------------------------------
extern TSea EnemySea;   // the computer's fleet and its halo
extern TSea PlayerSea;  // the player's fleet and its halo
extern TSea ShotMap;    // what the computer knows of PlayerSea
extern OneBased<uint8_t, MaxShipLength> TypeCount;  // player's ships placed, by length
extern OneBased<TShipSize, FleetShips> EnemyFleet;   // the computer's fleet, largest first

// Whether column x and row y name a cell of the sea (both 1 to SeaSize).
bool InsideSea(int x, int y);

// Empties EnemySea and PlayerSea (every cell scFree) and zeroes TypeCount;
// ShotMap and the grids are left alone.
void ClearFleets();
// Empties ShotMap; the fleet boards and the grids are left alone.
void ClearShotMap();
// The larger of the ship's two extents.
uint8_t ShipLength(TShipSize ship);
// Whether every cell the ship anchored at (x, y) would cover is scFree on the
// board. Reads only those cells: the ship must lie inside the sea, and the
// halo around placed ships is what keeps a new one from touching them.
bool ShipFits(const TSea& board, uint8_t x, uint8_t y, TShipSize ship);
// Stamps the ship anchored at (x, y): scShip on its cells and scHalo on the
// ring around them, inside the sea only; writes the length digit into the
// grid's cells of the ship (none when grid is null) and no other grid cell.
// Called only after ShipFits has accepted the same ship.
void PlaceShip(TStringGrid* grid, TSea& board, uint8_t x, uint8_t y, TShipSize ship);

// --- Marks on the battle window (both sides use them) --------------------------
// Shows the first still hidden shape of a row of sunk-ship indicators; does
// nothing when all are shown.
void ShowFirstHidden(const std::vector<TShape*>& row);
// Writes "*" into the grid cells around a ship, in a fixed order, skipping
// those outside the sea; the ship's own cells are not written.
void MarkAroundShip(TStringGrid* grid, const TTarget& ship);

// --- The computer opponent's state -----------------------------------------
extern TTarget Target;   // the player's ship under fire (after a sinking, the wreck)
extern bool TargetDone;  // the last ship hit has been sunk: the next hit opens a target
extern uint8_t FireMode; // the search mode, fmDiagonals to fmSeaUsedUp

// The computer as a battle starts: no ship under fire (Target.Count 0,
// TargetDone false), the search back on the diagonals. Boards untouched.
void ClearTarget();

// --- Shot selection --------------------------------------------------------
// Reseeds the generator and draws a free cell of the board (ShotMap) in the
// current FireMode into shot; in fmNextToHits with two hits or more it sets
// Target.Horizontal. Outside fmNextToHits it then moves FireMode on to the
// next region when this shot uses the current one up. The board is not
// written; in fmSeaUsedUp nothing is drawn and shot is left as it was.
void ChooseShot(const TSea& board, TCellPos& shot);
// Whether (x, y) lies inside the sea and is scFree on the board.
bool CanFireAt(const TSea& board, uint8_t x, uint8_t y);
// Whether cell pos of the board is a ship cell (scShip); pos must be inside.
bool IsShipAt(const TSea& board, TCellPos pos);
// Whether no cell of the two long diagonals is free on the board.
bool DiagonalsDone(const TSea& board);
// Whether no cell of the central cross (CrossLine1 and CrossLine2, as
// columns and as rows) is free on the board.
bool CrossDone(const TSea& board);
// Whether no cell of the board is free.
bool SeaDone(const TSea& board);

// --- The computer's turn ---------------------------------------------------
// The computer's whole turn; does nothing in fmSeaUsedUp. Otherwise it has
// ChooseShot pick a cell, copies it into shot and records it on the board
// (ShotMap) as scMiss, then as scHit if PlayerSea has a ship there. A hit
// updates Target, TargetDone and FireMode; one that adds to the open target
// (the first hit of a battle too, not the first on a later ship) writes
// "Я попал" and "Ваш ход" into Form1's status panels 1 and 0. A sinking also
// records the wreck (MarkSunk), shows the next of Form1->PlayerIndicators,
// writes the sinking into status panel 1, rings the wreck with "*" on
// Form1->sgSea and puts the search back on course. It never writes the shot's
// own cell of sgSea nor counts HitsTaken: both are the caller's, as is every
// board but the one passed.
void ComputerMove(TSea& board, TCellPos& shot);
// Whether no ship cell of sea other than the target's own touches any of
// them, at a side or a corner: the target's ship is sunk. sea is read only.
bool TargetSunk(const TSea& sea, TTarget target);
// Writes scHalo around every target cell, inside the sea, then the target's
// length on its cells.
void MarkSunk(TSea& board, TTarget target);
// Puts target.Cells[1..Count] of one straight run in increasing order; with
// fewer than two cells does nothing.
void SortTarget(TTarget& target);
