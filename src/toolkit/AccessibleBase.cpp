/*
 * Gives the toolkit's controls their accessible children, state and actions. Each child query
 * builds the list of shown children afresh, so an index holds only until a child is shown or
 * hidden. Actions pass the same gate when listed and when carried out, as a modal box may open in
 * between. Child interfaces with no object of their own are kept by id in a cache, where a
 * replaced one waits before it is deleted.
 */
#include "toolkit/AccessibleBase.h"
#include "toolkit/Accessibility.h"
#include <QWidget>

bool AccessibleActs(const QObject* object)
{
    return InAccessibleReach(object) && !BlockedByModal(object) && !AccessibleActionsHeld();
}

QString WithoutMnemonic(const QString& caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The character after an ampersand is copied unseen, so a pair gives one; an ampersand at
        // the very end stays: "A&&B&" reads "A&B&".
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain;
}

void SetVisibility(QAccessible::State& state, const QWidget* widget)
{
    const QWidget* window = widget->window();
    // isVisibleTo leaves the window's own hiding out of account: a shown button in a closed window
    // gets invisible false and offscreen true.
    const bool shownInWindow = widget == window ? !widget->isHidden() : widget->isVisibleTo(window);
    state.invisible = !shownInWindow;
    state.offscreen = shownInWindow && !window->isVisible();
}

QRect GlobalRect(const QWidget* widget, const QRect& local)
{
    return QRect(widget->mapToGlobal(local.topLeft()), local.size());
}

int ReachableWidget::childCount() const
{
    return int(ShownChildren(widget()).size());
}

QAccessibleInterface* ReachableWidget::child(int index) const
{
    const QList<QWidget*> shown = ShownChildren(widget());
    if (index < 0 || index >= shown.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(shown[index]);
}

int ReachableWidget::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr)
        return -1;
    const QList<QWidget*> shown = ShownChildren(widget());
    return int(shown.indexOf(qobject_cast<QWidget*>(child->object())));
}

QAccessibleInterface* ReachableWidget::childAt(int x, int y) const
{
    const QList<QWidget*> shown = ShownChildren(widget());
    // The front-most child first.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(*it);
        if (iface != nullptr && iface->rect().contains(x, y))
            return iface;
    }
    return nullptr;
}

QAccessible::State ReachableWidget::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    SetVisibility(state, widget());
    return state;
}

QStringList ReachableWidget::actionNames() const
{
    return AccessibleActs(widget()) ? QAccessibleWidget::actionNames() : QStringList();
}

void ReachableWidget::doAction(const QString& actionName)
{
    if (AccessibleActs(widget()))
        QAccessibleWidget::doAction(actionName);
}

bool ReachableWidget::inReach() const
{
    return InAccessibleReach(widget());
}

QAccessibleInterface* ChildCache::find(int key) const
{
    // An id whose interface Qt has already deleted gives null too, so get() makes a new one and
    // replaces the id.
    const auto found = ids_.find(key);
    return found == ids_.end() ? nullptr : QAccessible::accessibleInterface(found->second);
}

void ChildCache::renew(int key)
{
    const auto found = ids_.find(key);
    if (found == ids_.end())
        return;
    retire(found->second);
    ids_.erase(found);
}

void ChildCache::clear()
{
    for (const auto& entry : ids_)
        QAccessible::deleteAccessibleInterface(entry.second);
    ids_.clear();
    // Retiring 0 deletes the interface still waiting and leaves none.
    retire(0);
}

void ChildCache::retire(QAccessible::Id id)
{
    // One interface waits for all keys together: renewing key 1, then key 2, deletes the old
    // interface of key 1.
    if (retired_ != 0 && QAccessible::accessibleInterface(retired_))
        QAccessible::deleteAccessibleInterface(retired_);
    retired_ = id;
}
