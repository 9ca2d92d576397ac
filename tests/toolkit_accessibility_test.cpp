// What assistive tools read from the self-drawn controls, through Qt's
// accessibility layer.
#include "support/AccessibleTree.h"
#include "support/BoxClicker.h"
#include "support/SeaSizedGrid.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Application.h"
#include "toolkit/Buttons.h"
#include "toolkit/Controls.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/StringGrid.h"
#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A flat copy of one accessibility event, with names and states read at the moment it was told.
// Tests look at it after the event object is gone and the controls may have changed again. A
// figure of -1 means the event carried no such value.
struct SeenEvent {
    QAccessible::Event Type;
    QObject* Object;
    // Index among the object's accessible children, or -1 when the event concerns the object
    // itself. For a grid cell it is row times columns plus column, in the table's current
    // numbering.
    int Child;
    QString ChildName;
    int FirstRow = -1, FirstColumn = -1, LastRow = -1, LastColumn = -1;
    // Of a table cell, in the table's terms.
    int Row = -1, Column = -1;
    // Of a state change: what changed, and the states as it was told.
    QAccessible::State Changed{}, Now{};
};

// The log lives in a function static because Record is a plain function with no access to the
// fixture. It therefore outlasts a test, which is why SetUp and TearDown both empty it.
std::vector<SeenEvent>& Seen()
{
    static std::vector<SeenEvent> events;
    return events;
}

// Installed as the accessibility observer by SetUp. It appends events in the order they arrive,
// and tests depend on that order when they read Seen()[0], Seen()[1] or Seen().back().
void Record(QAccessibleEvent* event)
{
    SeenEvent seen{event->type(), event->object(), event->child(), QString()};
    if (event->child() >= 0) {
        // The interface of a child event is looked up through the object's current children, so
        // the name and position stored are those a screen reader would get if it asked at this
        // moment.
        if (QAccessibleInterface* iface = event->accessibleInterface()) {
            seen.ChildName = iface->text(QAccessible::Name);
            if (QAccessibleTableCellInterface* cell = iface->tableCellInterface()) {
                seen.Row = cell->rowIndex();
                seen.Column = cell->columnIndex();
            }
        }
    }
    // The event type decides which subclass the event is, so each cast stays behind its type
    // check. Changed holds the flags that flipped, Now the full state after the change; a test
    // needs both to tell the direction.
    if (event->type() == QAccessible::StateChanged) {
        seen.Changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        seen.Now = event->accessibleInterface()->state();
    }
    if (event->type() == QAccessible::TableModelChanged) {
        auto* change = static_cast<QAccessibleTableModelChangeEvent*>(event);
        seen.FirstRow = change->firstRow();
        seen.FirstColumn = change->firstColumn();
        seen.LastRow = change->lastRow();
        seen.LastColumn = change->lastColumn();
    }
    Seen().push_back(seen);
}

// Gives each test a fresh host window and an empty event log. Controls are made as children of the
// host and held by raw pointers, so they live until TearDown unless a test deletes them itself.
class AccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetAccessibilityObserver(Record);
        host = std::make_unique<QWidget>();
        host->resize(300, 300);
        // Cleared last, so that whatever creating and sizing the host may have raised is not
        // counted by the test.
        Seen().clear();
    }
    void TearDown() override
    {
        // The host and its controls go while the observer is still in place; events their
        // destruction raises land in the log, which is emptied afterwards. Nothing is left over
        // for the next test.
        host.reset();
        SetAccessibilityObserver({});
        Seen().clear();
    }

    // A sea grid with the game's headers.
    TStringGrid* MakeSea()
    {
        auto* grid = MakeSeaSizedGrid(host.get());
        const QString letters = "АБВГДЕЖЗИК";
        for (int i = 1; i <= 10; ++i) {
            // Column i takes letter i - 1 of the string: column 4 gets "Г". SetCells takes the
            // column first, whereas the accessible cellAt takes the row first, so the same cell
            // has its two numbers swapped between the two calls.
            grid->SetCells(i, 0, letters.mid(i - 1, 1));
            grid->SetCells(0, i, QString::number(i));
        }
        ShowHost();
        return grid;
    }

    // Only what is on screen is within an assistive tool's reach.
    void ShowHost() { host->show(); }

    std::unique_ptr<QWidget> host;
};

// By default the fixed header row and column belong to the table, so it has 11 x 11 = 121 children
// numbered row by row. К10, at column 10 and row 10, is child 10 * 11 + 10 = 120.
TEST_F(AccessibilityTest, GridIsATableOfCellsNamedByTheirHeaders)
{
    TStringGrid* grid = MakeSea();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface* t = table->tableInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rowCount(), 11);
    EXPECT_EQ(t->columnCount(), 11);
    EXPECT_EQ(table->childCount(), 121);

    grid->SetCells(1, 1, "X");
    grid->SetCells(10, 10, "*");
    struct Case {
        int Col, Row;
        const char* Name;
        QAccessible::Role Role;
    };
    // A sea cell's name is its column header followed by its row header, then ": " and its text if
    // it has one: "А1: X", but plain "Б1" when empty. The corner counts as a column header with an
    // empty name.
    const Case cases[] = {
        {1, 1, "А1: X", QAccessible::Cell},        {2, 1, "Б1", QAccessible::Cell},
        {10, 10, "К10: *", QAccessible::Cell},     {1, 0, "А", QAccessible::ColumnHeader},
        {0, 10, "10", QAccessible::RowHeader},     {0, 0, "", QAccessible::ColumnHeader},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* cell = t->cellAt(c.Row, c.Col);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(QAccessible::Name), QString(c.Name)) << c.Col << "," << c.Row;
        EXPECT_EQ(cell->role(), c.Role) << c.Col << "," << c.Row;
        EXPECT_EQ(cell->parent(), table);
        EXPECT_EQ(table->child(c.Row * 11 + c.Col), cell);  // one interface per cell
        EXPECT_EQ(table->indexOfChild(cell), c.Row * 11 + c.Col);
    }
    // Rows run from 0 to 10, so row 11 is the first one outside and must give null instead of a
    // cell.
    EXPECT_EQ(t->cellAt(11, 0), nullptr);

    QAccessibleTableCellInterface* cell = t->cellAt(3, 2)->tableCellInterface();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->columnIndex(), 2);
    EXPECT_EQ(cell->rowIndex(), 3);
    ASSERT_EQ(cell->columnHeaderCells().size(), 1);
    EXPECT_EQ(cell->columnHeaderCells()[0]->text(QAccessible::Name), "Б");
    EXPECT_EQ(cell->rowHeaderCells()[0]->text(QAccessible::Name), "3");

    // Cell rectangles and childAt work in screen coordinates, which mean something only once the
    // window really stands on the screen. The centre of a cell's rectangle must lead back to the
    // same interface object.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    const QRect rect = t->cellAt(4, 5)->rect();
    EXPECT_EQ(rect.size(), QSize(20, 20));
    EXPECT_EQ(table->childAt(rect.center().x(), rect.center().y()), t->cellAt(4, 5));
}

// With the header cells left empty there is nothing to put before the text, so the name is the
// bare text without a ": ". A single blank is kept as it is and stays distinct from an empty cell.
TEST_F(AccessibilityTest, GridWithoutHeadersNamesCellsByTheirText)
{
    auto* record = new TStringGrid(host.get());
    record->SetColCount(11);
    record->SetRowCount(11);
    record->SetCells(3, 3, "4");
    record->SetCells(4, 3, " ");
    ShowHost();
    QAccessibleTableInterface* t = QAccessible::queryAccessibleInterface(record)->tableInterface();
    EXPECT_EQ(t->cellAt(3, 3)->text(QAccessible::Name), "4");
    EXPECT_EQ(t->cellAt(3, 4)->text(QAccessible::Name), " ");
    EXPECT_EQ(t->cellAt(5, 5)->text(QAccessible::Name), "");
}

TEST_F(AccessibilityTest, AProgramCanNameCellsInItsOwnWords)
{
    TStringGrid* grid = MakeSea();
    grid->SetCells(2, 3, "*");
    // The callback gets grid coordinates, column first, and its result becomes the cell's name.
    // The Value text stays the raw cell text, and header cells do not go through the callback.
    grid->OnAccessibleCellName = [grid](int col, int row) {
        return QString("%1:%2=%3").arg(col).arg(row).arg(grid->Cells(col, row));
    };
    QAccessibleTableInterface* t = QAccessible::queryAccessibleInterface(grid)->tableInterface();
    EXPECT_EQ(t->cellAt(3, 2)->text(QAccessible::Name), "2:3=*");
    EXPECT_EQ(t->cellAt(3, 2)->text(QAccessible::Value), "*");
    // Headers keep their own texts.
    EXPECT_EQ(t->cellAt(0, 2)->text(QAccessible::Name), "Б");
    EXPECT_EQ(t->cellAt(3, 0)->text(QAccessible::Name), "3");

    // A change is announced under the new name.
    Seen().clear();
    grid->SetCells(2, 3, "X");
    ASSERT_EQ(Seen().size(), 2u);
    // The first of the two events reports the table change and the second the new name, so the
    // name is looked for at index 1. It must already come from the callback.
    EXPECT_EQ(Seen()[1].ChildName, "2:3=X");
}

TEST_F(AccessibilityTest, NewsAtTheCurrentCellComesWithTheFocusOnANewObjectForIt)
{
    TStringGrid* grid = MakeSea();
    host->show();
    // A widget gets the keyboard focus only in an active window, so the test waits for that first.
    // The events are then processed so that those of the focus itself are over before the log is
    // cleared.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    grid->setFocus();
    QCoreApplication::processEvents();
    QAccessibleTableInterface* t = QAccessible::queryAccessibleInterface(grid)->tableInterface();
    QAccessibleInterface* before = t->cellAt(1, 1);
    EXPECT_TRUE(before->state().focused);
    EXPECT_TRUE(before->state().focusable);

    Seen().clear();
    grid->Announce("Новость");
    QAccessibleInterface* after = t->cellAt(1, 1);
    // The old interface must outlive the replacement: it is still asked for its rectangle below,
    // and two living objects are what makes the pointer comparison meaningful. Its empty rectangle
    // keeps it from covering the new cell.
    EXPECT_NE(after, before);  // a screen reader sees the focus arrive anew
    EXPECT_EQ(after->text(QAccessible::Description), "Новость");
    EXPECT_EQ(before->rect(), QRect());  // the old one stands nowhere
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].Type, QAccessible::Focus);
    EXPECT_EQ(Seen()[0].Child, 1 * 11 + 1);

    // The news goes with the current cell; a grid without the focus drops it.
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(t->cellAt(1, 2)->text(QAccessible::Description), "");
    EXPECT_TRUE(t->cellAt(1, 2)->state().focused);
    grid->clearFocus();
    Seen().clear();
    grid->Announce("Никому");
    EXPECT_TRUE(Seen().empty());
    EXPECT_EQ(t->cellAt(1, 2)->text(QAccessible::Description), "");
}

TEST_F(AccessibilityTest, ADisabledGridLentTheKeyboardIsReadWhileItsWindowHoldsTheFocus)
{
    TStringGrid* grid = MakeSea();
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    grid->setEnabled(false);
    host->clearFocus();
    QAccessibleTableInterface* t = QAccessible::queryAccessibleInterface(grid)->tableInterface();

    // Not lent, or lent while the window has not the focus: no keyboard, no news.
    grid->LendKeyboard(true);
    EXPECT_FALSE(grid->HasKeyboard());
    grid->Announce("Никому");
    EXPECT_EQ(grid->CellNews(1, 1), "");

    host->setFocus();
    Seen().clear();
    grid->LendKeyboard(true);  // presents the current cell
    EXPECT_TRUE(grid->HasKeyboard());
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].Type, QAccessible::Focus);
    EXPECT_TRUE(t->cellAt(1, 1)->state().focused);
    grid->Announce("Новость");
    EXPECT_EQ(t->cellAt(1, 1)->text(QAccessible::Description), "Новость");

    // The window passes its keys on: the grid's own move, and nothing else.
    EXPECT_TRUE(grid->MoveByKey(Qt::Key_End, Qt::ControlModifier));
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(10, 10));
    EXPECT_TRUE(t->cellAt(10, 10)->state().focused);
    EXPECT_FALSE(grid->MoveByKey(Qt::Key_A, Qt::NoModifier));
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(10, 10));

    grid->LendKeyboard(false);
    EXPECT_FALSE(grid->HasKeyboard());
    EXPECT_FALSE(t->cellAt(10, 10)->state().focused);

    // Lent while the window waits for the focus, as right after a box: the
    // cell is presented once the window gets it, after the window itself.
    host->clearFocus();
    grid->LendKeyboard(true);
    Seen().clear();
    host->setFocus();
    // Behind any news queued for the same change of focus.
    ASSERT_TRUE(QTest::qWaitFor([] { return !Seen().empty() && Seen().back().Child >= 0; }));
    EXPECT_EQ(Seen().back().Type, QAccessible::Focus);
    EXPECT_EQ(Seen().back().Child, 10 * 11 + 10);
    // Once: the window's next focus is its own.
    host->clearFocus();
    host->setFocus();
    Seen().clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Seen().empty());
}

// With this switch the table covers just the 10 x 10 scrolling cells, and its rows and columns
// count from 0 at А1. Grid column 4, row 3 becomes table row 2, column 3, which is child 2 * 10 +
// 3 = 23.
TEST_F(AccessibilityTest, AGridCanBeATableOfItsScrollingCellsUnderItsHeaders)
{
    TStringGrid* grid = MakeSea();
    grid->SetFixedCellsAsHeaders(true);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    QAccessibleTableInterface* t = table->tableInterface();
    EXPECT_EQ(t->rowCount(), 10);
    EXPECT_EQ(t->columnCount(), 10);
    EXPECT_EQ(table->childCount(), 100);
    EXPECT_EQ(t->columnDescription(0), "А");
    EXPECT_EQ(t->rowDescription(9), "10");

    QAccessibleInterface* a1 = t->cellAt(0, 0);
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(a1->text(QAccessible::Name), "А1");
    EXPECT_EQ(a1->role(), QAccessible::Cell);
    EXPECT_EQ(table->child(0), a1);
    EXPECT_EQ(t->cellAt(9, 9)->text(QAccessible::Name), "К10");
    EXPECT_EQ(t->cellAt(10, 0), nullptr);

    QAccessibleTableCellInterface* g3 = t->cellAt(2, 3)->tableCellInterface();
    EXPECT_EQ(g3->rowIndex(), 2);
    EXPECT_EQ(g3->columnIndex(), 3);
    EXPECT_EQ(table->indexOfChild(t->cellAt(2, 3)), 2 * 10 + 3);
    ASSERT_EQ(g3->columnHeaderCells().size(), 1);
    ASSERT_EQ(g3->rowHeaderCells().size(), 1);
    // Header interfaces can still be reached from a cell and report their place along their own
    // axis in the table's counting: "Г" is column 3 and "3" is row 2. They are not among the 100
    // children.
    QAccessibleInterface* column = g3->columnHeaderCells()[0];
    QAccessibleInterface* row = g3->rowHeaderCells()[0];
    EXPECT_EQ(column->text(QAccessible::Name), "Г");
    EXPECT_EQ(column->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(column->tableCellInterface()->columnIndex(), 3);
    EXPECT_EQ(row->text(QAccessible::Name), "3");
    EXPECT_EQ(row->role(), QAccessible::RowHeader);
    EXPECT_EQ(row->tableCellInterface()->rowIndex(), 2);
    EXPECT_EQ(table->indexOfChild(column), -1);  // headers are no cells of the table

    // A change is told in the table's terms; a header's, for its column.
    Seen().clear();
    grid->SetCells(4, 3, "X");
    ASSERT_EQ(Seen().size(), 2u);
    EXPECT_EQ(Seen()[0].FirstRow, 2);
    EXPECT_EQ(Seen()[0].FirstColumn, 3);
    EXPECT_EQ(Seen()[1].Child, 2 * 10 + 3);
    EXPECT_EQ(Seen()[1].ChildName, "Г3: X");
    Seen().clear();
    // Grid column 4 is table column 3, and its header takes part in the names of rows 0 to 9, so
    // one event covers that whole range. No name change follows for the header, as it is not a
    // child.
    grid->SetCells(4, 0, "Q");
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].Type, QAccessible::TableModelChanged);
    EXPECT_EQ(Seen()[0].FirstRow, 0);
    EXPECT_EQ(Seen()[0].LastRow, 9);
    EXPECT_EQ(Seen()[0].FirstColumn, 3);
    EXPECT_EQ(Seen()[0].LastColumn, 3);
    Seen().clear();
    grid->SetCells(0, 0, "?");  // the corner is no part of the table
    EXPECT_TRUE(Seen().empty());

    // Off again, the whole grid is the table.
    grid->SetFixedCellsAsHeaders(false);
    EXPECT_EQ(t->rowCount(), 11);
    EXPECT_EQ(t->cellAt(0, 0)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(t->cellAt(1, 1)->text(QAccessible::Name), "А1");
}

TEST_F(AccessibilityTest, CellsAsItemsKeepTheirPlaceInTheTableAndTheirHeaders)
{
    // Orca reads an item alone, where it reads a cell with its row and
    // header; the item still stands where the cell stood.
    TStringGrid* grid = MakeSea();
    grid->SetFixedCellsAsHeaders(true);
    grid->SetCellsAsItems(true);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    QAccessibleTableInterface* t = table->tableInterface();
    QAccessibleInterface* g3 = t->cellAt(2, 3);
    EXPECT_EQ(g3->role(), QAccessible::ListItem);
    EXPECT_EQ(g3->text(QAccessible::Name), "Г3");
    EXPECT_EQ(table->indexOfChild(g3), 2 * 10 + 3);
    EXPECT_EQ(table->child(2 * 10 + 3), g3);
    ASSERT_EQ(g3->tableCellInterface()->columnHeaderCells().size(), 1);
    QAccessibleInterface* column = g3->tableCellInterface()->columnHeaderCells()[0];
    EXPECT_EQ(column->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(table->indexOfChild(column), -1);
}

// Checks that child index, row, column and name in a focus event agree with one another in both
// numberings. An index worked out for the other table would make a screen reader speak a different
// cell.
TEST_F(AccessibilityTest, TheCurrentCellsFocusNamesItInTheTablesTerms)
{
    TStringGrid* grid = MakeSea();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    grid->setFocus();
    QCoreApplication::processEvents();
    struct Case {
        int Col, Row;
        const char* Name;
    };
    // The corners, a cell of each edge, and the middle.
    const Case cases[] = {{1, 1, "А1"},  {10, 1, "К1"}, {1, 10, "А10"}, {10, 10, "К10"}, {5, 1, "Д1"},
                          {1, 6, "А6"},  {10, 4, "К4"}, {7, 10, "Ж10"}, {5, 5, "Д5"}};
    for (const bool headers : {false, true}) {
        grid->SetFixedCellsAsHeaders(headers);
        // Under headers both coordinates shift by one and a row holds 10 cells. К10 is then (10 -
        // 1) * 10 + 10 - 1 = 99, while in the whole grid it is 10 * 11 + 10 = 120.
        const int first = headers ? 1 : 0;
        const int columns = headers ? 10 : 11;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (headers ? " under headers" : " in the whole grid"));
            // Starting from column 2, row 2, which is not among the cases, makes every case a real
            // move. Selecting the cell that is already current might raise no event.
            grid->SetSelection(TGridRect{2, 2, 2, 2});  // from elsewhere
            Seen().clear();
            grid->SetSelection(TGridRect{c.Col, c.Row, c.Col, c.Row});
            // The focus event is searched for by type because a change of selection may raise
            // other events around it.
            const auto focus = std::find_if(Seen().begin(), Seen().end(),
                                            [](const SeenEvent& e) { return e.Type == QAccessible::Focus; });
            ASSERT_NE(focus, Seen().end());
            EXPECT_EQ(focus->Object, grid);
            EXPECT_EQ(focus->Child, (c.Row - first) * columns + c.Col - first);
            EXPECT_EQ(focus->ChildName, c.Name);
            EXPECT_EQ(focus->Row, c.Row - first);
            EXPECT_EQ(focus->Column, c.Col - first);
        }
        // News at the current cell comes in the same terms.
        Seen().clear();
        grid->Announce("Новость");
        ASSERT_EQ(Seen().size(), 1u);
        // The last case leaves the current cell at column 5, row 5, so the index expected is 5 *
        // 11 + 5 = 60 in the whole grid and 4 * 10 + 4 = 44 under headers.
        EXPECT_EQ(Seen()[0].Child, (5 - first) * columns + 5 - first);
        EXPECT_EQ(Seen()[0].ChildName, "Д5");
    }
}

TEST_F(AccessibilityTest, NewsCanFollowTheCellsNameWhereBrailleReadsIt)
{
    TStringGrid* grid = MakeSea();
    // Moves announced news from the cell's description to the end of its name, after ". ". The
    // description must then be empty, and the Value remains the cell's text alone.
    grid->SetNewsInCellName(true);
    grid->SetCells(1, 1, "X");
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    grid->setFocus();
    QCoreApplication::processEvents();
    QAccessibleTableInterface* t = QAccessible::queryAccessibleInterface(grid)->tableInterface();

    Seen().clear();
    grid->Announce("Ответ противника: В8, промах.");
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].Type, QAccessible::Focus);
    // What a screen reader presents of the focused cell, and brailles.
    EXPECT_EQ(Seen()[0].ChildName, "А1: X. Ответ противника: В8, промах.");
    EXPECT_EQ(t->cellAt(1, 1)->text(QAccessible::Description), "");  // not said twice
    EXPECT_EQ(t->cellAt(1, 1)->text(QAccessible::Value), "X");
    EXPECT_EQ(t->cellAt(1, 2)->text(QAccessible::Name), "Б1");  // the rest of the row as it was

    // News where the cell has no name of its own, and news gone with a move.
    grid->SetCells(1, 0, "");
    grid->SetCells(0, 1, "");
    grid->SetCells(1, 1, "");
    grid->Announce("Новость");
    EXPECT_EQ(t->cellAt(1, 1)->text(QAccessible::Name), "Новость");
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(t->cellAt(1, 1)->text(QAccessible::Name), "");
    EXPECT_EQ(t->cellAt(1, 2)->text(QAccessible::Name), "Б");
}

TEST_F(AccessibilityTest, SelectedCellsReportTheirState)
{
    TStringGrid* grid = MakeSea();
    // The rectangle is left, top, right, bottom: columns 2 to 3 of row 3, that is Б3 and В3. The
    // selected cells are listed from left to right.
    grid->SetSelection(TGridRect{2, 3, 3, 3});
    QAccessibleTableInterface* t = QAccessible::queryAccessibleInterface(grid)->tableInterface();
    EXPECT_EQ(t->selectedCellCount(), 2);
    const QList<QAccessibleInterface*> selected = t->selectedCells();
    ASSERT_EQ(selected.size(), 2);
    EXPECT_EQ(selected[0]->text(QAccessible::Name), "Б3");
    EXPECT_EQ(selected[1]->text(QAccessible::Name), "В3");
    EXPECT_TRUE(t->cellAt(3, 2)->state().selected);
    EXPECT_TRUE(t->cellAt(3, 2)->tableCellInterface()->isSelected());
    EXPECT_FALSE(t->cellAt(3, 4)->state().selected);
    // Row 0 holds the column headers, which cannot be selected; an ordinary cell outside the
    // selection can, and reports that without being selected.
    EXPECT_FALSE(t->cellAt(0, 2)->state().selectable);
    EXPECT_TRUE(t->cellAt(3, 4)->state().selectable);

    // Assistive tools read the selection; they do not change it.
    EXPECT_FALSE(t->selectRow(5));
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 3, 3, 3}));
}

TEST_F(AccessibilityTest, ChangingACellTellsWhichCellChanged)
{
    TStringGrid* grid = MakeSea();
    Seen().clear();
    // One change of text raises two events: the table change with its range, here the single cell
    // at row 2, column 4, then the name change of child 2 * 11 + 4 = 26. Setting the same text
    // again must add nothing.
    grid->SetCells(4, 2, "X");
    grid->SetCells(4, 2, "X");  // no change, no news
    ASSERT_EQ(Seen().size(), 2u);
    EXPECT_EQ(Seen()[0].Type, QAccessible::TableModelChanged);
    EXPECT_EQ(Seen()[0].Object, grid);
    EXPECT_EQ(Seen()[0].FirstRow, 2);
    EXPECT_EQ(Seen()[0].LastRow, 2);
    EXPECT_EQ(Seen()[0].FirstColumn, 4);
    EXPECT_EQ(Seen()[0].LastColumn, 4);
    EXPECT_EQ(Seen()[1].Type, QAccessible::NameChanged);
    EXPECT_EQ(Seen()[1].Child, 2 * 11 + 4);
    EXPECT_EQ(Seen()[1].ChildName, "Г2: X");

    // A header renames its whole column.
    Seen().clear();
    // Column 4's header is part of the names below it, so the range reported runs over rows 0 to
    // 10 instead of the header cell alone.
    grid->SetCells(4, 0, "Q");
    ASSERT_FALSE(Seen().empty());
    EXPECT_EQ(Seen()[0].FirstRow, 0);
    EXPECT_EQ(Seen()[0].LastRow, 10);
    EXPECT_EQ(Seen()[0].FirstColumn, 4);
    EXPECT_EQ(Seen()[0].LastColumn, 4);
}

TEST_F(AccessibilityTest, CellInterfacesGoWithTheirGrid)
{
    TStringGrid* grid = MakeSea();
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(grid)->tableInterface()->cellAt(1, 1);
    // The id is taken while the grid lives, because after the delete the cell pointer may not be
    // touched. Looking the id up is how the test learns that the interface was removed from Qt's
    // register along with the grid.
    const QAccessible::Id id = QAccessible::uniqueId(cell);
    ASSERT_EQ(QAccessible::accessibleInterface(id), cell);
    delete grid;
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

TEST_F(AccessibilityTest, StatusBarPanelsAreStaticTextsThatAnnounceChanges)
{
    auto* status = new TStatusBar(host.get());
    status->setGeometry(0, 270, 300, 25);
    status->AddPanel(200);
    status->AddPanel(50);
    status->SetPanelText(1, "Расставьте ваши корабли");
    ShowHost();
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(status);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->childCount(), 2);
    QAccessibleInterface* panel = bar->child(1);
    EXPECT_EQ(panel->role(), QAccessible::StaticText);
    EXPECT_EQ(panel->text(QAccessible::Name), "Расставьте ваши корабли");
    EXPECT_EQ(bar->indexOfChild(panel), 1);
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name), "");

    Seen().clear();
    status->SetPanelText(0, "Ваш ход");
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].Type, QAccessible::NameChanged);
    EXPECT_EQ(Seen()[0].Object, status);
    EXPECT_EQ(Seen()[0].Child, 0);
    EXPECT_EQ(Seen()[0].ChildName, "Ваш ход");

    // A panel's label says what it shows, before its text if it has one.
    status->SetPanelLabel(0, "Новости");
    status->SetPanelLabel(1, "Подсказки");
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name), "Новости, Ваш ход");
    status->SetPanelText(1, "");
    EXPECT_EQ(bar->child(1)->text(QAccessible::Name), "Подсказки");
    EXPECT_EQ(status->PanelText(0), "Ваш ход");  // the text itself is the design's
}

TEST_F(AccessibilityTest, ShapesAreGraphicsAndFlatButtonsArePressableButtons)
{
    auto* shape = new TShape(host.get());
    auto* flat = new TSpeedButton(host.get());
    ShowHost();
    QAccessibleInterface* graphic = QAccessible::queryAccessibleInterface(shape);
    EXPECT_EQ(graphic->role(), QAccessible::Graphic);
    shape->hide();
    EXPECT_TRUE(graphic->state().invisible);

    flat->SetCaption("Всё ясно %-)");
    int clicks = 0;
    flat->OnClick = [&](QObject*) { ++clicks; };
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(flat);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), "Всё ясно %-)");
    QAccessibleActionInterface* actions = button->actionInterface();
    // Pressing through the action interface must reach the same OnClick handler as a mouse click,
    // and exactly once. The action has to be listed too, since assistive tools offer what
    // actionNames returns.
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
}

TEST_F(AccessibilityTest, HiddenControlsAreOutOfEveryonesReach)
{
    auto* shown = new TButton(host.get());
    auto* panel = new TPanel(host.get());
    auto* button = new TButton(panel);
    auto* flat = new TSpeedButton(panel);
    auto* record = new TStringGrid(panel);
    auto* shape = new TShape(panel);
    record->SetColCount(11);
    record->SetRowCount(11);
    int clicks = 0;
    // Both buttons share one counter, so the check for no clicks inside the loop covers them
    // together, and the total must still be 0 when the loop ends.
    button->OnClick = flat->OnClick = [&](QObject*) { ++clicks; };
    ShowHost();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));

    struct Case {
        const char* Name;
        QWidget* Control;
        // Hiding the panel instead of the button checks that a control's reach depends on its
        // ancestors as well as on its own flag.
        QWidget* Hide;  // the control itself, or its parent
    };
    const Case cases[] = {
        {"button", button, button}, {"flat button", flat, flat}, {"grid", record, record},
        {"shape", shape, shape},    {"button in a hidden panel", button, panel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Hide->hide();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.Control);
        std::vector<QAccessibleInterface*> tree =
            AccessibleTree(QAccessible::queryAccessibleInterface(host.get()));
        EXPECT_EQ(std::count(tree.begin(), tree.end(), iface), 0);
        EXPECT_TRUE(iface->state().invisible);
        if (QAccessibleActionInterface* actions = iface->actionInterface()) {
            // Two guards are checked: a hidden control lists no actions, and it ignores those
            // requested all the same, as a tool might do that read the list before the control was
            // hidden.
            EXPECT_TRUE(actions->actionNames().isEmpty());
            actions->doAction(QAccessibleActionInterface::pressAction());
            actions->doAction(QAccessibleActionInterface::setFocusAction());
        }
        EXPECT_EQ(clicks, 0);
        EXPECT_NE(QApplication::focusWidget(), c.Control);

        // Shown again, it is back within reach.
        c.Hide->show();
        // The tree is collected anew after each change, as the earlier list is a snapshot. A count
        // of exactly 1 also rules out a control that is listed twice.
        tree = AccessibleTree(QAccessible::queryAccessibleInterface(host.get()));
        EXPECT_EQ(std::count(tree.begin(), tree.end(), iface), 1);
    }
    // Code still clicks a hidden button.
    button->hide();
    // Hiding blocks the accessible press but not the program's own Click. The counter goes from 0
    // to 1 here.
    button->Click();
    EXPECT_EQ(clicks, 1);

    // Tab passes over the hidden controls.
    shown->setFocus();
    for (int i = 0; i < 4; ++i) {
        // The key is sent to whichever widget has the focus at that moment, so the walk goes on
        // from control to control. `shown` gives it a defined starting point.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), button);
    }
}

TEST_F(AccessibilityTest, AHiddenGridCanNeitherBeReadNorHeardOf)
{
    TStringGrid* grid = MakeSea();
    grid->SetCells(3, 3, "4");
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    // The interface is fetched while the grid is visible and kept across the hide. It stays a
    // valid object afterwards, so it has to answer with empty texts itself; cellAt returning null
    // protects new requests only.
    QAccessibleInterface* cell = table->tableInterface()->cellAt(3, 3);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "В3: 4");

    grid->hide();
    Seen().clear();
    // Neither a new text nor a moved selection may raise an event while the grid is hidden, since
    // the event's child and name would give away what the cells hold.
    grid->SetCells(4, 4, "3");
    grid->SetSelection(TGridRect{4, 4, 4, 4});
    EXPECT_TRUE(Seen().empty());
    EXPECT_EQ(table->childCount(), 0);
    EXPECT_EQ(table->tableInterface()->cellAt(4, 4), nullptr);
    EXPECT_EQ(table->tableInterface()->selectedCellCount(), 0);
    // A cell kept from before reads nothing either.
    EXPECT_EQ(cell->text(QAccessible::Name), "");
    EXPECT_EQ(cell->text(QAccessible::Value), "");
}

TEST_F(AccessibilityTest, TheProgramListsItsShownWindowsOnly)
{
    ShowHost();
    QWidget hidden;
    hidden.setWindowTitle("hidden");
    hidden.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hidden));
    QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&hidden);
    // Looks for the window among the application's children and also requires indexOfChild to give
    // the same position. The two answers must agree, or a tool walking up from a window would lose
    // its place.
    auto listed = [&] {
        for (int i = 0; i < app->childCount(); ++i)
            if (app->child(i) == window)
                return app->indexOfChild(window) == i;
        return false;
    };
    EXPECT_TRUE(listed());
    hidden.hide();
    EXPECT_FALSE(listed());
    EXPECT_EQ(app->indexOfChild(window), -1);
}

TEST_F(AccessibilityTest, TheProgramAndAWindowCarryTheNamesTheUserKnows)
{
    QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
    // The default name is kept so that the test can prove an empty name restores it. The
    // application object is shared by the tests of this program, so the name must not stay
    // changed.
    const QString executable = app->text(QAccessible::Name);
    Application->SetAccessibleName("Залпонос");
    EXPECT_EQ(app->text(QAccessible::Name), "Залпонос");
    EXPECT_EQ(Application->AccessibleName(), "Залпонос");
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].Type, QAccessible::NameChanged);
    EXPECT_EQ(Seen()[0].Object, qApp);
    Application->SetAccessibleName("");
    EXPECT_EQ(app->text(QAccessible::Name), executable);

    // A window without a title to show: named, its caption kept.
    TForm splash;
    splash.SetBorderStyle(bsNone, false);
    splash.SetCaption(" ");
    splash.SetAccessibleName("Залпонос");
    // The accessible name wins over the caption, which remains a single blank for the window's
    // title.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&splash)->text(QAccessible::Name), "Залпонос");
    EXPECT_EQ(splash.windowTitle(), " ");
}

TEST_F(AccessibilityTest, ALabelComesIntoSightAndLeavesItWithItsWindow)
{
    TForm window;
    auto* label = new TLabel(window.ClientArea());
    auto* hidden = new TLabel(window.ClientArea());
    label->SetCaption("Версия 1.1");
    hidden->hide();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_EQ(iface->text(QAccessible::Name), "Версия 1.1");
    // Known before the window opens: visible in it, not on the screen.
    EXPECT_FALSE(iface->state().invisible);
    EXPECT_TRUE(iface->state().offscreen);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(hidden)->state().invisible);

    // Finds the first state change told of an object since the log was last cleared, or
    // Seen().end() if there was none.
    const auto toldOf = [&](QObject* object) {
        return std::find_if(Seen().begin(), Seen().end(), [object](const SeenEvent& e) {
            return e.Type == QAccessible::StateChanged && e.Object == object;
        });
    };
    struct Step {
        const char* Name;
        std::function<void()> Do;
        bool Offscreen;
    };
    // Show and Hide are the form's own calls, show is Qt's. The label must be told of either way,
    // with `offscreen` as the flag that flipped each time.
    const Step steps[] = {{"shown", [&] { window.Show(); }, false},
                          {"hidden", [&] { window.Hide(); }, true},
                          {"shown again", [&] { window.show(); }, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        Seen().clear();
        step.Do();
        const auto told = toldOf(label);
        ASSERT_NE(told, Seen().end());
        EXPECT_TRUE(told->Changed.offscreen);
        EXPECT_FALSE(told->Now.invisible);
        EXPECT_EQ(bool(told->Now.offscreen), step.Offscreen);
        const auto window_told = toldOf(&window);
        ASSERT_NE(window_told, Seen().end());
        // For the window itself the flag is `invisible`: it is set after Hide and cleared after
        // showing, in step with the label's `offscreen`.
        EXPECT_EQ(bool(window_told->Now.invisible), step.Offscreen);
        EXPECT_EQ(toldOf(hidden), Seen().end());  // out of sight all along
    }
}

TEST_F(AccessibilityTest, MessageBoxCarriesItsText)
{
    QString name;
    QString description;
    bool labelFound = false;
    // The handler is set up first because ShowMessage returns only after the box is closed. The
    // texts are copied out, as the box and its interface are not there to be asked afterwards, and
    // closing the box lets the test go on.
    WhenBoxOpens([&](QMessageBox* box) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        name = iface->text(QAccessible::Name);
        description = iface->text(QAccessible::Description);
        for (int i = 0; i < iface->childCount(); ++i)
            labelFound = labelFound || iface->child(i)->text(QAccessible::Name).contains("Ваш ход");
        box->close();
    });
    ShowMessage("Флоты игрока и противника расставлены\rВаш ход");
    // The carriage return in the message becomes a line feed in the name. The description repeats
    // the same text, and the message is also found in a child of the box, where a tool walking
    // through it would meet it.
    EXPECT_EQ(name, "Флоты игрока и противника расставлены\nВаш ход");
    EXPECT_EQ(description, name);
    EXPECT_TRUE(labelFound);
}

}  // namespace
