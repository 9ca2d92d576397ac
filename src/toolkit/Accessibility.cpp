#include "Accessibility.h"
#include "Buttons.h"
#include "Controls.h"
#include "StringGrid.h"
#include <QAccessibleWidget>
#include <QPointer>
#include <map>
#include <utility>

namespace {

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

    void clear()
    {
        for (const auto& entry : ids_)
            QAccessible::deleteAccessibleInterface(entry.second);
        ids_.clear();
    }

private:
    mutable std::map<int, QAccessible::Id> ids_;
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
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return QString();
        const QString own = grid_->Cells(col_, row_);
        if (t == QAccessible::Value || fixed())
            return own;
        const QString header = grid_->Cells(col_, 0) + grid_->Cells(0, row_);
        if (header.isEmpty())
            return own;
        return own.isEmpty() ? header : header + QStringLiteral(": ") + own;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        return isValid() ? GlobalRect(grid_, grid_->CellRect(col_, row_)) : QRect();
    }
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
};

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(TStringGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

    TStringGrid* grid() const { return static_cast<TStringGrid*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Children: every cell, row by row.
    int childCount() const override { return grid()->ColCount() * grid()->RowCount(); }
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
        if (row < 0 || column < 0 || row >= grid()->RowCount() || column >= grid()->ColCount())
            return nullptr;
        TStringGrid* g = grid();
        return cells_.get(row * 10000 + column,
                          [g, column, row] { return new GridCellAccessible(g, column, row); });
    }
    int selectedCellCount() const override
    {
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

private:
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
        return bar_->PanelText(index_);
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

class StatusBarAccessible : public QAccessibleWidget {
public:
    explicit StatusBarAccessible(TStatusBar* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}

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

// ---- shape and flat button ----------------------------------------------

class ShapeAccessible : public QAccessibleWidget {
public:
    explicit ShapeAccessible(TShape* shape) : QAccessibleWidget(shape, QAccessible::Graphic) {}
};

class SpeedButtonAccessible : public QAccessibleWidget {
public:
    explicit SpeedButtonAccessible(TSpeedButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    TSpeedButton* button() const { return static_cast<TSpeedButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = WithoutMnemonic(button()->text());
        return text;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        state.focusable = false;
        return state;
    }
    QStringList actionNames() const override
    {
        if (!button()->isEnabled())
            return {};
        return {pressAction()};
    }
    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction() && button()->isEnabled())
            button()->click();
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
    } else if (key == QLatin1String("TSpeedButton")) {
        if (auto* button = qobject_cast<TSpeedButton*>(object))
            return new SpeedButtonAccessible(button);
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
    if (Observer())
        Observer()(event);
    QAccessible::updateAccessibility(event);
}

void InstallToolkitAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(ToolkitFactory);
}
