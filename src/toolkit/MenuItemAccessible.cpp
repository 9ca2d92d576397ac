/*
 * Presents one menu action to assistive tools and lets them press it or open its drop-down. The
 * menu itself is not stored: owner looks up the bar or menu holding the action at each call, and
 * the item's place, state and actions follow from it. Once the action is deleted or taken out of
 * its menus, owner is null, the object is invalid and it offers no actions. doAction carries out
 * only what actionNames offers at that moment.
 */
#include "toolkit/MenuItemAccessible.h"
#include "toolkit/AccessibleBase.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QWindow>

namespace {

// The first bar or menu among the action's objects wins and other kinds are passed over. The
// result is a QMenuBar or a QMenu, which the casts to QMenu further down rely on.
QWidget* MenuShowing(const QAction* action)
{
    for (QObject* object : action->associatedObjects())
        if (qobject_cast<QMenu*>(object) != nullptr || qobject_cast<QMenuBar*>(object) != nullptr)
            return static_cast<QWidget*>(object);
    return nullptr;
}

// Where an item is used: the menu bar that its drop-downs hang from, or a
// pop-up menu of its own. An item of a closed drop-down is as much in reach
// as its bar (tools press items without opening their menus), and no more.
QWidget* MenuInUse(QWidget* menu)
{
    // From a nested drop-down the walk goes to the outer one and on to the bar, which is no QMenu
    // and so ends it. The limit of 16 steps ends it even if menus hang in a circle.
    for (int depth = 0; depth < 16; ++depth) {
        auto* dropDown = qobject_cast<QMenu*>(menu);
        QWidget* above = dropDown != nullptr ? MenuShowing(dropDown->menuAction()) : nullptr;
        if (above == nullptr)
            return menu;
        menu = above;
    }
    return menu;
}

}  // namespace

MenuItemAccessible::MenuItemAccessible(QAction* action) : action_(action) {}

bool MenuItemAccessible::Shows(const QAction* action)
{
    return MenuShowing(action) != nullptr;
}

QWidget* MenuItemAccessible::owner() const
{
    return action_ ? MenuShowing(action_) : nullptr;
}

bool MenuItemAccessible::isValid() const
{
    return owner() != nullptr;
}

QObject* MenuItemAccessible::object() const
{
    return action_;
}

QWindow* MenuItemAccessible::window() const
{
    const QWidget* menu = owner();
    return menu != nullptr ? menu->window()->windowHandle() : nullptr;
}

QAccessibleInterface* MenuItemAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(owner());
}

QAccessibleInterface* MenuItemAccessible::child(int index) const
{
    if (index != 0 || !action_ || action_->menu() == nullptr)
        return nullptr;
    return QAccessible::queryAccessibleInterface(action_->menu());
}

int MenuItemAccessible::childCount() const
{
    return action_ && action_->menu() != nullptr ? 1 : 0;
}

int MenuItemAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Qt keeps one interface for each object, so the same drop-down gives the same pointer and
    // comparing pointers is enough.
    return child != nullptr && child == this->child(0) ? 0 : -1;
}

QAccessibleInterface* MenuItemAccessible::childAt(int, int) const
{
    return nullptr;
}

QString MenuItemAccessible::text(QAccessible::Text t) const
{
    if (!action_)
        return QString();
    switch (t) {
    case QAccessible::Name:
        return WithoutMnemonic(action_->text());
    case QAccessible::Accelerator:
        return action_->shortcut().toString(QKeySequence::NativeText);
    default:
        return QString();
    }
}

QRect MenuItemAccessible::rect() const
{
    QWidget* menu = owner();
    if (menu == nullptr)
        return QRect();
    QRect local;
    if (auto* bar = qobject_cast<QMenuBar*>(menu))
        local = bar->actionGeometry(action_);
    else
        local = static_cast<QMenu*>(menu)->actionGeometry(action_);
    return GlobalRect(menu, local);
}

QAccessible::Role MenuItemAccessible::role() const
{
    return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

// The states Qt's own item reports, so that a screen reader speaks it as
// before.
QAccessible::State MenuItemAccessible::state() const
{
    QAccessible::State state;
    QWidget* menu = owner();
    if (menu == nullptr || !action_)
        return state;
    // An item of a closed drop-down is reported invisible, though actionNames may still offer it.
    state.invisible = !menu->isVisible() || !action_->isVisible();
    if (auto* bar = qobject_cast<QMenuBar*>(menu))
        state.focused = bar->activeAction() == action_;
    else
        state.focused = static_cast<QMenu*>(menu)->activeAction() == action_;
    state.hotTracked = menu->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
    state.disabled = action_->isSeparator() || !action_->isEnabled();
    state.checkable = action_->isCheckable();
    state.checked = action_->isChecked();
    return state;
}

void* MenuItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList MenuItemAccessible::actionNames() const
{
    // A non-null owner means that action_ is alive, so it is read below without a check. Reach is
    // judged at the menu in use, since the drop-down itself may be closed.
    QWidget* menu = owner();
    if (menu == nullptr || action_->isSeparator() || !action_->isEnabled() || !AccessibleActs(MenuInUse(menu)))
        return {};
    return {action_->menu() != nullptr ? showMenuAction() : pressAction()};
}

void MenuItemAccessible::doAction(const QString& actionName)
{
    // Asked again here, because the item may have been disabled or put out of reach since the tool
    // read the names.
    if (!actionNames().contains(actionName))
        return;
    if (actionName == pressAction()) {
        action_->trigger();
        return;
    }
    QMenu* dropDown = action_->menu();
    // Showing works as a switch: an open drop-down is hidden, otherwise its item is made the
    // active one of the bar or menu it stands in.
    if (dropDown->isVisible()) {
        dropDown->hide();
    } else if (auto* bar = qobject_cast<QMenuBar*>(owner())) {
        bar->setActiveAction(action_);
    } else {
        static_cast<QMenu*>(owner())->setActiveAction(action_);
    }
}

QStringList MenuItemAccessible::keyBindingsForAction(const QString&) const
{
    return {};
}
