#include "Accessibility.h"
#include "Buttons.h"
#include "Controls.h"
#include "StringGrid.h"
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QWindow>
#include <map>
#include <utility>

namespace {

// What the user cannot see, no one can reach: a control that is hidden, or
// whose window is, is left out of the tree, offers no action and sends no
// news. Code still clicks hidden buttons directly.
bool InReach(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget == nullptr || widget->isVisible();
}

bool& ActionsHeld()
{
    static bool held = false;
    return held;
}

// An action is carried out only within reach, and not while the program is
// still starting.
bool Acts(const QObject* object)
{
    return InReach(object) && !ActionsHeld();
}

// The child controls an assistive tool may see: those shown in their parent
// (as Qt lists them, without windows and pop-ups of their own).
QList<QWidget*> ShownChildren(const QWidget* parent)
{
    QList<QWidget*> shown;
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child->isWindow() || child->isHidden())
            continue;
        if (qobject_cast<QFocusFrame*>(child) || qobject_cast<QMenu*>(child))
            continue;
        if (child->objectName() == QLatin1String("qt_rubberband"))
            continue;
        shown.append(child);
    }
    return shown;
}

// The base of every toolkit control's interface: its children are the shown
// ones, and it acts only while it is itself within reach.
class ReachableWidget : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return int(ShownChildren(widget()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> shown = ShownChildren(widget());
        if (index < 0 || index >= shown.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(shown[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr)
            return -1;
        const QList<QWidget*> shown = ShownChildren(widget());
        return int(shown.indexOf(qobject_cast<QWidget*>(child->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override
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

    QStringList actionNames() const override
    {
        return Acts(widget()) ? QAccessibleWidget::actionNames() : QStringList();
    }
    void doAction(const QString& actionName) override
    {
        if (Acts(widget()))
            QAccessibleWidget::doAction(actionName);
    }

protected:
    bool inReach() const { return InReach(widget()); }
};

// The program as a whole: its shown windows only (Qt lists hidden ones too).
class ApplicationAccessible : public QAccessibleApplication {
public:
    int childCount() const override { return int(shownWindows().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessibleInterface*> shown = shownWindows();
        return index >= 0 && index < shown.size() ? shown[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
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
            if (root != nullptr && root->object() != nullptr && InReach(root->object()))
                shown.append(root);
        }
        return shown;
    }
};

// Child interfaces that are no QObjects are registered with Qt, which hands
// out their ids; their owner releases them when it goes.
class ChildCache {
public:
    ~ChildCache() { clear(); }

    template <typename Make>
    QAccessibleInterface* get(int key, Make make) const
    {
        const auto found = ids_.find(key);
        if (found != ids_.end()) {
            if (QAccessibleInterface* iface = QAccessible::accessibleInterface(found->second))
                return iface;
        }
        QAccessibleInterface* iface = make();
        ids_[key] = QAccessible::registerAccessibleInterface(iface);
        return iface;
    }

    QAccessibleInterface* find(int key) const
    {
        const auto found = ids_.find(key);
        return found == ids_.end() ? nullptr : QAccessible::accessibleInterface(found->second);
    }

    // The next get() makes a new interface for the key. The old one lives on
    // until the next renewal: events sent about it a moment ago are still
    // read through it.
    void renew(int key)
    {
        const auto found = ids_.find(key);
        if (found == ids_.end())
            return;
        retire(found->second);
        ids_.erase(found);
    }

    void clear()
    {
        for (const auto& entry : ids_)
            QAccessible::deleteAccessibleInterface(entry.second);
        ids_.clear();
        retire(0);
    }

private:
    void retire(QAccessible::Id id)
    {
        if (retired_ != 0 && QAccessible::accessibleInterface(retired_))
            QAccessible::deleteAccessibleInterface(retired_);
        retired_ = id;
    }

    mutable std::map<int, QAccessible::Id> ids_;
    QAccessible::Id retired_ = 0;
};

// "&OK" reads "OK"; "&&" stands for one ampersand.
QString WithoutMnemonic(const QString& caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain;
}

QRect GlobalRect(const QWidget* widget, const QRect& local)
{
    return QRect(widget->mapToGlobal(local.topLeft()), local.size());
}

// ---- string grid --------------------------------------------------------

class GridAccessible;

// One cell; named by its column header, its row header and its own text, so
// that a sea cell reads "А1: X" (or "А1" while empty).
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(TStringGrid* grid, int col, int row) : grid_(grid), col_(col), row_(row) {}

    bool isValid() const override
    {
        return grid_ && col_ < grid_->ColCount() && row_ < grid_->RowCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return tableInterface() ? table()->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return table(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || !InReach(grid_))
            return QString();
        if (t == QAccessible::Description)
            return grid_->CellNews(col_, row_);
        if (t != QAccessible::Name && t != QAccessible::Value)
            return QString();
        const QString own = grid_->Cells(col_, row_);
        if (t == QAccessible::Value || fixed())
            return own;
        if (grid_->OnAccessibleCellName)
            return grid_->OnAccessibleCellName(col_, row_);
        const QString header = grid_->Cells(col_, 0) + grid_->Cells(0, row_);
        if (header.isEmpty())
            return own;
        return own.isEmpty() ? header : header + QStringLiteral(": ") + own;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        return isValid() && !retired_ ? GlobalRect(grid_, grid_->CellRect(col_, row_)) : QRect();
    }
    // Replaced by a new object for the same cell: it keeps reading the cell,
    // but stands nowhere on screen, so that no one takes it for the new one.
    void retire() { retired_ = true; }
    QAccessible::Role role() const override
    {
        if (fixed())
            return row_ == 0 ? QAccessible::ColumnHeader : QAccessible::RowHeader;
        return QAccessible::Cell;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.readOnly = true;
        state.selectable = !fixed();
        state.selected = isSelected();
        state.focusable = !fixed();
        state.focused = grid_->hasFocus() && col_ == grid_->Col() && row_ == grid_->Row();
        state.disabled = !grid_->isEnabled();
        state.invisible = !grid_->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override
    {
        return isValid() && grid_->IsSelected(col_, row_);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        return headerCell(col_, 0);
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        return headerCell(0, row_);
    }
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override
    {
        return grid_ ? QAccessible::queryAccessibleInterface(grid_) : nullptr;
    }

private:
    bool fixed() const { return col_ == 0 || row_ == 0; }
    QAccessibleTableInterface* tableInterface() const
    {
        QAccessibleInterface* t = table();
        return t ? t->tableInterface() : nullptr;
    }
    QList<QAccessibleInterface*> headerCell(int col, int row) const
    {
        if (fixed() || !tableInterface())
            return {};
        if (QAccessibleInterface* header = tableInterface()->cellAt(row, col))
            return {header};
        return {};
    }

    QPointer<TStringGrid> grid_;
    int col_;
    int row_;
    bool retired_ = false;
};

class GridAccessible : public ReachableWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(TStringGrid* grid) : ReachableWidget(grid, QAccessible::Table) {}

    TStringGrid* grid() const { return static_cast<TStringGrid*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return ReachableWidget::interface_cast(type);
    }

    // Children: every cell, row by row; none while the grid is out of reach,
    // so a hidden record cannot be read.
    int childCount() const override
    {
        return inReach() ? grid()->ColCount() * grid()->RowCount() : 0;
    }
    QAccessibleInterface* child(int index) const override
    {
        const int cols = grid()->ColCount();
        if (index < 0 || index >= childCount())
            return nullptr;
        return cellAt(index / cols, index % cols);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr || child->parent() != this)
            return -1;
        const auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        if (cell == nullptr)
            return -1;
        return cell->rowIndex() * grid()->ColCount() + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!inReach())
            return nullptr;
        const QPoint local = grid()->mapFromGlobal(QPoint(x, y));
        int col = -1;
        int row = -1;
        grid()->MouseToCell(local.x(), local.y(), col, row);
        return col >= 0 ? cellAt(row, col) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (!inReach() || row < 0 || column < 0 || row >= grid()->RowCount() || column >= grid()->ColCount())
            return nullptr;
        TStringGrid* g = grid();
        return cells_.get(cellKey(row, column),
                          [g, column, row] { return new GridCellAccessible(g, column, row); });
    }
    int selectedCellCount() const override
    {
        if (!inReach())
            return 0;
        const TGridRect s = grid()->Selection();
        return (s.Right - s.Left + 1) * (s.Bottom - s.Top + 1);
    }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        const TGridRect s = grid()->Selection();
        for (int row = s.Top; row <= s.Bottom; ++row)
            for (int col = s.Left; col <= s.Right; ++col)
                if (QAccessibleInterface* cell = cellAt(row, col))
                    cells.append(cell);
        return cells;
    }
    QString columnDescription(int column) const override { return grid()->Cells(column, 0); }
    QString rowDescription(int row) const override { return grid()->Cells(0, row); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return grid()->ColCount(); }
    int rowCount() const override { return grid()->RowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // Selection belongs to the mouse and the game; assistive tools only read.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            cells_.clear();
    }

    void renew(int row, int column)
    {
        if (QAccessibleInterface* old = cells_.find(cellKey(row, column)))
            static_cast<GridCellAccessible*>(old)->retire();
        cells_.renew(cellKey(row, column));
    }

private:
    static int cellKey(int row, int column) { return row * 10000 + column; }

    ChildCache cells_;
};

// ---- status bar ---------------------------------------------------------

class StatusPanelAccessible : public QAccessibleInterface {
public:
    StatusPanelAccessible(TStatusBar* bar, int index) : bar_(bar), index_(index) {}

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
        if (label.isEmpty())
            return text;
        return text.isEmpty() ? label : label + QStringLiteral(": ") + text;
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
        state.invisible = !bar_ || !bar_->isVisible();
        return state;
    }

private:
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
        if (index < 0 || index >= childCount())
            return nullptr;
        TStatusBar* b = bar();
        return panels_.get(index, [b, index] { return new StatusPanelAccessible(b, index); });
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = bar()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i)
            if (bar()->PanelRect(i).contains(local))
                return child(i);
        return nullptr;
    }

private:
    ChildCache panels_;
};

// ---- shape and buttons --------------------------------------------------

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
        if (!button()->isEnabled() || !Acts(button()))
            return {};
        QStringList names{pressAction()};
        if (button()->focusPolicy() != Qt::NoFocus)
            names.append(setFocusAction());
        return names;
    }
    void doAction(const QString& actionName) override
    {
        if (!actionNames().contains(actionName))
            return;
        if (actionName == pressAction())
            button()->click();
        else
            ReachableWidget::doAction(actionName);
    }
};

QAccessibleInterface* ToolkitFactory(const QString& key, QObject* object)
{
    if (key == QLatin1String("TStringGrid")) {
        if (auto* grid = qobject_cast<TStringGrid*>(object))
            return new GridAccessible(grid);
    } else if (key == QLatin1String("TStatusBar")) {
        if (auto* bar = qobject_cast<TStatusBar*>(object))
            return new StatusBarAccessible(bar);
    } else if (key == QLatin1String("TShape")) {
        if (auto* shape = qobject_cast<TShape*>(object))
            return new ShapeAccessible(shape);
    } else if (key == QLatin1String("TSpeedButton") || key == QLatin1String("TButton")) {
        if (auto* button = qobject_cast<QAbstractButton*>(object))
            return new ButtonAccessible(button);
    } else if (key == QLatin1String("TPanel")) {
        // A pane, not a frame: screen readers take the nearest frame
        // around a control for its window, and ignore a control whose
        // "window" is not the active one.
        if (auto* panel = qobject_cast<QWidget*>(object))
            return new ReachableWidget(panel, QAccessible::Pane);
    } else if (key == QLatin1String("TForm")) {
        if (auto* form = qobject_cast<QWidget*>(object))
            return new ReachableWidget(form, QAccessible::Window);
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

TAccessibilityObserver& Observer()
{
    static TAccessibilityObserver observer;
    return observer;
}

}  // namespace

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
    if (!InReach(event->object()))
        return;
    if (Observer())
        Observer()(event);
    QAccessible::updateAccessibility(event);
}

void HoldAccessibleActions(bool held)
{
    ActionsHeld() = held;
}

void NotifyGridCellFocused(TStringGrid* grid, int col, int row, bool renewed)
{
    if (col < 0 || row < 0 || col >= grid->ColCount() || row >= grid->RowCount())
        return;
    if (renewed) {
        if (auto* table = dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(grid)))
            table->renew(row, col);
    }
    QAccessibleEvent focus(grid, QAccessible::Focus);
    focus.setChild(row * grid->ColCount() + col);
    NotifyAccessibility(&focus);
}

void InstallToolkitAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(ToolkitFactory);
}
