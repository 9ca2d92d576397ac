// The news a screen reader hears of the game: each ship placed or refused,
// the run being chosen, each exchange of fire and the end of a game, and what
// the keys for the ear say. Each sentence words what the game has decided;
// none decides anything again.
#include "BattleEar.h"
#include "toolkit/Conversions.h"
#include "toolkit/StringGrid.h"
#include "Global1.h"
#include "Marks.h"
#include "SpeechWords.h"
#include "Unit1.h"
#include <QStringList>
#include <algorithm>

namespace {

const QString Blank = QStringLiteral(" ");
const QString Comma = QStringLiteral(", ");

// How many ships of each length still float, longest first: one per
// indicator not yet shown.
QString ShipsAfloat(const OneBased<std::vector<TShape*>, MaxShipLength>& indicators)
{
    QStringList counts;
    for (int length = MaxShipLength; length >= 1; --length) {
        const auto afloat = std::count_if(indicators[length].begin(), indicators[length].end(),
                                          [](const TShape* shape) { return shape->isHidden(); });
        counts << ShipsOfLengthCount(length, int(afloat));
    }
    return counts.join(Comma);
}

// The ships of each length the player has still to place, longest first.
QString ShipsToPlace()
{
    QStringList counts;
    for (int length = MaxShipLength; length >= 1; --length)
        if (const int left = ShipsOfLength(length) - TypeCount[length]; left > 0)
            counts << ShipsOfLengthCount(length, left);
    //: %1 lists the ships still to place: "1 3-deck ship, 2 1-deck ships"
    return Speech::tr("Осталось поставить: %1.").arg(counts.join(Comma));
}

}  // namespace

void TBattleEar::NewGame()
{
    NameLastEnemyShot(std::nullopt);
    lastNews_.clear();
    pendingNews_.clear();
    playerFleet_.clear();
    playerShots_ = {};
    computerShots_ = {};
    for (TStringGrid* sea : {window_->SgSea3, window_->sgSea})
        sea->Announce(QString());
}

void TBattleEar::Placed(int left, int top, const TShipSize& ship)
{
    playerFleet_.push_back({TCellPos{left, top}, ship});
    QStringList cells;
    for (int col = left; col < left + ship.Cols; ++col)
        for (int row = top; row < top + ship.Rows; ++row)
            cells << CellCoordinate(col, row);
    //: %1 is the ship's length in cells, %2 its cells: "3-deck ship placed: B2, B3, B4."
    lastNews_ = Speech::tr("Поставлен %1-трубный корабль: %2.").arg(IntToStr(ShipLength(ship)), cells.join(Comma));
    Announce(lastNews_);
}

void TBattleEar::Refused(TRefusal why, const TShipSize& ship)
{
    QString reason;
    switch (why) {
    case TRefusal::Block:
        //: Why a run is refused: it is two cells wide or more
        reason = Speech::tr("блок клеток — не корабль");
        break;
    case TRefusal::TooLong:
        //: Why a run is refused: it is five cells long or more
        reason = Speech::tr("корабль длиннее четырёх клеток");
        break;
    case TRefusal::KindComplete:
        //: Why a run is refused: %1 is the ships' length in cells, and all of that length are placed
        reason = Speech::tr("%1-трубные уже все поставлены").arg(int(ShipLength(ship)));
        break;
    case TRefusal::BadPosition:
        //: Why a run is refused: it overlaps or touches a ship already placed
        reason = Speech::tr("корабль стоит на другом или касается его");
        break;
    }
    //: A ship offered and not placed; %1 is why
    lastNews_ = Speech::tr("Не принято: %1.").arg(reason);
    Announce(lastNews_);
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
    //: The run chosen: %1 its first cell, %2 its last, %3 how many cells: "Selected: B2–B4, 3 cells."
    Announce(Speech::tr("Выбрано: %1–%2, %3.")
                 .arg(CellCoordinate(run.Left, run.Top), CellCoordinate(run.Right, run.Bottom), extent));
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

    auto result = [](const TShotResult& shot) {
        return CellCoordinate(shot.Cell.X, shot.Cell.Y) + Comma + (shot.Hit ? HitWord() : MissWord())
               + QStringLiteral(".");
    };
    QStringList rest;
    if (mine.Sunk.Count > 0)
        //: %1 is the length in cells of the enemy ship the player sank
        rest << Speech::tr("Вы убили %1-трубный корабль.").arg(int(mine.Sunk.Count));
    if (answer) {
        //: %1 is the computer's shot with its result: "G7, miss."
        rest << Speech::tr("Ответ противника: %1").arg(result(*answer));
        if (answer->Sunk.Count > 0)
            //: %1 is the length in cells of the player's ship the computer sank
            rest << Speech::tr("Противник убил ваш %1-трубный корабль.").arg(int(answer->Sunk.Count));
    }
    if (const TForm1* const w = window_; !GameOn)
        rest << (w->SunkCount == FleetShips ? Speech::tr("Игра окончена: вы победили.")
                                            : Speech::tr("Игра окончена: победил противник."))
             //: How to start again; %1 and %2 are the titles of the menu and of its item
             << Speech::tr("Новая игра: F10, затем «%1», «%2».").arg(w->N1->Caption(), w->N2->Caption());
    const QString after = rest.join(Blank);
    //: %1 is the player's shot with its result: "B2, hit."
    lastNews_ = Speech::tr("Ваш выстрел: %1").arg(result(mine)) + (after.isEmpty() ? QString() : Blank + after);
    // The cell fired at, when it is the current one, says its own result.
    const TStringGrid* enemySea = window_->SgSea3;
    const bool atCurrentCell = enemySea->Col() == mine.Cell.X && enemySea->Row() == mine.Cell.Y;
    Announce(atCurrentCell ? after : lastNews_);
}

void TBattleEar::NoShotAt(int col, int row)
{
    if (!GameOn || !InsideSea(col, row))
        return;
    const QString text = window_->SgSea3->Cells(col, row);
    if (text == HitMark || playerShots_.FiredAt(col, row))
        Announce(Speech::tr("Сюда вы уже стреляли."));
    else if (text == MissMark)
        Announce(Speech::tr("Эта клетка рядом с убитым кораблём: там пусто."));
}

bool TBattleEar::KeyOnSea(const TStringGrid* sea, int key)
{
    const TForm1* const w = window_;
    const bool placing = !GameOn && w->PlacedCount < FleetShips;
    switch (key) {
    case Qt::Key_F1:
        if (placing)
            //: F1 during placement: the keys that work
            Announce(Speech::tr("Расстановка. Стрелки — клетка, Shift со стрелками — ряд клеток, "
                                "Enter — поставить корабль, F5 — что осталось поставить, "
                                "F6 — последняя новость, F10 — меню."));
        else if (GameOn)
            //: F1 during the battle: the keys that work
            Announce(Speech::tr("Бой. Стрелки — клетка, Enter — выстрел, F5 — флоты, "
                                "F6 — последняя новость, F7 — эта клетка на другом поле, "
                                "F8 — выстрелы противника, F10 — меню."));
        else
            //: F1 after a game: the keys that work; %1 is the menu item that starts a new game
            Announce(Speech::tr("Игра окончена. Стрелки — читать клетки, Tab — другое поле, "
                                "F5 — флоты, F6 — последняя новость, F7 — эта клетка на другом поле, "
                                "F8 — выстрелы противника, F10 — меню, в нём «%1».")
                         .arg(w->N2->Caption()));
        return true;
    case Qt::Key_F5:
        //: F5 in battle: %1 and %2 list the ships of each length still afloat: "1 4-deck ship, 2 3-deck ships, …"
        Announce(placing ? ShipsToPlace()
                         : Speech::tr("Ваш флот: %1. Флот противника: %2.")
                               .arg(ShipsAfloat(w->PlayerIndicators), ShipsAfloat(w->EnemyIndicators)));
        return true;
    case Qt::Key_F6:
        Announce(lastNews_.isEmpty() ? Speech::tr("Новостей пока нет.") : lastNews_);
        return true;
    case Qt::Key_F7: {
        const TStringGrid* other = sea == w->sgSea ? w->SgSea3 : w->sgSea;
        const QString cell = CellInWords(other, sea->Col(), sea->Row());
        if (other == w->sgSea)
            //: F7: %1 is the same cell of the player's own sea in words: "D5, hit, sunk 1-deck ship"
            Announce(Speech::tr("Ваше поле: %1.").arg(cell));
        else
            //: F7: %1 is the same cell of the enemy's sea in words: "D5, miss"
            Announce(Speech::tr("Поле противника: %1.").arg(cell));
        return true;
    }
    case Qt::Key_F8: {
        QStringList shots;
        for (auto shot = computerShots_.Shots.rbegin(); shot != computerShots_.Shots.rend(); ++shot)
            shots << CellCoordinate(shot->Cell.X, shot->Cell.Y) + Comma
                         + (shot->Sunk.Count > 0 ? SunkShipWords(shot->Sunk.Count)
                            : shot->Hit          ? HitWord()
                                                 : MissWord());
        if (shots.isEmpty())
            Announce(Speech::tr("Противник ещё не стрелял."));
        else
            //: F8: %1 lists the computer's shots, the latest first: "E5, hit; B8, miss"
            Announce(Speech::tr("Выстрелы противника: %1.").arg(shots.join(QStringLiteral("; "))));
        return true;
    }
    default:
        return false;
    }
}
