// The battle window by keyboard: Enter and Space on the seas run the same
// handlers as the mouse presses they stand for, so a game played by keys
// ends in the same state as the same game played by mouse.
#include "support/BattleDriver.h"
#include "support/GameForms.h"
#include "support/RandomClock.h"
#include "game/Global1.h"
#include "game/SeaKeys.h"
#include "game/Unit1.h"
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

// The current cell walked to (col, row) from А1, as a player would.
void KeyTo(TStringGrid* grid, int col, int row)
{
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    for (int c = 1; c < col; ++c)
        QTest::keyClick(grid, Qt::Key_Right);
    for (int r = 1; r < row; ++r)
        QTest::keyClick(grid, Qt::Key_Down);
}

// The press keys of a sea; the keypad's Enter is Return.
struct PressKey {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};
const PressKey Enter{Qt::Key_Return, {}};
const PressKey KeypadEnter{Qt::Key_Enter, Qt::KeypadModifier};
const PressKey Space{Qt::Key_Space, {}};

// A run chosen with Shift and the arrows and offered with a press key.
void KeyOffer(TStringGrid* grid, const ShipRun& run, PressKey press)
{
    KeyTo(grid, run.Col1, run.Row1);
    for (int c = run.Col1; c != run.Col2; c += run.Col2 > run.Col1 ? 1 : -1)
        QTest::keyClick(grid, run.Col2 > run.Col1 ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier);
    for (int r = run.Row1; r != run.Row2; r += run.Row2 > run.Row1 ? 1 : -1)
        QTest::keyClick(grid, run.Row2 > run.Row1 ? Qt::Key_Down : Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(grid, press.Key, press.Modifiers);
}

void KeyFire(int col, int row, PressKey press)
{
    KeyTo(Form1->SgSea3, col, row);
    QTest::keyClick(Form1->SgSea3, press.Key, press.Modifiers);
}

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override { CreateGameForms(); }

    // One game: a new game, then each step; the state and the boxes after
    // every step.
    std::vector<std::pair<GameSnapshot, QStringList>> Play(const std::vector<std::function<void()>>& steps)
    {
        clock.Reading = 5000;
        // A new game keeps the gunnery's state until the battle; start each
        // game from the same one.
        ClearTarget();
        StartNewGame(boxes);
        std::vector<std::pair<GameSnapshot, QStringList>> seen;
        for (const auto& step : steps) {
            boxes.Clear();
            step();
            seen.emplace_back(TakeSnapshot(), boxes.Texts());
        }
        return seen;
    }

    ScopedRandomClock clock{5000, 7919};
    BoxRecorder boxes;
};

// The fleet with a refusal of each kind on the way: a ship of a kind already
// complete, one that touches another, a block, a run of five.
const std::vector<ShipRun>& OffersWithRefusals()
{
    static const std::vector<ShipRun> offers = [] {
        std::vector<ShipRun> runs = StandardFleet();
        runs.insert(runs.begin() + 1, ShipRun{6, 9, 9, 9});    // a second four-deck ship
        runs.insert(runs.begin() + 2, ShipRun{5, 2, 5, 2});    // touches the four-deck ship
        runs.insert(runs.begin() + 4, ShipRun{6, 6, 7, 7});    // a block
        runs.insert(runs.begin() + 5, ShipRun{3, 10, 7, 10});  // five cells
        return runs;
    }();
    return offers;
}

TEST_F(Keyboard, ShipsOfferedByKeysArePlacedOrRefusedAsByTheRightButton)
{
    std::vector<std::function<void()>> byMouse;
    for (const ShipRun& run : OffersWithRefusals())
        byMouse.push_back([run] { OfferShip(Form1->sgSea, run); });
    const auto mouse = Play(byMouse);
    ASSERT_TRUE(GameOn);  // the tenth ship started the battle
    EXPECT_EQ(mouse[1].second, QStringList{"Корабли такого типа уже выбраны."});
    EXPECT_EQ(mouse[2].second, QStringList{"Выбрана неправильная позиция корабля."});
    for (const PressKey press : {Enter, KeypadEnter, Space}) {
        SCOPED_TRACE(press.Key);
        std::vector<std::function<void()>> byKeys;
        for (const ShipRun& run : OffersWithRefusals())
            byKeys.push_back([run, press] { KeyOffer(Form1->sgSea, run, press); });
        const auto keys = Play(byKeys);
        for (size_t i = 0; i < mouse.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(keys[i].first == mouse[i].first);
            EXPECT_EQ(keys[i].second, mouse[i].second);
        }
    }
}

TEST_F(Keyboard, AShotByKeysIsTheExchangeAPressWouldBe)
{
    // Before the battle, a shot, a repeated shot, a header's neighbour, and
    // enough of the enemy's fleet to sink ships and ring them.
    const std::vector<std::pair<int, int>> shots = {{1, 1}, {1, 1}, {10, 10}, {2, 2}, {2, 2}, {3, 2},
                                                    {1, 10}, {5, 5}, {6, 5}, {7, 5}, {8, 5}};
    auto game = [&](const std::function<void(int, int)>& fire) {
        std::vector<std::function<void()>> steps;
        steps.push_back([fire] { fire(4, 4); });  // during placement: dropped
        for (const ShipRun& ship : StandardFleet())
            steps.push_back([ship] { OfferShip(Form1->sgSea, ship); });
        steps.push_back([] { SetEnemyFleet({{2, 2, 3, 2}, {5, 5, 8, 5}, {1, 10, 1, 10}}); });
        for (const auto& [col, row] : shots)
            steps.push_back([fire, col, row] { fire(col, row); });
        return Play(steps);
    };
    const auto mouse = game([](int col, int row) { ClickCell(Form1->SgSea3, Qt::LeftButton, col, row); });
    ASSERT_EQ(Form1->SunkCount, 3);
    for (const PressKey press : {Enter, KeypadEnter, Space}) {
        SCOPED_TRACE(press.Key);
        const auto keys = game([press](int col, int row) { KeyFire(col, row, press); });
        for (size_t i = 0; i < mouse.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(keys[i].first == mouse[i].first);
            EXPECT_EQ(keys[i].second, mouse[i].second);
        }
    }
}

TEST_F(Keyboard, TheFocusIsOnThePlayersSeaForPlacementAndOnTheEnemysForTheBattle)
{
    Form1->Show();
    EXPECT_EQ(Form1->focusWidget(), Form1->sgSea);
    for (const ShipRun& ship : StandardFleet())
        OfferShip(Form1->sgSea, ship);
    ASSERT_TRUE(GameOn);
    EXPECT_EQ(Form1->focusWidget(), Form1->SgSea3);
    EXPECT_EQ(QPoint(Form1->SgSea3->Col(), Form1->SgSea3->Row()), QPoint(1, 1));

    // The next battle aims from А1 again.
    KeyFire(6, 7, Enter);
    StartNewGame(boxes);
    EXPECT_EQ(Form1->focusWidget(), Form1->sgSea);
    for (const ShipRun& ship : StandardFleet())
        KeyOffer(Form1->sgSea, ship, Enter);
    ASSERT_TRUE(GameOn);
    EXPECT_EQ(Form1->focusWidget(), Form1->SgSea3);
    EXPECT_EQ(QPoint(Form1->SgSea3->Col(), Form1->SgSea3->Row()), QPoint(1, 1));
    Form1->Hide();
}

TEST_F(Keyboard, TabStaysOnTheSeaInUseAndNeverReachesAHiddenControl)
{
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    auto tabs = [](TStringGrid* expected) {
        for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
            for (int i = 0; i < 3; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
                EXPECT_EQ(QApplication::focusWidget(), expected);
            }
        }
    };
    tabs(Form1->sgSea);  // the enemy's sea is disabled
    for (const ShipRun& ship : StandardFleet())
        KeyOffer(Form1->sgSea, ship, Enter);
    ASSERT_TRUE(GameOn);
    tabs(Form1->SgSea3);
    Form1->Hide();
}

TEST(SeaKeys, ALetterInEitherLayoutIsItsColumnAndADigitItsRow)
{
    const QString russian = QStringLiteral("АБВГДЕЖЗИК");
    const QString english = QStringLiteral("ABCDEFGHIJ");
    struct Case {
        const char* What;
        int Key;
        const QString& Letters;
        std::optional<int> Column;
    };
    const Case cases[] = {
        {"Russian А, Russian layout", 0x0410, russian, 1},
        {"Russian К, Russian layout", 0x041A, russian, 10},
        {"Russian А on the Latin layout's F", Qt::Key_F, russian, 1},
        {"Russian Б on the Latin layout's comma", Qt::Key_Comma, russian, 2},
        {"Russian Ж on the Latin layout's semicolon", Qt::Key_Semicolon, russian, 7},
        {"Russian И on the Latin layout's B", Qt::Key_B, russian, 9},
        {"Й, which no column has", 0x0419, russian, std::nullopt},
        {"Latin A in a Russian game: Ф", Qt::Key_A, russian, std::nullopt},
        {"English A", Qt::Key_A, english, 1},
        {"English J", Qt::Key_J, english, 10},
        {"English A on the Russian layout's Ф", 0x0424, english, 1},
        {"English C on the Russian layout's С", 0x0421, english, 3},
        {"English K, past J", Qt::Key_K, english, std::nullopt},
        {"a digit is no column", Qt::Key_1, english, std::nullopt},
        {"an arrow is no column", Qt::Key_Left, english, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnOfKey(c.Key, c.Letters), c.Column) << c.What;
    EXPECT_EQ(RowOfKey(Qt::Key_1), 1);
    EXPECT_EQ(RowOfKey(Qt::Key_9), 9);
    EXPECT_EQ(RowOfKey(Qt::Key_0), 10);
    EXPECT_EQ(RowOfKey(Qt::Key_A), std::nullopt);
}

// A key typed: QTest knows no Cyrillic key codes.
void Type(QWidget* widget, QChar letter, Qt::KeyboardModifiers modifiers = {})
{
    QKeyEvent press(QEvent::KeyPress, letter.toUpper().unicode(), modifiers, QString(letter));
    QApplication::sendEvent(widget, &press);
}

TEST_F(Keyboard, LettersAndDigitsTakeTheCellThereOnEitherSea)
{
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    const QString letters = Form1->SgSea3->Cells(4, 0) + Form1->SgSea3->Cells(10, 0);
    auto at = [](const TStringGrid* sea) { return QPoint(sea->Col(), sea->Row()); };
    // The column's letter as the window shows it, then a digit; 0 is the tenth row.
    Type(Form1->sgSea, letters[0]);
    QTest::keyClick(Form1->sgSea, Qt::Key_7);
    EXPECT_EQ(at(Form1->sgSea), QPoint(4, 7));
    QTest::keyClick(Form1->sgSea, Qt::Key_0);
    EXPECT_EQ(at(Form1->sgSea), QPoint(4, 10));
    // Ctrl or Alt with it leaves the key to others.
    QTest::keyClick(Form1->sgSea, Qt::Key_5, Qt::ControlModifier);
    Type(Form1->sgSea, letters[1], Qt::AltModifier);
    EXPECT_EQ(at(Form1->sgSea), QPoint(4, 10));
    // Shift with a letter chooses a run, as Shift with an arrow does.
    QTest::keyClick(Form1->sgSea, Qt::Key_1);
    Type(Form1->sgSea, letters[1], Qt::ShiftModifier);
    EXPECT_EQ(Form1->sgSea->Selection(), (TGridRect{4, 1, 10, 1}));

    for (const ShipRun& ship : StandardFleet())
        KeyOffer(Form1->sgSea, ship, Enter);
    ASSERT_TRUE(GameOn);
    Type(Form1->SgSea3, letters[1]);
    QTest::keyClick(Form1->SgSea3, Qt::Key_3);
    EXPECT_EQ(at(Form1->SgSea3), QPoint(10, 3));
    Form1->Hide();
}

}  // namespace
