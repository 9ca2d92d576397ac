#include "toolkit/Accessibility.h"
#include <QAccessible>
#include <QApplication>
#include <QFocusFrame>
#include <QMenu>
#include <QWidget>
#include <utility>

namespace {

bool& ActionsHeld()
{
    static bool held = false;
    return held;
}

TAccessibilityObserver& Observer()
{
    static TAccessibilityObserver observer;
    return observer;
}

// What may be told of an object: anything while it is within reach; out of
// it, only that it came, went, or left sight, which tells nothing of it. A
// screen reader that heard of a control in a hidden window would keep the
// states it read then, and Qt never tells it that the control became
// visible, only that it is showing.
bool Tellable(QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::ObjectCreated:
    case QAccessible::ObjectDestroyed:  // from the object's destructor: not asked of it
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
    case QAccessible::ParentChanged:
    case QAccessible::StateChanged:
        return true;
    default:
        return InAccessibleReach(event->object());
    }
}

// Every event of every control, Qt's own included, passes here on its way to
// the desktop's assistive tools.
void PassOnWithinReach(QAccessibleEvent* event)
{
    if (!Tellable(event))
        return;
    // Qt hands an event to the desktop only while no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(PassOnWithinReach);
}

// The controls within a window, not those of windows of their own.
void NotifyControlsShowing(QWidget* parent)
{
    for (QWidget* child : ShownChildren(parent)) {
        QAccessible::State changed;
        changed.offscreen = true;
        QAccessibleStateChangeEvent event(child, changed);
        NotifyAccessibility(&event);
        NotifyControlsShowing(child);
    }
}

}  // namespace

bool InAccessibleReach(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget == nullptr || widget->isVisible();
}

QList<QWidget*> ShownChildren(const QWidget* parent)
{
    QList<QWidget*> shown;
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child->isWindow() || child->isHidden())
            continue;
        if (qobject_cast<QFocusFrame*>(child) || qobject_cast<QMenu*>(child))
            continue;
        if (child->objectName() == QLatin1String("qt_rubberband"))
            continue;
        shown.append(child);
    }
    return shown;
}

bool BlockedByModal(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    const QWidget* modal = QApplication::activeModalWidget();
    if (widget == nullptr || modal == nullptr)
        return false;
    // A modal window blocks every window but itself and those it opened.
    for (const QWidget* window = widget->window(); window != nullptr;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr)
        if (window == modal)
            return false;
    return true;
}

void HoldAccessibleActions(bool held)
{
    ActionsHeld() = held;
}

bool AccessibleActionsHeld()
{
    return ActionsHeld();
}

void SetAccessibilityObserver(TAccessibilityObserver observer)
{
    Observer() = std::move(observer);
}

bool AccessibilityWanted()
{
    return QAccessible::isActive() || Observer();
}

void NotifyAccessibility(QAccessibleEvent* event)
{
    // No news of what no one may see: a hidden grid's texts stay unread.
    if (!Tellable(event))
        return;
    if (Observer())
        Observer()(event);
    QAccessible::updateAccessibility(event);
}

void NotifyWindowShowing(QWidget* window)
{
    if (!AccessibilityWanted())
        return;
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(window, changed);
    NotifyAccessibility(&event);
    NotifyControlsShowing(window);
}

void KeepAccessibleNewsWithinReach()
{
    QAccessible::installUpdateHandler(PassOnWithinReach);
}
