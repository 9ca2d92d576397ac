// What a screen reader reads in the battle window: the seas' cells in words,
// and names that say what the indicators, the status panels and Label3 show.
#include "support/BattleDriver.h"
#include "support/GameForms.h"
#include "support/RandomClock.h"
#include "game/Global1.h"
#include "game/Unit1.h"
#include "toolkit/Controls.h"
#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString Name(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

QString CellName(TStringGrid* grid, int col, int row)
{
    return QAccessible::queryAccessibleInterface(grid)->tableInterface()->cellAt(row, col)->text(
        QAccessible::Name);
}

class Speech : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only what is on screen can be read.
        CreateGameForms();
        Form1->Show();
        StartBattle(boxes);
    }

    ScopedRandomClock clock{1000, 7919};
    BoxRecorder boxes;
};

TEST_F(Speech, CellsSayTheirPlaceAndWhatTheyShowInWords)
{
    TForm1* f = Form1;
    struct Case {
        TStringGrid* Grid;
        int Col, Row;
        const char* Text;
        const char* Name;
    };
    const Case cases[] = {
        {f->SgSea3, 5, 4, "", "Д4, пусто"},     {f->SgSea3, 1, 1, "*", "А1, промах"},
        {f->SgSea3, 10, 10, "X", "К10, попадание"}, {f->sgSea, 9, 2, "3", "И2, 3-палубный"},
        {f->sgSea, 1, 10, "1", "А10, 1-палубный"}, {f->sgSea, 2, 2, "X", "Б2, попадание"},
        {f->sgSea, 4, 4, "*", "Г4, промах"},
    };
    for (const Case& c : cases) {
        c.Grid->SetCells(c.Col, c.Row, c.Text);
        EXPECT_EQ(CellName(c.Grid, c.Col, c.Row), QString(c.Name)) << c.Name;
    }
    // The player's own ships, as placed.
    EXPECT_EQ(CellName(f->sgSea, 1, 1), "А1, 4-палубный");
}

TEST_F(Speech, TheEnemysSeaTellsNothingOfTheHiddenFleet)
{
    // Every enemy ship cell reads as open water until it is hit.
    const auto ships = ShipsOn(EnemySea);
    ASSERT_EQ(ships.size(), 10u);
    for (const auto& ship : ships)
        for (const TCellPos c : ship)
            ASSERT_EQ(CellName(Form1->SgSea3, c.X, c.Y).section(", ", 1), "пусто");
    const TCellPos hit = ships.front().front();
    ClickCell(Form1->SgSea3, Qt::LeftButton, hit.X, hit.Y);
    EXPECT_EQ(CellName(Form1->SgSea3, hit.X, hit.Y).section(", ", 1), "попадание");
}

TEST_F(Speech, IndicatorsPanelsAndLabel3SayWhatTheyShow)
{
    TForm1* f = Form1;
    struct Case {
        QWidget* Control;
        const char* Name;
    };
    const Case shapes[] = {
        {f->sngl1, "Потоплен 1-палубный корабль противника"},
        {f->dbl3, "Потоплен 2-палубный корабль противника"},
        {f->tri2, "Потоплен 3-палубный корабль противника"},
        {f->four1, "Потоплен 4-палубный корабль противника"},
        {f->psngl4, "Потоплен ваш 1-палубный корабль"},
        {f->pdbl1, "Потоплен ваш 2-палубный корабль"},
        {f->ptri1, "Потоплен ваш 3-палубный корабль"},
        {f->pfour1, "Потоплен ваш 4-палубный корабль"},
    };
    for (const Case& c : shapes)
        EXPECT_EQ(Name(c.Control), QString(c.Name));

    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(f->status1);
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name), "Новости игрока: Ваш ход");
    EXPECT_EQ(bar->child(1)->text(QAccessible::Name), "Подсказки и новости противника");

    EXPECT_EQ(Name(f->Label3), "Последний выстрел противника");
    const TCellPos water = CellsWith(EnemySea, scFree).front();
    ClickCell(f->SgSea3, Qt::LeftButton, water.X, water.Y);
    QString cell = f->Label3->Caption();  // "(Е 6)"
    cell.remove('(').remove(')').remove(' ');
    EXPECT_EQ(Name(f->Label3), "Последний выстрел противника: " + cell);
    f->N2->Click();  // answered Yes
    EXPECT_EQ(Name(f->Label3), "Последний выстрел противника");
}

TEST_F(Speech, AShotByKeyIsFollowedByTheComputersAnswerAtTheCell)
{
    TForm1* f = Form1;
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->SgSea3->setFocus();
    ASSERT_TRUE(f->SgSea3->hasFocus());
    const TCellPos water = CellsWith(EnemySea, scHalo).front();
    f->SgSea3->SetSelection(TGridRect{water.X, water.Y, water.X, water.Y});
    QTest::keyClick(f->SgSea3, Qt::Key_Return);
    QAccessibleInterface* cell =
        QAccessible::queryAccessibleInterface(f->SgSea3)->tableInterface()->cellAt(water.Y, water.X);
    EXPECT_EQ(cell->text(QAccessible::Name).section(", ", 1), "промах");
    QString shot = f->Label3->Caption();
    shot.remove('(').remove(')').remove(' ');
    const QString news = cell->text(QAccessible::Description);
    EXPECT_TRUE(news.startsWith("Ответ противника: " + shot + ", ")) << news.toStdString();

    // F6 says it again with the shot; F5 counts what floats.
    QTest::keyClick(f->SgSea3, Qt::Key_F6);
    const QString again = QAccessible::queryAccessibleInterface(f->SgSea3)
                              ->tableInterface()
                              ->cellAt(water.Y, water.X)
                              ->text(QAccessible::Description);
    EXPECT_TRUE(again.startsWith("Ваш выстрел: " + CellName(f->SgSea3, water.X, water.Y) + ". "))
        << again.toStdString();
    EXPECT_TRUE(again.endsWith(news));
    QTest::keyClick(f->SgSea3, Qt::Key_F5);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f->SgSea3)
                  ->tableInterface()
                  ->cellAt(water.Y, water.X)
                  ->text(QAccessible::Description),
              "Ваш флот: 4-палубных 1, 3-палубных 2, 2-палубных 3, 1-палубных 4. "
              "Флот противника: 4-палубных 1, 3-палубных 2, 2-палубных 3, 1-палубных 4.");
}

}  // namespace
