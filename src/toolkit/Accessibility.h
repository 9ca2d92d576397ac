#pragma once
// The events of the toolkit's accessibility: how a control tells assistive
// tools what changed, who hears of it, and the start-up hold of actions. The
// controls call it; it knows none of them. What the user cannot see, no
// assistive tool reaches: a hidden control sends no news (and, in the
// interfaces built on this, is out of the tree and offers no action).
#include <QList>
#include <functional>

class QAccessibleEvent;
class QObject;
class QWidget;

// Whether an object is within an assistive tool's reach: no widget that is
// hidden, or whose window is. Code still clicks hidden buttons directly.
bool InAccessibleReach(const QObject* object);

// The child controls an assistive tool may see: those shown in their parent
// (as Qt lists them, without windows and pop-ups of their own, the focus
// frame and the rubber band).
QList<QWidget*> ShownChildren(const QWidget* parent);

// Whether a modal window (a message box) blocks the object's window: then
// the mouse and the keys cannot reach it, and no assistive tool may act on
// it either, though it may still read it.
bool BlockedByModal(const QObject* object);

// While held, no control carries out an assistive tool's action (the
// program is still starting).
void HoldAccessibleActions(bool held);
bool AccessibleActionsHeld();

// Every accessibility event of the toolkit's controls goes through
// NotifyAccessibility. Qt passes events on only while an assistive tool
// listens; an observer (a test) sees them regardless.
using TAccessibilityObserver = std::function<void(QAccessibleEvent* event)>;
void SetAccessibilityObserver(TAccessibilityObserver observer);
// Whether anyone would receive an event: worth building one.
bool AccessibilityWanted();
void NotifyAccessibility(QAccessibleEvent* event);
// Holds Qt's own events to the same rule on their way to the desktop: no news
// of what is out of reach. Installed once by the toolkit.
void KeepAccessibleNewsWithinReach();

// A window was shown or hidden: it, and every control shown within it, come
// into sight or leave it.
void NotifyWindowShowing(QWidget* window);
