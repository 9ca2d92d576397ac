// The string grid's current cell as assistive tools hear of it: the news it
// carries, the keyboard a window lends a disabled grid, and the focus event
// that presents the cell.
#include "Accessibility.h"
#include "StringGrid.h"
#include <QAccessible>

void TStringGrid::Announce(const QString& news)
{
    if (!HasKeyboard()) {
        news_.clear();
        newsNumber_ = 0;
        return;
    }
    news_ = news;
    newsNumber_ = ++newsTold_;
    notifyCurrentCellFocused();
}

QString TStringGrid::CellNews(int col, int row) const
{
    return col == col_ && row == row_ ? news_ : QString();
}

int TStringGrid::CellNewsNumber(int col, int row) const
{
    return col == col_ && row == row_ ? newsNumber_ : 0;
}

void TStringGrid::LendKeyboard(bool lent)
{
    keyboardLent_ = lent;
    update(CellRect(col_, row_));
    if (lent && HasKeyboard())
        notifyCurrentCellFocused();
}

bool TStringGrid::HasKeyboard() const
{
    return hasFocus() || (keyboardLent_ && window()->hasFocus());
}

void TStringGrid::notifyCurrentCellFocused()
{
    if (!AccessibilityWanted() || col_ >= colCount_ || row_ >= rowCount_)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(AccessibleIndex(col_, row_));
    NotifyAccessibility(&focus);
}
