// The news a screen reader hears of the game: each ship placed or refused,
// the run being chosen, each exchange of fire and the end of a game (what the
// keys for the ear say is BattleEarKeys.cpp). Each sentence words what the
// game has decided; none decides anything again.
#include "BattleEar.h"
#include "toolkit/StringGrid.h"
#include "Global1.h"
#include "Marks.h"
#include "SpeechWords.h"
#include "Unit1.h"
#include <QStringList>

namespace {

const QString Blank = QStringLiteral(" ");
const QString Comma = QStringLiteral(", ");

}  // namespace

// The ships of each length the player has still to place, longest first.
QString TBattleEar::ShipsToPlace()
{
    QStringList counts;
    for (int length = MaxShipLength; length >= 1; --length)
        if (const int left = ShipsOfLength(length) - TypeCount[length]; left > 0)
            counts << ShipsCount(length, left);
    //: %1 lists the ships still to place: "1 three cell ship, 2 one cell ships"
    return Speech::tr("Осталось поставить %1.").arg(counts.join(Comma));
}

void TBattleEar::NewGame()
{
    NameLastEnemyShot(std::nullopt);
    lastNews_.clear();
    pendingNews_.clear();
    history_.clear();
    historyNext_ = 0;
    computerShotsNext_ = 0;
    playerFleet_.clear();
    playerShots_ = {};
    computerShots_ = {};
    for (TStringGrid* sea : {window_->SgSea3, window_->sgSea})
        sea->Announce(QString());
}

void TBattleEar::Tell(const QString& news, const QString& atSea)
{
    lastNews_ = news;
    history_.push_back(news);
    historyNext_ = 0;
    Announce(atSea.isNull() ? news : atSea);
}

void TBattleEar::Placed(int left, int top, const TShipSize& ship)
{
    playerFleet_.push_back({TCellPos{left, top}, ship});
    QStringList cells;
    for (int col = left; col < left + ship.Cols; ++col)
        for (int row = top; row < top + ship.Rows; ++row)
            cells << CellCoordinate(col, row);
    //: %1 is the ship, %2 its cells: "Placed a three cell ship on B2, B3, B4."
    Tell(Speech::tr("Поставлен %1 на %2.").arg(ShipName(ShipLength(ship)), cells.join(Comma)));
}

void TBattleEar::Refused(TRefusal why, const TShipSize& ship)
{
    QString reason;
    switch (why) {
    case TRefusal::Block:
        //: Why a run is refused: it is two cells wide or more
        reason = Speech::tr("блок клеток не корабль");
        break;
    case TRefusal::TooLong:
        //: Why a run is refused: it is five cells long or more
        reason = Speech::tr("корабль длиннее четырёх клеток");
        break;
    case TRefusal::KindComplete:
        //: Why a run is refused: %1 are the ships of its length, all placed: "all three cell ships are placed already"
        reason = Speech::tr("все %1 уже поставлены").arg(ShipsName(ShipLength(ship)));
        break;
    case TRefusal::BadPosition:
        //: Why a run is refused: it overlaps or touches a ship already placed
        reason = Speech::tr("корабль стоит на другом или касается его");
        break;
    }
    //: A ship offered and not placed; %1 is why
    Tell(Speech::tr("Не поставлен, %1.").arg(reason));
}

void TBattleEar::SelectionMoved()
{
    const TStringGrid* sea = window_->sgSea;
    if (!sea->hasFocus() || !(sea->Options() & goRangeSelect))
        return;
    // A single cell says itself; a run says where it goes and how long it is.
    const TGridRect run = sea->Selection();
    if (run.Left == run.Right && run.Top == run.Bottom)
        return;
    const int cols = run.Right - run.Left + 1;
    const int rows = run.Bottom - run.Top + 1;
    //: A run of cells chosen two cells wide or more, which is no ship
    const QString extent = cols > 1 && rows > 1 ? Speech::tr("блок клеток") : CellsCount(cols * rows);
    //: The run chosen: %1 its first cell, %2 its last, %3 how many cells: "Selected B2 to B4, 3 cells."
    Announce(Speech::tr("Выбрано от %1 до %2, %3.")
                 .arg(CellCoordinate(run.Left, run.Top), CellCoordinate(run.Right, run.Bottom), extent));
}

QString TBattleEar::ShotResult(const TShotResult& shot)
{
    return CellCoordinate(shot.Cell.X, shot.Cell.Y) + Comma
           + (shot.Sunk.Count > 0 ? SunkWord() : shot.Hit ? HitWord() : MissWord());
}

QString TBattleEar::NewGameHow() const
{
    //: How to start again; %1 and %2 are the titles of the menu and of its item
    return Speech::tr("Новая игра F10, затем %1, %2.").arg(window_->N1->Caption(), window_->N2->Caption());
}

void TBattleEar::Exchanged(const TShotResult& mine, const std::optional<TShotResult>& answer)
{
    // Label3 shows the answer, unless it ended the game: then the defeat box
    // came first and Label3 kept the shot before.
    if (answer && GameOn)
        NameLastEnemyShot(answer->Cell);
    // Remembered, so that the cells can tell a wreck from a wounded ship and
    // a miss from the ring around a wreck.
    playerShots_.Shots.push_back(mine);
    if (answer)
        computerShots_.Shots.push_back(*answer);
    computerShotsNext_ = 0;

    // What braille must show first comes first: the answer's cell and
    // result, then the end, then the ships sunk, by name.
    QStringList rest;
    if (answer)
        //: The computer's shot with its result: "Enemy J10, miss."
        rest << Speech::tr("Ответ %1.").arg(ShotResult(*answer));
    if (!GameOn)
        rest << (window_->SunkCount == FleetShips ? Speech::tr("Победа.") : Speech::tr("Поражение."));
    if (mine.Sunk.Count > 0)
        //: %1 is the enemy ship the player sank: "You sank a three cell ship."
        rest << Speech::tr("Вы убили %1.").arg(ShipName(mine.Sunk.Count));
    if (answer && answer->Sunk.Count > 0)
        //: %1 is the player's ship the computer sank: "The enemy sank your three cell ship."
        rest << Speech::tr("Противник убил ваш %1.").arg(ShipName(answer->Sunk.Count));
    if (!GameOn)
        rest << NewGameHow();
    const QString after = rest.join(Blank);
    const QString tail = after.isEmpty() ? QString() : Blank + after;
    // The cell fired at, when it is the current one, says its own result;
    // else the news names it.
    const TStringGrid* enemySea = window_->SgSea3;
    const bool atCurrentCell = enemySea->Col() == mine.Cell.X && enemySea->Row() == mine.Cell.Y;
    //: The player's shot with its result, told at another cell: "Shot B2, hit."
    const QString elsewhere = Speech::tr("Выстрел %1.").arg(ShotResult(mine)) + tail;
    //: The player's shot with its result, as F6 repeats it: "Your shot B2, hit."
    Tell(Speech::tr("Ваш выстрел %1.").arg(ShotResult(mine)) + tail, atCurrentCell ? after : elsewhere);
}

void TBattleEar::NoShotAt(int col, int row)
{
    if (!GameOn || !InsideSea(col, row))
        return;
    const QString text = window_->SgSea3->Cells(col, row);
    if (text == HitMark || playerShots_.FiredAt(col, row))
        Announce(Speech::tr("Сюда вы уже стреляли."));
    else if (text == MissMark)
        Announce(Speech::tr("Эта клетка рядом с убитым кораблём, там пусто."));
}

void TBattleEar::Activated()
{
    // The prompt's box says to place the ships whatever the phase: where the
    // game really stands follows it.
    const TForm1* const w = window_;
    if (GameOn)
        Announce(Speech::tr("Бой продолжается, ваш ход."));
    else if (w->PlacedCount == FleetShips)
        Announce(GameOverWords() + Blank + NewGameHow());
    else if (w->PlacedCount > 0)
        Announce(ShipsToPlace());
}

QString TBattleEar::GameOverWords() const
{
    return window_->SunkCount == FleetShips ? Speech::tr("Игра окончена, вы победили.")
                                            : Speech::tr("Игра окончена, победил противник.");
}

