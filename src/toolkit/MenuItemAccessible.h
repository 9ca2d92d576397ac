#pragma once
// An item of a menu bar or a drop-down as assistive tools see it: what Qt's
// own item offers, but its actions kept to the toolkit's rule, so that an
// item behind a modal box, or of a hidden window, runs nothing.
#include <QAccessible>
#include <QPointer>

class QAction;
class QWidget;

class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuItemAccessible(QAction* action);

    // Whether the action stands in a menu bar or a drop-down.
    static bool Shows(const QAction* action);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    // The menu bar or drop-down that shows the action.
    QWidget* owner() const;

    QPointer<QAction> action_;
};
