// The battle's ear: the seas' cells in words, the names of the indicators,
// the status panels and Label3, and the way news reaches the sea that has the
// keyboard. The news of each event is BattleEarNews.cpp, the keys for the ear
// BattleEarKeys.cpp.
#include "BattleEar.h"
#include "toolkit/Conversions.h"
#include "toolkit/StringGrid.h"
#include "Global1.h"
#include "Marks.h"
#include "SpeechWords.h"
#include "Unit1.h"
#include <QApplication>
#include <QStringList>
#include <utility>

TBattleEar::TBattleEar(TForm1* window) : QObject(window), window_(window)
{
    NameControls();
}

QString TBattleEar::CellCoordinate(int col, int row)
{
    return LetterText(ColLetters[col]) + IntToStr(row);
}

QString TBattleEar::CellInWords(const TStringGrid* grid, int col, int row) const
{
    // What the cell means to the player: the enemy's sea tells only what the
    // player has learnt (a wounded enemy ship's length stays unknown).
    const bool own = grid == window_->sgSea;
    const TShotLog& fired = own ? computerShots_ : playerShots_;
    const QString text = grid->Cells(col, row);
    QString words;
    if (text.isEmpty()) {
        words = own ? Speech::tr("пусто")
                    //: A cell of the enemy's sea not fired at: what it holds is unknown
                    : Speech::tr("пусто", "enemy's sea, not fired at");
    } else if (text == MissMark) {
        // Both a miss and the ring around a wreck show "*".
        words = fired.FiredAt(col, row) ? MissWord() : Speech::tr("рядом с убитым");
    } else if (text == HitMark) {
        if (const int wreck = fired.WreckAt(col, row); wreck > 0)
            // The news the cell carries names the ship sunk, after the
            // answer: the cell says only that it sank, so that both stand
            // on the first braille cells.
            words = grid->CellNews(col, row).isEmpty() ? SunkShipWords(wreck) : SunkWord();
        else if (const int length = own ? PlayerShipLengthAt(col, row) : 0; length > 0)
            //: One of the player's ships, hit and still afloat; %1 is the ship: "hit, three cell ship"
            words = Speech::tr("ранен %1").arg(ShipName(length));
        else
            // An enemy ship hit and still afloat, its length unknown.
            words = HitWord();
    } else if (const int length = StrToInt(text); length >= 1 && length <= MaxShipLength) {
        words = ShipName(length);
    } else {
        words = text;
    }
    return CellCoordinate(col, row) + QStringLiteral(", ") + words;
}

int TBattleEar::PlayerShipLengthAt(int col, int row) const
{
    for (const auto& [corner, ship] : playerFleet_)
        if (col >= corner.X && col < corner.X + ship.Cols && row >= corner.Y && row < corner.Y + ship.Rows)
            return ShipLength(ship);
    return 0;
}

void TBattleEar::NameControls()
{
    TForm1* const w = window_;
    // The seas say their cells in words. Each reads only its own grid and
    // what the player has seen: nothing of the hidden record of the enemy fleet.
    w->SgSea3->OnAccessibleCellName = [this](int col, int row) {
        return CellInWords(window_->SgSea3, col, row);
    };
    w->sgSea->OnAccessibleCellName = [this](int col, int row) {
        return CellInWords(window_->sgSea, col, row);
    };

    for (int length = 1; length <= MaxShipLength; ++length) {
        for (TShape* shape : w->EnemyIndicators[length])
            //: An indicator under the enemy's sea; %1 is the ship: "Enemy three cell ship sunk"
            shape->setAccessibleName(Speech::tr("Убит %1 корабль противника").arg(ShipName(length)));
        for (TShape* shape : w->PlayerIndicators[length])
            //: An indicator under the player's sea; %1 is the ship: "Your three cell ship sunk"
            shape->setAccessibleName(Speech::tr("Убит ваш %1").arg(ShipName(length)));
    }

    //: What status panel 0 carries, said before its text
    w->status1->SetPanelLabel(0, Speech::tr("Ваши новости"));
    //: What status panel 1 carries, said before its text
    w->status1->SetPanelLabel(1, Speech::tr("Подсказки и ходы противника"));
    NameLastEnemyShot(std::nullopt);

    // A run chosen by Shift and the arrows says where it lies and how long it is.
    connect(w->sgSea, &TStringGrid::CurrentCellMoved, this, [this] { SelectionMoved(); });

    // News that came while a box held the keyboard is told when a sea has
    // it again; queued, so that the sea has presented its cell first.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        QMetaObject::invokeMethod(this, [this] { TellPending(); }, Qt::QueuedConnection);
    });
}

void TBattleEar::NameLastEnemyShot(const std::optional<TCellPos>& shot)
{
    // Label3 shows "(Е 6)"; its name says "Е6".
    if (!shot)
        window_->Label3->setAccessibleName(Speech::tr("Последний выстрел противника"));
    else
        //: %1 is the cell of the computer's last shot: "E6"
        window_->Label3->setAccessibleName(
            Speech::tr("Последний выстрел противника, %1").arg(CellCoordinate(shot->X, shot->Y)));
}

void TBattleEar::Announce(const QString& news)
{
    for (TStringGrid* sea : {window_->SgSea3, window_->sgSea})
        if (sea->HasKeyboard()) {
            pendingNews_.clear();
            sea->Announce(news);
            return;
        }
    pendingNews_ = news;
}

void TBattleEar::TellPending()
{
    if (!pendingNews_.isEmpty())
        Announce(std::exchange(pendingNews_, QString()));
}
