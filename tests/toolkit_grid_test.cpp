// The string grid's geometry, selection, mouse and keyboard handling, driven
// by events through the window system as a user's would arrive.
#include "support/SeaSizedGrid.h"
#include "toolkit/StringGrid.h"
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives an 11 by 11 TStringGrid, whose row 0 and column 0 are headers, with mouse and key events
// and checks cell lookup, selection, current cell and painting. The fixture records presses as
// they reach OnMouseDown, together with the selection at that moment, so a test can check the
// order of selecting and reporting as well as the result. Most mouse events go to the window, in
// window coordinates, while keys go straight to the grid. The painting tests read pixels from a
// grabbed image in the grid's own coordinates.
struct PressSeen {
    TMouseButton Button;
    TShiftState Shift;
    QPoint At;
    TGridRect SelectionSeen;  // the selection when the handler ran
};

// A sea-sized grid in a new window with room around it.
TStringGrid* MakeGridWindow(std::unique_ptr<QWidget>& host)
{
    // The caller keeps the window through host, and the returned grid is a plain pointer to be
    // used only while that window lives.
    host = std::make_unique<QWidget>();
    // The grid starts at 10,10 and is 235 pixels wide and high, so it ends before 245. A point
    // such as 290,290 is therefore off the grid but still inside the window.
    host->resize(300, 300);
    return MakeSeaSizedGrid(host.get());
}

class GridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid = MakeGridWindow(host);
        // Set before the window is shown, so no press can arrive unrecorded. The selection is
        // copied into the record, and later changes to the grid do not alter it.
        grid->OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift, int x,
                                   int y) {
            EXPECT_EQ(sender, grid);
            presses.push_back(PressSeen{button, shift, QPoint(x, y), grid->Selection()});
        };
        host->show();
        // The mouse helpers send to the native window, which exists only once host has been shown.
        // Waiting for exposure keeps the first event from coming too early.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }

    // The window point over the middle of a grid cell.
    static QPoint CellCentre(int col, int row) { return QPoint(10 + 2 + col * 21 + 10, 10 + 2 + row * 21 + 10); }

    QWindow* window() const { return host->windowHandle(); }

    // Sends no release, so the button counts as held until Release is called. Tests build drags
    // from Press, MoveTo and Release, while Click does press and release in one.
    void Press(Qt::MouseButton button, QPoint at) { QTest::mousePress(window(), button, {}, at); }
    void Release(Qt::MouseButton button, QPoint at) { QTest::mouseRelease(window(), button, {}, at); }
    void MoveTo(QPoint at) { QTest::mouseMove(window(), at); }
    void Click(Qt::MouseButton button, QPoint at) { QTest::mouseClick(window(), button, {}, at); }

    std::unique_ptr<QWidget> host;
    TStringGrid* grid = nullptr;
    std::vector<PressSeen> presses;
};

// Both corners belong to the rectangle: one cell has left equal to right and top equal to bottom,
// and Rect(3, 3, 5, 4) covers three columns and two rows.
constexpr TGridRect Rect(int left, int top, int right, int bottom) { return TGridRect{left, top, right, bottom}; }

TEST_F(GridFixture, EveryPointOfTheCellBlockMapsToACellAndTheBorderToNone)
{
    struct Case {
        int X, Y, Col, Row;
    };
    // A cell takes 20 pixels and its line one more, after a border of 2, so the column is (x - 2)
    // / 21. For x = 22 that is 20 / 21 = 0, for 23 it is 1, and for 232 it is 230 / 21 = 10. At
    // 233 it would be 11, which is past the last column. A point outside in one direction gives -1
    // for both column and row.
    const Case cases[] = {
        {0, 0, -1, -1},     {1, 100, -1, -1},   {100, 1, -1, -1},   // the 2-pixel border
        {2, 2, 0, 0},       {21, 21, 0, 0},                         // first and last pixel of (0, 0)
        {22, 22, 0, 0},                                             // the line after a cell is that cell's
        {23, 23, 1, 1},     {23, 22, 1, 0},     {43, 43, 1, 1},     {44, 44, 2, 2},
        {212, 212, 10, 10}, {232, 232, 10, 10},                     // the last cell and its line
        {233, 100, -1, -1}, {100, 233, -1, -1}, {234, 234, -1, -1}, // the far border
        {-5, 50, -1, -1},   {50, 400, -1, -1},
    };
    for (const Case& c : cases) {
        // 99 is no possible answer, so an expected -1 shows that MouseToCell wrote both values and
        // did not just leave them alone.
        int col = 99;
        int row = 99;
        grid->MouseToCell(c.X, c.Y, col, row);
        EXPECT_EQ(col, c.Col) << "at " << c.X << "," << c.Y;
        EXPECT_EQ(row, c.Row) << "at " << c.X << "," << c.Y;
    }
}

TEST_F(GridFixture, CellsOutsideTheGridReadEmptyAndIgnoreWrites)
{
    // A new grid starts with the first sea cell selected, not the corner header at 0,0. Other
    // tests rely on this as the untouched state.
    EXPECT_EQ(grid->Selection(), Rect(1, 1, 1, 1));
    grid->SetCells(3, 4, "X");
    EXPECT_EQ(grid->Cells(3, 4), "X");
    grid->SetCells(11, 0, "A");
    grid->SetCells(-1, 5, "A");
    grid->SetCells(0, 11, "A");
    EXPECT_EQ(grid->Cells(11, 0), "");
    EXPECT_EQ(grid->Cells(-1, 5), "");
    EXPECT_EQ(grid->Cells(0, 11), "");
    // Row 10 is the last one inside. If the write to row 11 were clamped to the edge instead of
    // dropped, the text would show up here.
    EXPECT_EQ(grid->Cells(0, 10), "");
}

TEST_F(GridFixture, LeftPressSelectsASeaCellBeforeTheHandlerRuns)
{
    Click(Qt::LeftButton, CellCentre(4, 7));
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].Button, mbLeft);
    EXPECT_TRUE(presses[0].Shift & ssLeft);
    // The handler already sees the new cell, so code in OnMouseDown can act on Selection without
    // working out the cell from x and y.
    EXPECT_EQ(presses[0].SelectionSeen, Rect(4, 7, 4, 7));
    // The handler gets grid coordinates. The middle of cell 4,7 is at 10 + 2 + 84 + 10 = 106 and
    // 10 + 2 + 147 + 10 = 169 in the window, which is 96,159 in the grid.
    EXPECT_EQ(presses[0].At, CellCentre(4, 7) - QPoint(10, 10));
    EXPECT_EQ(grid->Selection(), Rect(4, 7, 4, 7));
}

TEST_F(GridFixture, OnlyTheLeftButtonOnASeaCellMovesTheSelection)
{
    // A drag with another button held is no selection: the player's next
    // right press would offer the run as a ship.
    const auto drag = [this](Qt::MouseButton button, std::initializer_list<QPoint> path) {
        Press(button, *path.begin());
        // The path includes the pressed point itself, so a move without any change of cell is
        // covered too. The button stays held until the release at the last point.
        for (const QPoint at : path)
            MoveTo(at);
        Release(button, *std::prev(path.end()));
    };
    struct {
        const char* name;
        std::function<void()> act;
        TMouseButton button;  // reported with every press
        TShiftState held;
    } const gestures[] = {
        {"left click on a row header", [&] { Click(Qt::LeftButton, CellCentre(0, 3)); }, mbLeft, ssLeft},
        {"left click on a column header", [&] { Click(Qt::LeftButton, CellCentre(6, 0)); }, mbLeft, ssLeft},
        {"left click on the corner", [&] { Click(Qt::LeftButton, CellCentre(0, 0)); }, mbLeft, ssLeft},
        {"left click on the border", [&] { Click(Qt::LeftButton, QPoint(11, 100)); }, mbLeft, ssLeft},
        {"left drag from a header", [&] { drag(Qt::LeftButton, {CellCentre(0, 8), CellCentre(3, 8)}); }, mbLeft, ssLeft},
        {"right click", [&] { Click(Qt::RightButton, CellCentre(8, 8)); }, mbRight, ssRight},
        {"middle click", [&] { Click(Qt::MiddleButton, CellCentre(2, 9)); }, mbMiddle, ssMiddle},
        {"right drag from the selection", [&] { drag(Qt::RightButton, {CellCentre(5, 5), CellCentre(6, 5), CellCentre(8, 5)}); },
         mbRight, ssRight},
        {"right drag elsewhere", [&] { drag(Qt::RightButton, {CellCentre(2, 2), CellCentre(2, 3), CellCentre(4, 4)}); },
         mbRight, ssRight},
        {"right drag off the grid", [&] { drag(Qt::RightButton, {CellCentre(9, 9), QPoint(290, 290)}); }, mbRight, ssRight},
        {"middle drag from the selection", [&] { drag(Qt::MiddleButton, {CellCentre(5, 5), CellCentre(5, 7)}); },
         mbMiddle, ssMiddle},
        {"middle drag elsewhere", [&] { drag(Qt::MiddleButton, {CellCentre(1, 8), CellCentre(3, 8), CellCentre(3, 9)}); },
         mbMiddle, ssMiddle},
    };
    // The gestures run in both modes, as dragging takes a different course with range selection
    // than without it.
    for (const bool range : {true, false}) {
        grid->SetOptions(range ? grid->Options() | goRangeSelect : grid->Options() & ~TGridOptions(goRangeSelect));
        for (const auto& g : gestures) {
            // Puts the selection back on 5,5 before the gesture. The record of this click is then
            // cleared, so the single press counted below belongs to the gesture.
            Click(Qt::LeftButton, CellCentre(5, 5));
            presses.clear();
            g.act();
            const std::string name = std::string(g.name) + (range ? ", range selection" : ", single cell");
            EXPECT_EQ(grid->Selection(), Rect(5, 5, 5, 5)) << name;
            // A drag counts as one press as well, because moves are not reported through
            // OnMouseDown. The assertion also guards the use of presses[0] below.
            ASSERT_EQ(presses.size(), 1u) << name;
            EXPECT_EQ(presses[0].Button, g.button) << name;
            EXPECT_TRUE(presses[0].Shift & g.held) << name;
            EXPECT_EQ(presses[0].SelectionSeen, Rect(5, 5, 5, 5)) << name;
        }
    }
    // The press is reported where it happened, on the border too.
    Click(Qt::LeftButton, QPoint(11, 100));
    // Window point 11,100 less the grid's offset of 10,10 gives 1,90, which lies on the 2-pixel
    // border and in no cell.
    EXPECT_EQ(presses.back().At, QPoint(1, 90));
}

TEST_F(GridFixture, RangeDragExtendsFromTheAnchorAndNeverReachesAHeader)
{
    grid->SetOptions(grid->Options() | goRangeSelect);
    Press(Qt::LeftButton, CellCentre(3, 3));
    MoveTo(CellCentre(5, 4));
    EXPECT_EQ(grid->Selection(), Rect(3, 3, 5, 4));
    MoveTo(CellCentre(2, 2));  // back past the anchor
    // The anchor stays at 3,3 while the corners are sorted, so dragging to 2,2 makes the anchor
    // the right and bottom end.
    EXPECT_EQ(grid->Selection(), Rect(2, 2, 3, 3));
    MoveTo(CellCentre(0, 6));  // over the row headers
    // Column 0 is pulled in to 1, the first sea column, while row 6 is taken as it is: columns 1
    // to 3, rows 3 to 6.
    EXPECT_EQ(grid->Selection(), Rect(1, 3, 3, 6));
    MoveTo(QPoint(2, 3));      // off the grid, above and left
    // Window point 2,3 lies before the grid's start at 10,10. Both directions are pulled in to 1,
    // and the selection runs from 1,1 to the anchor.
    EXPECT_EQ(grid->Selection(), Rect(1, 1, 3, 3));
    MoveTo(QPoint(290, 290));  // off the grid, below and right
    EXPECT_EQ(grid->Selection(), Rect(3, 3, 10, 10));
    MoveTo(QPoint(290, CellCentre(0, 3).y()));
    Release(Qt::LeftButton, QPoint(290, CellCentre(0, 3).y()));
    // Column and row are limited separately. Here x is beyond the right edge and becomes column
    // 10, while y is still in row 3, so the run is one row high.
    EXPECT_EQ(grid->Selection(), Rect(3, 3, 10, 3));

    // Moving with no button held selects nothing more.
    MoveTo(CellCentre(7, 8));
    // The release ended the drag, so the anchor no longer pulls the selection along.
    EXPECT_EQ(grid->Selection(), Rect(3, 3, 10, 3));
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(GridFixture, WithoutRangeSelectADragMovesTheSingleCell)
{
    Press(Qt::LeftButton, CellCentre(3, 3));
    MoveTo(CellCentre(6, 8));
    EXPECT_EQ(grid->Selection(), Rect(6, 8, 6, 8));
    MoveTo(QPoint(3, 290));
    // Without range selection there is no anchor to keep: x = 3 is left of the grid and gives
    // column 1, y = 290 is below it and gives row 10, and that one cell is selected.
    EXPECT_EQ(grid->Selection(), Rect(1, 10, 1, 10));
    Release(Qt::LeftButton, QPoint(3, 290));
}

TEST_F(GridFixture, RemovingRangeSelectKeepsTheCurrentSelection)
{
    grid->SetOptions(grid->Options() | goRangeSelect);
    Press(Qt::LeftButton, CellCentre(2, 5));
    MoveTo(CellCentre(2, 8));
    Release(Qt::LeftButton, CellCentre(2, 8));
    grid->SetOptions(grid->Options() & ~TGridOptions(goRangeSelect));
    // Taking the option away does not shrink the run to one cell, so a finished choice can still
    // be read from Selection afterwards.
    EXPECT_EQ(grid->Selection(), Rect(2, 5, 2, 8));
    EXPECT_FALSE(grid->Options() & goRangeSelect);
}

TEST_F(GridFixture, RightPressDuringADragDoesNotMoveTheSelection)
{
    grid->SetOptions(grid->Options() | goRangeSelect);
    Press(Qt::LeftButton, CellCentre(4, 4));
    MoveTo(CellCentre(4, 6));
    // The left button is still down here. The second press must be reported with the whole run in
    // place, because the handler may read the run at that moment.
    Press(Qt::RightButton, CellCentre(4, 6));
    EXPECT_EQ(grid->Selection(), Rect(4, 4, 4, 6));
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[1].Button, mbRight);
    EXPECT_EQ(presses[1].SelectionSeen, Rect(4, 4, 4, 6));
    Release(Qt::RightButton, CellCentre(4, 6));
    Release(Qt::LeftButton, CellCentre(4, 6));
}

TEST_F(GridFixture, DoubleClickArrivesAsASecondPress)
{
    QTest::mouseDClick(window(), Qt::RightButton, {}, CellCentre(6, 6));
    // A double click reaches the handler as two presses, and only the second carries ssDouble. A
    // handler that counts presses therefore misses none in fast clicking.
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].Button, mbRight);
    EXPECT_FALSE(presses[0].Shift & ssDouble);
    EXPECT_EQ(presses[1].Button, mbRight);
    EXPECT_TRUE(presses[1].Shift & ssDouble);
    EXPECT_EQ(grid->Selection(), Rect(1, 1, 1, 1));

    presses.clear();
    QTest::mouseDClick(window(), Qt::LeftButton, {}, CellCentre(7, 2));
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_TRUE(presses[1].Shift & ssDouble);
    EXPECT_EQ(presses[1].SelectionSeen, Rect(7, 2, 7, 2));
}

TEST_F(GridFixture, DisabledGridTakesNoMouseInput)
{
    grid->SetOptions(grid->Options() | goRangeSelect);
    grid->setEnabled(false);
    Click(Qt::LeftButton, CellCentre(5, 5));
    Click(Qt::RightButton, CellCentre(5, 5));
    // The last case of a drag: with range selection on, a grid that took the press would end with
    // 2,2 to 4,4 selected instead of 1,1.
    Press(Qt::LeftButton, CellCentre(2, 2));
    MoveTo(CellCentre(4, 4));
    Release(Qt::LeftButton, CellCentre(4, 4));
    QTest::mouseDClick(window(), Qt::LeftButton, {}, CellCentre(3, 3));
    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(grid->Selection(), Rect(1, 1, 1, 1));
}

// ---- keyboard ------------------------------------------------------------

struct KeyCase {
    int FromCol, FromRow;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int ToCol, ToRow;
};

// Each key from the edges and corners: the current cell moves, never onto a
// header, and takes the selection with it, with or without range selection.
TEST_F(GridFixture, KeysMoveTheCurrentCellAndItsSelectionWithinTheSea)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Home and End keep the row and go to column 1 or 10, and with Ctrl they go to the corners 1,1
    // and 10,10. The page keys keep the column and go to row 1 or 10. A move that would pass an
    // edge leaves the cell where it is.
    const KeyCase cases[] = {
        {1, 1, Qt::Key_Left, none, 1, 1},     {1, 1, Qt::Key_Up, none, 1, 1},
        {1, 1, Qt::Key_Right, none, 2, 1},    {1, 1, Qt::Key_Down, none, 1, 2},
        {10, 10, Qt::Key_Right, none, 10, 10}, {10, 10, Qt::Key_Down, none, 10, 10},
        {10, 10, Qt::Key_Left, none, 9, 10},  {10, 1, Qt::Key_Up, none, 10, 1},
        {1, 10, Qt::Key_Left, none, 1, 10},   {1, 10, Qt::Key_Down, none, 1, 10},
        {5, 4, Qt::Key_Home, none, 1, 4},     {5, 4, Qt::Key_End, none, 10, 4},
        {5, 4, Qt::Key_Home, Qt::ControlModifier, 1, 1},
        {5, 4, Qt::Key_End, Qt::ControlModifier, 10, 10},
        {5, 4, Qt::Key_PageUp, none, 5, 1},   {5, 4, Qt::Key_PageDown, none, 5, 10},
        {1, 1, Qt::Key_Home, Qt::ControlModifier, 1, 1},
        {10, 10, Qt::Key_PageDown, none, 10, 10},
    };
    std::vector<QPoint> moves;
    QObject::connect(grid, &TStringGrid::CurrentCellMoved,
                     [&](int col, int row) { moves.emplace_back(col, row); });
    grid->setFocus();
    for (const bool range : {false, true}) {
        grid->SetOptions(range ? grid->Options() | goRangeSelect
                               : grid->Options() & ~TGridOptions(goRangeSelect));
        for (const KeyCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "from " << c.FromCol << "," << c.FromRow << " key "
                                            << c.Key << " range " << range);
            grid->SetSelection(Rect(c.FromCol, c.FromRow, c.FromCol, c.FromRow));
            // Cleared after SetSelection, so a signal sent by placing the start cell is not
            // counted as the key's.
            moves.clear();
            QTest::keyClick(grid, c.Key, c.Modifiers);
            EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(c.ToCol, c.ToRow));
            EXPECT_EQ(grid->Selection(), Rect(c.ToCol, c.ToRow, c.ToCol, c.ToRow));
            const bool moved = c.ToCol != c.FromCol || c.ToRow != c.FromRow;
            // One signal for one change, however far the jump: Home from 5,4 reports just 1,4. A
            // key stopped by the edge, such as Right on 10,10, reports nothing.
            EXPECT_EQ(moves, moved ? std::vector<QPoint>{QPoint(c.ToCol, c.ToRow)} : std::vector<QPoint>{});
        }
    }
    EXPECT_TRUE(presses.empty());  // keys are no mouse presses
}

// With range selection Shift extends from the anchor exactly as a left drag
// does; without it, Shift only moves.
TEST_F(GridFixture, ShiftWithAKeyExtendsTheSelectionAsADragWould)
{
    struct Run {
        int AnchorCol, AnchorRow;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
        int DragCol, DragRow;  // where the same drag ends
    };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Run runs[] = {
        {3, 3, {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}}, 5, 3},
        {3, 3, {{Qt::Key_Down, shift}, {Qt::Key_Down, shift}, {Qt::Key_Up, shift}}, 3, 4},
        {4, 6, {{Qt::Key_Home, shift}}, 1, 6},
        {4, 6, {{Qt::Key_End, shift | Qt::ControlModifier}}, 10, 10},
        {4, 6, {{Qt::Key_PageUp, shift}, {Qt::Key_Left, shift}}, 3, 1},
        {2, 2, {{Qt::Key_Up, shift}, {Qt::Key_Up, shift}, {Qt::Key_Left, shift}}, 1, 1},
    };
    grid->SetOptions(grid->Options() | goRangeSelect);
    grid->setFocus();
    for (const Run& run : runs) {
        SCOPED_TRACE(testing::Message() << "anchor " << run.AnchorCol << "," << run.AnchorRow);
        // The real drag supplies the expected selection, and the keys must then reproduce it. For
        // anchor 4,6 with PageUp and Left, both ways end at 3,1 with the selection 3,1 to 4,6.
        Press(Qt::LeftButton, CellCentre(run.AnchorCol, run.AnchorRow));
        MoveTo(CellCentre(run.DragCol, run.DragRow));
        Release(Qt::LeftButton, CellCentre(run.DragCol, run.DragRow));
        const TGridRect dragged = grid->Selection();
        // The current cell is the end that moved, not the anchor and not always the top left
        // corner.
        EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(run.DragCol, run.DragRow));

        // A plain click drops the dragged run and sets the anchor again, so the keys start from
        // the same cell as the drag did.
        Click(Qt::LeftButton, CellCentre(run.AnchorCol, run.AnchorRow));
        for (const auto& [key, modifiers] : run.Keys)
            QTest::keyClick(grid, key, modifiers);
        EXPECT_EQ(grid->Selection(), dragged);
        EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(run.DragCol, run.DragRow));
    }
    // A plain key after a run starts afresh from the current cell.
    QTest::keyClick(grid, Qt::Key_Right);
    // The last run left the current cell at 1,1 with the anchor at 2,2. A plain Right goes to 2,1
    // and selects that cell alone, so the old anchor is forgotten.
    EXPECT_EQ(grid->Selection(), Rect(2, 1, 2, 1));

    grid->SetOptions(grid->Options() & ~TGridOptions(goRangeSelect));
    QTest::keyClick(grid, Qt::Key_Right, shift);
    EXPECT_EQ(grid->Selection(), Rect(3, 1, 3, 1));
}

TEST_F(GridFixture, TheKeyHandlerRunsFirstAndMayTakeTheKey)
{
    std::vector<int> keys;
    // The key comes by reference: a handler that sets it to 0 takes the key, and the grid then
    // makes no move of its own.
    grid->OnKeyDown = [&](QObject* sender, int& key, TShiftState shift) {
        EXPECT_EQ(sender, grid);
        if (key != Qt::Key_Control)  // the modifier's own press
            keys.push_back(key);
        if (key == Qt::Key_Right && (shift & ssCtrl))
            key = 0;
    };
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right, Qt::ControlModifier);  // taken
    EXPECT_EQ(grid->Selection(), Rect(1, 1, 1, 1));
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->Selection(), Rect(1, 2, 1, 2));
    // Return is in the list although it moved nothing: the handler also hears keys that the grid
    // has no movement for.
    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}));

    // A disabled grid takes no keys at all.
    keys.clear();
    grid->setEnabled(false);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_Return, Qt::Key_Space})
        QTest::keyClick(grid, key);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(grid->Selection(), Rect(1, 2, 1, 2));
}

// Painting: sample the middle of a cell's blank area and look for dark text.
class GridPaint : public GridFixture {
protected:
    // The picture holds the grid alone, so the positions below leave out the 10 pixels of its
    // place in the window.
    QImage Image() { return grid->grab().toImage(); }
    // Two pixels in from the cell's corner, clear of the text in the middle. Cell 4,3 is sampled
    // at 2 + 84 + 2 = 88 and 2 + 63 + 2 = 67.
    static QPoint CellPixel(int col, int row) { return QPoint(2 + col * 21 + 2, 2 + row * 21 + 2); }
    // Any pixel with a grey value under 60 counts as text. The search covers the cell's 20 by 20
    // pixels and leaves out the line after it, which could otherwise be taken for text.
    static bool HasBlackText(const QImage& image, int col, int row)
    {
        for (int y = 2 + row * 21; y < 2 + row * 21 + 20; ++y)
            for (int x = 2 + col * 21; x < 2 + col * 21 + 20; ++x)
                if (qGray(image.pixel(x, y)) < 60)
                    return true;
        return false;
    }
};

TEST_F(GridPaint, SelectionShowsOnlyWhileChoosingARunAndTextStaysBlack)
{
    grid->SetOptions(grid->Options() | goRangeSelect);
    grid->SetCells(3, 3, "X");
    grid->SetCells(5, 0, "Д");
    // Two cells are selected so that 4,3, which has no text, can show the selection colour without
    // anything drawn over it.
    grid->SetSelection(Rect(3, 3, 4, 3));
    QImage image = Image();
    EXPECT_EQ(image.pixelColor(CellPixel(6, 6)), QColor(Qt::white));
    EXPECT_NE(image.pixelColor(CellPixel(4, 3)), QColor(Qt::white));  // selected
    EXPECT_NE(image.pixelColor(CellPixel(0, 4)), QColor(Qt::white));  // header face
    EXPECT_TRUE(HasBlackText(image, 3, 3));
    EXPECT_TRUE(HasBlackText(image, 5, 0));
    EXPECT_FALSE(HasBlackText(image, 6, 6));

    grid->setEnabled(false);
    image = Image();
    EXPECT_EQ(image.pixelColor(CellPixel(4, 3)), QColor(Qt::white));
    EXPECT_TRUE(HasBlackText(image, 3, 3));
    EXPECT_TRUE(HasBlackText(image, 5, 0));

    // Enabled again but only taking clicks: the current cell is not marked.
    grid->setEnabled(true);
    grid->SetOptions(grid->Options() & ~TGridOptions(goRangeSelect));
    image = Image();
    // The selection itself outlasts the removal of the option, so a white cell here means that it
    // is not drawn, not that it is gone.
    EXPECT_EQ(image.pixelColor(CellPixel(4, 3)), QColor(Qt::white));
}

TEST_F(GridPaint, TheCurrentCellIsFramedWhileTheGridHasTheFocus)
{
    grid->SetSelection(Rect(6, 5, 6, 5));
    auto framed = [&](int col, int row) { return CellFramed(grid, col, row); };
    grid->setFocus();
    ASSERT_TRUE(grid->hasFocus());
    EXPECT_TRUE(framed(6, 5));
    EXPECT_FALSE(framed(5, 5));
    // The selection stays at 6,5, so only the loss of the focus can make the frame go.
    grid->clearFocus();
    EXPECT_FALSE(framed(6, 5));
}

// A run chosen with Shift: the frame follows the moving corner, wherever it
// goes round the anchor, and never stays on the anchor.
TEST_F(GridPaint, TheFrameIsOnTheMovingCornerOfARangeNotOnItsAnchor)
{
    grid->SetOptions(grid->Options() | goRangeSelect);
    grid->SetSelection(Rect(5, 5, 5, 5));
    grid->setFocus();
    ASSERT_TRUE(grid->hasFocus());
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // The steps build on each other: each starts from the cell and selection the one before it
    // left. The anchor stays at 5,5 throughout, so End from 4,4 turns columns 4 to 5 into 5 to 10.
    const struct {
        Qt::Key Key;
        int Col, Row;  // where the frame must be
        TGridRect Selection;
    } steps[] = {
        {Qt::Key_Right, 6, 5, Rect(5, 5, 6, 5)},
        {Qt::Key_Right, 7, 5, Rect(5, 5, 7, 5)},
        {Qt::Key_Left, 6, 5, Rect(5, 5, 6, 5)},
        {Qt::Key_Left, 5, 5, Rect(5, 5, 5, 5)},
        {Qt::Key_Left, 4, 5, Rect(4, 5, 5, 5)},  // past the anchor: the left corner moves
        {Qt::Key_Down, 4, 6, Rect(4, 5, 5, 6)},
        {Qt::Key_Up, 4, 5, Rect(4, 5, 5, 5)},
        {Qt::Key_Up, 4, 4, Rect(4, 4, 5, 5)},
        {Qt::Key_End, 10, 4, Rect(5, 4, 10, 5)},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(&step - steps);
        QTest::keyClick(grid, step.Key, shift);
        EXPECT_EQ(grid->Selection(), step.Selection);
        EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(step.Col, step.Row));
        EXPECT_TRUE(CellFramed(grid, step.Col, step.Row));
        // After the fourth step the moving corner is back on the anchor, where the frame belongs,
        // so the check is left out for that step.
        if (QPoint(step.Col, step.Row) != QPoint(5, 5)) {
            EXPECT_FALSE(CellFramed(grid, 5, 5)) << "the anchor";
        }
    }
}

// The grid keeps a picture of each kind of cell it has drawn. Whatever
// changes its look after a paint must show as it would on a grid that never
// painted before the change.
TEST(GridPictures, FollowEveryChangeOfLook)
{
    // Both grids of a comparison come from here, so they differ only in when they were painted.
    // The contents give one picture several kinds of cell: headers, text, blank cells and a
    // selected run.
    const auto makeGrid = [](std::unique_ptr<QWidget>& host) {
        TStringGrid* grid = MakeGridWindow(host);
        grid->SetOptions(grid->Options() | goRangeSelect);
        grid->SetCells(1, 0, "А");
        grid->SetCells(0, 1, "1");
        grid->SetCells(2, 2, "X");
        grid->SetCells(3, 2, "*");
        grid->SetSelection(TGridRect{2, 2, 3, 2});
        host->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        return grid;
    };
    struct Change {
        const char* Name;
        std::function<void(TStringGrid*)> Apply;
    };
    const std::vector<Change> changes = {
        {"text", [](TStringGrid* g) { g->SetCells(3, 2, "X"); }},
        {"font", [](TStringGrid* g) { QFont f = g->font(); f.setPixelSize(17); f.setBold(true); g->setFont(f); }},
        {"palette", [](TStringGrid* g) { QPalette p = g->palette(); p.setColor(QPalette::Button, Qt::yellow); p.setColor(QPalette::Highlight, Qt::red); g->setPalette(p); }},
        {"disabled", [](TStringGrid* g) { g->setEnabled(false); }},
        {"cell size", [](TStringGrid* g) { g->SetDefaultColWidth(24); g->SetDefaultRowHeight(18); }},
        {"lines", [](TStringGrid* g) { g->SetOptions(TGridOptions(goRangeSelect) | goFixedVertLine); }},
        {"grid size", [](TStringGrid* g) { g->resize(200, 250); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        std::unique_ptr<QWidget> paintedHost, freshHost;
        TStringGrid* painted = makeGrid(paintedHost);
        // Grabbing makes the grid paint with its old look first, so any picture it keeps is filled
        // before the change is applied.
        const QImage before = painted->grab().toImage();
        change.Apply(painted);
        TStringGrid* fresh = makeGrid(freshHost);
        change.Apply(fresh);
        // The focus frame is not what is compared.
        painted->clearFocus();
        fresh->clearFocus();
        const QImage after = painted->grab().toImage();
        // Guards the comparison below: a change with no visible effect would let an outdated
        // picture pass as equal.
        EXPECT_NE(after, before);
        // A kept picture that did not follow the change would differ here from the second grid,
        // which is grabbed only after its change.
        EXPECT_EQ(after, fresh->grab().toImage());
    }
}

}  // namespace

namespace {

// A left press whose handler opens a modal box never sees its release; the
// next press on a header must not turn into a drag of the old selection.
TEST_F(GridFixture, LostReleaseDoesNotLeaveADragBehind)
{
    // Straight to the grid, bypassing the window: its release never comes.
    const QPoint local(10, 10);
    QTest::mousePress(grid, Qt::LeftButton, {}, CellCentre(4, 4) - local);
    // The second press lands on a row header, which selects nothing, and must also end what the
    // first press on 4,4 began. Otherwise the move to 7,6 would carry on from there and change the
    // selection.
    QTest::mousePress(grid, Qt::LeftButton, {}, CellCentre(0, 6) - local);
    QTest::mouseMove(grid, CellCentre(7, 6) - local);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, CellCentre(7, 6) - local);
    EXPECT_EQ(grid->Selection(), Rect(4, 4, 4, 4));
}

}  // namespace
