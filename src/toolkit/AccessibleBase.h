#pragma once
// What the toolkit's accessible interfaces share, for their own use: what an
// assistive tool may act on, a control's visibility and rectangles, and the
// cache of child interfaces that are no objects of their own.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QRect>
#include <map>

class QWidget;

// An action is carried out only within reach, where no modal box blocks it,
// and not while the program is still starting.
bool AccessibleActs(const QObject* object);

// Whether a control can be seen, as the desktop's assistive tools take it: a
// control hidden only with its window is visible there but off the screen,
// so that a tool that learns of it before the window opens knows it visible
// and has only its showing to hear of (which is all Qt tells it).
void SetVisibility(QAccessible::State& state, const QWidget* widget);

// A caption as it reads: "&OK" reads "OK"; "&&" stands for one ampersand.
QString WithoutMnemonic(const QString& caption);

// A rectangle of a widget's own, in screen coordinates.
QRect GlobalRect(const QWidget* widget, const QRect& local);

// The base of every toolkit control's interface: its children are the shown
// ones, and it acts only while it is itself within reach.
class ReachableWidget : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

protected:
    bool inReach() const;
};

// Child interfaces that are no QObjects are registered with Qt, which hands
// out their ids; their owner releases them when it goes.
class ChildCache {
public:
    ChildCache() = default;
    ChildCache(const ChildCache&) = delete;
    ChildCache& operator=(const ChildCache&) = delete;
    ~ChildCache() { clear(); }

    template <typename Make>
    QAccessibleInterface* get(int key, Make make) const
    {
        if (QAccessibleInterface* iface = find(key))
            return iface;
        QAccessibleInterface* iface = make();
        ids_[key] = QAccessible::registerAccessibleInterface(iface);
        return iface;
    }

    QAccessibleInterface* find(int key) const;

    // The next get() makes a new interface for the key. The old one lives on
    // until the next renewal: events sent about it a moment ago are still
    // read through it.
    void renew(int key);

    void clear();

private:
    void retire(QAccessible::Id id);

    mutable std::map<int, QAccessible::Id> ids_;
    QAccessible::Id retired_ = 0;
};
