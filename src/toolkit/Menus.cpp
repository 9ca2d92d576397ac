#include "toolkit/Menus.h"
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionMenuItem>

namespace {

// A menu bar that shows where the keyboard is. Given the keyboard by F10 or
// a lone Alt, Qt's bar marks its current title only in styles that draw a
// focused title (Fusion draws none), so the user could not see where the
// arrows go. With the keyboard, the current title is drawn as an opened one
// is, as the desktops' menus show it; under the mouse the bar is unchanged.
class TMenuBar : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override
    {
        QMenuBar::initStyleOption(option, action);
        if (hasFocus() && (option->state & QStyle::State_Selected))
            option->state |= QStyle::State_Sunken;
    }
};

// A menu holds the actions of its visible items only.
void FillMenu(QWidget* menu, const std::vector<TMenuItem*>& items)
{
    for (QAction* action : menu->actions())
        menu->removeAction(action);
    for (TMenuItem* item : items)
        if (item->Visible())
            menu->addAction(item->Action());
}

}  // namespace

TMenuItem::TMenuItem(QObject* owner, const QString& caption)
    : QObject(owner), action_(new QAction(caption, this))
{
    connect(action_, &QAction::triggered, this, [this] { Click(); });
}

TMenuItem::~TMenuItem()
{
    delete subMenu_;
}

void TMenuItem::SetCaption(const QString& caption)
{
    action_->setText(caption);
}

QString TMenuItem::Caption() const
{
    return action_->text();
}

void TMenuItem::SetVisible(bool visible)
{
    action_->setVisible(visible);
    if (parent_ != nullptr)
        parent_->fillSubMenu();
    else if (mainMenu_ != nullptr)
        mainMenu_->fillBar();
}

bool TMenuItem::Visible() const
{
    return action_->isVisible();
}

void TMenuItem::Add(TMenuItem* item)
{
    if (subMenu_ == nullptr) {
        subMenu_ = new QMenu();
        subMenu_->setTitle(action_->text());
        action_->setMenu(subMenu_);
    }
    items_.push_back(item);
    item->parent_ = this;
    fillSubMenu();
}

void TMenuItem::fillSubMenu()
{
    if (subMenu_ != nullptr)
        FillMenu(subMenu_, items_);
}

void TMenuItem::Click()
{
    if (OnClick)
        OnClick(this);
}

TMainMenu::TMainMenu(QObject* owner) : QObject(owner) {}

void TMainMenu::Add(TMenuItem* item)
{
    items_.push_back(item);
    item->mainMenu_ = this;
    fillBar();
}

void TMainMenu::fillBar()
{
    if (bar_ != nullptr)
        FillMenu(bar_, items_);
}

QMenuBar* TMainMenu::CreateMenuBar(QWidget* form)
{
    bar_ = new TMenuBar(form);
    // Inside the window on every desktop, where the layout expects it.
    bar_->setNativeMenuBar(false);
    fillBar();
    return bar_;
}

void TMainMenu::SwitchKeyboard()
{
    if (bar_ == nullptr || !bar_->isVisible() || bar_->actions().isEmpty())
        return;
    // The bar holds the focus while it has the keyboard, an opened drop-down
    // included; then the same key gives the keyboard back.
    const bool leaving = bar_->hasFocus();
    if (leaving)
        bar_->setActiveAction(nullptr);  // closes an opened drop-down
    // The bar watches its window for an Alt that no shortcut claims and is
    // released alone; that is the way in and out it knows.
    QWidget* window = bar_->window();
    QKeyEvent altPressed(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &altPressed);
    QKeyEvent altReleased(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &altReleased);
    // A style without that way in: open the first menu instead.
    if (!leaving && bar_->activeAction() == nullptr)
        bar_->setActiveAction(bar_->actions().first());
}
