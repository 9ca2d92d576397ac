#pragma once
// A grid of text cells drawn by us, so that its geometry is the designed one:
// a 2-pixel sunken border, then every column DefaultColWidth wide followed by
// a 1-pixel line (rows likewise). Column 0 and row 0 are fixed header cells.
// A current cell, framed while the grid has the focus, follows the mouse and
// the keys; the mouse and the keys select alike.
#include "toolkit/Events.h"
#include <QFlags>
#include <QHash>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

enum TGridOption {
    goFixedVertLine = 0x01,
    goFixedHorzLine = 0x02,
    goVertLine = 0x04,
    goHorzLine = 0x08,
    goRangeSelect = 0x10,
};
Q_DECLARE_FLAGS(TGridOptions, TGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridOptions)

// A rectangle of cells, Left <= Right and Top <= Bottom.
struct TGridRect {
    int Left = 1;
    int Top = 1;
    int Right = 1;
    int Bottom = 1;
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

class TStringGrid : public QWidget {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget* parent);

    // Sizes in screen pixels (the form applies the design scale).
    void SetColCount(int count);
    void SetRowCount(int count);
    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    void SetDefaultColWidth(int pixels);
    void SetDefaultRowHeight(int pixels);
    int DefaultColWidth() const { return colWidth_; }
    int DefaultRowHeight() const { return rowHeight_; }

    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);

    // The text of cell (column, row); cells outside the grid read as empty and
    // ignore writes.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);

    // Non-fixed cells only; initially the single cell (1, 1). Setting it
    // anchors it at its top left and makes its bottom right current.
    TGridRect Selection() const { return selection_; }
    void SetSelection(const TGridRect& rect);

    // The current cell, always a sea (non-fixed) cell: the moving corner of
    // the selection, framed while the grid has the focus. A left press, a
    // drag and the keys move it; CurrentCellMoved tells where to.
    int Col() const { return col_; }
    int Row() const { return row_; }
    // Whether a cell lies in the selection; fixed cells never do.
    bool IsSelected(int col, int row) const;

    // The cell under a client point; (-1, -1) when the point lies on no cell.
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;
    // The client rectangle of a cell, without the line after it.
    QRect CellRect(int col, int row) const;

    TMouseEvent OnMouseDown;
    // Runs before the grid's own keys (the arrows, Home, End, PgUp, PgDn).
    TKeyEvent OnKeyDown;

    // Off, assistive tools see every cell, the fixed ones too, as the table.
    // On, the table holds the scrolling cells only, (ColCount - 1) x
    // (RowCount - 1): row 0's texts are its column headers and column 0's
    // its row headers, and its rows and columns are counted from the first
    // scrolling cell. Off by default.
    void SetFixedCellsAsHeaders(bool on);
    bool FixedCellsAsHeaders() const { return fixedAsHeaders_; }
    // The first grid column and row that the accessible table counts: 1 when
    // the fixed cells are its headers, 0 when they are cells of it.
    int AccessibleFirst() const { return fixedAsHeaders_ ? 1 : 0; }
    // The index among the table's cells by which assistive tools know a
    // cell, row by row; -1 for a fixed cell that is a header.
    int AccessibleIndex(int col, int row) const;

    // How assistive tools name a cell that is no header. Unset, a cell reads
    // as its column and row headers and its text ("А1: X"); a program can
    // say what its cells mean in its own words instead.
    std::function<QString(int ACol, int ARow)> OnAccessibleCellName;

    // News for a screen reader about what just happened at the current
    // cell: while the grid has the focus, the cell is presented again as
    // newly focused, with the news as its description. The news lasts until
    // the current cell moves, other news comes or the grid loses the
    // keyboard (it is told once, not again when the keyboard comes back); a
    // grid without the keyboard has no one to tell and drops it.
    void Announce(const QString& news);
    // Where the news goes. Off (the default), it is the cell's description,
    // which a screen reader speaks after the cell's name. On, it follows the
    // cell's name in the name itself, and the description stays empty: Orca
    // 43 brailles a table cell by its name alone (the row of names, in
    // fact), never by its description, so only there does braille show it.
    void SetNewsInCellName(bool on) { newsInName_ = on; }
    bool NewsInCellName() const { return newsInName_; }
    // How a scrolling cell presents itself. Off (the default), as a table
    // cell: Orca 43 then reads the whole row when the focus comes to another
    // row, and the column's header when it comes to another column, for any
    // cell it can place in the table's rows and columns. On, as an item of
    // the table, which Orca reads alone: for cells whose names already say
    // their place ("Б3, пусто"), each move says the one cell. The table's
    // rows, columns and headers stay as they are for whoever asks for them.
    void SetCellsAsItems(bool on) { cellsAsItems_ = on; }
    bool CellsAsItems() const { return cellsAsItems_; }
    // The news a cell carries; empty but for the current cell.
    QString CellNews(int col, int row) const;
    // Which news the cell carries: news is numbered from 1 as it is told, 0
    // for none. A screen reader that would not speak a cell it has just
    // spoken is shown a new object for the cell whenever the number grows,
    // and so presents it again with whatever it has come to carry.
    int CellNewsNumber(int col, int row) const;

    // A disabled grid takes no keys, yet its window may read it for a player
    // who has only the keyboard. A grid lent the keyboard has it while its
    // window itself holds the focus: the current cell is framed, assistive
    // tools find the focus on it and hear its news, and the keys the window
    // passes to MoveByKey move it. Lending it presents the current cell, at
    // once or, while the window waits for the focus, when the window gets it.
    void LendKeyboard(bool lent);
    // The focus, or the keyboard lent while the window holds the focus.
    bool HasKeyboard() const;
    // The grid's moving keys (arrows, Home, End, PgUp, PgDn, Shift with
    // them); false for any other key, which leaves the grid as it was.
    bool MoveByKey(int key, Qt::KeyboardModifiers modifiers);
    // Makes a cell current as the moving keys do, kept on the scrolling
    // cells; `extend` spans the selection from its anchor where Shift with
    // an arrow would. False when the cell was current already.
    bool MoveToCell(int col, int row, bool extend);

signals:
    void CurrentCellMoved(int col, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The window's focus, for a grid lent the keyboard before the window had it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int index(int col, int row) const { return row * colCount_ + col; }
    void press(QMouseEvent* event, bool isDouble);
    // Tell assistive tools that the cells were renumbered or reselected.
    void notifyShapeChanged();
    void notifySelectionChanged();
    // The non-fixed cell nearest to a point, for drags that leave the cells.
    void nearestCell(int X, int Y, int& ACol, int& ARow) const;
    // Makes a cell current; with `extend` the selection spans from the
    // anchor to it, as a drag does, otherwise it selects the cell alone.
    void moveTo(int col, int row, bool extend);
    void setCurrent(int col, int row);
    // One cell with the lines after it, drawn at `cell`.
    void drawCell(QPainter& painter, const QRect& cell, const QString& text, bool fixed,
                  bool highlighted) const;
    // The same, drawn once into a picture and kept: a grid shows few
    // different cells, and laying out a cell's text costs far more than
    // copying its picture. Null for a text that would spill over its cell.
    const QPixmap& cellPicture(const QString& text, bool fixed, bool highlighted);
    // The sunken border, drawn once into a picture of the grid's size and
    // kept, for the same reason.
    const QPixmap& borderPicture();
    void forgetCellPictures();
    // Tells assistive tools that the focus is on the current cell.
    void notifyCurrentCellFocused();

    int colCount_ = 5;
    int rowCount_ = 5;
    int colWidth_ = 64;
    int rowHeight_ = 24;
    TGridOptions options_ = TGridOptions(goFixedVertLine) | goFixedHorzLine | goVertLine | goHorzLine;
    std::vector<QString> cells_;
    TGridRect selection_;
    int anchorCol_ = 1;
    int anchorRow_ = 1;
    int col_ = 1;
    int row_ = 1;
    bool selecting_ = false;
    // By the cell's kind (fixed, highlighted) and the palette's colour group,
    // which follows the grid's state (enabled, window active); then by text.
    std::array<QHash<QString, QPixmap>, 12> cellPictures_;
    QPixmap borderPicture_;
    QPalette::ColorGroup borderGroup_ = QPalette::Active;
    qreal picturesRatio_ = 0;
    QString news_;
    bool keyboardLent_ = false;
    bool presentWhenWindowFocused_ = false;
    int newsNumber_ = 0;
    int newsTold_ = 0;
    bool fixedAsHeaders_ = false;
    bool newsInName_ = false;
    bool cellsAsItems_ = false;
};
