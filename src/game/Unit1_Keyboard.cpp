// The seas by keyboard: the arrows move a sea's current cell (the grid does
// that), and Enter or Space there is the mouse press it stands for, run
// through the same handler with the same rules. F5 and F6 are for the ear
// (Unit1_Speech.cpp).
#include "Unit1.h"

std::optional<QPoint> TForm1::SeaKey(const TStringGrid* sea, int& Key)
{
    if (SpeechKey(Key)) {
        Key = 0;
        return std::nullopt;
    }
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter && Key != Qt::Key_Space)
        return std::nullopt;
    Key = 0;
    // Where a press on the current cell would land.
    return sea->CellRect(sea->Col(), sea->Row()).center();
}

void TForm1::sgSeaKeyDown(QObject* Sender, int& Key, TShiftState Shift)
{
    // A right press: the selection is offered as a ship.
    if (const std::optional<QPoint> at = SeaKey(sgSea, Key))
        sgSeaMouseDown(Sender, mbRight, Shift | ssRight, at->x(), at->y());
}

void TForm1::SgSea3KeyDown(QObject* Sender, int& Key, TShiftState Shift)
{
    // A press on the current cell: a shot at it, if the battle allows one.
    if (const std::optional<QPoint> at = SeaKey(SgSea3, Key))
        sgSea2MouseDown(Sender, mbLeft, Shift | ssLeft, at->x(), at->y());
}
