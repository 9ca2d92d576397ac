#pragma once
// The main menu bar and its items, and the pop-up menu.
#include "Events.h"
#include <QMenu>
#include <QObject>
#include <QString>
#include <vector>

class QAction;
class QMenuBar;

class TMenuItem : public QObject {
    Q_OBJECT
public:
    explicit TMenuItem(QObject* owner, const QString& caption);
    ~TMenuItem() override;
    void SetCaption(const QString& caption);
    QString Caption() const;
    void SetVisible(bool visible);
    bool Visible() const;
    // Makes this item a drop-down holding `item`.
    void Add(TMenuItem* item);
    const std::vector<TMenuItem*>& Items() const { return items_; }
    TNotifyEvent OnClick;
    void Click();
    QAction* Action() const { return action_; }
    QMenu* SubMenu() const { return subMenu_; }

private:
    QAction* action_;
    QMenu* subMenu_ = nullptr;
    std::vector<TMenuItem*> items_;
};

class TMainMenu : public QObject {
    Q_OBJECT
public:
    explicit TMainMenu(QObject* owner);
    void Add(TMenuItem* item);
    const std::vector<TMenuItem*>& Items() const { return items_; }
    // Builds the Qt menu bar for a form; called by TForm::SetMenu.
    QMenuBar* CreateMenuBar(QWidget* form);
    QMenuBar* MenuBar() const { return bar_; }

private:
    std::vector<TMenuItem*> items_;
    QMenuBar* bar_ = nullptr;
};

// A pop-up menu; the program's one is empty and attached to nothing.
class TPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TPopupMenu(QWidget* parent) : QMenu(parent) {}
};
