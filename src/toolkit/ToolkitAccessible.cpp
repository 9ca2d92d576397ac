/*
 * Supplies Qt with the accessible interfaces of the toolkit's controls and of the program itself.
 * InstallToolkitAccessibility registers ToolkitFactory; Qt then calls it with a class name and an
 * object, and it answers with a new interface or nullptr. Most of the interfaces build on
 * ReachableWidget and change only the name, state, children or actions that differ. Status panels
 * are not widgets, so the status bar's interface makes and keeps one for each index. The program's
 * name is shared state: SetProgramAccessibleName writes it and ApplicationAccessible reads it
 * whenever it is asked.
 */
#include "toolkit/ToolkitAccessible.h"
#include "toolkit/AccessibleBase.h"
#include "toolkit/AccessibleExtents.h"
#include "toolkit/Accessibility.h"
#include "toolkit/AssistiveToolsWatch.h"
#include "toolkit/Buttons.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Memo.h"
#include "toolkit/MemoAccessible.h"
#include "toolkit/MenuItemAccessible.h"
#include "toolkit/StringGrid.h"
#include "toolkit/StringGridAccessible.h"
#include <QAccessibleObject>
#include <QAction>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace {

QString& ProgramName()
{
    // Built on first use, so the name can be set or read however early the call comes.
    static QString name;
    return name;
}

// The program as a whole, by the name it is known by: its shown windows only
// (Qt lists hidden ones too).
class ApplicationAccessible : public QAccessibleApplication {
public:
    // Only the name is replaced; an empty name and every other kind of text fall through to Qt.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && !ProgramName().isEmpty())
            return ProgramName();
        return QAccessibleApplication::text(t);
    }
    // The list of windows is rebuilt on each call here, in child and in indexOfChild, so an index
    // holds only until a window is shown or hidden.
    int childCount() const override { return int(shownWindows().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessibleInterface*> shown = shownWindows();
        return index >= 0 && index < shown.size() ? shown[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The cast only lets the pointer be compared with the list's entries. A window that is
        // hidden or out of reach gives -1.
        return int(shownWindows().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

private:
    static QList<QAccessibleInterface*> shownWindows()
    {
        QList<QAccessibleInterface*> shown;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (!window->isVisible() || window->type() == Qt::Popup || window->type() == Qt::Desktop)
                continue;
            QAccessibleInterface* root = window->accessibleRoot();
            // A window may have no interface, and an interface no object, so both are tested
            // before InAccessibleReach is handed the object.
            if (root != nullptr && root->object() != nullptr && InAccessibleReach(root->object()))
                shown.append(root);
        }
        return shown;
    }
};

// ---- status bar ---------------------------------------------------------

class StatusPanelAccessible : public QAccessibleInterface {
public:
    // The panel has no QObject of its own, so the bar and the index are its whole identity, and
    // window() has to go through the parent.
    StatusPanelAccessible(TStatusBar* bar, int index) : bar_(bar), index_(index) {}

    // Turns false when the bar is destroyed or comes to have too few panels: with index 2, a bar
    // cut to two panels makes this one invalid, and text and rect then answer empty.
    bool isValid() const override { return bar_ && index_ < bar_->PanelCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return bar_ ? QAccessible::queryAccessibleInterface(bar_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return QString();
        const QString label = bar_->PanelLabel(index_);
        const QString text = bar_->PanelText(index_);
        // With label "Wind" and text "north" the name is "Wind, north"; with either one empty, the
        // other stands alone without a comma.
        if (label.isEmpty())
            return text;
        // A comma, which a screen reader does not name aloud, as it would a colon.
        return text.isEmpty() ? label : label + QStringLiteral(", ") + text;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        return isValid() ? GlobalRect(bar_, bar_->PanelRect(index_)) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        if (bar_)
            SetVisibility(state, bar_);
        else
            state.invisible = true;
        // Once the bar is gone the panel still answers, as read-only and invisible.
        return state;
    }

private:
    // Clears itself when the bar is destroyed, since an assistive tool may hold the panel's
    // interface longer than the bar lives.
    QPointer<TStatusBar> bar_;
    int index_;
};

class StatusBarAccessible : public ReachableWidget {
public:
    explicit StatusBarAccessible(TStatusBar* bar) : ReachableWidget(bar, QAccessible::StatusBar) {}

    TStatusBar* bar() const { return static_cast<TStatusBar*>(widget()); }

    int childCount() const override { return bar()->PanelCount(); }
    QAccessibleInterface* child(int index) const override
    {
        // Checked before the cache is asked, so no panel is made for an index the bar does not
        // have.
        if (index < 0 || index >= childCount())
            return nullptr;
        TStatusBar* b = bar();
        return panels_.get(index, [b, index] { return new StatusPanelAccessible(b, index); });
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Compares pointers, which works only because panels_ hands back the same interface for
        // the same index.
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point comes in screen coordinates, while PanelRect is in the bar's own.
        const QPoint local = bar()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i)
            if (bar()->PanelRect(i).contains(local))
                return child(i);
        return nullptr;
    }

private:
    ChildCache panels_;
};

// ---- label, shape and buttons -------------------------------------------

// A caption: read as its text, or as the name a program gives it.
class LabelAccessible : public ReachableWidget {
public:
    explicit LabelAccessible(TLabel* label) : ReachableWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        QString text = ReachableWidget::text(t);
        // A name given by the program wins; the caption only fills an empty one.
        if (t == QAccessible::Name && text.isEmpty())
            text = static_cast<TLabel*>(widget())->Caption();
        return text;
    }
};


class ShapeAccessible : public ReachableWidget {
public:
    explicit ShapeAccessible(TShape* shape) : ReachableWidget(shape, QAccessible::Graphic) {}
};

// Push buttons and flat buttons alike: pressed through their click, so the
// handler runs as for the mouse, and only while the button is in reach.
class ButtonAccessible : public ReachableWidget {
public:
    explicit ButtonAccessible(QAbstractButton* button) : ReachableWidget(button, QAccessible::Button)
    {
        // Lets Qt report the objects connected to this signal as controlled by the button.
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        QString text = ReachableWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = WithoutMnemonic(button()->text());
        return text;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = ReachableWidget::state();
        state.pressed = button()->isDown();
        return state;
    }
    QStringList actionNames() const override
    {
        // doAction checks this list too, so an empty one both hides the actions and blocks them.
        if (!button()->isEnabled() || !AccessibleActs(button()))
            return {};
        QStringList names{pressAction()};
        if (button()->focusPolicy() != Qt::NoFocus)
            names.append(setFocusAction());
        return names;
    }
    void doAction(const QString& actionName) override
    {
        // Asked afresh at each call: a button disabled since the tool listed its actions is not
        // pressed.
        if (!actionNames().contains(actionName))
            return;
        if (actionName == pressAction())
            button()->click();
        else
            ReachableWidget::doAction(actionName);
    }
};

// Qt tries an object's own class name first, then its base classes in turn, so a subclass without
// a key here is found under its base's. The cast confirms what the key claims; nullptr sends Qt on
// to its other factories and then to the next base. Qt takes ownership of the interface returned.
QAccessibleInterface* ToolkitFactory(const QString& key, QObject* object)
{
    if (key == QLatin1String("TStringGrid")) {
        if (auto* grid = qobject_cast<TStringGrid*>(object))
            return new GridAccessible(grid);
    } else if (key == QLatin1String("TStatusBar")) {
        if (auto* bar = qobject_cast<TStatusBar*>(object))
            return new StatusBarAccessible(bar);
    } else if (key == QLatin1String("TLabel")) {
        if (auto* label = qobject_cast<TLabel*>(object))
            return new LabelAccessible(label);
    } else if (key == QLatin1String("TShape")) {
        if (auto* shape = qobject_cast<TShape*>(object))
            return new ShapeAccessible(shape);
    } else if (key == QLatin1String("TSpeedButton") || key == QLatin1String("TButton")) {
        if (auto* button = qobject_cast<QAbstractButton*>(object))
            return new ButtonAccessible(button);
    } else if (key == QLatin1String("QAction")) {
        if (auto* action = qobject_cast<QAction*>(object); action != nullptr && MenuItemAccessible::Shows(action))
            return new MenuItemAccessible(action);
    } else if (key == QLatin1String("TMemo")) {
        if (auto* memo = qobject_cast<TMemo*>(object))
            return new MemoAccessible(memo);
    } else if (key == QLatin1String("TPanel")) {
        // A pane, not a frame: screen readers take the nearest frame
        // around a control for its window, and ignore a control whose
        // "window" is not the active one.
        if (auto* panel = qobject_cast<QWidget*>(object))
            return new ReachableWidget(panel, QAccessible::Pane);
    } else if (key == QLatin1String("TForm")) {
        // ReadOnArrival is asked once, as the interface is made; a later change in its answer does
        // not come back through here.
        if (auto* form = qobject_cast<TForm*>(object))
            return new ReachableWidget(form, form->ReadOnArrival() ? QAccessible::Dialog : QAccessible::Window);
    } else if (key == QLatin1String("QWidget")) {
        // A form, its client area, or any other plain container; Qt's own
        // inner parts (a scroll area's viewport) keep Qt's interface.
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget != nullptr && !widget->objectName().startsWith(QLatin1String("qt_")))
            return new ReachableWidget(widget, QAccessible::Client);
    } else if (key == QLatin1String("QApplication")) {
        if (object == qApp)
            return new ApplicationAccessible();
    }
    return nullptr;
}

}  // namespace

void InstallToolkitAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    // Later calls return above, so the factory and the hooks below are set up once per run.
    installed = true;
    QAccessible::installFactory(ToolkitFactory);
    KeepAccessibleNewsWithinReach();
    // First to ask Qt about accessibility: the watch finds the bridge's parts
    // as the bridge is made.
    WatchForAssistiveTools();
    AnswerPlacesInScreenPixels();
}

void SetProgramAccessibleName(const QString& name)
{
    // An unchanged name sends no event, so tools are not told of a renaming that did not happen.
    if (name == ProgramName())
        return;
    // Stored before the event goes out, because a tool may answer the event by reading the name.
    // It is stored even when no tool is wanted, so one started later finds it.
    ProgramName() = name;
    if (AccessibilityWanted()) {
        QAccessibleEvent renamed(qApp, QAccessible::NameChanged);
        NotifyAccessibility(&renamed);
    }
}

QString ProgramAccessibleName()
{
    // Gives the name as it was set: empty if none was, not the name Qt would fall back on.
    return ProgramName();
}
