// The battle window as built: its controls, their places, fonts, colours
// and texts, the menu, and what creating the window writes into the grids.
#include "support/AccessibleTree.h"
#include "support/BattleDriver.h"
#include "support/GameForms.h"
#include "game/Global1.h"
#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"
#include "toolkit/Application.h"
#include "toolkit/Fonts.h"
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QStringDecoder>
#include <algorithm>
#include <map>
#include <gtest/gtest.h>

namespace {

// The fixture has no TearDown, so the tests that open windows hide them again at their end, and
// the one that changes the cell size of a grid sets it back and runs FormCreate once more.
class BattleWindow : public ::testing::Test {
protected:
    void SetUp() override { CreateGameForms(); }
};

// The designed layout, kept once for these tests and the end-to-end ones.
QJsonObject DesignedLayout()
{
    // The macro must expand to a string literal, because QStringLiteral accepts nothing else.
    QFile file(QStringLiteral(ZALPONOS_BATTLE_LAYOUT));
    // EXPECT is used because googletest's ASSERT macros return without a value, which does not
    // compile in a function that returns an object. After a failed open, readAll gives no bytes
    // and the result is an empty object, so the caller has to check that it received entries.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ZALPONOS_BATTLE_LAYOUT;
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The array holds left, top, width and height, the order of QRect's four-number constructor, not
// two corner points.
QRect RectOf(const QJsonValue& value)
{
    const QJsonArray a = value.toArray();
    return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
}

TEST_F(BattleWindow, ControlsSitAtTheirDesignedPlacesInTheirParents)
{
    TForm1* f = Form1;
    // The keys are the names the layout file uses. Both the name and the parent of an entry are
    // looked up here, so a container such as the client area needs a row as much as the controls
    // inside it. A control added to the layout must be added here too, or its lookup fails.
    const std::map<QString, QWidget*> controls = {
        {"client", f->ClientArea()}, {"Panel1", f->Panel1}, {"Panel2", f->Panel2},
        {"Panel3", f->Panel3},       {"BitBtn1", f->BitBtn1}, {"BitBtn2", f->BitBtn2},
        {"status1", f->status1},     {"SgSea3", f->SgSea3}, {"sgSea", f->sgSea},
        {"sgSea2", f->sgSea2},       {"Label1", f->Label1}, {"Label2", f->Label2},
        {"Label3", f->Label3},       {"Label4", f->Label4}, {"Label7", f->Label7},
        {"Label8", f->Label8},       {"Label11", f->Label11}, {"sngl1", f->sngl1},
        {"sngl4", f->sngl4},         {"dbl1", f->dbl1},     {"dbl2", f->dbl2},
        {"dbl3", f->dbl3},           {"tri2", f->tri2},     {"four1", f->four1},
        {"psngl1", f->psngl1},       {"pdbl3", f->pdbl3},   {"ptri2", f->ptri2},
        {"pfour1", f->pfour1},
    };
    // An unknown name records a failure and gives nullptr instead of dereferencing end(). The
    // return type is written out because the two branches, nullptr and QWidget*, come from one
    // conditional and callers compare the result with widget pointers.
    const auto control = [&](const QJsonValue& name) -> QWidget* {
        const auto found = controls.find(name.toString());
        EXPECT_NE(found, controls.end()) << name.toString().toStdString();
        return found == controls.end() ? nullptr : found->second;
    };

    const QJsonObject layout = DesignedLayout();
    const QJsonArray client = layout["client"].toArray();
    EXPECT_EQ(f->ClientArea()->size(), QSize(client[0].toInt(), client[1].toInt()));
    const QJsonArray placed = layout["controls"].toArray();
    const QJsonArray labels = layout["labels"].toArray();
    // With empty arrays the loop below would run zero times and the test would pass without having
    // compared a single control.
    ASSERT_FALSE(placed.isEmpty() || labels.isEmpty()) << "no layout read";
    for (const QJsonArray& entries : {placed, labels})
        for (const QJsonValue& entry : entries) {
            const QJsonObject p = entry.toObject();
            SCOPED_TRACE(p["name"].toString().toStdString());
            QWidget* widget = control(p["name"]);
            // This has to stop the test, not just record a failure, since the widget is
            // dereferenced on the next line.
            ASSERT_NE(widget, nullptr);
            // Qt gives geometry() and pos() relative to the parent widget, so the coordinates
            // below mean the designed place only when the parent is the designed one.
            EXPECT_EQ(widget->parentWidget(), control(p["parent"]));
            // The labels size themselves to their captions; only their place is designed.
            if (p.contains("bounds")) {
                EXPECT_EQ(widget->geometry(), RectOf(p["bounds"]));
            } else {
                const QJsonArray at = p["position"].toArray();
                EXPECT_EQ(widget->pos(), QPoint(at[0].toInt(), at[1].toInt()));
            }
        }

    // Label3 lies over Panel3 and is stacked in front of it.
    const QObjectList& stack = f->Panel2->children();
    // Qt keeps sibling widgets in the parent's child list from back to front, so the higher index
    // is the one in front. indexOf gives -1 for an object that is not a child, so the check also
    // fails if Label3 is moved to another parent.
    EXPECT_GT(stack.indexOf(f->Label3), stack.indexOf(f->Panel3));
}

TEST_F(BattleWindow, FontsAndColoursAreTheDesignedOnes)
{
    TForm1* f = Form1;
    EXPECT_EQ(f->font().family(), InstalledFamily("MS Sans Serif"));
    // QFont reports -1 here when its size was set in points, so 13 also shows that the size was
    // given in pixels and does not depend on the screen's resolution.
    EXPECT_EQ(f->font().pixelSize(), 13);
    EXPECT_FALSE(f->font().bold());

    // One row per control whose font is expected to be bold; Height is in pixels. An empty pair of
    // braces for Colour makes a default QColor, which is invalid and switches the colour check off
    // for that row.
    struct FontCase {
        const char* Name;
        QWidget* Control;
        int Height;
        QColor Colour;  // invalid: not checked
    };
    const std::vector<FontCase> fonts = {
        {"SgSea3", f->SgSea3, 13, {}},
        {"sgSea", f->sgSea, 13, {}},
        {"sgSea2", f->sgSea2, 13, {}},
        {"Label1", f->Label1, 17, QColor(0x80, 0, 0)},
        {"Label2", f->Label2, 17, QColor(0, 0, 0x80)},
        {"BitBtn2", f->BitBtn2, 20, QColor(0, 0, 0xFF)},
        {"BitBtn1", f->BitBtn1, 15, QColor(0, 0, 0xFF)},
    };
    for (const FontCase& c : fonts) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Control->font().family(), InstalledFamily("MS Sans Serif"));
        EXPECT_EQ(c.Control->font().pixelSize(), c.Height);
        EXPECT_TRUE(c.Control->font().bold());
        if (c.Colour.isValid()) {
            // Buttons paint their text with the ButtonText role and labels with WindowText.
            // Reading the wrong role would compare a colour that the control does not use for its
            // caption.
            const QPalette::ColorRole role = qobject_cast<QAbstractButton*>(c.Control)
                                                 ? QPalette::ButtonText
                                                 : QPalette::WindowText;
            EXPECT_EQ(c.Control->palette().color(role), c.Colour);
        }
    }
    // Label3 is checked apart from the table because the loop above demands a bold font of each
    // row.
    EXPECT_EQ(f->Label3->font().pixelSize(), 13);
    EXPECT_FALSE(f->Label3->font().bold());

    for (TShape* s : {f->sngl1, f->sngl2, f->sngl3, f->sngl4, f->dbl1, f->dbl2, f->dbl3, f->tri1,
                      f->tri2, f->four1})
        EXPECT_EQ(s->BrushColor(), QColor(206, 0, 0));
    for (TShape* s : {f->psngl1, f->psngl2, f->psngl3, f->psngl4, f->pdbl1, f->pdbl2, f->pdbl3,
                      f->ptri1, f->ptri2, f->pfour1})
        EXPECT_EQ(s->BrushColor(), QColor(0, 101, 202));
}

TEST_F(BattleWindow, CaptionsGridsAndHiddenControls)
{
    TForm1* f = Form1;
    EXPECT_EQ(f->windowTitle(), QString("Игра \"Залпонос\""));
    EXPECT_EQ(f->minimumSize(), f->maximumSize());  // a fixed border
    EXPECT_TRUE(f->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint);

    EXPECT_EQ(f->Label1->Caption(), "Поле противника");
    EXPECT_EQ(f->Label2->Caption(), "Поле игрока");
    // A grid shows no caption of its own, so its accessible name carries the same words as the
    // label of that sea. This lets assistive technology tell the two grids apart.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f->SgSea3)->text(QAccessible::Name),
              "Поле противника");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f->sgSea)->text(QAccessible::Name),
              "Поле игрока");
    EXPECT_EQ(f->BitBtn2->text(), "Начать игру");
    EXPECT_EQ(f->BitBtn1->text(), "РАССТАВИТЬ ФЛОТ ПРОТИВНИКА");
    for (TLabel* l : {f->Label4, f->Label8})
        EXPECT_EQ(l->Caption(), "1-трубн.");
    for (TLabel* l : {f->Label7, f->Label11})
        EXPECT_EQ(l->Caption(), "4-трубн.");

    // isHidden() is used because the window itself has not been shown by this test: isVisible()
    // would be false for its other controls as well and prove nothing. The list type is spelled
    // out since buttons and a grid have different pointer types, from which the braces could not
    // deduce a common one.
    for (QWidget* never : std::initializer_list<QWidget*>{f->BitBtn1, f->BitBtn2, f->sgSea2})
        EXPECT_TRUE(never->isHidden());

    // Until a player selects, the grids hold their first sea cell.
    EXPECT_EQ(f->sgSea->Selection(), (TGridRect{1, 1, 1, 1}));
    for (TStringGrid* g : {f->SgSea3, f->sgSea, f->sgSea2}) {
        // Eleven is one header column or row plus the ten of the sea, so sea cells run from 1 to
        // 10 and index 0 is the header.
        EXPECT_EQ(g->ColCount(), 11);
        EXPECT_EQ(g->RowCount(), 11);
        EXPECT_EQ(g->DefaultColWidth(), 20);
        EXPECT_EQ(g->DefaultRowHeight(), 20);
    }
    // sgSea's range selection belongs to placement; the others never have it.
    const TGridOptions lines = TGridOptions(goFixedVertLine) | goFixedHorzLine | goVertLine | goHorzLine;
    // The sets are compared for equality, so an extra option, such as one that lets the user
    // select, fails just as a missing line option does.
    EXPECT_EQ(f->SgSea3->Options(), lines);
    EXPECT_EQ(f->sgSea2->Options(), lines);

    ASSERT_EQ(f->status1->PanelCount(), 2);
    EXPECT_EQ(f->status1->PanelRect(0).width(), 340);
    // The last panel takes the rest of the bar, room for its whole first text.
    EXPECT_GE(f->status1->PanelRect(1).left(), 340);
    EXPECT_GT(f->status1->PanelRect(1).width(), 300);
    EXPECT_EQ(f->status1->PanelText(0), QString());
    EXPECT_EQ(f->status1->PanelText(1), "Расставьте ваши корабли");
}

TEST_F(BattleWindow, MenuHoldsItsItemsWithTheSetUpItemHidden)
{
    TForm1* f = Form1;
    // The two index accesses below need both entries to exist, hence a check that ends the test.
    ASSERT_EQ(f->MainMenu1->Items().size(), 2u);
    EXPECT_EQ(f->MainMenu1->Items()[0], f->N1);
    EXPECT_EQ(f->MainMenu1->Items()[1], f->N4);
    EXPECT_EQ(f->N1->Caption(), "Меню");
    EXPECT_EQ(f->N4->Caption(), "Справка");
    // Comparing vectors of pointers checks the order of the items as well as which ones they are.
    // The hidden item still takes its place at the head of the menu.
    EXPECT_EQ(f->N1->Items(), (std::vector<TMenuItem*>{f->miSetNavy, f->N2, f->N3}));
    EXPECT_EQ(f->N4->Items(), (std::vector<TMenuItem*>{f->N5, f->N6}));
    EXPECT_EQ(f->miSetNavy->Caption(), "Установить флот");
    EXPECT_FALSE(f->miSetNavy->Visible());
    EXPECT_EQ(f->N2->Caption(), "Новая игра");
    EXPECT_EQ(f->N3->Caption(), "Выход");
    EXPECT_EQ(f->N5->Caption(), "О программе");
    EXPECT_EQ(f->N6->Caption(), "Правила игры");
    for (TMenuItem* item : {f->N1, f->N2, f->N3, f->N4, f->N5, f->N6})
        EXPECT_TRUE(item->Visible());
    EXPECT_NE(f->MainMenu1->MenuBar(), nullptr);

    // The pop-up menu is empty and no control offers it.
    EXPECT_TRUE(f->PopupMenu1->actions().isEmpty());
    // Under this policy a widget emits a signal on a right click so that code can open a menu of
    // its own.
    for (QWidget* w : f->findChildren<QWidget*>())
        EXPECT_NE(w->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(BattleWindow, HelpItemsShowTheSideWindowsWithoutAModalLoop)
{
    BoxRecorder boxes;  // a focus change may activate the battle window
    // That Click returns at all is part of the test: a window run in a modal loop would hold the
    // call until someone closed it, and the next line would not be reached.
    Form1->N5->Click();
    EXPECT_TRUE(Form2->isVisible());
    Form2->Hide();
    Form1->N6->Click();
    EXPECT_TRUE(Form3->isVisible());
    Form3->Hide();
}

TEST_F(BattleWindow, NeverVisibleControlsAndHiddenWindowsAreOutOfReach)
{
    BoxRecorder boxes;  // the activation prompt
    TForm1* f = Form1;
    // The window has to be on screen first. While it is hidden its children count as not visible
    // too, and the checks below could not tell a hidden control from a shown one.
    f->Show();
    std::vector<QObject*> reachable;
    // The walk starts at the application, whose accessible children are its top-level windows, so
    // a side window left open would turn up here as well.
    for (QAccessibleInterface* iface : AccessibleTree(QAccessible::queryAccessibleInterface(qApp)))
        reachable.push_back(iface->object());
    auto found = [&](QObject* object) {
        return std::find(reachable.begin(), reachable.end(), object) != reachable.end();
    };
    // These two positive checks come first because an empty tree would satisfy all the checks for
    // absence that follow.
    EXPECT_TRUE(found(f->sgSea));
    EXPECT_TRUE(found(f->N2->Action()));

    const std::vector<std::pair<const char*, QObject*>> outOfReach = {
        {"BitBtn1", f->BitBtn1}, {"BitBtn2", f->BitBtn2}, {"sgSea2", f->sgSea2},
        {"sngl1", f->sngl1},     {"pfour1", f->pfour1},   {"miSetNavy", f->miSetNavy->Action()},
        {"Form2", Form2},        {"Form3", Form3},        {"Form4", Form4},
    };
    for (const auto& [name, object] : outOfReach) {
        EXPECT_FALSE(found(object)) << name;
    }
    // Every control listed is on screen; a closed drop-down is listed under
    // its menu item.
    for (QObject* object : reachable) {
        // The list also holds objects that are not widgets, such as menu actions. qobject_cast
        // gives nullptr for them, and for a null object, so they are skipped.
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget != nullptr && qobject_cast<QMenu*>(widget) == nullptr) {
            EXPECT_TRUE(widget->isVisible()) << widget->metaObject()->className();
        }
    }

    // Pressed through an interface kept from elsewhere, the hidden button does
    // nothing: two ships on the sea stay two, and no enemy fleet appears.
    OfferShip(f->sgSea, 1, 1, 1, 1);
    OfferShip(f->sgSea, 3, 1, 3, 1);
    // The snapshot is taken with ships already on the sea, so a press that cleared or rearranged
    // them would show as a difference, as would an added enemy fleet.
    const GameSnapshot before = TakeSnapshot();
    QAccessibleInterface* hidden = QAccessible::queryAccessibleInterface(f->BitBtn1);
    EXPECT_TRUE(hidden->actionInterface()->actionNames().isEmpty());
    // The action is asked for although the interface has just listed none, because a client may
    // call it without looking at the names.
    hidden->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(TakeSnapshot() == before);
    // Nor can the hidden record be read once the enemy fleet is laid out.
    QAccessibleInterface* record = QAccessible::queryAccessibleInterface(f->sgSea2);
    // Cells can be reached as children or through the table interface, so both ways are tried. The
    // interface is queried directly, which works even though the grid is missing from the tree.
    EXPECT_EQ(record->childCount(), 0);
    EXPECT_EQ(record->tableInterface()->cellAt(1, 1), nullptr);
    f->Hide();
}

TEST_F(BattleWindow, CreationLettersAndNumbersTheHeadersAndSizesTheGrids)
{
    TForm1* f = Form1;
    const QStringList letters = {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "К"};
    // Cells takes the column first: Cells(0, n) runs down the left edge and holds the numbers,
    // Cells(n, 0) runs along the top and holds the letters. The list of letters counts from 0, so
    // column 10 takes letters[9], "К".
    for (TStringGrid* g : {f->SgSea3, f->sgSea}) {
        EXPECT_EQ(g->Cells(0, 0), QString());
        for (int n = 1; n <= SeaSize; ++n) {
            EXPECT_EQ(g->Cells(0, n), QString::number(n));
            EXPECT_EQ(g->Cells(n, 0), letters[n - 1]);
        }
        // Eleven cells of 20 pixels make 220, and 15 more give 235.
        EXPECT_EQ(g->size(), QSize(235, 235));
    }
    // The hidden grid is left without headers by the same creation step.
    for (int n = 0; n <= SeaSize; ++n) {
        EXPECT_EQ(f->sgSea2->Cells(0, n), QString());
        EXPECT_EQ(f->sgSea2->Cells(n, 0), QString());
    }
    // The entries are single-byte Windows-1251 codes and the index starts at 1 like the columns:
    // column 1 gives 192, "А", and column 9 gives 200.
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(ColLetters[i], 191 + i);
    EXPECT_EQ(ColLetters[9], 200);  // И
    EXPECT_EQ(ColLetters[10], 202); // К, skipping Й
    QStringDecoder cp1251("windows-1251");
    // 202 does not fit a signed char as a positive number, but the decoder looks only at the byte,
    // which the cast keeps. The view is given a length of 1 because there is no terminating zero.
    const char k = char(ColLetters[10]);
    EXPECT_EQ(QString(cp1251(QByteArrayView(&k, 1))), "К");
    EXPECT_EQ(f->Panel3->y(), 275);
    // The panel hangs below the grid: a top of 30, a height of 235 and a gap of 10 give 275.
    EXPECT_EQ(f->Panel3->y(), f->SgSea3->y() + f->SgSea3->height() + 10);
}

TEST_F(BattleWindow, GridsAreSizedFromTheirCellSizeAtCreation)
{
    TForm1* f = Form1;
    // Width and height are made different, 24 and 22, so that a mix-up of the two shows.
    // FormCreate is then called by hand, as the sizes are worked out there: the grid becomes 279
    // by 257.
    f->SgSea3->SetDefaultColWidth(24);
    f->SgSea3->SetDefaultRowHeight(22);
    f->FormCreate(f);
    EXPECT_EQ(f->SgSea3->size(), QSize(24 * 11 + 15, 22 * 11 + 15));
    // The panel follows the new height: 30 + 257 + 10 is 297.
    EXPECT_EQ(f->Panel3->y(), 30 + 22 * 11 + 15 + 10);
    // The last cell ends exactly at the inner edge of the border.
    int col = 0, row = 0;
    // The point probed is (276, 254), two pixels short of the grid's last pixel each way. Both
    // results start at 0, so a call that wrote nothing could not pass for cell 10.
    f->SgSea3->MouseToCell(f->SgSea3->width() - 3, f->SgSea3->height() - 3, col, row);
    EXPECT_EQ(col, 10);
    EXPECT_EQ(row, 10);

    f->SgSea3->SetDefaultColWidth(20);
    f->SgSea3->SetDefaultRowHeight(20);
    // Running FormCreate again restores the form and also shows that the sizes are computed afresh
    // from the cells: were they added to the old ones, 235 and 275 would not come back.
    f->FormCreate(f);
    EXPECT_EQ(f->SgSea3->size(), QSize(235, 235));
    EXPECT_EQ(f->Panel3->y(), 275);
}

}  // namespace
