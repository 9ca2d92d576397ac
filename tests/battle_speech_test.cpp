// What a screen reader hears in the battle window: every kind of news worded
// from a known game state, read where a screen reader reads it (the cell
// that has the keyboard, its name and its description), the cells' meanings,
// and the names of the indicators, the status panels and Label3.
#include "support/BattleDriver.h"
#include "support/GameForms.h"
#include "support/RandomClock.h"
#include "game/Global1.h"
#include "game/Unit1.h"
#include "game/Unit2.h"
#include "toolkit/Controls.h"
#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <ostream>
#include <functional>
#include <tuple>

// Failures show the texts, not their bytes.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

QString Name(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// What a screen reader reads at the cell that has the focus, on either sea:
// the cell in words, then the news it carries, both in the cell's name (so
// that braille shows them too). Empty when no cell has it.
struct Heard {
    QString Cell, News;
};

Heard HeardNow()
{
    for (TStringGrid* sea : {Form1->SgSea3, Form1->sgSea}) {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(sea);
        for (int i = 0; i < table->childCount(); ++i) {
            QAccessibleInterface* cell = table->child(i);
            if (!cell->state().focused)
                continue;
            const QString name = cell->text(QAccessible::Name);
            const QString own = sea->OnAccessibleCellName(sea->Col(), sea->Row());
            EXPECT_TRUE(name.startsWith(own)) << name.toStdString();
            EXPECT_EQ(cell->text(QAccessible::Description), "");
            return {own, name.mid(own.size()).remove(QRegularExpression("^\\. "))};
        }
    }
    return {};
}

// The name assistive tools give a sea cell, wherever the table puts it.
QString CellName(TStringGrid* sea, int col, int row)
{
    return sea->OnAccessibleCellName(col, row);
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// A run chosen with the arrows and Shift, as a player by ear does it.
void ChooseRun(const ShipRun& run)
{
    Form1->sgSea->SetSelection(TGridRect{run.Col1, run.Row1, run.Col1, run.Row1});
    for (int c = run.Col1; c != run.Col2; c += run.Col2 > run.Col1 ? 1 : -1)
        Press(run.Col2 > run.Col1 ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier);
    for (int r = run.Row1; r != run.Row2; r += run.Row2 > run.Row1 ? 1 : -1)
        Press(run.Row2 > run.Row1 ? Qt::Key_Down : Qt::Key_Up, Qt::ShiftModifier);
}

class Speech : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateGameForms();
        Form1->Show();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        boxes.Clear();
    }
    void TearDown() override { Form1->Hide(); }

    // The player's fleet: a ship of each length has a cell on a diagonal,
    // where the computer's search begins.
    static const std::vector<ShipRun>& Fleet()
    {
        static const std::vector<ShipRun> fleet = {
            {1, 1, 4, 1}, {3, 3, 5, 3}, {10, 1, 10, 3}, {7, 4, 8, 4}, {1, 6, 2, 6},
            {5, 10, 6, 10}, {5, 5, 5, 5}, {8, 8, 8, 8}, {10, 6, 10, 6}, {3, 8, 3, 8},
        };
        return fleet;
    }

    void PlaceFleet()
    {
        for (const ShipRun& ship : Fleet())
            OfferShip(Form1->sgSea, ship);
        ASSERT_TRUE(GameOn);
    }

    bool AimComputer(const std::function<bool(TCellPos)>& wanted)
    {
        return ::AimComputer(clock, wanted);
    }
    bool AimComputerAt(int x, int y)
    {
        return AimComputer([=](TCellPos c) { return c == TCellPos{x, y}; });
    }

    // The player fires by key at (col, row), the computer answers at (x, y).
    Heard Exchange(int col, int row, int x, int y)
    {
        EXPECT_TRUE(AimComputerAt(x, y)) << "the computer never draws " << x << "," << y;
        return Fire(col, row);
    }
    static Heard Fire(int col, int row)
    {
        Form1->SgSea3->SetSelection(TGridRect{col, row, col, row});
        Press(Qt::Key_Return);
        return HeardNow();
    }

    // Each reading the same: the computer's shot is the one aimed.
    ScopedRandomClock clock{1000, 0};
    BoxRecorder boxes;
};

TEST_F(Speech, EachPlacementNewsAndRefusalIsWordedAtTheSea)
{
    struct Case {
        ShipRun Run;
        const char* Chosen;  // said as Shift moves the run's end
        const char* News;    // said when it is offered
    };
    auto offer = [](const Case& c) {
        ChooseRun(c.Run);
        if (*c.Chosen != 0) {
            EXPECT_EQ(HeardNow().News, QString(c.Chosen));
        }
        Press(Qt::Key_Return);
        EXPECT_EQ(HeardNow().News, QString(c.News)) << c.News;
    };
    const Case firstGame[] = {
        {{1, 1, 4, 1}, "Выбрано: А1–Г1, 4 клетки.", "Поставлен 4-трубный корабль: А1, Б1, В1, Г1."},
        {{10, 1, 10, 3}, "Выбрано: К1–К3, 3 клетки.", "Поставлен 3-трубный корабль: К1, К2, К3."},
        {{3, 5, 4, 5}, "Выбрано: В5–Г5, 2 клетки.", "Поставлен 2-трубный корабль: В5, Г5."},
        {{6, 10, 6, 10}, "", "Поставлен 1-трубный корабль: Е10."},
        // The refusals, each with its reason; the boxes keep their own texts.
        {{6, 6, 7, 7}, "Выбрано: Е6–Ж7, блок клеток.", "Не принято: блок клеток — не корабль."},
        {{1, 8, 5, 8}, "Выбрано: А8–Д8, 5 клеток.", "Не принято: корабль длиннее четырёх клеток."},
        {{6, 8, 9, 8}, "Выбрано: Е8–И8, 4 клетки.", "Не принято: 4-трубные уже все поставлены."},
        {{5, 2, 6, 2}, "Выбрано: Д2–Е2, 2 клетки.", "Не принято: корабль стоит на другом или касается его."},
    };
    for (const Case& c : firstGame)
        offer(c);
    EXPECT_EQ(boxes.Texts(), (QStringList{"Корабли такого типа уже выбраны.",
                                          "Выбрана неправильная позиция корабля."}));
    Press(Qt::Key_F5);
    EXPECT_EQ(HeardNow().News, "Осталось поставить: 3-трубных 1, 2-трубных 2, 1-трубных 3.");
    Press(Qt::Key_F6);
    EXPECT_EQ(HeardNow().News, "Не принято: корабль стоит на другом или касается его.");

    // A new game tells nothing of the last one; the other directions.
    StartNewGame(boxes);
    EXPECT_EQ(QApplication::focusWidget(), Form1->sgSea);
    EXPECT_EQ(HeardNow().News, "");
    Press(Qt::Key_F6);
    EXPECT_EQ(HeardNow().News, "Новостей пока нет.");
    const Case secondGame[] = {
        {{1, 1, 1, 4}, "Выбрано: А1–А4, 4 клетки.", "Поставлен 4-трубный корабль: А1, А2, А3, А4."},
        {{3, 3, 5, 3}, "Выбрано: В3–Д3, 3 клетки.", "Поставлен 3-трубный корабль: В3, Г3, Д3."},
        {{10, 9, 10, 10}, "Выбрано: К9–К10, 2 клетки.", "Поставлен 2-трубный корабль: К9, К10."},
    };
    for (const Case& c : secondGame)
        offer(c);
}

TEST_F(Speech, EachExchangeIsWordedFromWhatTheGameDecided)
{
    PlaceFleet();
    SetEnemyFleet({{2, 8, 3, 8}, {6, 6, 6, 6}, {9, 3, 9, 5}});
    EXPECT_EQ(HeardNow().Cell, "А1, пусто");
    struct Case {
        int Col, Row, X, Y;  // the player's shot, the computer's
        const char* Cell;    // the cell fired at, as it reads then
        const char* News;
    };
    // The computer sinks a ship of each length, the player two of its ships.
    const Case cases[] = {
        {10, 1, 10, 10, "К1, промах", "Ответ противника: К10, промах."},
        {2, 8, 5, 5, "Б8, попадание, ранен",
         "Ответ противника: Д5, попадание. Противник убил ваш 1-трубный корабль."},
        {3, 8, 7, 4, "В8, попадание, убит 2-трубный",
         "Вы убили 2-трубный корабль. Ответ противника: Ж4, попадание."},
        {10, 2, 8, 4, "К2, промах", "Ответ противника: З4, попадание. Противник убил ваш 2-трубный корабль."},
        {6, 6, 10, 1, "Е6, попадание, убит 1-трубный", "Вы убили 1-трубный корабль. Ответ противника: К1, попадание."},
        {10, 3, 10, 2, "К3, промах", "Ответ противника: К2, попадание."},
        {10, 4, 10, 3, "К4, промах",
         "Ответ противника: К3, попадание. Противник убил ваш 3-трубный корабль."},
        {10, 5, 1, 1, "К5, промах", "Ответ противника: А1, попадание."},
        {10, 6, 2, 1, "К6, промах", "Ответ противника: Б1, попадание."},
        {10, 7, 3, 1, "К7, промах", "Ответ противника: В1, попадание."},
        {10, 8, 4, 1, "К8, промах",
         "Ответ противника: Г1, попадание. Противник убил ваш 4-трубный корабль."},
    };
    for (const Case& c : cases) {
        const Heard heard = Exchange(c.Col, c.Row, c.X, c.Y);
        EXPECT_EQ(heard.Cell, QString(c.Cell));
        EXPECT_EQ(heard.News, QString(c.News));
    }
    // F6 says the whole exchange again, the player's result first.
    Press(Qt::Key_F6);
    EXPECT_EQ(HeardNow().News,
              "Ваш выстрел: К8, промах. Ответ противника: Г1, попадание. Противник убил ваш 4-трубный корабль.");
    Press(Qt::Key_F5);
    EXPECT_EQ(HeardNow().News, "Ваш флот: 4-трубных 0, 3-трубных 1, 2-трубных 2, 1-трубных 3. "
                               "Флот противника: 4-трубных 1, 3-трубных 2, 2-трубных 2, 1-трубных 3.");

    // What the cells mean beyond their marks: a miss against the ring of a
    // wreck (both "*"), a wreck against a wounded ship (both "X").
    Exchange(9, 3, 9, 9);  // a hit on the enemy's three-deck ship
    TForm1* f = Form1;
    const std::pair<QString, QString> cells[] = {
        {CellName(f->SgSea3, 10, 1), "К1, промах"},
        {CellName(f->SgSea3, 1, 8), "А8, рядом с убитым"},
        {CellName(f->SgSea3, 9, 3), "И3, попадание, ранен"},
        {CellName(f->SgSea3, 2, 8), "Б8, попадание, убит 2-трубный"},
        {CellName(f->SgSea3, 5, 5), "Д5, рядом с убитым"},
        {CellName(f->SgSea3, 5, 1), "Д1, пусто"},
        {CellName(f->sgSea, 10, 10), "К10, промах"},
        {CellName(f->sgSea, 4, 4), "Г4, рядом с убитым"},
        {CellName(f->sgSea, 1, 1), "А1, попадание, убит 4-трубный"},
        {CellName(f->sgSea, 3, 3), "В3, 3-трубный"},
        {CellName(f->sgSea, 9, 9), "И9, промах"},
    };
    for (const auto& [name, expected] : cells)
        EXPECT_EQ(name, expected);
    Exchange(10, 9, 3, 3);  // the computer wounds the other three-deck ship
    EXPECT_EQ(CellName(f->sgSea, 3, 3), "В3, попадание, ранен 3-трубный");

    // Enter where no shot goes: no exchange, and why.
    const int hits = f->HitsTaken;
    for (const auto& [col, row, why] : {std::tuple{10, 1, "Сюда вы уже стреляли."},
                                        std::tuple{9, 3, "Сюда вы уже стреляли."},
                                        std::tuple{1, 8, "Эта клетка рядом с убитым кораблём: там пусто."}}) {
        f->SgSea3->SetSelection(TGridRect{col, row, col, row});
        Press(Qt::Key_Return);
        EXPECT_EQ(HeardNow().News, QString(why));
    }
    EXPECT_EQ(f->HitsTaken, hits);

    // The player's own sea without leaving the enemy's: the same cell, and
    // the computer's shots, latest first.
    f->SgSea3->SetSelection(TGridRect{5, 5, 5, 5});
    Press(Qt::Key_F7);
    EXPECT_EQ(HeardNow().News, "Ваше поле: Д5, попадание, убит 1-трубный.");
    Press(Qt::Key_F8);
    const QString shots = HeardNow().News;
    EXPECT_TRUE(shots.startsWith("Выстрелы противника: В3, попадание; И9, промах; Г1, попадание, убит 4-трубный; "
                                 "В1, попадание;"))
        << shots.toStdString();
    EXPECT_TRUE(shots.endsWith("; К10, промах.")) << shots.toStdString();
}

TEST_F(Speech, TheLastExchangeAndTheEndAreHeardAndTheKeysStillAnswer)
{
    PlaceFleet();
    Press(Qt::Key_F8);
    EXPECT_EQ(HeardNow().News, "Противник ещё не стрелял.");
    // Ten one-deck enemy ships; the computer misses every time.
    std::vector<ShipRun> fleet;
    for (int col = 1; col <= 9; col += 2)
        for (int row : {8, 10})
            fleet.push_back({col, row, col, row});
    SetEnemyFleet(fleet);
    const std::vector<TCellPos> water = {{2, 2}, {4, 4}, {6, 6}, {7, 7}, {9, 9}, {10, 10}, {1, 10}, {2, 9}, {4, 7}, {5, 6}};
    for (size_t i = 0; i < fleet.size(); ++i) {
        Exchange(fleet[i].Col1, fleet[i].Row1, water[i].X, water[i].Y);
    }
    ASSERT_FALSE(GameOn);
    EXPECT_EQ(boxes.Texts().back(), "Поздравляю вы победили!");
    // The keyboard is on the window, which reads the enemy's sea.
    EXPECT_EQ(QApplication::focusWidget(), Form1);
    EXPECT_FALSE(Form1->SgSea3->isEnabled());
    EXPECT_EQ(HeardNow().Cell, "И10, попадание, убит 1-трубный");
    EXPECT_EQ(HeardNow().News, "Вы убили 1-трубный корабль. Игра окончена: вы победили. "
                               "Новая игра: F10, затем «Меню», «Новая игра».");
    Press(Qt::Key_Up);
    EXPECT_EQ(HeardNow().Cell, "И9, рядом с убитым");
    // As the indicators count them: four one-deck ships at most.
    Press(Qt::Key_F5);
    EXPECT_EQ(HeardNow().News, "Ваш флот: 4-трубных 1, 3-трубных 2, 2-трубных 3, 1-трубных 4. "
                               "Флот противника: 4-трубных 1, 3-трубных 2, 2-трубных 3, 1-трубных 0.");
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Form1);
    EXPECT_EQ(HeardNow().Cell, CellName(Form1->sgSea, Form1->sgSea->Col(), Form1->sgSea->Row()));
    Press(Qt::Key_F1);
    EXPECT_TRUE(HeardNow().News.startsWith("Игра окончена.")) << HeardNow().News.toStdString();

    // About and back: the keyboard comes home again.
    Form2->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
    Form2->Button1->Click();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == Form1; }));
    Press(Qt::Key_F6);
    EXPECT_TRUE(HeardNow().News.startsWith("Ваш выстрел: И10, попадание. Вы убили 1-трубный корабль."));

    // The next game starts clean, at А1 on the enemy's sea.
    StartNewGame(boxes);
    EXPECT_EQ(QApplication::focusWidget(), Form1->sgSea);
    EXPECT_EQ(HeardNow().News, "");
    PlaceFleet();
    EXPECT_EQ(HeardNow().Cell, "А1, пусто");
    EXPECT_EQ(HeardNow().News, "");
}

TEST_F(Speech, TheComputersTwentiethHitIsHeardAfterTheBox)
{
    PlaceFleet();
    SetEnemyFleet({{10, 10, 10, 10}});
    // Every cell of the player's fleet, ship by ship, the one-deck ship
    // К6 last; where the computer's search cannot reach the next one yet it
    // misses, and the player fires at water all along.
    const std::vector<TCellPos> targets = {
        {5, 5}, {7, 4}, {8, 4}, {10, 1}, {10, 2}, {10, 3}, {1, 1}, {2, 1}, {3, 1}, {4, 1},
        {3, 3}, {4, 3}, {5, 3}, {8, 8}, {3, 8}, {1, 6}, {2, 6}, {5, 10}, {6, 10}, {10, 6}};
    auto isWater = [](TCellPos c) { return PlayerSea(c.X, c.Y).State != scShip; };
    int shots = 0;
    Heard last;
    for (const TCellPos target : targets) {
        while (!AimComputerAt(target.X, target.Y)) {
            ASSERT_TRUE(AimComputer(isWater));
            Fire(shots % 9 + 1, shots / 9 + 1);
            ++shots;
        }
        last = Fire(shots % 9 + 1, shots / 9 + 1);
        ++shots;
    }
    ASSERT_FALSE(GameOn);
    EXPECT_EQ(boxes.Texts().back(), "Победил противник!");
    EXPECT_EQ(QApplication::focusWidget(), Form1);
    EXPECT_EQ(last.News, "Ответ противника: К6, попадание. Противник убил ваш 1-трубный корабль. "
                         "Игра окончена: победил противник. Новая игра: F10, затем «Меню», «Новая игра».");
}

TEST_F(Speech, TheEnemysSeaTellsNothingOfTheHiddenFleet)
{
    PlaceFleet();
    // Every enemy ship cell reads as open water until it is hit.
    const auto ships = ShipsOn(EnemySea);
    ASSERT_EQ(ships.size(), 10u);
    for (const auto& ship : ships)
        for (const TCellPos c : ship)
            ASSERT_EQ(CellName(Form1->SgSea3, c.X, c.Y).section(", ", 1), "пусто");
    const TCellPos hit = ships.front().front();
    ClickCell(Form1->SgSea3, Qt::LeftButton, hit.X, hit.Y);
    EXPECT_TRUE(CellName(Form1->SgSea3, hit.X, hit.Y).section(", ", 1).startsWith("попадание"));
}

TEST_F(Speech, IndicatorsPanelsAndLabel3SayWhatTheyShow)
{
    PlaceFleet();
    TForm1* f = Form1;
    struct Case {
        QWidget* Control;
        const char* Name;
    };
    const Case shapes[] = {
        {f->sngl1, "Убит 1-трубный корабль противника"},
        {f->dbl3, "Убит 2-трубный корабль противника"},
        {f->tri2, "Убит 3-трубный корабль противника"},
        {f->four1, "Убит 4-трубный корабль противника"},
        {f->psngl4, "Убит ваш 1-трубный корабль"},
        {f->pdbl1, "Убит ваш 2-трубный корабль"},
        {f->ptri1, "Убит ваш 3-трубный корабль"},
        {f->pfour1, "Убит ваш 4-трубный корабль"},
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

}  // namespace
