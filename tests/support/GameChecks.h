#pragma once
// Checks of the game's consistency: the sea model's rules on a fleet board,
// the fleet's composition, the hidden record of the enemy fleet, the
// counters, the codes of the computer's map, the grids' texts against the
// boards, and the phase the window is in. Each check appends what it found
// wrong, so that a long random run can report and go on; a test asks for
// none with ExpectNoProblems.
#include "game/Global1.h"
#include "toolkit/StringGrid.h"
#include <QString>
#include <array>
#include <string>
#include <vector>

// The letters of the column headers, А to К without Й.
extern const QString ColumnLetters;

// "1" to "4": a ship cell's text.
bool IsDigitText(const QString& text);

// One ship found on a fleet board: its cells, by column, then by row.
struct FoundShip {
    std::vector<TCellPos> Cells;
    int Length() const { return int(Cells.size()); }
};

// The number of ships of each length 1 to 4 (index 0 unused).
using Composition = std::array<int, 5>;
inline constexpr Composition FullFleet{0, 4, 3, 2, 1};

class Checker {
public:
    std::vector<std::string> Problems;

    void Fail(const std::string& what) { Problems.push_back(what); }

    // The sea model's rules on a fleet board: only codes 0, 9 and 10, code 9
    // exactly on the cells touching a ship, and every group of ship cells one
    // straight run of at most four. Returns the ships found.
    std::vector<FoundShip> CheckFleetBoard(const char* name, const TSea& board);
    // Ship lengths found, against the composition of a fleet.
    void CheckComposition(const char* name, const std::vector<FoundShip>& ships,
                          const Composition& expected);
    // The hidden record sgSea2 of the enemy fleet: each ship cell shows its
    // ship's length digit or a hit, every other sea cell one blank.
    void CheckHiddenRecord(const std::vector<FoundShip>& enemyShips);
    void CheckCounters();
    void CheckShotMapCodes();
    // Only the vocabulary of cell texts, headers as made at creation.
    void CheckGridTexts(const char* name, const TStringGrid* grid, bool withHeaders,
                        bool blankAllowed);
};

enum class Phase { Placement, Battle, Over };
const char* PhaseName(Phase phase);

// The phase the counters name, and whether the window agrees with it.
Phase CheckPhase(Checker& check);
// Every cell around the ship, inside the sea, marked "*" on the enemy's sea.
bool RingedOnTheEnemysSea(const FoundShip& ship);
// What the grids show against what the boards hold.
void CheckRecords(Checker& check, Phase phase, const std::vector<FoundShip>& playerShips,
                  const std::vector<FoundShip>& enemyShips);
// Everything above on the whole game; returns its phase.
Phase CheckGame(Checker& check);

// Each problem found, as a failure of the running test.
void ExpectNoProblems(const Checker& check);
// A fleet board that keeps the sea model's rules and holds ships of the
// lengths given; returns its ships.
std::vector<FoundShip> ExpectFleet(const char* name, const TSea& board, const Composition& expected);
