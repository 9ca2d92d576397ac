// What a screen reader says of the battle window: the seas' cells in words,
// the names of the indicators, the status panels and Label3, the keys for the
// ear, and the way news reaches the sea that has the keyboard. Nothing here
// changes what the window shows or does; the news itself is Unit1_News.cpp.
#include "toolkit/Conversions.h"
#include "Global1.h"
#include "Marks.h"
#include "SpeechWords.h"
#include "Unit1.h"
#include <QApplication>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace {

// The length of the ship that has a cell at (x, y) of a fleet board: its run
// of ship cells along the row or down the column (ships are straight and
// never touch). 0 on water.
int ShipLengthAt(const TSea& board, int x, int y)
{
    auto ship = [&](int c, int r) { return InsideSea(c, r) && board(c, r).State == scShip; };
    if (!ship(x, y))
        return 0;
    int longest = 1;
    for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
        int length = 1;
        for (int c = x + dc, r = y + dr; ship(c, r); c += dc, r += dr)
            ++length;
        for (int c = x - dc, r = y - dr; ship(c, r); c -= dc, r -= dr)
            ++length;
        longest = std::max(longest, length);
    }
    return longest;
}

}  // namespace

QString TForm1::CellCoordinate(int col, int row)
{
    return LetterText(ColLetters[col]) + IntToStr(row);
}

QString TForm1::CellInWords(const TStringGrid* grid, int col, int row) const
{
    // What the cell means to the player: the enemy's sea tells only what the
    // player has learnt (a wounded enemy ship's length stays unknown).
    const bool own = grid == sgSea;
    const TShotLog& fired = own ? ComputerShots : PlayerShots;
    const QString text = grid->Cells(col, row);
    QString words;
    if (text.isEmpty()) {
        words = Speech::tr("пусто");
    } else if (text == MissMark) {
        // Both a miss and the ring around a wreck show "*".
        words = fired.FiredAt(col, row) ? MissWord() : Speech::tr("рядом с убитым");
    } else if (text == HitMark) {
        if (const int wreck = fired.WreckAt(col, row); wreck > 0)
            words = SunkShipWords(wreck);
        else if (const int length = own ? ShipLengthAt(PlayerSea, col, row) : 0; length > 0)
            //: One of the player's ships, hit and still afloat; %1 is its length in cells
            words = Speech::tr("попадание, ранен %1-трубный").arg(length);
        else
            //: An enemy ship hit and still afloat, its length unknown
            words = Speech::tr("попадание, ранен");
    } else if (const int length = StrToInt(text); length >= 1 && length <= MaxShipLength) {
        //: A cell of one of the player's ships; %1 is its length in cells
        words = Speech::tr("%1-трубный").arg(length);
    } else {
        words = text;
    }
    return CellCoordinate(col, row) + QStringLiteral(", ") + words;
}

void TForm1::NameForScreenReader()
{
    // The seas say their cells in words. Each reads only its own grid and
    // what the player has seen: nothing of the hidden record of the enemy fleet.
    SgSea3->OnAccessibleCellName = [this](int col, int row) { return CellInWords(SgSea3, col, row); };
    sgSea->OnAccessibleCellName = [this](int col, int row) { return CellInWords(sgSea, col, row); };

    for (int length = 1; length <= MaxShipLength; ++length) {
        for (TShape* shape : EnemyIndicators[length])
            //: An indicator under the enemy's sea; %1 is the ship's length in cells
            shape->setAccessibleName(Speech::tr("Убит %1-трубный корабль противника").arg(length));
        for (TShape* shape : PlayerIndicators[length])
            //: An indicator under the player's sea; %1 is the ship's length in cells
            shape->setAccessibleName(Speech::tr("Убит ваш %1-трубный корабль").arg(length));
    }

    //: What status panel 0 carries, said before its text
    status1->SetPanelLabel(0, Speech::tr("Новости игрока"));
    //: What status panel 1 carries, said before its text
    status1->SetPanelLabel(1, Speech::tr("Подсказки и новости противника"));
    NameLastEnemyShot();

    // A run chosen by Shift and the arrows says where it lies and how long it is.
    connect(sgSea, &TStringGrid::CurrentCellMoved, this, [this] {
        if (sgSea->hasFocus() && (sgSea->Options() & goRangeSelect))
            AnnounceSelection();
    });

    // News that came while a box held the keyboard is told when a sea has
    // it again; queued, so that the sea has presented its cell first.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        QMetaObject::invokeMethod(this, [this] { TellPending(); }, Qt::QueuedConnection);
    });
}

void TForm1::NameLastEnemyShot()
{
    // The caption reads "(Е 6)"; the name says "Е6".
    QString cell = Label3->Caption();
    cell.remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char(' '));
    if (cell.isEmpty())
        Label3->setAccessibleName(Speech::tr("Последний выстрел противника"));
    else
        //: %1 is the cell of the computer's last shot: "E6"
        Label3->setAccessibleName(Speech::tr("Последний выстрел противника: %1").arg(cell));
}

void TForm1::Announce(const QString& news)
{
    for (TStringGrid* sea : {SgSea3, sgSea})
        if (sea->HasKeyboard()) {
            PendingNews.clear();
            sea->Announce(news);
            return;
        }
    PendingNews = news;
}

void TForm1::TellPending()
{
    if (!PendingNews.isEmpty())
        Announce(std::exchange(PendingNews, QString()));
}

void TForm1::ForgetNews()
{
    LastNews.clear();
    PendingNews.clear();
    PlayerShots = {};
    ComputerShots = {};
    for (TStringGrid* sea : {SgSea3, sgSea})
        sea->Announce(QString());
}
