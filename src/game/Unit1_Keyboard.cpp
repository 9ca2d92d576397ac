// The seas by keyboard: the arrows move a sea's current cell (the grid does
// that), and Enter or Space there is the mouse press it stands for, run
// through the same handler with the same rules. F5 and F6 are for the ear
// (Unit1_Speech.cpp).
#include "Unit1.h"
#include <QPoint>

namespace {

bool IsPressKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

// Where a press on the grid's current cell would land.
QPoint CurrentCellPoint(const TStringGrid* grid)
{
    return grid->CellRect(grid->Col(), grid->Row()).center();
}

}  // namespace

void TForm1::sgSeaKeyDown(QObject* Sender, int& Key, TShiftState Shift)
{
    if (SpeechKey(Key)) {
        Key = 0;
        return;
    }
    if (!IsPressKey(Key))
        return;
    Key = 0;
    // A right press: the selection is offered as a ship.
    const QPoint at = CurrentCellPoint(sgSea);
    sgSeaMouseDown(Sender, mbRight, Shift | ssRight, at.x(), at.y());
}

void TForm1::SgSea3KeyDown(QObject* Sender, int& Key, TShiftState Shift)
{
    if (SpeechKey(Key)) {
        Key = 0;
        return;
    }
    if (!IsPressKey(Key))
        return;
    Key = 0;
    // A press on the current cell: a shot at it, if the battle allows one.
    const QPoint at = CurrentCellPoint(SgSea3);
    sgSea2MouseDown(Sender, mbLeft, Shift | ssLeft, at.x(), at.y());
}
