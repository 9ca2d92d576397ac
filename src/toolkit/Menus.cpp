#include "Menus.h"
#include <QAction>
#include <QMenuBar>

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
    subMenu_->addAction(item->Action());
    items_.push_back(item);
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
    if (bar_ != nullptr)
        bar_->addAction(item->Action());
}

QMenuBar* TMainMenu::CreateMenuBar(QWidget* form)
{
    bar_ = new QMenuBar(form);
    // Inside the window on every desktop, where the layout expects it.
    bar_->setNativeMenuBar(false);
    for (TMenuItem* item : items_)
        bar_->addAction(item->Action());
    return bar_;
}
