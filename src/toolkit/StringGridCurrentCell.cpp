// The string grid's current cell as assistive tools hear of it: the news it
// carries, the keyboard a window lends a disabled grid, and the focus event
// that presents the cell.
#include "toolkit/Accessibility.h"
#include "toolkit/StringGrid.h"
#include <QAccessible>
#include <utility>

void TStringGrid::Announce(const QString& news)
{
    if (!HasKeyboard()) {
        news_.clear();
        newsNumber_ = 0;
        return;
    }
    // Qt 6.4 has no event that carries news of its own; Qt 6.8's
    // QAccessibleAnnouncementEvent could, once the game moves past 6.4. Till
    // then the news rides on the current cell, presented again.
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
    // Lent while the window waits for the focus (a box has just handed it
    // back, and the window manager gives it later): the cell is presented
    // when the window gets it, or Qt would tell only of the window.
    presentWhenWindowFocused_ = lent && !HasKeyboard();
    if (presentWhenWindowFocused_)
        window()->installEventFilter(this);
    else if (lent)
        notifyCurrentCellFocused();
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::FocusIn && presentWhenWindowFocused_) {
        window()->removeEventFilter(this);
        // Queued, as for the grid's own focus: Qt tells assistive tools of
        // the window's focus after its handlers, and the cell must come last.
        QMetaObject::invokeMethod(
            this, [this] {
                if (std::exchange(presentWhenWindowFocused_, false) && HasKeyboard()) {
                    update(CellRect(col_, row_));
                    notifyCurrentCellFocused();
                }
            },
            Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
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
