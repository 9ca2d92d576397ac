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
    // The cell is presented now, with its news: not again for the window's focus.
    presentWhenWindowFocused_ = false;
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
    // The window's focus comes and goes while the keyboard is lent.
    if (lent)
        window()->installEventFilter(this);
    else
        window()->removeEventFilter(this);
    if (lent && !presentWhenWindowFocused_)
        notifyCurrentCellFocused();
}

void TStringGrid::focusOutEvent(QFocusEvent* event)
{
    update(CellRect(col_, row_));
    // News is told once: the cell comes back without it (see Announce).
    news_.clear();
    QWidget::focusOutEvent(event);
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::FocusOut && keyboardLent_)
        news_.clear();
    if (watched == window() && event->type() == QEvent::FocusIn && presentWhenWindowFocused_) {
        // Queued, as for the grid's own focus: Qt tells assistive tools of
        // the window's focus after its handlers, and the cell must come last.
        // Twice, so that news queued for the same focus change (a program's
        // answer to QApplication::focusChanged) comes first and presents the
        // cell once, with it (Announce).
        QMetaObject::invokeMethod(
            this, [this] {
                QMetaObject::invokeMethod(
                    this, [this] {
                        if (std::exchange(presentWhenWindowFocused_, false) && HasKeyboard()) {
                            update(CellRect(col_, row_));
                            notifyCurrentCellFocused();
                        }
                    },
                    Qt::QueuedConnection);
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
