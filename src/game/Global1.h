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
// On ShotMap, 1 to 4: a cell of a sunk ship of that length.

struct TSeaCell {
    uint8_t State = scFree;
    uint8_t Spare = 0;  // a cell is two bytes wide; only the first is used
    friend bool operator==(const TSeaCell&, const TSeaCell&) = default;
};

// The sea's columns, and its rows.
constexpr int SeaSize = 10;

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
    OneBased<TCellPos, 4> Cells;
    uint8_t Count = 0;
    bool Horizontal = false;
};

// --- The boards and the fleets ---------------------------------------------
extern TSea EnemySea;   // the computer's fleet and its halo
extern TSea PlayerSea;  // the player's fleet and its halo
extern TSea ShotMap;    // what the computer knows of PlayerSea
extern OneBased<uint8_t, 4> TypeCount;     // player's ships placed, by length
extern OneBased<TShipSize, 10> EnemyFleet;  // the computer's fleet, largest first

// Whether column x and row y name a cell of the sea (both 1 to SeaSize).
bool InsideSea(int x, int y);

void ClearFleets();
void ClearShotMap();
uint8_t ShipLength(TShipSize ship);
bool ShipFits(const TSea& board, uint8_t x, uint8_t y, TShipSize ship);
void PlaceShip(TStringGrid* grid, TSea& board, uint8_t x, uint8_t y, TShipSize ship);

// --- Marks on the battle window (both sides use them) --------------------------
// Shows the first still hidden shape of a row of sunk-ship indicators.
void ShowFirstHidden(const std::vector<TShape*>& row);
// Writes "*" into the grid cells around a ship, skipping those outside the sea.
void MarkAroundShip(TStringGrid* grid, const TTarget& ship);

// --- The computer opponent's state -----------------------------------------
extern TTarget Target;   // the player's ship under fire
extern bool TargetDone;  // the last ship hit has been sunk
extern uint8_t FireMode; // 0 diagonals, 1 cross, 2 anywhere, 3 next to hits, 4 done

// The computer as a battle starts: no ship under fire, the search back on
// the diagonals.
void ClearTarget();

// --- Shot selection --------------------------------------------------------
void ChooseShot(const TSea& board, TCellPos& shot);
bool CanFireAt(const TSea& board, uint8_t x, uint8_t y);
bool IsShipAt(const TSea& board, TCellPos pos);
bool DiagonalsDone(const TSea& board);
bool CrossDone(const TSea& board);
bool SeaDone(const TSea& board);

// --- The computer's turn ---------------------------------------------------
void ComputerMove(TSea& board, TCellPos& shot);
bool TargetSunk(const TSea& sea, TTarget target);
void MarkSunk(TSea& board, TTarget target);
void SortTarget(TTarget& target);
