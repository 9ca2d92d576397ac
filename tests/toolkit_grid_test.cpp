// The string grid's geometry, selection and mouse handling, driven by mouse
// events through the window system as a user's would arrive.
#include "toolkit/StringGrid.h"
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct PressSeen {
    TMouseButton Button;
    TShiftState Shift;
    QPoint At;
    TGridRect SelectionSeen;  // the selection when the handler ran
};

// A window holding one 11 x 11 grid of 20-pixel cells, 10 pixels in from
// the window's corner so that drags can leave the grid on every side.
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(300, 300);
        grid = new TStringGrid(host.get());
        grid->SetColCount(11);
        grid->SetRowCount(11);
        grid->SetDefaultColWidth(20);
        grid->SetDefaultRowHeight(20);
        grid->setGeometry(10, 10, 235, 235);
        grid->OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift, int x,
                                   int y) {
            EXPECT_EQ(sender, grid);
            presses.push_back(PressSeen{button, shift, QPoint(x, y), grid->Selection()});
        };
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }

    // The window point over the middle of a grid cell.
    static QPoint CellCentre(int col, int row) { return QPoint(10 + 2 + col * 21 + 10, 10 + 2 + row * 21 + 10); }

    QWindow* window() const { return host->windowHandle(); }

    void Press(Qt::MouseButton button, QPoint at) { QTest::mousePress(window(), button, {}, at); }
    void Release(Qt::MouseButton button, QPoint at) { QTest::mouseRelease(window(), button, {}, at); }
    void MoveTo(QPoint at) { QTest::mouseMove(window(), at); }
    void Click(Qt::MouseButton button, QPoint at) { QTest::mouseClick(window(), button, {}, at); }

    std::unique_ptr<QWidget> host;
    TStringGrid* grid = nullptr;
    std::vector<PressSeen> presses;
};

constexpr TGridRect Rect(int left, int top, int right, int bottom) { return TGridRect{left, top, right, bottom}; }

TEST_F(GridFixture, EveryPointOfTheCellBlockMapsToACellAndTheBorderToNone)
{
    struct Case {
        int X, Y, Col, Row;
    };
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
        int col = 99;
        int row = 99;
        grid->MouseToCell(c.X, c.Y, col, row);
        EXPECT_EQ(col, c.Col) << "at " << c.X << "," << c.Y;
        EXPECT_EQ(row, c.Row) << "at " << c.X << "," << c.Y;
    }
}

TEST_F(GridFixture, CellsOutsideTheGridReadEmptyAndIgnoreWrites)
{
    EXPECT_EQ(grid->Selection(), Rect(1, 1, 1, 1));
    grid->SetCells(3, 4, "X");
    EXPECT_EQ(grid->Cells(3, 4), "X");
    grid->SetCells(11, 0, "A");
    grid->SetCells(-1, 5, "A");
    grid->SetCells(0, 11, "A");
    EXPECT_EQ(grid->Cells(11, 0), "");
    EXPECT_EQ(grid->Cells(-1, 5), "");
    EXPECT_EQ(grid->Cells(0, 11), "");
    EXPECT_EQ(grid->Cells(0, 10), "");
}

TEST_F(GridFixture, LeftPressSelectsASeaCellBeforeTheHandlerRuns)
{
    Click(Qt::LeftButton, CellCentre(4, 7));
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].Button, mbLeft);
    EXPECT_TRUE(presses[0].Shift & ssLeft);
    EXPECT_EQ(presses[0].SelectionSeen, Rect(4, 7, 4, 7));
    EXPECT_EQ(presses[0].At, CellCentre(4, 7) - QPoint(10, 10));
    EXPECT_EQ(grid->Selection(), Rect(4, 7, 4, 7));
}

TEST_F(GridFixture, PressesOnHeadersBorderOrOtherButtonsLeaveTheSelection)
{
    grid->SetOptions(grid->Options() | goRangeSelect);
    Click(Qt::LeftButton, CellCentre(5, 5));
    presses.clear();

    Click(Qt::LeftButton, CellCentre(0, 3));  // row header
    Click(Qt::LeftButton, CellCentre(6, 0));  // column header
    Click(Qt::LeftButton, CellCentre(0, 0));
    Click(Qt::LeftButton, QPoint(11, 100));   // border
    Click(Qt::RightButton, CellCentre(8, 8));
    Click(Qt::MiddleButton, CellCentre(2, 9));
    EXPECT_EQ(grid->Selection(), Rect(5, 5, 5, 5));

    // A drag that starts on a header selects nothing either.
    Press(Qt::LeftButton, CellCentre(0, 8));
    MoveTo(CellCentre(3, 8));
    Release(Qt::LeftButton, CellCentre(3, 8));
    EXPECT_EQ(grid->Selection(), Rect(5, 5, 5, 5));

    // Every press is reported, with its button.
    ASSERT_EQ(presses.size(), 7u);
    EXPECT_EQ(presses[3].At, QPoint(1, 90));
    EXPECT_EQ(presses[4].Button, mbRight);
    EXPECT_TRUE(presses[4].Shift & ssRight);
    EXPECT_EQ(presses[5].Button, mbMiddle);
    EXPECT_TRUE(presses[5].Shift & ssMiddle);
}

TEST_F(GridFixture, RangeDragExtendsFromTheAnchorAndNeverReachesAHeader)
{
    grid->SetOptions(grid->Options() | goRangeSelect);
    Press(Qt::LeftButton, CellCentre(3, 3));
    MoveTo(CellCentre(5, 4));
    EXPECT_EQ(grid->Selection(), Rect(3, 3, 5, 4));
    MoveTo(CellCentre(2, 2));  // back past the anchor
    EXPECT_EQ(grid->Selection(), Rect(2, 2, 3, 3));
    MoveTo(CellCentre(0, 6));  // over the row headers
    EXPECT_EQ(grid->Selection(), Rect(1, 3, 3, 6));
    MoveTo(QPoint(2, 3));      // off the grid, above and left
    EXPECT_EQ(grid->Selection(), Rect(1, 1, 3, 3));
    MoveTo(QPoint(290, 290));  // off the grid, below and right
    EXPECT_EQ(grid->Selection(), Rect(3, 3, 10, 10));
    MoveTo(QPoint(290, CellCentre(0, 3).y()));
    Release(Qt::LeftButton, QPoint(290, CellCentre(0, 3).y()));
    EXPECT_EQ(grid->Selection(), Rect(3, 3, 10, 3));

    // Moving with no button held selects nothing more.
    MoveTo(CellCentre(7, 8));
    EXPECT_EQ(grid->Selection(), Rect(3, 3, 10, 3));
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(GridFixture, WithoutRangeSelectADragMovesTheSingleCell)
{
    Press(Qt::LeftButton, CellCentre(3, 3));
    MoveTo(CellCentre(6, 8));
    EXPECT_EQ(grid->Selection(), Rect(6, 8, 6, 8));
    MoveTo(QPoint(3, 290));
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
    EXPECT_EQ(grid->Selection(), Rect(2, 5, 2, 8));
    EXPECT_FALSE(grid->Options() & goRangeSelect);
}

TEST_F(GridFixture, RightPressDuringADragDoesNotMoveTheSelection)
{
    grid->SetOptions(grid->Options() | goRangeSelect);
    Press(Qt::LeftButton, CellCentre(4, 4));
    MoveTo(CellCentre(4, 6));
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
    Press(Qt::LeftButton, CellCentre(2, 2));
    MoveTo(CellCentre(4, 4));
    Release(Qt::LeftButton, CellCentre(4, 4));
    QTest::mouseDClick(window(), Qt::LeftButton, {}, CellCentre(3, 3));
    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(grid->Selection(), Rect(1, 1, 1, 1));
}

// Painting: sample the middle of a cell's blank area and look for dark text.
class GridPaint : public GridFixture {
protected:
    QImage Image() { return grid->grab().toImage(); }
    static QPoint CellPixel(int col, int row) { return QPoint(2 + col * 21 + 2, 2 + row * 21 + 2); }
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
    EXPECT_EQ(image.pixelColor(CellPixel(4, 3)), QColor(Qt::white));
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
    QTest::mousePress(grid, Qt::LeftButton, {}, CellCentre(0, 6) - local);
    QTest::mouseMove(grid, CellCentre(7, 6) - local);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, CellCentre(7, 6) - local);
    EXPECT_EQ(grid->Selection(), Rect(4, 4, 4, 4));
}

}  // namespace
