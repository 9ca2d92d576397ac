#pragma once
// Plays the battle window as a user does: real mouse events on its grids,
// every message box recorded and answered, and snapshots of the whole game
// state to prove that a refused or ignored input changed nothing.
#include "game/Global1.h"
#include "RandomClock.h"
#include "toolkit/Dialogs.h"
#include "toolkit/StringGrid.h"
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct RecordedBox {
    TMsgDlgType Type = mtCustom;
    QString Caption;
    QString Text;
    TMsgDlgButtons Buttons;
};

// Installs itself as the box answerer for its lifetime. Yes/No boxes get
// YesNoAnswer; every other box is closed with OK.
class BoxRecorder {
public:
    BoxRecorder();
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<RecordedBox> Boxes;
    int YesNoAnswer = mrYes;
    // Runs while a box is "open", before it is answered.
    std::function<void(const RecordedBox&)> WhileOpen;

    QStringList Texts() const;
    void Clear() { Boxes.clear(); }
};

// The centre of a cell in grid coordinates.
QPoint CellCenter(const TStringGrid* grid, int col, int row);

// Press and release of one button over a cell.
void ClickCell(TStringGrid* grid, Qt::MouseButton button, int col, int row);
// A press at a point in grid coordinates (released at once).
void ClickAt(TStringGrid* grid, Qt::MouseButton button, QPoint at);
// Press, release, the double click's second press, release: as a real double
// click arrives.
void DoubleClickCell(TStringGrid* grid, Qt::MouseButton button, int col, int row);
// The left button pressed on the first cell, moved through the cells in
// between with the button held, released on the last.
void DragSelect(TStringGrid* grid, int col1, int row1, int col2, int row2);
// A run dragged and confirmed with the right button over its last cell.
void OfferShip(TStringGrid* grid, int col1, int row1, int col2, int row2);

struct ShipRun {
    int Col1, Row1, Col2, Row2;
};
void OfferShip(TStringGrid* grid, const ShipRun& ship);
// A legal fleet of ten ships, some dragged backwards, some down a column.
const std::vector<ShipRun>& StandardFleet();

// Answers Yes if a battle is on, and runs "Новая игра" from the menu.
void StartNewGame(BoxRecorder& boxes);
// A new game, the player's whole fleet dragged in, the computer's placed,
// and the start-of-battle box closed.
void StartBattle(BoxRecorder& boxes);
// A battle started and every enemy ship cell but one hit, the boxes on the way
// answered quietly; returns the cell whose hit wins the game.
TCellPos BattleOneHitFromVictory();
// A new game with every ship of the standard fleet but the last offered, the
// boxes on the way answered quietly; returns the ship whose offer starts the battle.
ShipRun PlacementOneShipFromBattle();
// Replaces the computer's fleet by given ships (board and hidden record).
void SetEnemyFleet(const std::vector<ShipRun>& ships);

// Every cell of a grid as text, headers included.
std::vector<QString> GridTexts(const TStringGrid* grid);

// Which indicator shapes are shown, by ship length and in each row from the
// left, as the battle window's EnemyIndicators and PlayerIndicators hold them.
using ShapesShownByLength = OneBased<std::vector<bool>, MaxShipLength>;
ShapesShownByLength ShapesShown(const OneBased<std::vector<TShape*>, MaxShipLength>& indicators);
int ShownCount(const ShapesShownByLength& shown);

// All state an input may change.
struct GameSnapshot {
    TSea Enemy, Player, Shots;
    OneBased<uint8_t, MaxShipLength> Types;
    int Placed = 0, Sunk = 0, Hits = 0;
    bool On = false;
    std::vector<QString> Sea, Sea2, Sea3;
    QString Panel0, Panel1, Label3;
    ShapesShownByLength EnemyShown, PlayerShown;
    uint8_t Mode = 0;
    int TargetCount = 0;
    bool Done = false;
    friend bool operator==(const GameSnapshot&, const GameSnapshot&) = default;
};
GameSnapshot TakeSnapshot();

// A step of a test with the name its failures are reported under.
struct NamedStep {
    const char* Name;
    std::function<void()> Act;
};
// Each input in turn leaves the whole game as it was and opens no box.
void ExpectEachChangesNothing(const std::vector<NamedStep>& inputs, const BoxRecorder& boxes);

// Sets the clock to a reading at which the computer's next shot goes to a
// cell that `wanted` accepts, leaving its fire mode and target as they were;
// false when none of the first `readings` does.
bool AimComputer(ScopedRandomClock& clock, const std::function<bool(TCellPos)>& wanted,
                 uint32_t readings = 200000);

// Cells of a board holding a state code.
std::vector<TCellPos> CellsWith(const TSea& board, uint8_t state);
// The ships of a fleet board: groups of ship cells joined at a side or a
// corner, each group's cells by column, then by row.
std::vector<std::vector<TCellPos>> ShipsOn(const TSea& board);
