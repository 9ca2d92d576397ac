// The seas by keyboard: the arrows move a sea's current cell (the grid does
// that), and Enter or Space there is the mouse press it stands for, run
// through the same handler with the same rules. The keys for the ear are the
// ear's (BattleEar.h). After a game, when both seas are disabled, the window
// takes the keys and reads the seas with them.
#include "BattleEar.h"
#include "SeaKeys.h"
#include "Unit1.h"
#include <QKeyEvent>

std::optional<QPoint> TForm1::SeaKey(TStringGrid* sea, int& Key, TShiftState Shift)
{
    if (Ear->KeyOnSea(sea, Key) || JumpKey(sea, Key, Shift) || EdgeKey(sea, Key)) {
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
    if (const std::optional<QPoint> at = SeaKey(sgSea, Key, Shift))
        sgSeaMouseDown(Sender, mbRight, Shift | ssRight, at->x(), at->y());
}

void TForm1::SgSea3KeyDown(QObject* Sender, int& Key, TShiftState Shift)
{
    // A press on the current cell: a shot at it, if the battle allows one;
    // a cell that takes no shot says why.
    if (const std::optional<QPoint> at = SeaKey(SgSea3, Key, Shift)) {
        const int col = SgSea3->Col();
        const int row = SgSea3->Row();
        const bool shot = TakesShot(col, row);
        sgSea2MouseDown(Sender, mbLeft, Shift | ssLeft, at->x(), at->y());
        if (!shot)
            Ear->NoShotAt(col, row);
    }
}

bool TForm1::JumpKey(TStringGrid* sea, int Key, TShiftState Shift)
{
    // With Ctrl or Alt the key is the menu's, the desktop's or the screen
    // reader's.
    if (Shift & (ssCtrl | ssAlt))
        return false;
    int col = sea->Col();
    int row = sea->Row();
    QString letters;
    for (int i = 1; i <= SeaSize; ++i)
        letters += LetterText(ColLetters[i]);
    if (const std::optional<int> column = ColumnOfKey(Key, letters))
        col = *column;
    else if (const std::optional<int> digit = RowOfKey(Key))
        row = *digit;
    else
        return false;
    // The move says the cell as an arrow does; a key that names the current
    // cell says it again.
    if (!sea->MoveToCell(col, row, Shift & ssShift))
        sea->Announce(QString());
    return true;
}

bool TForm1::EdgeKey(TStringGrid* sea, int Key)
{
    // An arrow that would leave the sea moves nothing: it says so.
    const bool atEdge = (Key == Qt::Key_Left && sea->Col() == 1) || (Key == Qt::Key_Right && sea->Col() == SeaSize)
                        || (Key == Qt::Key_Up && sea->Row() == 1) || (Key == Qt::Key_Down && sea->Row() == SeaSize);
    if (atEdge)
        Ear->AtEdge();
    return atEdge;
}

void TForm1::ReadSeasByKeys(TStringGrid* sea)
{
    // The sea comes to the keyboard anew: what it last told is not news now.
    if (!sea->HasKeyboard())
        sea->Announce(QString());
    setFocus();
    for (TStringGrid* each : {SgSea3, sgSea})
        each->LendKeyboard(each == sea);
}

TStringGrid* TForm1::SeaReadByKeys() const
{
    // Only while the window itself holds the focus: keys that a sea with
    // the focus leaves come here as well.
    if (!hasFocus())
        return nullptr;
    return SgSea3->HasKeyboard() ? SgSea3 : sgSea->HasKeyboard() ? sgSea : nullptr;
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    TStringGrid* sea = SeaReadByKeys();
    if (sea != nullptr
        && (Ear->KeyOnSea(sea, event->key()) || EdgeKey(sea, event->key())
            || sea->MoveByKey(event->key(), event->modifiers())
            || JumpKey(sea, event->key(), ShiftOf(event->modifiers())))) {
        event->accept();
        return;
    }
    TForm::keyPressEvent(event);
}

bool TForm1::focusNextPrevChild(bool next)
{
    // Tab goes from one sea to the other while the window reads them.
    if (const TStringGrid* sea = SeaReadByKeys()) {
        ReadSeasByKeys(sea == SgSea3 ? sgSea : SgSea3);
        return true;
    }
    // In placement and in battle one sea takes the keys, and keeps them.
    // (Qt asks here too when it moves the focus off a sea being disabled.)
    if ((sgSea->hasFocus() && sgSea->isEnabled()) || (SgSea3->hasFocus() && SgSea3->isEnabled())) {
        Ear->TabStays();
        return true;
    }
    return TForm::focusNextPrevChild(next);
}
