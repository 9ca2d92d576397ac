/*
 * Presents a string grid to assistive tools as a table of cell objects. Whether a tool asks by
 * child index, table position, screen point or focus, the request ends in one lookup that makes
 * the cell's object on demand and keeps it under a key of its row and column. Cell objects hold no
 * text: they ask the grid at each question, so edits need no new objects. Two numberings meet
 * here, the grid's own and the table's, which starts at the first scrolling cell when the fixed
 * cells are headers; the offset between them is added or taken off at the boundary.
 */
#include "toolkit/StringGridAccessible.h"
#include "toolkit/Accessibility.h"
#include "toolkit/StringGrid.h"
#include <QPointer>
#include <algorithm>

namespace {

// One cell; named by its column header, its row header and its own text, so
// that a sea cell reads "А1: X" (or "А1" while empty).
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The news number is taken now, so news already told does not count against this object; only
    // a larger number later makes it outdated.
    GridCellAccessible(TStringGrid* grid, int col, int row)
        : grid_(grid), col_(col), row_(row), news_(grid->CellNewsNumber(col, row))
    {
    }

    bool isValid() const override
    {
        // An object can outlive its cell, when the grid shrinks, or the grid itself, when the
        // QPointer turns null.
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
        if (!isValid() || !InAccessibleReach(grid_))
            return QString();
        // News goes out by one way only, here or in the name below, or it would be told twice.
        if (t == QAccessible::Description)
            return grid_->NewsInCellName() ? QString() : grid_->CellNews(col_, row_);
        // A fixed cell's name is its bare text, so OnAccessibleCellName is not asked about it.
        if (t == QAccessible::Value || (t == QAccessible::Name && fixed()))
            return grid_->Cells(col_, row_);
        if (t != QAccessible::Name)
            return QString();
        const QString name = ownName();
        const QString news = grid_->NewsInCellName() ? grid_->CellNews(col_, row_) : QString();
        if (news.isEmpty())
            return name;
        // With the name "А1: X" and the news "Hit", this gives "А1: X. Hit".
        return name.isEmpty() ? news : name + QStringLiteral(". ") + news;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        return isValid() && !retired_ ? GlobalRect(grid_, grid_->CellRect(col_, row_)) : QRect();
    }
    // Whether the cell has had news since this object was made for it: then
    // it is replaced by a new one, so that a screen reader that would not
    // speak a cell it has just spoken presents it again.
    bool outdated() const { return isValid() && grid_->CellNewsNumber(col_, row_) > news_; }
    // Replaced by a new object for the same cell: it keeps reading the cell,
    // but stands nowhere on screen, so that no one takes it for the new one.
    void retire() { retired_ = true; }
    QAccessible::Role role() const override
    {
        // The corner cell (0, 0) counts as a column header, because row 0 is tested first.
        if (fixed())
            return row_ == 0 ? QAccessible::ColumnHeader : QAccessible::RowHeader;
        return grid_ && grid_->CellsAsItems() ? QAccessible::ListItem : QAccessible::Cell;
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
        // HasKeyboard also covers a lent keyboard, so a disabled grid can still show a focused
        // cell.
        state.focused = grid_->HasKeyboard() && col_ == grid_->Col() && row_ == grid_->Row();
        state.disabled = !grid_->isEnabled();
        SetVisibility(state, grid_);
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
    // In the table's terms; a header of a table of the scrolling cells
    // stands in the row or column it heads.
    int columnIndex() const override { return std::max(col_ - first(), 0); }
    // With the fixed cells as headers, cell (3, 2) stands at table column 2, row 1. The row header
    // (0, 2) would come to column -1, so it is held at 0.
    int rowIndex() const override { return std::max(row_ - first(), 0); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override
    {
        return grid_ ? QAccessible::queryAccessibleInterface(grid_) : nullptr;
    }

private:
    bool fixed() const { return col_ == 0 || row_ == 0; }
    // A scrolling cell's name, without news.
    QString ownName() const
    {
        // The handler's answer stands as it is, even when empty; the headers and the text are not
        // added to it.
        if (grid_->OnAccessibleCellName)
            return grid_->OnAccessibleCellName(col_, row_);
        const QString own = grid_->Cells(col_, row_);
        const QString header = grid_->Cells(col_, 0) + grid_->Cells(0, row_);
        if (header.isEmpty())
            return own;
        return own.isEmpty() ? header : header + QStringLiteral(": ") + own;
    }
    // The first grid row and column that the table counts.
    int first() const { return grid_ ? grid_->AccessibleFirst() : 0; }
    QAccessibleTableInterface* tableInterface() const
    {
        QAccessibleInterface* t = table();
        return t ? t->tableInterface() : nullptr;
    }
    QList<QAccessibleInterface*> headerCell(int col, int row) const
    {
        // A fixed cell has no headers of its own. The others are looked up with gridCell, in the
        // grid's numbering, since cellAt cannot reach row 0 or column 0 when they are headers. The
        // cast needs the grid's accessible interface to be a GridAccessible.
        if (fixed() || !tableInterface())
            return {};
        if (QAccessibleInterface* header = static_cast<GridAccessible*>(table())->gridCell(col, row))
            return {header};
        return {};
    }

    QPointer<TStringGrid> grid_;
    int col_;
    int row_;
    // The cell's news when this object was made (see TStringGrid::CellNewsNumber).
    int news_;
    bool retired_ = false;
};

}  // namespace

GridAccessible::GridAccessible(TStringGrid* grid) : ReachableWidget(grid, QAccessible::Table) {}

TStringGrid* GridAccessible::grid() const
{
    return static_cast<TStringGrid*>(widget());
}

void* GridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return ReachableWidget::interface_cast(type);
}

int GridAccessible::first() const
{
    return grid()->AccessibleFirst();
}

int GridAccessible::childCount() const
{
    // Out of reach the table has no children, so child() refuses every index before it divides by
    // the column count.
    return inReach() ? columnCount() * rowCount() : 0;
}

QAccessibleInterface* GridAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // In a 5 by 5 grid with headers on there are 4 table columns: index 6 is table row 1, column
    // 2, which is grid cell (3, 2).
    return cellAt(index / columnCount(), index % columnCount());
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr || child->parent() != this)
        return -1;
    const auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    if (cell == nullptr)
        return -1;
    // Headers are no children of a table of the scrolling cells.
    const QAccessible::Role role = child->role();
    // Their indexes are held at 0, so without this test the row header (0, 2) would pass for the
    // scrolling cell (1, 2).
    if (first() == 1 && (role == QAccessible::ColumnHeader || role == QAccessible::RowHeader))
        return -1;
    return grid()->AccessibleIndex(cell->columnIndex() + first(), cell->rowIndex() + first());
}

QAccessibleInterface* GridAccessible::focusChild() const
{
    return inReach() && grid()->HasKeyboard() ? gridCell(grid()->Col(), grid()->Row()) : nullptr;
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const
{
    if (!inReach())
        return nullptr;
    const QPoint local = grid()->mapFromGlobal(QPoint(x, y));
    int col = -1;
    int row = -1;
    grid()->MouseToCell(local.x(), local.y(), col, row);
    // A header can be found by point even when it is no child by index.
    return col >= 0 ? gridCell(col, row) : nullptr;
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    return gridCell(column + first(), row + first());
}

// Takes the column first and the grid's numbering, while cellAt takes the row first and the
// table's.
QAccessibleInterface* GridAccessible::gridCell(int column, int row) const
{
    if (!inReach() || row < 0 || column < 0 || row >= grid()->RowCount() || column >= grid()->ColCount())
        return nullptr;
    const int key = cellKey(row, column);
    // Replacement happens here, at the next lookup after the news. An object made at news number 0
    // is outdated at 1; the new one records 1 and serves until the number grows again. The old one
    // is retired first, so that the two never both claim the cell's place on screen.
    if (auto* old = static_cast<GridCellAccessible*>(cells_.find(key)); old != nullptr && old->outdated()) {
        old->retire();
        cells_.renew(key);
    }
    TStringGrid* g = grid();
    return cells_.get(key, [g, column, row] { return new GridCellAccessible(g, column, row); });
}

int GridAccessible::selectedCellCount() const
{
    if (!inReach())
        return 0;
    const TGridRect s = grid()->Selection();
    // Both corners belong to the selection: columns 2 to 4 and rows 1 to 2 make 3 * 2 = 6 cells.
    return (s.Right - s.Left + 1) * (s.Bottom - s.Top + 1);
}

QList<QAccessibleInterface*> GridAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    // Selection is in the grid's numbering, as gridCell expects. Out of reach gridCell gives null
    // for each cell, so the list stays empty.
    const TGridRect s = grid()->Selection();
    for (int row = s.Top; row <= s.Bottom; ++row)
        for (int col = s.Left; col <= s.Right; ++col)
            if (QAccessibleInterface* cell = gridCell(col, row))
                cells.append(cell);
    return cells;
}

QString GridAccessible::columnDescription(int column) const
{
    // With headers on, table column 0 is described by the text of grid cell (1, 0); with them off,
    // by the corner cell.
    return grid()->Cells(column + first(), 0);
}

QString GridAccessible::rowDescription(int row) const
{
    return grid()->Cells(0, row + first());
}

int GridAccessible::columnCount() const
{
    return grid()->ColCount() - first();
}

int GridAccessible::rowCount() const
{
    return grid()->RowCount() - first();
}

void GridAccessible::modelChange(QAccessibleTableModelChangeEvent* event)
{
    // Objects keep their column and row for life, so a change of shape drops them all. A change of
    // data keeps them, since they read their text afresh.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        cells_.clear();
}
