// The player's placement of a fleet by dragging runs of cells and confirming
// them with the right button, its refusals, and the hand-over to the battle.
#include "support/BattleDriver.h"
#include "support/GameChecks.h"
#include "support/GameForms.h"
#include "support/RandomClock.h"
#include "support/SeaCells.h"
#include "game/Global1.h"
#include "game/Unit1.h"
#include "toolkit/Application.h"
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString KindFull = "Корабли такого типа уже выбраны.";
const QString BadPosition = "Выбрана неправильная позиция корабля.";

class Placement : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartNewGame(boxes);
        boxes.Clear();
    }

    // Places the first `count` ships of the standard fleet.
    void PlaceFirst(size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            OfferShip(Form1->sgSea, StandardFleet()[i]);
    }

    ScopedRandomClock clock{4242};
    BoxRecorder boxes;
};

TEST_F(Placement, NewGameLeavesAnEmptySeaReadyForPlacement)
{
    TForm1* f = Form1;
    for (const auto [c, r] : SeaCells()) {
        EXPECT_EQ(f->sgSea->Cells(c, r), QString());
        EXPECT_EQ(f->sgSea2->Cells(c, r), QString());
        EXPECT_EQ(f->SgSea3->Cells(c, r), QString());
    }
    EXPECT_EQ(f->sgSea->Cells(10, 0), "К");
    EXPECT_TRUE(f->sgSea->Options() & goRangeSelect);
    EXPECT_TRUE(f->sgSea->isEnabled());
    EXPECT_FALSE(f->SgSea3->isEnabled());
    EXPECT_FALSE(GameOn);
    EXPECT_EQ(f->PlacedCount, 0);
    EXPECT_EQ(TypeCount, (OneBased<uint8_t, 4>{}));
    EXPECT_EQ(f->status1->PanelText(0), QString());
    EXPECT_EQ(f->status1->PanelText(1), "Расставьте свои корабли");
    EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_F(Placement, DraggedRunsConfirmedWithTheRightButtonBecomeShips)
{
    TForm1* f = Form1;
    const std::vector<ShipRun>& fleet = StandardFleet();
    for (size_t i = 0; i + 1 < fleet.size(); ++i) {
        const ShipRun& s = fleet[i];
        SCOPED_TRACE(testing::Message() << "ship " << i + 1);
        DragSelect(f->sgSea, s.Col1, s.Row1, s.Col2, s.Row2);
        const TGridRect selected = f->sgSea->Selection();
        EXPECT_EQ(selected.Left, std::min(s.Col1, s.Col2));
        EXPECT_EQ(selected.Bottom, std::max(s.Row1, s.Row2));
        EXPECT_EQ(f->PlacedCount, i);  // the drag alone places nothing
        ClickCell(f->sgSea, Qt::RightButton, s.Col2, s.Row2);
        EXPECT_EQ(f->PlacedCount, i + 1);

        const int length = std::max(std::abs(s.Col2 - s.Col1), std::abs(s.Row2 - s.Row1)) + 1;
        for (int c = selected.Left; c <= selected.Right; ++c)
            for (int r = selected.Top; r <= selected.Bottom; ++r) {
                EXPECT_EQ(f->sgSea->Cells(c, r), QString::number(length));
                EXPECT_EQ(PlayerSea(c, r).State, scShip);
            }
    }
    EXPECT_EQ(TypeCount, (OneBased<uint8_t, 4>{{4 - 1, 3, 2, 1}}));
    EXPECT_TRUE(boxes.Boxes.empty());
    EXPECT_FALSE(GameOn);
    EXPECT_TRUE(f->sgSea->Options() & goRangeSelect);
}

TEST_F(Placement, SilentDropsChangeNothingAndShowNothing)
{
    PlaceFirst(3);
    TForm1* f = Form1;
    ExpectEachChangesNothing({
        {"block of 2 x 2", [&] { OfferShip(f->sgSea, 6, 6, 7, 7); }},
        {"row of five", [&] { OfferShip(f->sgSea, 1, 10, 5, 10); }},
        {"column of five", [&] { OfferShip(f->sgSea, 8, 4, 8, 8); }},
        {"whole sea", [&] { OfferShip(f->sgSea, 1, 1, 10, 10); }},
        {"left button only", [&] { ClickCell(f->sgSea, Qt::LeftButton, 6, 9); }},
        {"middle button", [&] {
             DragSelect(f->sgSea, 6, 9, 7, 9);
             ClickCell(f->sgSea, Qt::MiddleButton, 7, 9);
         }},
        {"left double click", [&] {
             QTest::mouseDClick(f->sgSea, Qt::LeftButton, {}, CellCenter(f->sgSea, 6, 9));
         }},
        // A block that also overlaps a placed ship is dropped before any test of position.
        {"block over a ship", [&] { OfferShip(f->sgSea, 1, 1, 2, 2); }},
    }, boxes);
}

TEST_F(Placement, RefusalsWarnInTheirOrderAndChangeNothing)
{
    TForm1* f = Form1;
    // The four one-deck ships alone: their kind is full, six ships to go.
    for (size_t i = 6; i < 10; ++i)
        OfferShip(f->sgSea, StandardFleet()[i]);
    ASSERT_EQ(TypeCount[1], 4);
    ASSERT_EQ(f->PlacedCount, 4);
    ASSERT_TRUE(boxes.Boxes.empty());

    struct Refusal {
        const char* Name;
        ShipRun Run;
        QString Text;
    };
    const std::vector<Refusal> refusals = {
        // A fifth one-deck ship, on a free cell far from every ship.
        {"kind full on free water", {8, 9, 8, 9}, KindFull},
        // Full kind and a bad position: the kind is tested first.
        {"kind full over a ship", {3, 5, 3, 5}, KindFull},
        {"kind full touching a corner", {2, 8, 2, 8}, KindFull},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.Name);
        const GameSnapshot before = TakeSnapshot();
        OfferShip(f->sgSea, r.Run);
        EXPECT_TRUE(TakeSnapshot() == before);
        ASSERT_EQ(boxes.Boxes.size(), 1u);
        EXPECT_EQ(boxes.Boxes[0].Type, mtWarning);
        EXPECT_EQ(boxes.Boxes[0].Caption, "Warning");
        EXPECT_EQ(boxes.Boxes[0].Text, r.Text);
        EXPECT_EQ(boxes.Boxes[0].Buttons, TMsgDlgButtons(mbOK));
        boxes.Clear();
    }
}

TEST_F(Placement, ShipsTouchingOrOverlappingAreRefusedWithTheirWarning)
{
    PlaceFirst(1);  // the four-deck along row 1, columns 1 to 4
    TForm1* f = Form1;
    const std::vector<std::pair<const char*, ShipRun>> wrong = {
        {"overlap", {4, 1, 4, 3}},
        {"side below", {2, 2, 3, 2}},
        {"side at the end", {5, 1, 7, 1}},
        {"corner only", {5, 2, 5, 4}},
    };
    for (const auto& [name, run] : wrong) {
        SCOPED_TRACE(name);
        const GameSnapshot before = TakeSnapshot();
        OfferShip(f->sgSea, run);
        EXPECT_TRUE(TakeSnapshot() == before);
        EXPECT_EQ(boxes.Texts(), QStringList{BadPosition});
        boxes.Clear();
    }
}

TEST_F(Placement, ConfirmingTwiceOrByDoubleClickPlacesTheShipOnce)
{
    TForm1* f = Form1;
    // A two-deck, of which more are allowed: the repeat is a bad position.
    OfferShip(f->sgSea, 6, 6, 7, 6);
    const GameSnapshot placed = TakeSnapshot();
    ClickCell(f->sgSea, Qt::RightButton, 7, 6);
    EXPECT_TRUE(TakeSnapshot() == placed);
    EXPECT_EQ(boxes.Texts(), QStringList{BadPosition});
    boxes.Clear();

    // The only four-deck, confirmed by a right double click: the second
    // press finds its kind full.
    DragSelect(f->sgSea, 1, 1, 1, 4);
    DoubleClickCell(f->sgSea, Qt::RightButton, 1, 4);
    EXPECT_EQ(f->PlacedCount, 2);
    EXPECT_EQ(TypeCount[4], 1);
    EXPECT_EQ(boxes.Texts(), QStringList{KindFull});
}

TEST_F(Placement, TheRightButtonOverAHeaderOrTheBorderConfirmsTheSelection)
{
    TForm1* f = Form1;
    DragSelect(f->sgSea, 3, 8, 5, 8);
    ClickCell(f->sgSea, Qt::RightButton, 0, 4);  // a row number
    EXPECT_EQ(f->sgSea->Cells(4, 8), "3");
    DragSelect(f->sgSea, 9, 4, 9, 5);
    ClickAt(f->sgSea, Qt::RightButton, QPoint(0, 0));  // the border, on no cell
    EXPECT_EQ(f->sgSea->Cells(9, 5), "2");
    EXPECT_EQ(f->PlacedCount, 2);
    EXPECT_EQ(f->sgSea->Cells(0, 4), "4");
}

TEST_F(Placement, ADragLeavingTheGridEndsOnTheNearestSeaCell)
{
    TForm1* f = Form1;
    const QPoint outside(f->sgSea->width() + 40, CellCenter(f->sgSea, 8, 7).y());
    QTest::mousePress(f->sgSea, Qt::LeftButton, {}, CellCenter(f->sgSea, 8, 7));
    QTest::mouseMove(f->sgSea, outside);
    QTest::mouseRelease(f->sgSea, Qt::LeftButton, {}, outside);
    EXPECT_EQ(f->sgSea->Selection(), (TGridRect{8, 7, 10, 7}));
    ClickCell(f->sgSea, Qt::RightButton, 9, 7);
    EXPECT_EQ(f->sgSea->Cells(10, 7), "3");
    EXPECT_EQ(f->sgSea->Cells(0, 7), "7");  // the header is never part of a ship
}

TEST_F(Placement, TheTenthShipBringsTheEnemyFleetAndStartsTheBattle)
{
    TForm1* f = Form1;
    FireMode = fmNextToHits;  // as a broken-off battle may leave them
    Target.Count = 2;
    TargetDone = true;
    PlaceFirst(9);
    EXPECT_TRUE(boxes.Boxes.empty());
    GameSnapshot atBox;
    boxes.WhileOpen = [&](const RecordedBox&) { atBox = TakeSnapshot(); };
    OfferShip(f->sgSea, StandardFleet()[9]);

    ASSERT_EQ(boxes.Boxes.size(), 1u);
    const RecordedBox& start = boxes.Boxes[0];
    EXPECT_EQ(start.Type, mtCustom);
    EXPECT_EQ(start.Caption, Application->Title());
    EXPECT_EQ(start.Buttons, TMsgDlgButtons(mbOK));
    EXPECT_EQ(start.Text, QString("Флоты игрока и противника расставлены") + QChar(13) + "Ваш ход");
    EXPECT_FALSE(start.Text.contains(QChar(10)));

    // While the box was open the battle had not begun.
    EXPECT_FALSE(atBox.On);
    EXPECT_EQ(atBox.Panel0, "Флот противника установлен");

    EXPECT_TRUE(GameOn);
    EXPECT_EQ(f->status1->PanelText(0), "Ваш ход");
    EXPECT_EQ(f->status1->PanelText(1), QString());
    EXPECT_FALSE(f->sgSea->isEnabled());
    EXPECT_TRUE(f->SgSea3->isEnabled());
    EXPECT_FALSE(f->BitBtn1->isEnabled());
    EXPECT_FALSE(f->sgSea->Options() & goRangeSelect);
    EXPECT_EQ(f->PlacedCount, 10);
    EXPECT_EQ(FireMode, fmDiagonals);
    EXPECT_EQ(Target.Count, 0);
    EXPECT_FALSE(TargetDone);

    // Both fleets whole, the computer's in its hidden record, nothing yet on
    // the enemy's sea.
    ExpectFleet("PlayerSea", PlayerSea, FullFleet);
    Checker check;
    check.CheckHiddenRecord(ExpectFleet("EnemySea", EnemySea, FullFleet));
    ExpectNoProblems(check);
    for (const auto [c, r] : SeaCells())
        EXPECT_EQ(f->SgSea3->Cells(c, r), QString());

    // Further presses on the disabled player's sea do nothing.
    const GameSnapshot battle = TakeSnapshot();
    boxes.Clear();
    OfferShip(f->sgSea, 9, 9, 9, 9);
    EXPECT_TRUE(TakeSnapshot() == battle);
    EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_F(Placement, AfterANewGameTheRightButtonReoffersTheLeftoverSelection)
{
    TForm1* f = Form1;
    // A finished placement leaves its tenth ship selected; the next game
    // places it again on the empty sea.
    StartBattle(boxes);
    StartNewGame(boxes);
    const ShipRun& last = StandardFleet()[9];
    ClickCell(f->sgSea, Qt::RightButton, 5, 5);
    EXPECT_EQ(f->PlacedCount, 1);
    EXPECT_EQ(f->sgSea->Cells(last.Col1, last.Row1), "1");
}

}  // namespace
