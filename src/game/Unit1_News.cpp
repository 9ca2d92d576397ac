// The news a screen reader hears of the game: each ship placed or refused,
// the run being chosen, each exchange of fire and the end of a game, and what
// the keys for the ear say. Each sentence words what the game has decided;
// none decides anything again.
#include "Global1.h"
#include "Marks.h"
#include "SpeechWords.h"
#include "Unit1.h"
#include <QStringList>

namespace {

const QString Blank = QStringLiteral(" ");

// How many ships of each length still float: one per indicator not yet shown.
QString FleetState(const QString& whose, const OneBased<std::vector<TShape*>, MaxShipLength>& indicators)
{
    QStringList counts;
    for (int length = MaxShipLength; length >= 1; --length) {
        const auto afloat = std::count_if(indicators[length].begin(), indicators[length].end(),
                                          [](const TShape* shape) { return shape->isHidden(); });
        counts << TubesOfShips(length) + Blank + IntToStr(int(afloat));
    }
    return whose + QStringLiteral(": ") + counts.join(QStringLiteral(", ")) + QStringLiteral(".");
}

// The ships of each length the player has still to place, longest first.
QString ShipsToPlace()
{
    QStringList counts;
    // A length whose ships are all placed is dropped. With every length dropped the sentence would
    // name nothing, so SpeechKey asks for it only while PlacedCount is below FleetShips.
    for (int length = MaxShipLength; length >= 1; --length)
        if (const int left = ShipsOfLength(length) - TypeCount[length]; left > 0)
            counts << TubesOfShips(length) + Blank + IntToStr(left);
    return QStringLiteral("Осталось поставить: ") + counts.join(QStringLiteral(", ")) + QStringLiteral(".");
}

}  // namespace

// Cells are listed column by column from the top left: Cols 3, Rows 1 at column 2, row 5 gives
// (2,5), (3,5), (4,5). The sentence is kept in LastNews so that F6 can repeat it.
void TForm1::AnnouncePlacement(int left, int top, const TShipSize& ship)
{
    QStringList cells;
    for (int col = left; col < left + ship.Cols; ++col)
        for (int row = top; row < top + ship.Rows; ++row)
            cells << CellCoordinate(col, row);
    LastNews = QStringLiteral("Поставлен ") + TubesWord(ShipLength(ship)) + QStringLiteral(" корабль: ")
               + cells.join(QStringLiteral(", ")) + QStringLiteral(".");
    Announce(LastNews);
}

// The reason is a fragment without a full stop, since it is set between a fixed opening and the
// closing stop.
void TForm1::AnnounceRefusal(const QString& reason)
{
    LastNews = QStringLiteral("Не принято: ") + reason + QStringLiteral(".");
    Announce(LastNews);
}

// LastNews is left alone here: a selection is no event of the game, and F6 goes on repeating the
// last placement or refusal.
void TForm1::AnnounceSelection()
{
    // A single cell says itself; a run says where it goes and how long it is.
    const TGridRect run = sgSea->Selection();
    if (run.Left == run.Right && run.Top == run.Bottom)
        return;
    const int cols = run.Right - run.Left + 1;
    const int rows = run.Bottom - run.Top + 1;
    // Only a run one cell wide or high has a length: 3 columns by 1 row counts 3 cells, while 2 by
    // 2 is called a block, with no count.
    const QString extent = cols > 1 && rows > 1 ? QStringLiteral("блок клеток") : CellsCount(cols * rows);
    Announce(QStringLiteral("Выбрано: ") + CellCoordinate(run.Left, run.Top) + QStringLiteral("–")
             + CellCoordinate(run.Right, run.Bottom) + QStringLiteral(", ") + extent + QStringLiteral("."));
}

// GameOn, SunkCount and the current cell are read as they stand, so the call belongs after the
// exchange has been settled. An empty answer means that the computer did not fire back, and its
// part is left out.
void TForm1::AnnounceExchange(const TShotResult& mine, const std::optional<TShotResult>& answer)
{
    // Remembered, so that the cells can tell a wreck from a wounded ship and
    // a miss from the ring around a wreck.
    PlayerShots.Shots.push_back(mine);
    // Both logs are filled before anything is announced, because CellInWords looks shots up in
    // them when a sea words its cells.
    if (answer)
        ComputerShots.Shots.push_back(*answer);

    auto result = [](const TShotResult& shot) {
        return CellCoordinate(shot.Cell.X, shot.Cell.Y)
               + (shot.Hit ? QStringLiteral(", попадание.") : QStringLiteral(", промах."));
    };
    // Everything but the result of the player's own shot is gathered here, so that it can be
    // spoken with or without that result.
    QStringList rest;
    if (mine.Sunk.Count > 0)
        rest << QStringLiteral("Вы убили ") + TubesWord(mine.Sunk.Count) + QStringLiteral(" корабль.");
    if (answer) {
        rest << QStringLiteral("Ответ противника: ") + result(*answer);
        if (answer->Sunk.Count > 0)
            rest << QStringLiteral("Противник убил ваш ") + TubesWord(answer->Sunk.Count)
                        + QStringLiteral(" корабль.");
    }
    // The winner follows from SunkCount alone: all FleetShips sunk means the player won, and a
    // game ended with any other count goes to the computer.
    if (!GameOn)
        rest << (SunkCount == FleetShips ? QStringLiteral("Игра окончена: вы победили.")
                                 : QStringLiteral("Игра окончена: победил противник."))
             << QStringLiteral("Новая игра: F10, затем «Меню», «Новая игра».");
    const QString after = rest.join(Blank);
    // LastNews takes the full sentence even when only its tail is spoken below, so F6 gives the
    // whole exchange.
    LastNews = QStringLiteral("Ваш выстрел: ") + result(mine) + (after.isEmpty() ? QString() : Blank + after);
    // The cell fired at, when it is the current one, says its own result.
    const bool atCurrentCell = SgSea3->Col() == mine.Cell.X && SgSea3->Row() == mine.Cell.Y;
    // After a plain shot with no answer the tail is empty; an empty announcement has the sea say
    // just its current cell, which carries the result.
    Announce(atCurrentCell ? after : LastNews);
}

// Says nothing outside a battle, off the board, or on a cell without either mark.
void TForm1::AnnounceNoShot(int col, int row)
{
    if (!GameOn || !InsideSea(col, row))
        return;
    const QString text = SgSea3->Cells(col, row);
    // The shot log is asked before MissMark is tested, because a miss and the ring around a wreck
    // carry the same mark. A logged miss stops here; a MissMark that gets past this test belongs
    // to the ring.
    if (text == HitMark || PlayerShots.FiredAt(col, row))
        Announce(QStringLiteral("Сюда вы уже стреляли."));
    else if (text == MissMark)
        Announce(QStringLiteral("Эта клетка рядом с убитым кораблём: там пусто."));
}

// Returns true when the key was one of these and has been answered, false to leave it to other
// handling. The sea is the one being read, and only F7 depends on it.
bool TForm1::SpeechKey(const TStringGrid* sea, int Key)
{
    // With GameOn this splits the program into three states: placing, battle, and game over, when
    // GameOn is off but the whole fleet is placed.
    const bool placing = !GameOn && PlacedCount < FleetShips;
    switch (Key) {
    case Qt::Key_F1:
        if (placing)
            Announce(QStringLiteral("Расстановка. Стрелки — клетка, Shift со стрелками — ряд клеток, "
                                    "Enter — поставить корабль, F5 — что осталось поставить, "
                                    "F6 — последняя новость, F10 — меню."));
        else if (GameOn)
            Announce(QStringLiteral("Бой. Стрелки — клетка, Enter — выстрел, F5 — флоты, "
                                    "F6 — последняя новость, F7 — эта клетка на другом поле, "
                                    "F8 — выстрелы противника, F10 — меню."));
        else
            Announce(QStringLiteral("Игра окончена. Стрелки — читать клетки, Tab — другое поле, "
                                    "F5 — флоты, F6 — последняя новость, F7 — эта клетка на другом поле, "
                                    "F8 — выстрелы противника, F10 — меню, в нём «Новая игра»."));
        return true;
    case Qt::Key_F5:
        // Once placing is done the two fleets are told, in battle and after the game alike.
        Announce(placing ? ShipsToPlace()
                         : FleetState(QStringLiteral("Ваш флот"), PlayerIndicators) + Blank
                               + FleetState(QStringLiteral("Флот противника"), EnemyIndicators));
        return true;
    case Qt::Key_F6:
        Announce(LastNews.isEmpty() ? QStringLiteral("Новостей пока нет.") : LastNews);
        return true;
    case Qt::Key_F7: {
        // The same column and row are read on the opposite grid, and the current cell of neither
        // sea moves.
        const TStringGrid* other = sea == sgSea ? SgSea3 : sgSea;
        Announce((other == sgSea ? QStringLiteral("Ваше поле: ") : QStringLiteral("Поле противника: "))
                 + CellInWords(other, sea->Col(), sea->Row()) + QStringLiteral("."));
        return true;
    }
    case Qt::Key_F8: {
        QStringList shots;
        // Shots are appended as they are fired, so walking backwards tells the latest first.
        // Sinking is tested before Hit, or a sinking shot would be told as a mere hit.
        for (auto shot = ComputerShots.Shots.rbegin(); shot != ComputerShots.Shots.rend(); ++shot)
            shots << CellCoordinate(shot->Cell.X, shot->Cell.Y)
                         + (shot->Sunk.Count > 0 ? QStringLiteral(", попадание, убит ") + TubesWord(shot->Sunk.Count)
                            : shot->Hit          ? QStringLiteral(", попадание")
                                                 : QStringLiteral(", промах"));
        Announce(shots.isEmpty() ? QStringLiteral("Противник ещё не стрелял.")
                                 : QStringLiteral("Выстрелы противника: ") + shots.join(QStringLiteral("; "))
                                       + QStringLiteral("."));
        return true;
    }
    default:
        return false;
    }
}
