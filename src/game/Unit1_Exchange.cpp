// One exchange of fire: the player's shot at the enemy's sea, the sinking of
// an enemy ship with its indicator and the ring of marks around it, and the
// computer's answering shot on the player's sea.
#include "../toolkit/Conversions.h"
#include "../toolkit/Dialogs.h"
#include "Global1.h"
#include "Marks.h"
#include "Unit1.h"

void TForm1::sgSea2MouseDown(QObject*, TMouseButton, TShiftState, int X, int Y)
{
    // The cell always comes from the enemy's visible sea, whoever sent the event.
    int C = -1;
    int R = -1;
    SgSea3->MouseToCell(X, Y, C, R);

    // Only a battle shot at a sea cell not yet fired at or marked counts.
    if (!GameOn)
        return;
    if (!(C >= 1 && C <= 10 && R >= 1 && R <= 10))
        return;
    const QString aimed = SgSea3->Cells(C, R);
    if (aimed == HitMark || aimed == MissMark)
        return;

    // Read before the shot is marked: the ship's length digit on a ship cell.
    const QString lengthText = sgSea2->Cells(C, R);
    const int L = StrToInt(lengthText);
    TTarget SunkShip;

    // Whether the hit on (C, R) has sunk its ship, read from the hits recorded
    // in sgSea2; fills SunkShip when it has.
    auto CheckSunk = [&]() -> bool {
        // Only a length digit can name a ship; anything else never sinks one.
        if (L < 1 || L > 4)
            return false;
        auto isHit = [&](int col, int row) {
            return InsideSea(col, row) && sgSea2->Cells(col, row) == HitMark;
        };

        int s = C;
        while (s >= 1 && isHit(s, R))
            --s;
        int count = 0;
        for (int col = s + 1; col <= s + L; ++col)
            if (isHit(col, R))
                ++count;
        if (count == L) {
            for (int i = 1; i <= L; ++i)
                SunkShip.Cells[i] = TCellPos{s + i, R};
            SunkShip.Count = static_cast<uint8_t>(L);
            SunkShip.Horizontal = true;
            return true;
        }

        int t = R;
        while (t >= 1 && isHit(C, t))
            --t;
        count = 0;
        for (int row = t + 1; row <= t + L; ++row)
            if (isHit(C, row))
                ++count;
        if (count == L) {
            for (int i = 1; i <= L; ++i)
                SunkShip.Cells[i] = TCellPos{C, t + i};
            SunkShip.Count = static_cast<uint8_t>(L);
            SunkShip.Horizontal = false;
            return true;
        }
        return false;
    };

    SgSea3->SetCells(C, R, MissMark);

    if (EnemySea(C, R).State == scShip) {
        status1->SetPanelText(0, QStringLiteral("Вы попали по кораблю противника"));
        SgSea3->SetCells(C, R, HitMark);
        sgSea2->SetCells(C, R, HitMark);
        if (CheckSunk()) {
            status1->SetPanelText(0, QStringLiteral("Вы убили ") + lengthText
                                         + QStringLiteral(" - трубный"));
            ShowFirstHidden(EnemyIndicators[L]);
            SunkCount += 1;
            if (SunkCount == 10) {
                // The last ship gets no marks, and the computer does not answer.
                ShowMessage(QStringLiteral("Поздравляю вы победили!"));
                GameOn = false;
                SgSea3->setEnabled(false);
                sgSea->setEnabled(false);
                BitBtn2->setEnabled(false);
                return;
            }
            MarkAroundShip(SgSea3, SunkShip);
        }
    }

    sgSea->repaint();

    TCellPos shot;
    ComputerMove(ShotMap, shot);
    ShowComputerShot(shot);
}

void TForm1::ShowComputerShot(TCellPos shot)
{
    // The computer always has a free cell while the battle is on; should it
    // have none, there is no shot to show.
    if (!InsideSea(shot.X, shot.Y))
        return;

    if (PlayerSea(shot.X, shot.Y).State == scShip) {
        HitsTaken += 1;
        if (HitsTaken == 20) {
            // The box comes before the last hit shows; Label3 keeps the previous shot.
            ShowMessage(QStringLiteral("Победил противник!"));
            GameOn = false;
            SgSea3->setEnabled(false);
            sgSea->setEnabled(false);
            sgSea->SetCells(shot.X, shot.Y, HitMark);
            return;
        }
        sgSea->SetCells(shot.X, shot.Y, HitMark);
    } else {
        sgSea->SetCells(shot.X, shot.Y, MissMark);
    }

    Label3->SetCaption(QStringLiteral("(") + LetterText(ColLetters[shot.X]) + QStringLiteral(" ")
                       + IntToStr(shot.Y) + QStringLiteral(")"));
}
