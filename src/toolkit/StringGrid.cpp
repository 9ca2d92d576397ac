#include "toolkit/StringGrid.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Bevel.h"
#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <qdrawutil.h>

namespace {

// The sunken frame around the cells.
constexpr int kBorder = 2;
// Every column and row is followed by one line pixel.
constexpr int kLine = 1;
// Around a cell's kept picture (see cellPicture).
constexpr int kPictureMargin = 1;

TShiftState ShiftOf(const QMouseEvent* event, bool isDouble)
{
    TShiftState shift = ShiftOf(event->modifiers());
    const Qt::MouseButtons buttons = event->buttons() | event->button();
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    if (isDouble)
        shift |= ssDouble;
    return shift;
}

// The index of the cell whose span (cell plus the line after it) holds a
// coordinate; may be negative or past the last cell.
int SpanIndex(int coordinate, int cellSize)
{
    const int offset = coordinate - kBorder;
    const int span = cellSize + kLine;
    return offset >= 0 ? offset / span : -1;
}

// The rectangle spanned by two corner cells, in either order.
TGridRect Spanning(int col1, int row1, int col2, int row2)
{
    return TGridRect{std::min(col1, col2), std::min(row1, row2), std::max(col1, col2),
                     std::max(row1, row2)};
}

}  // namespace

TStringGrid::TStringGrid(QWidget* parent) : QWidget(parent)
{
    cells_.resize(size_t(colCount_ * rowCount_));
    // Reached by Tab as well as by a click.
    setFocusPolicy(Qt::StrongFocus);
}

void TStringGrid::SetColCount(int count)
{
    count = std::max(count, 1);
    std::vector<QString> cells(size_t(count * rowCount_));
    for (int row = 0; row < rowCount_; ++row)
        for (int col = 0; col < std::min(count, colCount_); ++col)
            cells[size_t(row * count + col)] = cells_[size_t(index(col, row))];
    cells_ = std::move(cells);
    colCount_ = count;
    update();
    notifyShapeChanged();
}

void TStringGrid::SetRowCount(int count)
{
    count = std::max(count, 1);
    cells_.resize(size_t(colCount_ * count));
    rowCount_ = count;
    update();
    notifyShapeChanged();
}

void TStringGrid::notifyShapeChanged()
{
    if (!AccessibilityWanted())
        return;
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    NotifyAccessibility(&reset);
}

void TStringGrid::notifySelectionChanged()
{
    if (!AccessibilityWanted())
        return;
    QAccessibleEvent changed(this, QAccessible::SelectionWithin);
    NotifyAccessibility(&changed);
}

void TStringGrid::SetDefaultColWidth(int pixels)
{
    colWidth_ = std::max(pixels, 1);
    forgetCellPictures();
    update();
}

void TStringGrid::SetDefaultRowHeight(int pixels)
{
    rowHeight_ = std::max(pixels, 1);
    forgetCellPictures();
    update();
}

void TStringGrid::SetOptions(TGridOptions options)
{
    // Switching range selection off keeps whatever is selected now.
    options_ = options;
    forgetCellPictures();
    update();
}

QString TStringGrid::Cells(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return QString();
    return cells_[size_t(index(col, row))];
}

void TStringGrid::SetCells(int col, int row, const QString& text)
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return;
    QString& cell = cells_[size_t(index(col, row))];
    if (cell == text)
        return;
    cell = text;
    update(CellRect(col, row));
    // A table of the scrolling cells has no corner cell.
    const bool inTable = !(fixedAsHeaders_ && col == 0 && row == 0);
    if (inTable && AccessibilityWanted()) {
        // A header text is part of the names of its whole row or column.
        // In the table's terms, which may leave the fixed cells out.
        const int first = AccessibleFirst();
        QAccessibleTableModelChangeEvent changed(this, QAccessibleTableModelChangeEvent::DataChanged);
        changed.setFirstRow(std::max(row, first) - first);
        changed.setFirstColumn(std::max(col, first) - first);
        changed.setLastRow((row == 0 && col > 0 ? rowCount_ - 1 : row) - first);
        changed.setLastColumn((col == 0 && row > 0 ? colCount_ - 1 : col) - first);
        NotifyAccessibility(&changed);
        if (const int child = AccessibleIndex(col, row); child >= 0) {
            QAccessibleEvent renamed(this, QAccessible::NameChanged);
            renamed.setChild(child);
            NotifyAccessibility(&renamed);
        }
    }
}

void TStringGrid::SetFixedCellsAsHeaders(bool on)
{
    if (on == fixedAsHeaders_)
        return;
    fixedAsHeaders_ = on;
    notifyShapeChanged();
}

int TStringGrid::AccessibleIndex(int col, int row) const
{
    const int first = AccessibleFirst();
    if (col < first || row < first)
        return -1;
    return (row - first) * (colCount_ - first) + col - first;
}

void TStringGrid::SetSelection(const TGridRect& rect)
{
    selection_ = Spanning(rect.Left, rect.Top, rect.Right, rect.Bottom);
    anchorCol_ = selection_.Left;
    anchorRow_ = selection_.Top;
    setCurrent(selection_.Right, selection_.Bottom);
    update();
    notifySelectionChanged();
}

void TStringGrid::setCurrent(int col, int row)
{
    if (col == col_ && row == row_)
        return;
    // The focus frame leaves the old cell.
    update(CellRect(col_, row_));
    update(CellRect(col, row));
    col_ = col;
    row_ = row;
    news_.clear();
    newsNumber_ = 0;
    if (HasKeyboard())
        notifyCurrentCellFocused();
    emit CurrentCellMoved(col, row);
}

void TStringGrid::moveTo(int col, int row, bool extend)
{
    TGridRect next;
    if (extend) {
        next = Spanning(anchorCol_, anchorRow_, col, row);
    } else {
        next = TGridRect{col, row, col, row};
        anchorCol_ = col;
        anchorRow_ = row;
    }
    // The selection is in place when the move is signalled.
    const bool reselected = next != selection_;
    selection_ = next;
    setCurrent(col, row);
    if (!reselected)
        return;
    update();
    notifySelectionChanged();
}

void TStringGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const
{
    const int col = SpanIndex(X, colWidth_);
    const int row = SpanIndex(Y, rowHeight_);
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) {
        ACol = -1;
        ARow = -1;
        return;
    }
    ACol = col;
    ARow = row;
}

bool TStringGrid::IsSelected(int col, int row) const
{
    return col >= 1 && row >= 1 && col >= selection_.Left && col <= selection_.Right
           && row >= selection_.Top && row <= selection_.Bottom;
}

QRect TStringGrid::CellRect(int col, int row) const
{
    return QRect(kBorder + col * (colWidth_ + kLine), kBorder + row * (rowHeight_ + kLine),
                 colWidth_, rowHeight_);
}

void TStringGrid::nearestCell(int X, int Y, int& ACol, int& ARow) const
{
    ACol = std::clamp(SpanIndex(X, colWidth_), 1, std::max(colCount_ - 1, 1));
    ARow = std::clamp(SpanIndex(Y, rowHeight_), 1, std::max(rowCount_ - 1, 1));
}

void TStringGrid::press(QMouseEvent* event, bool isDouble)
{
    TMouseButton button;
    switch (event->button()) {
    case Qt::LeftButton: button = mbLeft; break;
    case Qt::RightButton: button = mbRight; break;
    case Qt::MiddleButton: button = mbMiddle; break;
    default: return;
    }
    const QPoint at = event->position().toPoint();
    if (button == mbLeft) {
        int col = -1;
        int row = -1;
        MouseToCell(at.x(), at.y(), col, row);
        if (col >= 1 && row >= 1) {
            // A left press on a sea cell selects it alone and anchors a drag.
            const TGridRect before = selection_;
            selection_ = TGridRect{col, row, col, row};
            anchorCol_ = col;
            anchorRow_ = row;
            setCurrent(col, row);
            selecting_ = true;
            // Only the cells whose highlight changes are painted again.
            update(CellRect(before.Left, before.Top).united(CellRect(before.Right, before.Bottom)));
            update(CellRect(col, row));
            notifySelectionChanged();
        } else {
            // A press on a header or the border starts no drag, even if the
            // release of an earlier one never arrived (a box opened meanwhile).
            selecting_ = false;
        }
    }
    if (OnMouseDown)
        OnMouseDown(this, button, ShiftOf(event, isDouble), at.x(), at.y());
}

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    press(event, false);
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    press(event, true);
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    int col = -1;
    int row = -1;
    MouseToCell(at.x(), at.y(), col, row);
    if (col < 1 || row < 1)
        nearestCell(at.x(), at.y(), col, row);  // never a header
    moveTo(col, row, options_ & goRangeSelect);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        selecting_ = false;
}

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    int key = event->key();
    if (OnKeyDown) {
        OnKeyDown(this, key, ShiftOf(modifiers));
        if (key == 0) {
            event->accept();
            return;
        }
    }
    if (MoveByKey(key, modifiers))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

bool TStringGrid::MoveByKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The current cell stays on the sea, never on a header (MoveToCell).
    const int lastCol = std::max(colCount_ - 1, 1);
    const int lastRow = std::max(rowCount_ - 1, 1);
    const bool ctrl = modifiers & Qt::ControlModifier;
    int col = col_;
    int row = row_;
    switch (key) {
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Home:
        col = 1;
        if (ctrl)
            row = 1;
        break;
    case Qt::Key_End:
        col = lastCol;
        if (ctrl)
            row = lastRow;
        break;
    case Qt::Key_PageUp: row = 1; break;
    case Qt::Key_PageDown: row = lastRow; break;
    default:
        return false;
    }
    MoveToCell(col, row, modifiers & Qt::ShiftModifier);
    return true;
}

bool TStringGrid::MoveToCell(int col, int row, bool extend)
{
    col = std::clamp(col, 1, std::max(colCount_ - 1, 1));
    row = std::clamp(row, 1, std::max(rowCount_ - 1, 1));
    const bool moved = col != col_ || row != row_;
    // Shift extends the selection only where a drag would.
    moveTo(col, row, extend && (options_ & goRangeSelect));
    return moved;
}

void TStringGrid::focusInEvent(QFocusEvent* event)
{
    update(CellRect(col_, row_));
    QWidget::focusInEvent(event);
    // Qt tells assistive tools of the grid's focus after this handler; the
    // cell's focus must come after it, so that the cell is where they stay.
    QMetaObject::invokeMethod(
        this, [this] {
            if (hasFocus())
                notifyCurrentCellFocused();
        },
        Qt::QueuedConnection);
}

void TStringGrid::drawCell(QPainter& painter, const QRect& cell, const QString& text, bool fixed,
                           bool highlighted) const
{
    const QPalette& pal = palette();
    if (fixed) {
        painter.fillRect(cell, pal.color(QPalette::Button));
        DrawBevel(painter, cell, bvRaised, pal);
    } else if (highlighted) {
        // Light enough for the black text to stay readable.
        const QColor highlight = pal.color(QPalette::Active, QPalette::Highlight);
        painter.fillRect(cell, QColor((highlight.red() + 2 * 255) / 3,
                                      (highlight.green() + 2 * 255) / 3,
                                      (highlight.blue() + 2 * 255) / 3));
    } else {
        painter.fillRect(cell, Qt::white);
    }

    const bool vertLine = options_ & (fixed ? goFixedVertLine : goVertLine);
    const bool horzLine = options_ & (fixed ? goFixedHorzLine : goHorzLine);
    const QColor lineColour = fixed ? QColor(Qt::black) : QColor(160, 160, 160);
    if (vertLine)
        painter.fillRect(cell.right() + 1, cell.top(), kLine, cell.height() + kLine, lineColour);
    if (horzLine)
        painter.fillRect(cell.left(), cell.bottom() + 1, cell.width() + kLine, kLine, lineColour);

    if (!text.isEmpty()) {
        // Black also when disabled: the boards are read after a game.
        painter.setPen(Qt::black);
        painter.drawText(cell, Qt::AlignCenter, text);
    }
}

const QPixmap& TStringGrid::cellPicture(const QString& text, bool fixed, bool highlighted)
{
    const qreal ratio = devicePixelRatioF();
    if (ratio != picturesRatio_) {
        forgetCellPictures();
        picturesRatio_ = ratio;
    }
    QHash<QString, QPixmap>& pictures =
        cellPictures_[size_t((fixed ? 1 : 0) + (highlighted ? 2 : 0)
                             + 4 * int(palette().currentColorGroup()))];
    const auto found = pictures.constFind(text);
    if (found != pictures.constEnd())
        return *found;

    // At a device pixel ratio above 1 a bevel line reaches half a pixel past
    // the cell's edges. The picture then has a margin of one pixel all round,
    // transparent but for what the cell's drawing reaches, so that copying it
    // over its neighbours changes exactly the pixels that drawing the cell
    // would. Otherwise it is the cell alone, opaque, and copied the fastest.
    const int margin = ratio == 1 ? 0 : kPictureMargin;
    const QRect cell(margin, margin, colWidth_, rowHeight_);
    QPixmap picture;
    if (text.isEmpty()
        || cell.contains(QFontMetrics(font()).boundingRect(cell, Qt::AlignCenter, text))) {
        picture = QPixmap(QSize(colWidth_ + kLine, rowHeight_ + kLine)
                              .grownBy(QMargins(margin, margin, margin, margin))
                          * ratio);
        picture.setDevicePixelRatio(ratio);
        // Where a line is left out, what the grid's background shows.
        picture.fill(margin == 0 ? QColor(Qt::white) : QColor(Qt::transparent));
        QPainter painter(&picture);
        painter.setFont(font());
        drawCell(painter, cell, text, fixed, highlighted);
    }
    return *pictures.insert(text, picture);
}

const QPixmap& TStringGrid::borderPicture()
{
    const qreal ratio = devicePixelRatioF();
    const QPalette& pal = palette();
    if (borderPicture_.isNull() || borderPicture_.deviceIndependentSize() != QSizeF(size())
        || borderPicture_.devicePixelRatio() != ratio || borderGroup_ != pal.currentColorGroup()) {
        borderPicture_ = QPixmap(size() * ratio);
        borderPicture_.setDevicePixelRatio(ratio);
        borderPicture_.fill(Qt::transparent);
        QPainter painter(&borderPicture_);
        qDrawWinPanel(&painter, rect(), pal, true);
        borderGroup_ = pal.currentColorGroup();
    }
    return borderPicture_;
}

void TStringGrid::forgetCellPictures()
{
    for (QHash<QString, QPixmap>& pictures : cellPictures_)
        pictures.clear();
    borderPicture_ = QPixmap();
}

void TStringGrid::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange
        || event->type() == QEvent::StyleChange)
        forgetCellPictures();
    QWidget::changeEvent(event);
}

void TStringGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, Qt::white);
    painter.setFont(font());

    // The highlight shows a run being chosen; a grid that only takes clicks
    // (range selection off) keeps its single current cell unmarked.
    const bool showSelection = isEnabled() && (options_ & goRangeSelect);
    for (int row = 0; row < rowCount_; ++row) {
        for (int col = 0; col < colCount_; ++col) {
            const QRect cell = CellRect(col, row);
            // A change of one cell repaints only that cell.
            if (!dirty.intersects(cell.adjusted(0, 0, kLine, kLine)))
                continue;
            const bool fixed = col == 0 || row == 0;
            const bool highlighted = !fixed && showSelection && IsSelected(col, row);
            const QString& text = cells_[size_t(index(col, row))];
            const QPixmap& picture = cellPicture(text, fixed, highlighted);
            if (picture.isNull()) {
                drawCell(painter, cell, text, fixed, highlighted);
            } else {
                const int margin = picture.hasAlphaChannel() ? kPictureMargin : 0;
                painter.drawPixmap(cell.topLeft() - QPoint(margin, margin), picture);
            }
        }
    }
    if (HasKeyboard()) {
        // A dotted frame just inside the current cell.
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(CellRect(col_, row_).adjusted(1, 1, -2, -2));
    }
    // The sunken border, where the paint reaches it: four strips of its
    // picture, a pixel wider than the border for what its lines reach inside.
    const QRect inside = rect().adjusted(kBorder + 1, kBorder + 1, -kBorder - 1, -kBorder - 1);
    if (!inside.contains(dirty)) {
        const QPixmap& border = borderPicture();
        const int edge = kBorder + 1;
        for (const QRect& strip : {QRect(0, 0, width(), edge), QRect(0, height() - edge, width(), edge),
                                   QRect(0, edge, edge, height() - 2 * edge),
                                   QRect(width() - edge, edge, edge, height() - 2 * edge)})
            if (strip.intersects(dirty))
                painter.drawPixmap(strip, border, QRectF(strip.topLeft() * border.devicePixelRatio(),
                                                         QSizeF(strip.size()) * border.devicePixelRatio()));
    }
}
