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

// Orca names aloud, at its default punctuation level ("most"), every sign
// but these: no sentence for the ear holds one.
bool SaysNoSignName(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isLetterOrNumber() || QStringLiteral(" ,.!?'").contains(c);
    });
}

// What a braille display of 32 cells shows of the cell that has the keyboard.
QString FirstBrailleLine(const Heard& heard, int cells = 32)
{
    return (heard.News.isEmpty() ? heard.Cell : heard.Cell + QStringLiteral(". ") + heard.News).left(cells);
}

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
            EXPECT_TRUE(SaysNoSignName(name)) << name.toStdString();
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
         {"Выбрано от А1 до Г1, 4 клетки.", "Selected A1 to D1, 4 cells."},
         {"Поставлен четырёхтрубный на А1, Б1, В1, Г1.", "Placed a four cell ship on A1, B1, C1, D1."}},
        {{10, 1, 10, 3},
         {"Выбрано от К1 до К3, 3 клетки.", "Selected J1 to J3, 3 cells."},
         {"Поставлен трёхтрубный на К1, К2, К3.", "Placed a three cell ship on J1, J2, J3."}},
        {{3, 5, 4, 5},
         {"Выбрано от В5 до Г5, 2 клетки.", "Selected C5 to D5, 2 cells."},
         {"Поставлен двухтрубный на В5, Г5.", "Placed a two cell ship on C5, D5."}},
        {{6, 10, 6, 10}, {"", ""}, {"Поставлен однотрубный на Е10.", "Placed a one cell ship on F10."}},
        // The refusals, each with its reason; the boxes keep their own texts.
        {{6, 6, 7, 7},
         {"Выбрано от Е6 до Ж7, блок клеток.", "Selected F6 to G7, a block of cells."},
         {"Не поставлен, блок клеток не корабль.", "Not placed, a block of cells is no ship."}},
        {{1, 8, 5, 8},
         {"Выбрано от А8 до Д8, 5 клеток.", "Selected A8 to E8, 5 cells."},
         {"Не поставлен, корабль длиннее четырёх клеток.", "Not placed, the ship is longer than four cells."}},
        {{6, 8, 9, 8},
         {"Выбрано от Е8 до И8, 4 клетки.", "Selected F8 to I8, 4 cells."},
         {"Не поставлен, все четырёхтрубные уже поставлены.", "Not placed, all four cell ships are placed already."}},
        {{5, 2, 6, 2},
         {"Выбрано от Д2 до Е2, 2 клетки.", "Selected E2 to F2, 2 cells."},
         {"Не поставлен, корабль стоит на другом или касается его.", "Not placed, it overlaps or touches another ship."}},
    };
    for (const Case& c : firstGame)
        offer(c);
    EXPECT_EQ(boxes.Texts(),
              (QStringList{Said{"Корабли такого типа уже выбраны.",
                                "This ship cannot be placed: all your ships of this length are on the sea already."},
                           Said{"Выбрана неправильная позиция корабля.",
                                "This ship cannot go here: it would overlap or touch another ship, even at a corner."}}));
    Press(Qt::Key_F5);
    EXPECT_EQ(HeardNow().News, (Said{"Осталось поставить трёхтрубных 1, двухтрубных 2, однотрубных 3.",
                                     "Still to place 1 three cell ship, 2 two cell ships, 3 one cell ships."}));
    Press(Qt::Key_F6);
    EXPECT_EQ(HeardNow().News, (Said{"Не поставлен, корабль стоит на другом или касается его.",
                                     "Not placed, it overlaps or touches another ship."}));

    // A new game tells nothing of the last one; the other directions.
    StartNewGame(boxes);
    EXPECT_EQ(QApplication::focusWidget(), Form1->sgSea);
    EXPECT_EQ(HeardNow().News, "");
    Press(Qt::Key_F6);
    EXPECT_EQ(HeardNow().News, (Said{"Новостей пока нет.", "No news yet."}));
    const Case secondGame[] = {
        {{1, 1, 1, 4},
         {"Выбрано от А1 до А4, 4 клетки.", "Selected A1 to A4, 4 cells."},
         {"Поставлен четырёхтрубный на А1, А2, А3, А4.", "Placed a four cell ship on A1, A2, A3, A4."}},
        {{3, 3, 5, 3},
         {"Выбрано от В3 до Д3, 3 клетки.", "Selected C3 to E3, 3 cells."},
         {"Поставлен трёхтрубный на В3, Г3, Д3.", "Placed a three cell ship on C3, D3, E3."}},
        {{10, 9, 10, 10},
         {"Выбрано от К9 до К10, 2 клетки.", "Selected J9 to J10, 2 cells."},
         {"Поставлен двухтрубный на К9, К10.", "Placed a two cell ship on J9, J10."}},
    };
    for (const Case& c : secondGame)
        offer(c);
}

TEST_F(Speech, EachExchangeIsWordedFromWhatTheGameDecided)
{
    PlaceFleet();
    SetEnemyFleet({{2, 8, 3, 8}, {6, 6, 6, 6}, {9, 3, 9, 5}});
    EXPECT_EQ(HeardNow().Cell, (Said{"А1, пусто", "A1, unknown"}));
    struct Case {
        int Col, Row, X, Y;  // the player's shot, the computer's
        Said Cell;           // the cell fired at, as it reads then
        Said News;
    };
    // The computer sinks a ship of each length, the player two of its ships.
    // The cell fired at says its result, a sinking without the ship's name,
    // which the news gives after the answer.
    const Case cases[] = {
        {10, 1, 10, 10, {"К1, мимо", "J1, miss"}, {"Ответ К10, мимо.", "Enemy J10, miss."}},
        {2, 8, 5, 5, {"Б8, ранен", "B8, hit"},
         {"Ответ Д5, убит. Противник убил ваш однотрубный.", "Enemy E5, sunk. The enemy sank your one cell ship."}},
        {3, 8, 7, 4, {"В8, убит", "C8, sunk"}, {"Ответ Ж4, ранен. Вы убили двухтрубный.", "Enemy G4, hit. You sank a two cell ship."}},
        {10, 2, 8, 4, {"К2, мимо", "J2, miss"},
         {"Ответ З4, убит. Противник убил ваш двухтрубный.", "Enemy H4, sunk. The enemy sank your two cell ship."}},
        {6, 6, 10, 1, {"Е6, убит", "F6, sunk"}, {"Ответ К1, ранен. Вы убили однотрубный.", "Enemy J1, hit. You sank a one cell ship."}},
        {10, 3, 10, 2, {"К3, мимо", "J3, miss"}, {"Ответ К2, ранен.", "Enemy J2, hit."}},
        {10, 4, 10, 3, {"К4, мимо", "J4, miss"},
         {"Ответ К3, убит. Противник убил ваш трёхтрубный.", "Enemy J3, sunk. The enemy sank your three cell ship."}},
        {10, 5, 1, 1, {"К5, мимо", "J5, miss"}, {"Ответ А1, ранен.", "Enemy A1, hit."}},
        {10, 6, 2, 1, {"К6, мимо", "J6, miss"}, {"Ответ Б1, ранен.", "Enemy B1, hit."}},
        {10, 7, 3, 1, {"К7, мимо", "J7, miss"}, {"Ответ В1, ранен.", "Enemy C1, hit."}},
        {10, 8, 4, 1, {"К8, мимо", "J8, miss"},
         {"Ответ Г1, убит. Противник убил ваш четырёхтрубный.", "Enemy D1, sunk. The enemy sank your four cell ship."}},
    };
    for (const Case& c : cases) {
        const Heard heard = Exchange(c.Col, c.Row, c.X, c.Y);
        EXPECT_EQ(heard.Cell, c.Cell);
        EXPECT_EQ(heard.News, c.News);
        // The first braille line holds the player's result and the answer's
        // cell and result, the sinkings among them.
        const QString answer = QString(c.News).section(QStringLiteral(". "), 0, 0);
        EXPECT_TRUE(FirstBrailleLine(heard).startsWith(QString(c.Cell) + QStringLiteral(". ") + answer))
            << FirstBrailleLine(heard).toStdString();
    }
    // F6 says the whole exchange again, the player's result first.
    Press(Qt::Key_F6);
    EXPECT_EQ(HeardNow().News,
              (Said{"Ваш выстрел К8, мимо. Ответ Г1, убит. Противник убил ваш четырёхтрубный.",
                    "Your shot J8, miss. Enemy D1, sunk. The enemy sank your four cell ship."}));
    Press(Qt::Key_F5);
    // A length of which none floats is left out.
    EXPECT_EQ(HeardNow().News, (Said{"У вас на плаву трёхтрубных 1, двухтрубных 2, однотрубных 3. "
                                     "У противника четырёхтрубных 1, трёхтрубных 2, двухтрубных 2, однотрубных 3.",
                                     "You have 1 three cell ship, 2 two cell ships, 3 one cell ships afloat. "
                                     "The enemy has 1 four cell ship, 2 three cell ships, 2 two cell ships, 3 one cell ships."}));

    // What the cells mean beyond their marks: a miss against the ring of a
    // wreck (both "*"), a wreck against a wounded ship (both "X").
    Exchange(9, 3, 9, 9);  // a hit on the enemy's three-deck ship
    TForm1* f = Form1;
    const std::pair<QString, Said> cells[] = {
        {CellName(f->SgSea3, 10, 1), {"К1, мимо", "J1, miss"}},
        {CellName(f->SgSea3, 1, 8), {"А8, рядом с убитым", "A8, next to a sunk ship"}},
        {CellName(f->SgSea3, 9, 3), {"И3, ранен", "I3, hit"}},
        {CellName(f->SgSea3, 2, 8), {"Б8, убит двухтрубный", "B8, sunk, two cell ship"}},
        {CellName(f->SgSea3, 3, 8), {"В8, убит двухтрубный", "C8, sunk, two cell ship"}},
        {CellName(f->SgSea3, 5, 5), {"Д5, рядом с убитым", "E5, next to a sunk ship"}},
        {CellName(f->SgSea3, 5, 1), {"Д1, пусто", "E1, unknown"}},
        {CellName(f->sgSea, 10, 10), {"К10, мимо", "J10, miss"}},
        {CellName(f->sgSea, 4, 4), {"Г4, рядом с убитым", "D4, next to a sunk ship"}},
        {CellName(f->sgSea, 1, 1), {"А1, убит четырёхтрубный", "A1, sunk, four cell ship"}},
        {CellName(f->sgSea, 2, 1), {"Б1, убит четырёхтрубный", "B1, sunk, four cell ship"}},
        {CellName(f->sgSea, 4, 1), {"Г1, убит четырёхтрубный", "D1, sunk, four cell ship"}},
        {CellName(f->sgSea, 10, 2), {"К2, убит трёхтрубный", "J2, sunk, three cell ship"}},
        {CellName(f->sgSea, 3, 3), {"В3, трёхтрубный", "C3, three cell ship"}},
        {CellName(f->sgSea, 9, 9), {"И9, мимо", "I9, miss"}},
        {CellName(f->sgSea, 9, 10), {"И10, пусто", "I10, empty"}},
    };
    for (const auto& [name, expected] : cells)
        EXPECT_EQ(name, expected);
    Exchange(10, 9, 3, 3);  // the computer wounds the other three-deck ship
    EXPECT_EQ(CellName(f->sgSea, 3, 3), (Said{"В3, ранен трёхтрубный", "C3, three cell ship, hit"}));

    // Enter where no shot goes: no exchange, and why.
    const int hits = f->HitsTaken;
    const Said fired{"Сюда вы уже стреляли.", "You have already fired here."};
    for (const auto& [col, row, why] :
         {std::tuple{10, 1, fired}, std::tuple{9, 3, fired},
          std::tuple{1, 8, Said{"Эта клетка рядом с убитым кораблём, там пусто.",
                                "This cell is next to a sunk ship, so it is empty."}}}) {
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
              (Said{"На вашем поле Д5, убит однотрубный.", "On your sea, E5, sunk, one cell ship."}));
    // F8 in parts of two braille lines with the cell, the latest first and
    // how many in all in the first; the next press goes on, and after the
    // last part it starts again.
    const QStringList latestFirst =
        InEnglish() ? QStringList{"C3 hit", "I9 miss", "D1 sunk", "C1 hit", "B1 hit", "A1 hit", "J3 sunk",
                                  "J2 hit", "J1 hit", "H4 sunk", "G4 hit", "E5 sunk", "J10 miss"}
                    : QStringList{"В3 ранен", "И9 мимо", "Г1 убит", "В1 ранен", "Б1 ранен", "А1 ранен", "К3 убит",
                                  "К2 ранен", "К1 ранен", "З4 убит", "Ж4 ранен", "Д5 убит", "К10 мимо"};
    const QString first = Said{"Выстрелов противника 13. ", "Enemy shots 13. "};
    const QString before = Said{"Раньше ", "Before that "};
    const QString all = Said{" Это все.", " That is all."};
    QStringList told;
    QString part;
    for (int press = 0; press < 13 && !part.endsWith(all); ++press) {
        Press(Qt::Key_F8);
        const Heard heard = HeardNow();
        part = heard.News;
        EXPECT_LE(heard.Cell.size() + 2 + part.size(), 64) << part.toStdString();
        QString shots = part;
        const QString& head = press == 0 ? first : before;
        EXPECT_TRUE(part.startsWith(head)) << part.toStdString();
        shots.remove(0, head.size());
        if (shots.endsWith(all))
            shots.chop(all.size());
        shots.chop(1);  // the full stop
        told << shots.split(QStringLiteral(", "));
    }
    EXPECT_EQ(told, latestFirst);
    EXPECT_TRUE(part.endsWith(all));
    Press(Qt::Key_F8);
    EXPECT_TRUE(HeardNow().News.startsWith(first + latestFirst[0])) << HeardNow().News.toStdString();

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
    EXPECT_TRUE(QTest::qWaitFor([] { return HeardNow().News == Said{"Ответ Г3, ранен.", "Enemy D3, hit."}; }))
        << HeardNow().News.toStdString();

    // Every cell of a ship, its middle and its end as well as its first.
    EXPECT_EQ(CellName(f->sgSea, 4, 3), (Said{"Г3, ранен трёхтрубный", "D3, three cell ship, hit"}));
    Exchange(9, 4, 5, 3);  // each side sinks a three-deck ship at its middle and its end
    for (const auto& [sea, col, row, expected] :
         {std::tuple{f->SgSea3, 9, 3, Said{"И3, убит трёхтрубный", "I3, sunk, three cell ship"}},
          // The cell fired at, carrying the news that names the ship.
          std::tuple{f->SgSea3, 9, 4, Said{"И4, убит", "I4, sunk"}},
          std::tuple{f->SgSea3, 9, 5, Said{"И5, убит трёхтрубный", "I5, sunk, three cell ship"}},
          std::tuple{f->sgSea, 3, 3, Said{"В3, убит трёхтрубный", "C3, sunk, three cell ship"}},
          std::tuple{f->sgSea, 4, 3, Said{"Г3, убит трёхтрубный", "D3, sunk, three cell ship"}},
          std::tuple{f->sgSea, 5, 3, Said{"Д3, убит трёхтрубный", "E3, sunk, three cell ship"}}})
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
    EXPECT_EQ(HeardNow().Cell, (Said{"И10, убит", "I10, sunk"}));
    // The end within the first 40 braille cells.
    EXPECT_TRUE(FirstBrailleLine(HeardNow(), 40).contains(Said{"Победа.", "You won."}));
    EXPECT_EQ(HeardNow().News, (Said{"Победа. Вы убили однотрубный. Новая игра F10, затем Меню, Новая игра.",
                                     "You won. You sank a one cell ship. For a new game press F10, then Game, New game."}));
    // Enter fires no more: it says so.
    Press(Qt::Key_Return);
    EXPECT_EQ(HeardNow().News, (Said{"Игра окончена, вы победили. Новая игра F10, затем Меню, Новая игра.",
                                     "Game over, you won. For a new game press F10, then Game, New game."}));
    Press(Qt::Key_Up);
    EXPECT_EQ(HeardNow().Cell, (Said{"И9, рядом с убитым", "I9, next to a sunk ship"}));
    // As the indicators count them: four one-deck ships at most.
    Press(Qt::Key_F5);
    EXPECT_EQ(HeardNow().News, (Said{"У вас на плаву четырёхтрубных 1, трёхтрубных 2, двухтрубных 3, однотрубных 4. "
                                     "У противника четырёхтрубных 1, трёхтрубных 2, двухтрубных 3.",
                                     "You have 1 four cell ship, 2 three cell ships, 3 two cell ships, 4 one cell ships "
                                     "afloat. The enemy has 1 four cell ship, 2 three cell ships, 3 two cell ships."}));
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
              (Said{"Игра окончена. Стрелки, или буква и цифра, читают клетки, Tab ведёт на другое поле, "
                    "F5 говорит о флотах, F6 повторяет новость, F7 читает эту клетку на другом поле, "
                    "F8 выстрелы противника, F9 новости назад, F10 открывает меню, в нём Новая игра.",
                    "Game over. Press the arrows, or a letter and a digit, to read the cells, Tab for the other "
                    "sea, F5 to hear the fleets, F6 for the last news again, F7 for this cell on the other sea, "
                    "F8 for the enemy's shots, F9 to step back through the news, F10 for the menu, with New game in it."}));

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
        Said{"Ваш выстрел И10, убит. Победа. Вы убили однотрубный.",
             "Your shot I10, sunk. You won. You sank a one cell ship."}));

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
    EXPECT_EQ(HeardNow().Cell, (Said{"А1, пусто", "A1, unknown"}));
    EXPECT_EQ(HeardNow().News, "");
}

TEST_F(Speech, F1SaysThePhaseAndF7TheEnemysSeaFromThePlayersOwn)
{
    Press(Qt::Key_F1);
    EXPECT_TRUE(HeardNow().News.startsWith(Said{"Расстановка.", "Placement."})) << HeardNow().News.toStdString();
    Form1->sgSea->SetSelection(TGridRect{2, 3, 2, 3});
    Press(Qt::Key_F7);
    EXPECT_EQ(HeardNow().News, (Said{"На поле противника Б3, пусто.", "On the enemy's sea, B3, unknown."}));
    PlaceFleet();
    Press(Qt::Key_F1);
    EXPECT_TRUE(HeardNow().News.startsWith(Said{"Бой.", "Battle."})) << HeardNow().News.toStdString();
}

TEST_F(Speech, EveryKeyAnswersAndF9StepsBackThroughTheNews)
{
    Press(Qt::Key_F9);
    EXPECT_EQ(HeardNow().News, (Said{"Новостей пока нет.", "No news yet."}));
    Form1->sgSea->SetSelection(TGridRect{1, 1, 1, 1});
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Up}) {
        Press(key);
        EXPECT_EQ(HeardNow().News, (Said{"Край поля.", "Edge of the sea."}));
    }
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Form1->sgSea);
    EXPECT_EQ(HeardNow().News, (Said{"Корабли ставятся на ваше поле. Поле противника откроется в бою.",
                                     "Your ships go on your sea. The enemy's sea opens in the battle."}));
    PlaceFleet();
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Form1->SgSea3);
    EXPECT_EQ(HeardNow().News, (Said{"В бою клавиши только на поле противника. Ваше поле читает F7.",
                                     "In the battle only the enemy's sea takes the keys. Press F7 to read your sea."}));
    Form1->SgSea3->SetSelection(TGridRect{10, 10, 10, 10});
    Press(Qt::Key_Down);
    EXPECT_EQ(HeardNow().News, (Said{"Край поля.", "Edge of the sea."}));
    // The latest news first, one per press, then word that there is no more.
    Press(Qt::Key_F9);
    EXPECT_EQ(HeardNow().News, (Said{"Поставлен однотрубный на В8.", "Placed a one cell ship on C8."}));
    Press(Qt::Key_F9);
    EXPECT_EQ(HeardNow().News, (Said{"Поставлен однотрубный на К6.", "Placed a one cell ship on J6."}));
    for (int i = 2; i < 10; ++i)
        Press(Qt::Key_F9);
    EXPECT_EQ(HeardNow().News, (Said{"Поставлен четырёхтрубный на А1, Б1, В1, Г1.", "Placed a four cell ship on A1, B1, C1, D1."}));
    Press(Qt::Key_F9);
    EXPECT_EQ(HeardNow().News, (Said{"Раньше новостей нет.", "No earlier news."}));
    // The activation's prompt says to place the ships; where the game stands follows it.
    Form1->DoActivate();
    EXPECT_EQ(HeardNow().News, (Said{"Бой продолжается, ваш ход.", "The battle goes on, your turn."}));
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
    EXPECT_TRUE(FirstBrailleLine(last).contains(Said{"Ответ К6, убит.", "Enemy J6, sunk."}));
    EXPECT_TRUE(FirstBrailleLine(last, 40).contains(Said{"Поражение.", "You lost."}));
    EXPECT_EQ(last.News, (Said{"Ответ К6, убит. Поражение. Противник убил ваш однотрубный. "
                               "Новая игра F10, затем Меню, Новая игра.",
                               "Enemy J6, sunk. You lost. The enemy sank your one cell ship. "
                               "For a new game press F10, then Game, New game."}));
}

TEST_F(Speech, TheEnemysSeaTellsNothingOfTheHiddenFleet)
{
    PlaceFleet();
    // Every enemy ship cell reads as open water until it is hit.
    const auto ships = ShipsOn(EnemySea);
    ASSERT_EQ(ships.size(), 10u);
    for (const auto& ship : ships)
        for (const TCellPos c : ship)
            ASSERT_EQ(CellName(Form1->SgSea3, c.X, c.Y).section(", ", 1), (Said{"пусто", "unknown"}));
    const TCellPos hit = ships.front().front();
    ClickCell(Form1->SgSea3, Qt::LeftButton, hit.X, hit.Y);
    const QString words = CellName(Form1->SgSea3, hit.X, hit.Y).section(", ", 1);
    EXPECT_TRUE((words == Said{"ранен", "hit"} || words == Said{"убит", "sunk"})) << words.toStdString();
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
        {f->sngl1, {"Убит однотрубный корабль противника", "Enemy one cell ship sunk"}},
        {f->dbl3, {"Убит двухтрубный корабль противника", "Enemy two cell ship sunk"}},
        {f->tri2, {"Убит трёхтрубный корабль противника", "Enemy three cell ship sunk"}},
        {f->four1, {"Убит четырёхтрубный корабль противника", "Enemy four cell ship sunk"}},
        {f->psngl4, {"Убит ваш однотрубный", "Your one cell ship sunk"}},
        {f->pdbl1, {"Убит ваш двухтрубный", "Your two cell ship sunk"}},
        {f->ptri1, {"Убит ваш трёхтрубный", "Your three cell ship sunk"}},
        {f->pfour1, {"Убит ваш четырёхтрубный", "Your four cell ship sunk"}},
    };
    for (const Case& c : shapes) {
        EXPECT_EQ(Name(c.Control), c.Name);
        EXPECT_TRUE(SaysNoSignName(Name(c.Control)));
    }

    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(f->status1);
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name),
              (Said{"Ваши новости, Ваш ход", "Your news, Your turn"}));
    EXPECT_EQ(bar->child(1)->text(QAccessible::Name),
              (Said{"Подсказки и ходы противника", "Hints and the enemy's moves"}));

    const Said lastShot{"Последний выстрел противника", "Enemy's last shot"};
    EXPECT_EQ(Name(f->Label3), lastShot);
    const TCellPos water = CellsWith(EnemySea, scFree).front();
    ASSERT_TRUE(AimComputerAt(6, 6));
    ClickCell(f->SgSea3, Qt::LeftButton, water.X, water.Y);
    EXPECT_EQ(f->Label3->Caption(), (Said{"(Е 6)", "(F 6)"}));
    EXPECT_EQ(Name(f->Label3), (Said{"Последний выстрел противника, Е6", "Enemy's last shot, F6"}));
    f->N2->Click();  // answered Yes
    EXPECT_EQ(Name(f->Label3), lastShot);
}

}  // namespace
