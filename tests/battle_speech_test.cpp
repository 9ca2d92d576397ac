// What a screen reader hears in the battle window: every kind of news worded
// from a known game state, read where a screen reader reads it (the cell
// that has the keyboard, its name and its description), the cells' meanings,
// and the names of the indicators, the status panels and Label3. CTest runs
// it twice: in the source's Russian, and with --language=en in English, the
// catalogue installed before any window is made.
#include "support/BattleDriver.h"
#include "support/GameForms.h"
#include "support/RandomClock.h"
#include "game/Global1.h"
#include "game/Unit1.h"
#include "game/Unit2.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Controls.h"
#include "toolkit/Translation.h"
#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <ostream>
#include <functional>
#include <tuple>
#include <vector>

// Failures show the texts, not their bytes.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Run with --language=en, the sentences are English.
bool InEnglish()
{
    static const bool english = QCoreApplication::arguments().contains(QStringLiteral("--language=en"));
    return english;
}

// A sentence as each language of the run says it.
struct Said {
    const char* Ru;
    const char* En;
    operator QString() const { return QString::fromUtf8(InEnglish() ? En : Ru); }
};

void PrintTo(const Said& said, std::ostream* out)
{
    PrintTo(QString(said), out);
}

class Language : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (InEnglish()) {
            ASSERT_NE(InstallTranslation(QStringLiteral("zalponos"), QStringLiteral("en")), nullptr);
        }
    }
};
const auto* const language = ::testing::AddGlobalTestEnvironment(new Language);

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

// The battle window is shown once for all the cases, as the program shows it
// once, and stays up; each case starts from a new game. Hidden and shown
// again between cases, it would not be activated again on the offscreen
// platform, which keeps a hidden window as its focus window: the second case
// would find no cell with the keyboard.
class Speech : public ::testing::Test {
protected:
    // Failures here would show as skipped cases: each case checks instead.
    static void SetUpTestSuite()
    {
        CreateGameForms();
        if (Form1->isVisible())
            return;  // a repeated run of the cases
        BoxRecorder prompt;
        Form1->Show();
        // The activation's prompt, queued behind the focus change.
        if (QTest::qWaitFor([&] { return !prompt.Boxes.empty(); }))
            ActivationBoxes = prompt.Texts();
    }
    static inline QStringList ActivationBoxes;

    void SetUp() override
    {
        ASSERT_EQ(ActivationBoxes, (QStringList{Said{"Расставьте свои корабли.", "Place your ships."}}));
        StartNewGame(boxes);
        ASSERT_EQ(QApplication::focusWidget(), Form1->sgSea);
        boxes.Clear();
    }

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
        Said Chosen;  // said as Shift moves the run's end
        Said News;    // said when it is offered
    };
    auto offer = [](const Case& c) {
        ChooseRun(c.Run);
        if (*c.Chosen.Ru != 0) {
            EXPECT_EQ(HeardNow().News, c.Chosen);
        }
        Press(Qt::Key_Return);
        EXPECT_EQ(HeardNow().News, c.News) << c.News.Ru;
    };
    const Case firstGame[] = {
        {{1, 1, 4, 1},
         {"Выбрано: А1–Г1, 4 клетки.", "Selected: A1–D1, 4 cells."},
         {"Поставлен 4-трубный корабль: А1, Б1, В1, Г1.", "4-deck ship placed: A1, B1, C1, D1."}},
        {{10, 1, 10, 3},
         {"Выбрано: К1–К3, 3 клетки.", "Selected: J1–J3, 3 cells."},
         {"Поставлен 3-трубный корабль: К1, К2, К3.", "3-deck ship placed: J1, J2, J3."}},
        {{3, 5, 4, 5},
         {"Выбрано: В5–Г5, 2 клетки.", "Selected: C5–D5, 2 cells."},
         {"Поставлен 2-трубный корабль: В5, Г5.", "2-deck ship placed: C5, D5."}},
        {{6, 10, 6, 10}, {"", ""}, {"Поставлен 1-трубный корабль: Е10.", "1-deck ship placed: F10."}},
        // The refusals, each with its reason; the boxes keep their own texts.
        {{6, 6, 7, 7},
         {"Выбрано: Е6–Ж7, блок клеток.", "Selected: F6–G7, a block of cells."},
         {"Не принято: блок клеток — не корабль.", "Refused: a block of cells is not a ship."}},
        {{1, 8, 5, 8},
         {"Выбрано: А8–Д8, 5 клеток.", "Selected: A8–E8, 5 cells."},
         {"Не принято: корабль длиннее четырёх клеток.", "Refused: the ship is longer than four cells."}},
        {{6, 8, 9, 8},
         {"Выбрано: Е8–И8, 4 клетки.", "Selected: F8–I8, 4 cells."},
         {"Не принято: 4-трубные уже все поставлены.", "Refused: all 4-deck ships are placed already."}},
        {{5, 2, 6, 2},
         {"Выбрано: Д2–Е2, 2 клетки.", "Selected: E2–F2, 2 cells."},
         {"Не принято: корабль стоит на другом или касается его.", "Refused: the ship overlaps or touches another."}},
    };
    for (const Case& c : firstGame)
        offer(c);
    EXPECT_EQ(boxes.Texts(),
              (QStringList{Said{"Корабли такого типа уже выбраны.",
                                "This ship cannot be placed: all your ships of this length are on the sea already."},
                           Said{"Выбрана неправильная позиция корабля.",
                                "This ship cannot go here: it would overlap or touch another ship, even at a corner."}}));
    Press(Qt::Key_F5);
    EXPECT_EQ(HeardNow().News, (Said{"Осталось поставить: 3-трубных 1, 2-трубных 2, 1-трубных 3.",
                                     "Still to place: 1 3-deck ship, 2 2-deck ships, 3 1-deck ships."}));
    Press(Qt::Key_F6);
    EXPECT_EQ(HeardNow().News, (Said{"Не принято: корабль стоит на другом или касается его.",
                                     "Refused: the ship overlaps or touches another."}));

    // A new game tells nothing of the last one; the other directions.
    StartNewGame(boxes);
    EXPECT_EQ(QApplication::focusWidget(), Form1->sgSea);
    EXPECT_EQ(HeardNow().News, "");
    Press(Qt::Key_F6);
    EXPECT_EQ(HeardNow().News, (Said{"Новостей пока нет.", "No news yet."}));
    const Case secondGame[] = {
        {{1, 1, 1, 4},
         {"Выбрано: А1–А4, 4 клетки.", "Selected: A1–A4, 4 cells."},
         {"Поставлен 4-трубный корабль: А1, А2, А3, А4.", "4-deck ship placed: A1, A2, A3, A4."}},
        {{3, 3, 5, 3},
         {"Выбрано: В3–Д3, 3 клетки.", "Selected: C3–E3, 3 cells."},
         {"Поставлен 3-трубный корабль: В3, Г3, Д3.", "3-deck ship placed: C3, D3, E3."}},
        {{10, 9, 10, 10},
         {"Выбрано: К9–К10, 2 клетки.", "Selected: J9–J10, 2 cells."},
         {"Поставлен 2-трубный корабль: К9, К10.", "2-deck ship placed: J9, J10."}},
    };
    for (const Case& c : secondGame)
        offer(c);
}

TEST_F(Speech, EachExchangeIsWordedFromWhatTheGameDecided)
{
    PlaceFleet();
    SetEnemyFleet({{2, 8, 3, 8}, {6, 6, 6, 6}, {9, 3, 9, 5}});
    EXPECT_EQ(HeardNow().Cell, (Said{"А1, пусто", "A1, empty"}));
    struct Case {
        int Col, Row, X, Y;  // the player's shot, the computer's
        Said Cell;           // the cell fired at, as it reads then
        Said News;
    };
    // The computer sinks a ship of each length, the player two of its ships.
    const Case cases[] = {
        {10, 1, 10, 10, {"К1, промах", "J1, miss"}, {"Ответ противника: К10, промах.", "Enemy's shot: J10, miss."}},
        {2, 8, 5, 5, {"Б8, попадание, ранен", "B8, hit, damaged"},
         {"Ответ противника: Д5, попадание. Противник убил ваш 1-трубный корабль.",
          "Enemy's shot: E5, hit. The enemy sank your 1-deck ship."}},
        {3, 8, 7, 4, {"В8, попадание, убит 2-трубный", "C8, hit, sunk 2-deck ship"},
         {"Вы убили 2-трубный корабль. Ответ противника: Ж4, попадание.",
          "You sank a 2-deck ship. Enemy's shot: G4, hit."}},
        {10, 2, 8, 4, {"К2, промах", "J2, miss"},
         {"Ответ противника: З4, попадание. Противник убил ваш 2-трубный корабль.",
          "Enemy's shot: H4, hit. The enemy sank your 2-deck ship."}},
        {6, 6, 10, 1, {"Е6, попадание, убит 1-трубный", "F6, hit, sunk 1-deck ship"},
         {"Вы убили 1-трубный корабль. Ответ противника: К1, попадание.",
          "You sank a 1-deck ship. Enemy's shot: J1, hit."}},
        {10, 3, 10, 2, {"К3, промах", "J3, miss"}, {"Ответ противника: К2, попадание.", "Enemy's shot: J2, hit."}},
        {10, 4, 10, 3, {"К4, промах", "J4, miss"},
         {"Ответ противника: К3, попадание. Противник убил ваш 3-трубный корабль.",
          "Enemy's shot: J3, hit. The enemy sank your 3-deck ship."}},
        {10, 5, 1, 1, {"К5, промах", "J5, miss"}, {"Ответ противника: А1, попадание.", "Enemy's shot: A1, hit."}},
        {10, 6, 2, 1, {"К6, промах", "J6, miss"}, {"Ответ противника: Б1, попадание.", "Enemy's shot: B1, hit."}},
        {10, 7, 3, 1, {"К7, промах", "J7, miss"}, {"Ответ противника: В1, попадание.", "Enemy's shot: C1, hit."}},
        {10, 8, 4, 1, {"К8, промах", "J8, miss"},
         {"Ответ противника: Г1, попадание. Противник убил ваш 4-трубный корабль.",
          "Enemy's shot: D1, hit. The enemy sank your 4-deck ship."}},
    };
    for (const Case& c : cases) {
        const Heard heard = Exchange(c.Col, c.Row, c.X, c.Y);
        EXPECT_EQ(heard.Cell, c.Cell);
        EXPECT_EQ(heard.News, c.News);
    }
    // F6 says the whole exchange again, the player's result first.
    Press(Qt::Key_F6);
    EXPECT_EQ(HeardNow().News,
              (Said{"Ваш выстрел: К8, промах. Ответ противника: Г1, попадание. Противник убил ваш 4-трубный корабль.",
                    "Your shot: J8, miss. Enemy's shot: D1, hit. The enemy sank your 4-deck ship."}));
    Press(Qt::Key_F5);
    EXPECT_EQ(HeardNow().News, (Said{"Ваш флот: 4-трубных 0, 3-трубных 1, 2-трубных 2, 1-трубных 3. "
                                     "Флот противника: 4-трубных 1, 3-трубных 2, 2-трубных 2, 1-трубных 3.",
                                     "Your fleet: 0 4-deck ships, 1 3-deck ship, 2 2-deck ships, 3 1-deck ships. "
                                     "Enemy fleet: 1 4-deck ship, 2 3-deck ships, 2 2-deck ships, 3 1-deck ships."}));

    // What the cells mean beyond their marks: a miss against the ring of a
    // wreck (both "*"), a wreck against a wounded ship (both "X").
    Exchange(9, 3, 9, 9);  // a hit on the enemy's three-deck ship
    TForm1* f = Form1;
    const std::pair<QString, Said> cells[] = {
        {CellName(f->SgSea3, 10, 1), {"К1, промах", "J1, miss"}},
        {CellName(f->SgSea3, 1, 8), {"А8, рядом с убитым", "A8, next to a sunk ship"}},
        {CellName(f->SgSea3, 9, 3), {"И3, попадание, ранен", "I3, hit, damaged"}},
        {CellName(f->SgSea3, 2, 8), {"Б8, попадание, убит 2-трубный", "B8, hit, sunk 2-deck ship"}},
        {CellName(f->SgSea3, 3, 8), {"В8, попадание, убит 2-трубный", "C8, hit, sunk 2-deck ship"}},
        {CellName(f->SgSea3, 5, 5), {"Д5, рядом с убитым", "E5, next to a sunk ship"}},
        {CellName(f->SgSea3, 5, 1), {"Д1, пусто", "E1, empty"}},
        {CellName(f->sgSea, 10, 10), {"К10, промах", "J10, miss"}},
        {CellName(f->sgSea, 4, 4), {"Г4, рядом с убитым", "D4, next to a sunk ship"}},
        {CellName(f->sgSea, 1, 1), {"А1, попадание, убит 4-трубный", "A1, hit, sunk 4-deck ship"}},
        {CellName(f->sgSea, 2, 1), {"Б1, попадание, убит 4-трубный", "B1, hit, sunk 4-deck ship"}},
        {CellName(f->sgSea, 4, 1), {"Г1, попадание, убит 4-трубный", "D1, hit, sunk 4-deck ship"}},
        {CellName(f->sgSea, 10, 2), {"К2, попадание, убит 3-трубный", "J2, hit, sunk 3-deck ship"}},
        {CellName(f->sgSea, 3, 3), {"В3, 3-трубный", "C3, 3-deck ship"}},
        {CellName(f->sgSea, 9, 9), {"И9, промах", "I9, miss"}},
    };
    for (const auto& [name, expected] : cells)
        EXPECT_EQ(name, expected);
    Exchange(10, 9, 3, 3);  // the computer wounds the other three-deck ship
    EXPECT_EQ(CellName(f->sgSea, 3, 3), (Said{"В3, попадание, ранен 3-трубный", "C3, hit, damaged 3-deck ship"}));

    // Enter where no shot goes: no exchange, and why.
    const int hits = f->HitsTaken;
    const Said fired{"Сюда вы уже стреляли.", "You have already fired here."};
    for (const auto& [col, row, why] :
         {std::tuple{10, 1, fired}, std::tuple{9, 3, fired},
          std::tuple{1, 8, Said{"Эта клетка рядом с убитым кораблём: там пусто.",
                                "This cell is next to a sunk ship: it is empty."}}}) {
        f->SgSea3->SetSelection(TGridRect{col, row, col, row});
        Press(Qt::Key_Return);
        EXPECT_EQ(HeardNow().News, why);
    }
    EXPECT_EQ(f->HitsTaken, hits);

    // The player's own sea without leaving the enemy's: the same cell, and
    // the computer's shots, latest first.
    f->SgSea3->SetSelection(TGridRect{5, 5, 5, 5});
    Press(Qt::Key_F7);
    EXPECT_EQ(HeardNow().News,
              (Said{"Ваше поле: Д5, попадание, убит 1-трубный.", "Your sea: E5, hit, sunk 1-deck ship."}));
    Press(Qt::Key_F8);
    const QString shots = HeardNow().News;
    EXPECT_TRUE(shots.startsWith(Said{"Выстрелы противника: В3, попадание; И9, промах; Г1, попадание, убит 4-трубный; "
                                      "В1, попадание;",
                                      "Enemy's shots: C3, hit; I9, miss; D1, hit, sunk 4-deck ship; C1, hit;"}))
        << shots.toStdString();
    EXPECT_TRUE(shots.endsWith(Said{"; К10, промах.", "; J10, miss."})) << shots.toStdString();

    // News that comes while another window has the keyboard (a box has
    // handed the focus elsewhere) waits through the focus changes there,
    // and is told when the sea has the keyboard again.
    QWidget elsewhere;
    QWidget box;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    ASSERT_TRUE(AimComputerAt(4, 3));  // the middle of the wounded three-deck ship
    ClickCell(f->SgSea3, Qt::LeftButton, 9, 5);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.hide();
    elsewhere.hide();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    EXPECT_TRUE(QTest::qWaitFor([] { return HeardNow().News == Said{"Ответ противника: Г3, попадание.",
                                                                    "Enemy's shot: D3, hit."}; }))
        << HeardNow().News.toStdString();

    // Every cell of a ship, its middle and its end as well as its first.
    EXPECT_EQ(CellName(f->sgSea, 4, 3), (Said{"Г3, попадание, ранен 3-трубный", "D3, hit, damaged 3-deck ship"}));
    Exchange(9, 4, 5, 3);  // each side sinks a three-deck ship at its middle and its end
    for (const auto& [sea, col, row, expected] :
         {std::tuple{f->SgSea3, 9, 3, Said{"И3, попадание, убит 3-трубный", "I3, hit, sunk 3-deck ship"}},
          std::tuple{f->SgSea3, 9, 4, Said{"И4, попадание, убит 3-трубный", "I4, hit, sunk 3-deck ship"}},
          std::tuple{f->SgSea3, 9, 5, Said{"И5, попадание, убит 3-трубный", "I5, hit, sunk 3-deck ship"}},
          std::tuple{f->sgSea, 3, 3, Said{"В3, попадание, убит 3-трубный", "C3, hit, sunk 3-deck ship"}},
          std::tuple{f->sgSea, 4, 3, Said{"Г3, попадание, убит 3-трубный", "D3, hit, sunk 3-deck ship"}},
          std::tuple{f->sgSea, 5, 3, Said{"Д3, попадание, убит 3-трубный", "E3, hit, sunk 3-deck ship"}}})
        EXPECT_EQ(CellName(sea, col, row), expected);
}

TEST_F(Speech, TheLastExchangeAndTheEndAreHeardAndTheKeysStillAnswer)
{
    PlaceFleet();
    Press(Qt::Key_F8);
    EXPECT_EQ(HeardNow().News, (Said{"Противник ещё не стрелял.", "The enemy has not fired yet."}));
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
    EXPECT_EQ(boxes.Texts().back(), (Said{"Поздравляю вы победили!", "Congratulations, you have won!"}));
    // The keyboard is on the window, which reads the enemy's sea.
    EXPECT_EQ(QApplication::focusWidget(), Form1);
    EXPECT_FALSE(Form1->SgSea3->isEnabled());
    EXPECT_EQ(HeardNow().Cell, (Said{"И10, попадание, убит 1-трубный", "I10, hit, sunk 1-deck ship"}));
    EXPECT_EQ(HeardNow().News, (Said{"Вы убили 1-трубный корабль. Игра окончена: вы победили. "
                                     "Новая игра: F10, затем «Меню», «Новая игра».",
                                     "You sank a 1-deck ship. Game over: you won. "
                                     "New game: F10, then “Game”, “New game”."}));
    Press(Qt::Key_Up);
    EXPECT_EQ(HeardNow().Cell, (Said{"И9, рядом с убитым", "I9, next to a sunk ship"}));
    // As the indicators count them: four one-deck ships at most.
    Press(Qt::Key_F5);
    EXPECT_EQ(HeardNow().News, (Said{"Ваш флот: 4-трубных 1, 3-трубных 2, 2-трубных 3, 1-трубных 4. "
                                     "Флот противника: 4-трубных 1, 3-трубных 2, 2-трубных 3, 1-трубных 0.",
                                     "Your fleet: 1 4-deck ship, 2 3-deck ships, 3 2-deck ships, 4 1-deck ships. "
                                     "Enemy fleet: 1 4-deck ship, 2 3-deck ships, 3 2-deck ships, 0 1-deck ships."}));
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Form1);
    EXPECT_EQ(HeardNow().Cell, CellName(Form1->sgSea, Form1->sgSea->Col(), Form1->sgSea->Row()));
    // The arrows move the sea read; Shift+Tab goes back, Tab forth again.
    const QPoint own(Form1->sgSea->Col(), Form1->sgSea->Row());
    Press(own.x() < 10 ? Qt::Key_Right : Qt::Key_Left);
    const int ownCol = own.x() < 10 ? own.x() + 1 : own.x() - 1;
    EXPECT_EQ(HeardNow().Cell, CellName(Form1->sgSea, ownCol, own.y()));
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(HeardNow().Cell, (Said{"И9, рядом с убитым", "I9, next to a sunk ship"}));
    Press(Qt::Key_Tab);
    EXPECT_EQ(HeardNow().Cell, CellName(Form1->sgSea, ownCol, own.y()));
    Press(Qt::Key_F1);
    EXPECT_EQ(HeardNow().News,
              (Said{"Игра окончена. Стрелки — читать клетки, Tab — другое поле, F5 — флоты, F6 — последняя новость, "
                    "F7 — эта клетка на другом поле, F8 — выстрелы противника, F10 — меню, в нём «Новая игра».",
                    "Game over. Arrows — read the cells, Tab — the other sea, F5 — the fleets, F6 — the last news, "
                    "F7 — this cell on the other sea, F8 — the enemy's shots, F10 — the menu, with “New game” "
                    "in it."}));

    // About and back: the keyboard comes home again.
    Form2->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
    Form2->Button1->Click();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == Form1; }));
    // It comes home to the sea read last, and an activation keeps it there.
    EXPECT_EQ(HeardNow().Cell, CellName(Form1->sgSea, ownCol, own.y()));
    Form1->DoActivate();
    EXPECT_EQ(HeardNow().Cell, CellName(Form1->sgSea, ownCol, own.y()));
    Press(Qt::Key_F6);
    EXPECT_TRUE(HeardNow().News.startsWith(
        Said{"Ваш выстрел: И10, попадание. Вы убили 1-трубный корабль.",
             "Your shot: I10, hit. You sank a 1-deck ship."}));

    // The prompt at an activation, answered while the window manager has not
    // yet given the window the focus back (a real box's close leaves it so):
    // the sea read by keys presents its cell once the window has it.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    std::vector<QObject*> cellFocus;
    SetAccessibilityObserver([&cellFocus](QAccessibleEvent* event) {
        if (event->type() == QAccessible::Focus && event->child() >= 0)
            cellFocus.push_back(event->object());
    });
    Form1->DoActivate();
    EXPECT_EQ(boxes.Texts().back(), (Said{"Расставьте свои корабли.", "Place your ships."}));
    Form1->activateWindow();
    // No ASSERT while the observer holds the local list.
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
    EXPECT_TRUE(QTest::qWaitFor([&cellFocus] { return !cellFocus.empty(); }, 2000));
    SetAccessibilityObserver({});
    EXPECT_EQ(cellFocus, std::vector<QObject*>{Form1->SgSea3});
    EXPECT_EQ(HeardNow().Cell, CellName(Form1->SgSea3, Form1->SgSea3->Col(), Form1->SgSea3->Row()));

    // The next game starts clean, at А1 on the enemy's sea.
    StartNewGame(boxes);
    EXPECT_EQ(QApplication::focusWidget(), Form1->sgSea);
    EXPECT_EQ(HeardNow().News, "");
    PlaceFleet();
    EXPECT_EQ(HeardNow().Cell, (Said{"А1, пусто", "A1, empty"}));
    EXPECT_EQ(HeardNow().News, "");
}

TEST_F(Speech, F1SaysThePhaseAndF7TheEnemysSeaFromThePlayersOwn)
{
    Press(Qt::Key_F1);
    EXPECT_TRUE(HeardNow().News.startsWith(Said{"Расстановка.", "Placement."})) << HeardNow().News.toStdString();
    Form1->sgSea->SetSelection(TGridRect{2, 3, 2, 3});
    Press(Qt::Key_F7);
    EXPECT_EQ(HeardNow().News, (Said{"Поле противника: Б3, пусто.", "Enemy's sea: B3, empty."}));
    PlaceFleet();
    Press(Qt::Key_F1);
    EXPECT_TRUE(HeardNow().News.startsWith(Said{"Бой.", "Battle."})) << HeardNow().News.toStdString();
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
    EXPECT_EQ(boxes.Texts().back(), (Said{"Победил противник!", "The enemy has won!"}));
    EXPECT_EQ(QApplication::focusWidget(), Form1);
    EXPECT_EQ(last.News, (Said{"Ответ противника: К6, попадание. Противник убил ваш 1-трубный корабль. "
                               "Игра окончена: победил противник. Новая игра: F10, затем «Меню», «Новая игра».",
                               "Enemy's shot: J6, hit. The enemy sank your 1-deck ship. "
                               "Game over: the enemy won. New game: F10, then “Game”, “New game”."}));
}

TEST_F(Speech, TheEnemysSeaTellsNothingOfTheHiddenFleet)
{
    PlaceFleet();
    // Every enemy ship cell reads as open water until it is hit.
    const auto ships = ShipsOn(EnemySea);
    ASSERT_EQ(ships.size(), 10u);
    for (const auto& ship : ships)
        for (const TCellPos c : ship)
            ASSERT_EQ(CellName(Form1->SgSea3, c.X, c.Y).section(", ", 1), (Said{"пусто", "empty"}));
    const TCellPos hit = ships.front().front();
    ClickCell(Form1->SgSea3, Qt::LeftButton, hit.X, hit.Y);
    EXPECT_TRUE(CellName(Form1->SgSea3, hit.X, hit.Y).section(", ", 1).startsWith(Said{"попадание", "hit"}));
}

TEST_F(Speech, IndicatorsPanelsAndLabel3SayWhatTheyShow)
{
    PlaceFleet();
    TForm1* f = Form1;
    struct Case {
        QWidget* Control;
        Said Name;
    };
    const Case shapes[] = {
        {f->sngl1, {"Убит 1-трубный корабль противника", "Enemy 1-deck ship sunk"}},
        {f->dbl3, {"Убит 2-трубный корабль противника", "Enemy 2-deck ship sunk"}},
        {f->tri2, {"Убит 3-трубный корабль противника", "Enemy 3-deck ship sunk"}},
        {f->four1, {"Убит 4-трубный корабль противника", "Enemy 4-deck ship sunk"}},
        {f->psngl4, {"Убит ваш 1-трубный корабль", "Your 1-deck ship sunk"}},
        {f->pdbl1, {"Убит ваш 2-трубный корабль", "Your 2-deck ship sunk"}},
        {f->ptri1, {"Убит ваш 3-трубный корабль", "Your 3-deck ship sunk"}},
        {f->pfour1, {"Убит ваш 4-трубный корабль", "Your 4-deck ship sunk"}},
    };
    for (const Case& c : shapes)
        EXPECT_EQ(Name(c.Control), c.Name);

    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(f->status1);
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name),
              (Said{"Новости игрока: Ваш ход", "Player's news: Your turn"}));
    EXPECT_EQ(bar->child(1)->text(QAccessible::Name),
              (Said{"Подсказки и новости противника", "Prompts and the enemy's news"}));

    const Said lastShot{"Последний выстрел противника", "Enemy's last shot"};
    EXPECT_EQ(Name(f->Label3), lastShot);
    const TCellPos water = CellsWith(EnemySea, scFree).front();
    ASSERT_TRUE(AimComputerAt(6, 6));
    ClickCell(f->SgSea3, Qt::LeftButton, water.X, water.Y);
    EXPECT_EQ(f->Label3->Caption(), (Said{"(Е 6)", "(F 6)"}));
    EXPECT_EQ(Name(f->Label3), (Said{"Последний выстрел противника: Е6", "Enemy's last shot: F6"}));
    f->N2->Click();  // answered Yes
    EXPECT_EQ(Name(f->Label3), lastShot);
}

}  // namespace
