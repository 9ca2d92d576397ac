#include "Accessibility.h"
#include <QAccessible>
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

}  // namespace

bool InAccessibleReach(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget == nullptr || widget->isVisible();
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
    if (!InAccessibleReach(event->object()))
        return;
    if (Observer())
        Observer()(event);
    QAccessible::updateAccessibility(event);
}
