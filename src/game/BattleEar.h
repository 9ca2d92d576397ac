#pragma once
// The battle's ear: what a screen reader hears of the battle window. It names
// the window's controls, says the seas' cells in words, and words the news of
// each event the window feeds it, at the sea that has the keyboard. It
// changes nothing the window shows or does. The sentences' words are in
// SpeechWords.h.
#include "Global1.h"
#include "ShotResult.h"
#include <QObject>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class TForm1;
class TStringGrid;

// Why a run of cells offered as a ship was not placed.
enum class TRefusal {
    Block,         // two cells wide or more
    TooLong,       // longer than the longest ship
    KindComplete,  // every ship of its length is placed (a box said so)
    BadPosition,   // it overlaps or touches a ship placed (a box said so)
};

class TBattleEar : public QObject {
public:
    // Given the window once its controls are built: names them and words the
    // seas' cells from then on.
    explicit TBattleEar(TForm1* window);

    // The events of a game, each fed once with what the game decided
    // (BattleEarNews.cpp). A new game: nothing of the last one is told again.
    void NewGame();
    // The player's ship placed with its top left cell at (left, top).
    void Placed(int left, int top, const TShipSize& ship);
    // The run offered as a ship was refused, and why.
    void Refused(TRefusal why, const TShipSize& ship);
    // One exchange: the player's shot and the computer's answer, none when
    // the player's shot ended the game; when the game has just ended, its
    // end too.
    void Exchanged(const TShotResult& mine, const std::optional<TShotResult>& answer);
    // Enter on a cell of the enemy's sea that took no shot: why nothing happened.
    void NoShotAt(int col, int row);
    // The window activated, its prompt's box answered: where the game stands.
    void Activated();
    // A key on a sea, or on the window reading a sea after a game
    // (BattleEarKeys.cpp): F1 the keys of the phase, F5 the fleets, F6 the
    // last news again, F7 the same cell of the other sea, F8 the computer's
    // shots, a part per press, F9 the news of the game one by one, the
    // latest first; after the game, Enter or Space says the game is over.
    // True when the key was one of them.
    bool KeyOnSea(const TStringGrid* sea, int key);
    // An arrow against the edge of the sea, which moves nothing.
    void AtEdge();
    // Tab, where only one sea takes the keys.
    void TabStays();

private:
    // BattleEar.cpp: the names of the controls, the cells in words, and the
    // way news reaches a sea.
    void NameControls();
    void NameLastEnemyShot(const std::optional<TCellPos>& shot);
    // A cell as "Д5", and as "Д5, промах" with what the cell means there.
    static QString CellCoordinate(int col, int row);
    QString CellInWords(const TStringGrid* grid, int col, int row) const;
    // The length of the player's ship placed over (col, row); 0 on water.
    int PlayerShipLengthAt(int col, int row) const;
    // Spoken at the sea that has the keyboard; kept until one has it again
    // when none has it now (a box is closing).
    void Announce(const QString& news);
    void TellPending();

    // BattleEarNews.cpp: the run being chosen on the player's sea, when it
    // is more than a cell.
    void SelectionMoved();
    // A shot's cell and result: "Д5, мимо".
    static QString ShotResult(const TShotResult& shot);
    static QString ShipsToPlace();
    QString GameOverWords() const;
    QString NewGameHow() const;
    // The news of an event: kept for F6 and F9, and told, at the sea as
    // `atSea` when that is given.
    void Tell(const QString& news, const QString& atSea = QString());

    // BattleEarKeys.cpp: the computer's shots from where the last press
    // left off, as many as two lines of braille show beside the sea's
    // current cell.
    QString ComputerShotsPart(const TStringGrid* sea);

    TForm1* const window_;
    // The player's ships of this game, each by its top left cell.
    std::vector<std::pair<TCellPos, TShipSize>> playerFleet_;
    TShotLog playerShots_;    // the player's shots of this game
    TShotLog computerShots_;  // the computer's
    QString lastNews_;        // of the placement or of the last exchange, for repeating
    QString pendingNews_;     // for the sea that next takes the keyboard
    std::vector<QString> history_;  // the news of this game's events, in order
    int historyNext_ = 0;           // how many of them F9 has told back, latest first
    int computerShotsNext_ = 0;     // how many of the computer's shots F8 has told
};
