#pragma once
// The string grid as assistive tools see it: a table of named cells, its
// current cell focused. Each cell is an interface of its own, kept by the
// table; news told at the current cell makes a new one for it (see
// TStringGrid::Announce).
#include "toolkit/AccessibleBase.h"
#include <QAccessibleInterface>

class TStringGrid;

class GridAccessible : public ReachableWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(TStringGrid* grid);

    TStringGrid* grid() const;

    void* interface_cast(QAccessible::InterfaceType type) override;

    // Children: every cell, row by row; none while the grid is out of reach,
    // so a hidden record cannot be read.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    // The current cell while the grid has the keyboard.
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // In the table's terms (see TStringGrid::SetFixedCellsAsHeaders).
    QAccessibleInterface* cellAt(int row, int column) const override;
    // By the grid's own column and row, headers included.
    QAccessibleInterface* gridCell(int column, int row) const;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // Selection belongs to the mouse and the game; assistive tools only read.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    // The first grid row and column that the table counts.
    int first() const;
    static int cellKey(int row, int column) { return row * 10000 + column; }

    mutable ChildCache cells_;
};
