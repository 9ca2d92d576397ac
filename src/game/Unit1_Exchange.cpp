// One exchange of fire: the player's shot at the enemy's sea, the sinking of
// an enemy ship with its indicator and the ring of marks around it, and the
// computer's answering shot on the player's sea.
#include "toolkit/Conversions.h"
#include "toolkit/Dialogs.h"
#include "BattleEar.h"
#include "Global1.h"
#include "Marks.h"
#include "Unit1.h"

void TForm1::sgSea2MouseDown(QObject*, TMouseButton, TShiftState, int X, int Y)
{
    // The cell always comes from the enemy's visible sea, whoever sent the event.
    int C = -1;
    int R = -1;
    SgSea3->MouseToCell(X, Y, C, R);

    if (!TakesShot(C, R))
        return;

    // Read before the shot is marked: the ship's length digit on a ship cell.
    const QString lengthText = sgSea2->Cells(C, R);
    const int L = StrToInt(lengthText);
    TTarget SunkShip;

    // Whether the hit on (C, R) has sunk its ship, read from the hits recorded
    // in sgSea2: along the row first, then down the column, the run of hits
    // through (C, R) is followed back to its start, and the L cells from there
    // must all be hits. Fills SunkShip when they are.
    auto CheckSunk = [&]() -> bool {
        // Only a length digit can name a ship; anything else never sinks one.
        if (L < 1 || L > MaxShipLength)
            return false;
        auto isHit = [&](int col, int row) {
            return InsideSea(col, row) && sgSea2->Cells(col, row) == HitMark;
        };

        for (const bool horizontal : {true, false}) {
            const int dc = horizontal ? 1 : 0;
            const int dr = horizontal ? 0 : 1;
            // The cell before the run's first.
            int col = C;
            int row = R;
            while (isHit(col, row)) {
                col -= dc;
                row -= dr;
            }
            int count = 0;
            for (int i = 1; i <= L; ++i)
                if (isHit(col + i * dc, row + i * dr))
                    ++count;
            if (count == L) {
                for (int i = 1; i <= L; ++i)
                    SunkShip.Cells[i] = TCellPos{col + i * dc, row + i * dr};
                SunkShip.Count = static_cast<uint8_t>(L);
                SunkShip.Horizontal = horizontal;
                return true;
            }
        }
        return false;
    };

    SgSea3->SetCells(C, R, MissMark);
    // The shot as decided here, for the screen reader's news.
    TShotResult mine;
    mine.Cell = TCellPos{C, R};

    if (EnemySea(C, R).State == scShip) {
        mine.Hit = true;
        status1->SetPanelText(0, tr("Вы попали по кораблю противника"));
        SgSea3->SetCells(C, R, HitMark);
        sgSea2->SetCells(C, R, HitMark);
        if (CheckSunk()) {
            mine.Sunk = SunkShip;
            status1->SetPanelText(0, tr("Вы убили %1 - трубный").arg(lengthText));
            ShowFirstHidden(EnemyIndicators[L]);
            SunkCount += 1;
            if (SunkCount == FleetShips) {
                // The last ship gets no marks, and the computer does not answer.
                ShowMessage(tr("Поздравляю вы победили!"));
                GameOn = false;
                SgSea3->setEnabled(false);
                sgSea->setEnabled(false);
                BitBtn2->setEnabled(false);
                // Told once the box has gone, or the box would take it.
                KeyboardHome();
                Ear->Exchanged(mine, std::nullopt);
                return;
            }
            MarkAroundShip(SgSea3, SunkShip);
        }
    }

    // Painted at once, not when the event ends: the computer's turn runs
    // inside this event and may open the defeat box, so the player's sea is
    // on the screen as it stands before the computer fires.
    sgSea->repaint();

    TCellPos shot;
    ComputerMove(ShotMap, shot);
    const std::optional<TShotResult> answer = ShowComputerShot(shot);
    if (!GameOn)
        KeyboardHome();  // the defeat box has gone
    Ear->Exchanged(mine, answer);
}

bool TForm1::TakesShot(int col, int row) const
{
    // Only a battle shot at a sea cell not yet fired at or marked counts.
    if (!GameOn)
        return false;
    if (!InsideSea(col, row))
        return false;
    const QString aimed = SgSea3->Cells(col, row);
    return aimed != HitMark && aimed != MissMark;
}

std::optional<TShotResult> TForm1::ShowComputerShot(TCellPos shot)
{
    // The computer always has a free cell while the battle is on; should it
    // have none, there is no shot to show.
    if (!InsideSea(shot.X, shot.Y))
        return std::nullopt;

    TShotResult answer;
    answer.Cell = shot;
    answer.Hit = PlayerSea(shot.X, shot.Y).State == scShip;
    // The computer's turn has recorded a wreck on its board by the ship's
    // length, with the ship in its target.
    if (answer.Hit && IsWreckCode(ShotMap(shot.X, shot.Y).State))
        answer.Sunk = Target;

    if (answer.Hit) {
        HitsTaken += 1;
        if (HitsTaken == FleetCells) {
            // The box comes before the last hit shows; Label3 keeps the previous shot.
            ShowMessage(tr("Победил противник!"));
            GameOn = false;
            SgSea3->setEnabled(false);
            sgSea->setEnabled(false);
            sgSea->SetCells(shot.X, shot.Y, HitMark);
            return answer;
        }
        sgSea->SetCells(shot.X, shot.Y, HitMark);
    } else {
        sgSea->SetCells(shot.X, shot.Y, MissMark);
    }

    Label3->SetCaption(QStringLiteral("(") + LetterText(ColLetters[shot.X]) + QStringLiteral(" ")
                       + IntToStr(shot.Y) + QStringLiteral(")"));
    return answer;
}
