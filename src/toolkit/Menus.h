#pragma once
// The main menu bar and its items, and the pop-up menu.
#include "toolkit/Events.h"
#include <QMenu>
#include <QObject>
#include <QString>
#include <vector>

class QAction;
class QMenuBar;
class TMainMenu;

class TMenuItem : public QObject {
    Q_OBJECT
public:
    explicit TMenuItem(QObject* owner, const QString& caption);
    ~TMenuItem() override;
    void SetCaption(const QString& caption);
    QString Caption() const;
    // An invisible item is taken out of its menu altogether, so that neither
    // the keyboard nor an assistive tool can reach it; Click() still runs it.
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
    friend class TMainMenu;
    // Puts the visible items' actions into the drop-down, in their order.
    void fillSubMenu();

    QAction* action_;
    QMenu* subMenu_ = nullptr;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;     // the drop-down holding this item
    TMainMenu* mainMenu_ = nullptr;   // or the menu bar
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
    // Gives the keyboard to the menu bar, as a lone Alt does: its first
    // title highlighted, the arrows moving and opening, Escape leaving. When
    // the bar has the keyboard already, gives it back, as a second Alt does.
    void SwitchKeyboard();

private:
    friend class TMenuItem;
    void fillBar();

    std::vector<TMenuItem*> items_;
    QMenuBar* bar_ = nullptr;
};

// A pop-up menu; the program's one is empty and attached to nothing.
class TPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TPopupMenu(QWidget* parent) : QMenu(parent) {}
};
