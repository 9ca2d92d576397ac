/*
 * Answers an assistive tool's questions about a memo's text and carries out its caret, selection
 * and scroll requests. Offsets count characters of the box's plain text and serve as cursor
 * positions in its document. Requests that change the caret, the selection or the scrolling first
 * ask AccessibleActs and do nothing when it refuses, while reading is not held back. Offsets from
 * the tool are clamped or refused before they reach a cursor.
 */
#include "toolkit/MemoAccessible.h"
#include "toolkit/Memo.h"
#include <QFontMetrics>
#include <QScrollBar>
#include <algorithm>
#include <QTextCursor>
#include <QTextDocument>

MemoAccessible::MemoAccessible(TMemo* memo) : ReachableWidget(memo, QAccessible::EditableText) {}

TMemo* MemoAccessible::memo() const
{
    return static_cast<TMemo*>(widget());
}

void* MemoAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return ReachableWidget::interface_cast(type);
}

QString MemoAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return memo()->toPlainText();
    return ReachableWidget::text(t);
}

QAccessible::State MemoAccessible::state() const
{
    QAccessible::State state = ReachableWidget::state();
    state.readOnly = true;
    state.editable = false;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

void MemoAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = memo()->textCursor();
    if (selectionIndex == 0 && cursor.hasSelection()) {
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
}

int MemoAccessible::selectionCount() const
{
    return memo()->textCursor().hasSelection() ? 1 : 0;
}

void MemoAccessible::addSelection(int startOffset, int endOffset)
{
    // The box has one selection at most, so adding one replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void MemoAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0 || !AccessibleActs(memo()))
        return;
    QTextCursor cursor = memo()->textCursor();
    cursor.clearSelection();
    memo()->setTextCursor(cursor);
}

void MemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0 || !AccessibleActs(memo()))
        return;
    const int count = characterCount();
    QTextCursor cursor(memo()->document());
    // The first position sets the anchor and the second moves the caret alone, so a start behind
    // the end selects backwards, with the caret in front.
    cursor.setPosition(std::clamp(startOffset, 0, count));
    cursor.setPosition(std::clamp(endOffset, 0, count), QTextCursor::KeepAnchor);
    memo()->setTextCursor(cursor);
}

int MemoAccessible::cursorPosition() const
{
    return memo()->textCursor().position();
}

void MemoAccessible::setCursorPosition(int position)
{
    if (!AccessibleActs(memo()))
        return;
    QTextCursor cursor(memo()->document());
    cursor.setPosition(std::clamp(position, 0, characterCount()));
    memo()->setTextCursor(cursor);
}

QString MemoAccessible::text(int startOffset, int endOffset) const
{
    const QString all = memo()->toPlainText();
    // With 10 characters, 8 to 20 becomes 8 to 10 and gives two characters; 7 to 3 becomes 7 to 7
    // and gives none.
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    endOffset = std::clamp(endOffset, startOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int MemoAccessible::characterCount() const
{
    return int(memo()->toPlainText().size());
}

QRect MemoAccessible::characterRect(int offset) const
{
    // An offset equal to the count is a valid caret place but has no character, so it gets an
    // empty rectangle.
    if (offset < 0 || offset >= characterCount())
        return QRect();
    QTextCursor cursor(memo()->document());
    cursor.setPosition(offset);
    // cursorRect gives the thin caret, so its width is replaced by the character's advance.
    QRect character = memo()->cursorRect(cursor);
    character.setWidth(QFontMetrics(memo()->font()).horizontalAdvance(text(offset, offset + 1)));
    return GlobalRect(memo()->viewport(), character);
}

int MemoAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = memo()->viewport()->mapFromGlobal(point);
    if (!memo()->viewport()->rect().contains(local))
        return -1;
    // The nearest caret place, which behind the last character is the count itself.
    return memo()->cursorForPosition(local).position();
}

void MemoAccessible::scrollToSubstring(int startIndex, int)
{
    if (!AccessibleActs(memo()))
        return;
    QTextCursor cursor(memo()->document());
    cursor.setPosition(std::clamp(startIndex, 0, characterCount()));
    // Scrolled, not moved to: the caret stays where the user left it.
    const QRect target = memo()->cursorRect(cursor);
    // The rectangle is relative to the viewport: with the bar at 40, a line whose top is at 150
    // moves the bar to 190, and one at -30 moves it back to 10.
    if (!memo()->viewport()->rect().contains(target))
        memo()->verticalScrollBar()->setValue(memo()->verticalScrollBar()->value() + target.top());
}

// One run of the box's own font: nothing to tell apart.
QString MemoAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}
