// The battle window under a long stream of random input, as a careless
// player gives it: presses of every button on both seas, drags inside,
// across and off the grids, double clicks, keys (the arrows with and without
// Shift, Home, End, PgUp, PgDn, Enter, the keypad's Enter, Space, F5, F6,
// F10, a lone Alt, Tab, Escape) wherever the keyboard is, the menus opened
// and walked by them, the menu's commands, the About and Rules windows
// opened, moved and closed, and every message box answered at random. After
// each single input the whole game is checked for consistency.
//
// The run is reproducible: ROBUST_SEED chooses the seed (printed at the
// start), ROBUST_EVENTS the number of inputs; the build gives the default
// count (shorter in the plain build, the full run under the sanitizers).
// "Выход" and the window's close box are left out: they end the program.
#include "support/BattleDriver.h"
#include "support/GameChecks.h"
#include "support/GameForms.h"
#include "support/SeaCells.h"
#include "game/Global1.h"
#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Random.h"
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>
#include <array>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#ifndef ROBUST_DEFAULT_EVENTS
#define ROBUST_DEFAULT_EVENTS 20000
#endif

namespace {

constexpr uint32_t DefaultSeed = 20261221;

long EnvNumber(const char* name, long fallback)
{
    const QByteArray text = qgetenv(name);
    bool ok = false;
    const long value = text.toLong(&ok);
    return ok ? value : fallback;
}

// Every text a box of the program can carry.
const QStringList KnownBoxTexts = {
    QStringLiteral("Расставьте свои корабли."),
    QStringLiteral("Корабли такого типа уже выбраны."),
    QStringLiteral("Выбрана неправильная позиция корабля."),
    QStringLiteral("Флоты игрока и противника расставлены") + QChar(13) + QStringLiteral("Ваш ход"),
    QStringLiteral("Вы хотите прервать игру и начать заново?"),
    QStringLiteral("Поздравляю вы победили!"),
    QStringLiteral("Победил противник!"),
};

// ---------------------------------------------------------------------------
// The player.
class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : rng_(seed) {}

    int Below(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    uint32_t Draw() { return uint32_t(rng_()); }

    Qt::MouseButton AnyButton()
    {
        static constexpr Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton,
                                                      Qt::MiddleButton};
        return buttons[Below(3)];
    }

    // A point to press at: mostly a cell's centre (headers included), else
    // anywhere in the grid, its border included, or off it.
    QPoint PointOn(const TStringGrid* grid)
    {
        const int roll = Below(100);
        if (roll < 70)
            return CellCenter(grid, Below(11), Below(11));
        if (roll < 90)
            return QPoint(Below(grid->width()), Below(grid->height()));
        return PointOff(grid);
    }

    // A point outside the grid, or over the other sea.
    QPoint PointOff(const TStringGrid* grid)
    {
        if (Chance(0.5)) {
            TStringGrid* other = grid == Form1->sgSea ? Form1->SgSea3 : Form1->sgSea;
            return grid->mapFrom(Form1, other->mapTo(Form1, CellCenter(other, Below(11),
                                                                        Below(11))));
        }
        return QPoint(Below(grid->width() + 120) - 60, Below(grid->height() + 120) - 60);
    }

private:
    std::mt19937 rng_;
};

// One input of the player's, checked afterwards.
struct Input {
    std::string What;
    // Decides, once the input is delivered, whether it was refused or
    // ignored; such an input must have left the game exactly as it was.
    std::function<bool(const GameSnapshot& before)> Refused;
    // The side windows take the focus and give it back: the battle window's
    // activation prompt may then rewrite the status panels.
    bool PanelsMayChange = false;
};

class RandomInputRun {
public:
    RandomInputRun(uint32_t seed, long events) : player_(seed), events_(events) {}

    void Run();
    long Violations() const { return violations_; }
    long Events() const { return done_; }

private:
    void Start();
    void OneGesture();
    Phase CurrentPhase() const
    {
        if (GameOn)
            return Phase::Battle;
        return Form1->PlacedCount < FleetShips ? Phase::Placement : Phase::Over;
    }

    // Delivers one input and checks the game after it.
    template <typename Deliver>
    void Send(Input input, Deliver deliver);

    void Press(TStringGrid* grid, Qt::MouseButton button, QPoint at, bool isDouble = false);
    void Release(TStringGrid* grid, Qt::MouseButton button, QPoint at);
    void Click(TStringGrid* grid, Qt::MouseButton button, QPoint at);
    void DoubleClick(TStringGrid* grid, Qt::MouseButton button, QPoint at);
    void Drag(TStringGrid* grid, Qt::MouseButton button);
    int RunLength();
    void OfferRun();
    void FollowTheComputersShot(Checker& check, Phase phase, const GameSnapshot& before);
    void MenuCommand(TMenuItem* item, const char* name);
    void Key();
    void KeyOfferRun();
    void CloseOpenMenu();
    QPoint AimedShot();
    void SideWindow();

    std::string Describe(const TStringGrid* grid) const
    {
        return grid == Form1->sgSea ? "sgSea" : "SgSea3";
    }

    RandomPlayer player_;
    long events_;
    long done_ = 0;
    long violations_ = 0;
    std::deque<std::string> recent_;
    int lastAnswer_ = mrNone;
    // What Label3 must read: the computer's last shot of this game.
    QString expectedLabel_;
    int boxesShown_ = 0;
    std::map<QString, int> boxes_;
    std::map<std::string, long> stats_;
};

template <typename Deliver>
void RandomInputRun::Send(Input input, Deliver deliver)
{
    const GameSnapshot before = TakeSnapshot();
    const int boxesBefore = boxesShown_;
    deliver();
    // Activation is queued behind the focus change that causes it: let both
    // run before looking.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    ++done_;

    recent_.push_back(std::to_string(done_) + ": " + input.What);
    if (recent_.size() > 25)
        recent_.pop_front();

    Checker check;
    const Phase phase = CheckGame(check);
    FollowTheComputersShot(check, phase, before);
    if (input.Refused && input.Refused(before)) {
        GameSnapshot after = TakeSnapshot();
        if (input.PanelsMayChange) {
            after.Panel0 = before.Panel0;
            after.Panel1 = before.Panel1;
        }
        if (!(after == before))
            check.Fail("a refused or ignored input changed the game");
    }
    if (boxesShown_ - boxesBefore > 1 && input.What.rfind("press", 0) == 0)
        check.Fail("one press showed more than one box");

    if (!check.Problems.empty()) {
        const bool report = violations_ < 20;
        violations_ += long(check.Problems.size());
        if (report) {
            std::fprintf(stderr, "violation after input %ld (%s):\n", done_, input.What.c_str());
            for (const std::string& problem : check.Problems)
                std::fprintf(stderr, "  %s\n", problem.c_str());
            std::fprintf(stderr, "  last inputs:\n");
            for (const std::string& line : recent_)
                std::fprintf(stderr, "    %s\n", line.c_str());
        }
    }
}

// Label3 names the computer's shot of the last exchange, found as the cell
// of its map that was free and now holds a shot; the shot that wins the game
// for the computer leaves the one before it there. A new game clears it.
void RandomInputRun::FollowTheComputersShot(Checker& check, Phase phase, const GameSnapshot& before)
{
    if (phase == Phase::Placement)
        expectedLabel_.clear();
    for (const auto [x, y] : SeaCells()) {
        const uint8_t code = ShotMap(x, y).State;
        const bool shot = IsShotCode(code);
        if (before.Shots(x, y).State == scFree && shot && Form1->HitsTaken < FleetCells)
            expectedLabel_ = "(" + ColumnLetters.mid(x - 1, 1) + " " + QString::number(y) + ")";
    }
    const QString label = Form1->Label3->Caption();
    if (label != expectedLabel_)
        check.Fail("Label3 reads '" + label.toStdString() + "', the computer's last shot is '"
                   + expectedLabel_.toStdString() + "'");
}

void RandomInputRun::Press(TStringGrid* grid, Qt::MouseButton button, QPoint at, bool isDouble)
{
    const char* name = button == Qt::LeftButton    ? "left"
                       : button == Qt::RightButton ? "right"
                                                   : "middle";
    Input input;
    input.What = std::string(isDouble ? "press (double) " : "press ") + name + " "
                 + Describe(grid) + " at " + std::to_string(at.x()) + "," + std::to_string(at.y());
    if (grid == Form1->sgSea) {
        // The player's sea takes a ship on a right press during placement
        // only; every other press there leaves the game as it was.
        input.Refused = [this, button](const GameSnapshot& before) {
            const bool placed = Form1->PlacedCount != before.Placed;
            if (placed)
                ++stats_["ships placed"];
            return button != Qt::RightButton || !placed;
        };
    } else {
        // A press that marks no cell of the enemy's sea is no shot, and the
        // computer does not fire either.
        input.Refused = [this](const GameSnapshot& before) {
            const bool shot = GridTexts(Form1->SgSea3) != before.Sea3;
            if (shot)
                ++stats_["shots"];
            return !shot;
        };
    }
    // Now and then with Shift or Ctrl held: the handlers look at no key.
    Qt::KeyboardModifiers keys;
    if (player_.Chance(0.1))
        keys = player_.Chance(0.5) ? Qt::ShiftModifier : Qt::ControlModifier;
    Send(input, [&] {
        if (isDouble)
            QTest::mouseDClick(grid, button, keys, at);
        else
            QTest::mousePress(grid, button, keys, at);
    });
}

void RandomInputRun::Release(TStringGrid* grid, Qt::MouseButton button, QPoint at)
{
    Input input;
    input.What = "release " + Describe(grid) + " at " + std::to_string(at.x()) + ","
                 + std::to_string(at.y());
    input.Refused = [](const GameSnapshot&) { return true; };
    Send(input, [&] { QTest::mouseRelease(grid, button, {}, at); });
}

void RandomInputRun::Click(TStringGrid* grid, Qt::MouseButton button, QPoint at)
{
    Press(grid, button, at);
    Release(grid, button, at);
}

// Press, release, the double click's second press, release: as a real
// double click arrives.
void RandomInputRun::DoubleClick(TStringGrid* grid, Qt::MouseButton button, QPoint at)
{
    Press(grid, button, at);
    Release(grid, button, at);
    Press(grid, button, at, true);
    Release(grid, button, at);
    ++stats_["double clicks"];
}

// A cell of the enemy's sea not fired at yet; now and then one of the
// enemy's ships, so that the player wins now and then.
QPoint RandomInputRun::AimedShot()
{
    std::vector<TCellPos> open, ships;
    for (const auto [x, y] : SeaCells())
        if (Form1->SgSea3->Cells(x, y).isEmpty()) {
            open.push_back(TCellPos{x, y});
            if (EnemySea(x, y).State == scShip)
                ships.push_back(TCellPos{x, y});
        }
    const std::vector<TCellPos>& from = !ships.empty() && player_.Chance(0.3) ? ships : open;
    if (from.empty())
        return player_.PointOn(Form1->SgSea3);
    const TCellPos cell = from[size_t(player_.Below(int(from.size())))];
    return CellCenter(Form1->SgSea3, cell.X, cell.Y);
}

// A press, some moves with the button held (inside, across to the other sea,
// off the grid), and the release wherever the pointer ends.
void RandomInputRun::Drag(TStringGrid* grid, Qt::MouseButton button)
{
    QPoint at = player_.PointOn(grid);
    Press(grid, button, at);
    const int moves = 1 + player_.Below(6);
    for (int i = 0; i < moves; ++i) {
        at = player_.Chance(0.7) ? CellCenter(grid, player_.Below(11), player_.Below(11))
                                 : player_.PointOff(grid);
        Input input;
        input.What = "move " + Describe(grid) + " to " + std::to_string(at.x()) + ","
                     + std::to_string(at.y());
        input.Refused = [](const GameSnapshot&) { return true; };
        Send(input, [&] { QTest::mouseMove(grid, at); });
        // A second button pressed and let go while the first is held.
        if (player_.Chance(0.05)) {
            const Qt::MouseButton other = player_.AnyButton();
            if (other != button) {
                Click(grid, other, at);
                ++stats_["chords"];
            }
        }
    }
    Release(grid, button, at);
    ++stats_["drags"];
}

// The length of a run to offer: mostly a kind still missing from the fleet,
// as a player would choose, now and then one too long.
int RandomInputRun::RunLength()
{
    int length = 1 + player_.Below(MaxShipLength);
    if (player_.Chance(0.05))
        length = MaxShipLength + 1 + player_.Below(3);
    else if (player_.Chance(0.7))
        for (int kind = MaxShipLength; kind >= 1; --kind)
            if (TypeCount[kind] < ShipsOfLength(kind) && player_.Chance(0.6)) {
                length = kind;
                break;
            }
    return length;
}

// A ship-like run dragged on the player's sea (now and then too long, or a
// block), confirmed with the right button anywhere over the grid.
void RandomInputRun::OfferRun()
{
    TStringGrid* grid = Form1->sgSea;
    const int length = RunLength();
    const bool down = player_.Chance(0.5);
    const int col1 = 1 + player_.Below(SeaSize), row1 = 1 + player_.Below(SeaSize);
    int col2 = std::min(SeaSize, col1 + (down ? 0 : length - 1));
    int row2 = std::min(SeaSize, row1 + (down ? length - 1 : 0));
    if (player_.Chance(0.05)) {  // a block of cells
        col2 = std::min(SeaSize, col1 + 1);
        row2 = std::min(SeaSize, row1 + 1);
    }
    const bool backwards = player_.Chance(0.3);
    const int fromCol = backwards ? col2 : col1, fromRow = backwards ? row2 : row1;
    const int toCol = backwards ? col1 : col2, toRow = backwards ? row1 : row2;

    Press(grid, Qt::LeftButton, CellCenter(grid, fromCol, fromRow));
    const int steps = std::max(std::abs(toCol - fromCol), std::abs(toRow - fromRow));
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = CellCenter(grid, fromCol + (toCol - fromCol) * i / steps,
                                     fromRow + (toRow - fromRow) * i / steps);
        Input input;
        input.What = "move sgSea to " + std::to_string(at.x()) + "," + std::to_string(at.y());
        input.Refused = [](const GameSnapshot&) { return true; };
        Send(input, [&] { QTest::mouseMove(grid, at); });
    }
    Release(grid, Qt::LeftButton, CellCenter(grid, toCol, toRow));
    const QPoint confirm =
        player_.Chance(0.8) ? CellCenter(grid, toCol, toRow) : player_.PointOn(grid);
    if (player_.Chance(0.1))
        DoubleClick(grid, Qt::RightButton, confirm);
    else
        Click(grid, Qt::RightButton, confirm);
    ++stats_["runs offered"];
}

void RandomInputRun::MenuCommand(TMenuItem* item, const char* name)
{
    Input input;
    input.What = std::string("menu ") + name;
    if (item == Form1->N2) {
        // During a battle only Yes breaks it off; anything else keeps it.
        const bool asks = GameOn;
        input.Refused = [this, asks](const GameSnapshot&) {
            const bool started = !asks || lastAnswer_ == mrYes;
            if (started)
                ++stats_["new games"];
            return !started;
        };
    } else {
        input.Refused = [](const GameSnapshot&) { return true; };
        input.PanelsMayChange = true;
    }
    lastAnswer_ = mrNone;
    Send(input, [&] { item->Action()->trigger(); });
}

// The About or Rules window: moved, or closed by its button or its close box.
void RandomInputRun::SideWindow()
{
    TForm* form = player_.Chance(0.5) ? static_cast<TForm*>(Form2) : static_cast<TForm*>(Form3);
    const char* name = form == Form2 ? "About" : "Rules";
    if (!form->isVisible()) {
        MenuCommand(form == Form2 ? Form1->N5 : Form1->N6, name);
        return;
    }
    Input input;
    input.Refused = [](const GameSnapshot&) { return true; };
    input.PanelsMayChange = true;
    switch (player_.Below(3)) {
    case 0: {
        const QPoint to(player_.Below(800), player_.Below(600));
        input.What = std::string("move ") + name + " window";
        Send(input, [&] { form->move(to); });
        break;
    }
    case 1:
        input.What = std::string("close ") + name + " with its button";
        Send(input, [&] {
            QWidget* button = form == Form2 ? static_cast<QWidget*>(Form2->Button1)
                                            : static_cast<QWidget*>(Form3->SpeedButton1);
            QTest::mouseClick(button, Qt::LeftButton);
        });
        break;
    default:
        input.What = std::string("close ") + name + " with its close box";
        Send(input, [&] { form->close(); });
        break;
    }
}

// A key as the window system delivers it: to the open menu, else to the
// widget with the keyboard focus, else to the active window. Enter, the
// keypad's Enter and Space on a sea are the presses they stand for; every
// other key there, and any key in a side window, changes nothing of the game.
// Keys into the menu bar or a menu may run its commands, as the mouse does
// through MenuCommand; only the consistency checks judge them. "Выход" is
// never chosen, as in MenuCommand.
void RandomInputRun::Key()
{
    struct Choice {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Name;
    };
    static const Choice keys[] = {
        {Qt::Key_Left, Qt::NoModifier, "Left"},
        {Qt::Key_Right, Qt::NoModifier, "Right"},
        {Qt::Key_Up, Qt::NoModifier, "Up"},
        {Qt::Key_Down, Qt::NoModifier, "Down"},
        {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},
        {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
        {Qt::Key_Up, Qt::ShiftModifier, "Shift+Up"},
        {Qt::Key_Down, Qt::ShiftModifier, "Shift+Down"},
        {Qt::Key_Home, Qt::NoModifier, "Home"},
        {Qt::Key_End, Qt::NoModifier, "End"},
        {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"},
        {Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},
        {Qt::Key_PageUp, Qt::NoModifier, "PgUp"},
        {Qt::Key_PageDown, Qt::NoModifier, "PgDn"},
        {Qt::Key_Return, Qt::NoModifier, "Enter"},
        {Qt::Key_Return, Qt::NoModifier, "Enter"},
        {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
        {Qt::Key_Space, Qt::NoModifier, "Space"},
        {Qt::Key_F5, Qt::NoModifier, "F5"},
        {Qt::Key_F6, Qt::NoModifier, "F6"},
        {Qt::Key_F10, Qt::NoModifier, "F10"},
        {Qt::Key_Alt, Qt::NoModifier, "Alt"},
        {Qt::Key_Tab, Qt::NoModifier, "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
        {Qt::Key_Escape, Qt::NoModifier, "Escape"},
    };
    Choice key = keys[player_.Below(int(std::size(keys)))];
    const bool press = key.Key == Qt::Key_Return || key.Key == Qt::Key_Enter || key.Key == Qt::Key_Space;

    // Now and then the player comes back to the battle window from a side
    // window first, as a click on it does; its activation prompt follows.
    if (const QWidget* focus = QApplication::focusWidget();
        focus != nullptr && focus->window() != Form1 && player_.Chance(0.5)) {
        Input back;
        back.What = "back to the battle window";
        back.Refused = [](const GameSnapshot&) { return true; };
        back.PanelsMayChange = true;
        Send(back, [] { Form1->activateWindow(); });
    }

    QWidget* to = QApplication::activePopupWidget();
    if (to == nullptr)
        to = QApplication::focusWidget();
    if (to == nullptr)
        to = QApplication::activeWindow();
    if (to == nullptr)
        to = Form1;
    if (const auto* menu = qobject_cast<QMenu*>(to); menu != nullptr && press
                                                     && menu->activeAction() == Form1->N3->Action())
        key = {Qt::Key_Escape, Qt::NoModifier, "Escape"};

    Input input;
    input.What = std::string("key ") + key.Name + " to " + to->metaObject()->className();
    if (to == Form1->sgSea || to == Form1->SgSea3)
        input.What += " " + Describe(static_cast<TStringGrid*>(to));
    if (qobject_cast<QMenu*>(to) != nullptr || qobject_cast<QMenuBar*>(to) != nullptr) {
        ++stats_["keys in the menus"];
    } else if (to->window() != Form1) {
        input.Refused = [](const GameSnapshot&) { return true; };
        input.PanelsMayChange = true;
    } else if (press && to == Form1->sgSea) {
        input.Refused = [this](const GameSnapshot& before) {
            const bool placed = Form1->PlacedCount != before.Placed;
            if (placed)
                ++stats_["ships placed by keys"];
            return !placed;
        };
    } else if (press && to == Form1->SgSea3) {
        input.Refused = [this](const GameSnapshot& before) {
            const bool shot = GridTexts(Form1->SgSea3) != before.Sea3;
            if (shot)
                ++stats_["shots by keys"];
            return !shot;
        };
    } else {
        input.Refused = [](const GameSnapshot&) { return true; };
    }
    ++stats_[std::string("keys to ") + (to == Form1->sgSea || to == Form1->SgSea3 ? "the seas"
                                         : to->window() == Form1             ? "the battle window"
                                                                             : "a side window")];
    Send(input, [&] { QTest::keyClick(to, key.Key, key.Modifiers); });
}

// A run chosen on the player's sea with the arrows and Shift, and offered
// with Enter, the keypad's Enter or Space, as a player by keys does.
void RandomInputRun::KeyOfferRun()
{
    CloseOpenMenu();
    TStringGrid* grid = Form1->sgSea;
    const auto send = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, const std::string& name,
                          bool press) {
        Input input;
        input.What = "key " + name + " to sgSea";
        input.Refused = [this, press](const GameSnapshot& before) {
            const bool placed = Form1->PlacedCount != before.Placed;
            if (placed)
                ++stats_["ships placed by keys"];
            return !press || !placed;
        };
        Send(input, [&] { QTest::keyClick(grid, key, modifiers); });
    };
    send(Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home", false);
    for (int i = player_.Below(SeaSize); i > 0; --i)
        send(Qt::Key_Right, Qt::NoModifier, "Right", false);
    for (int i = player_.Below(SeaSize); i > 0; --i)
        send(Qt::Key_Down, Qt::NoModifier, "Down", false);
    const bool down = player_.Chance(0.5);
    for (int i = RunLength() - 1; i > 0; --i)
        send(down ? Qt::Key_Down : Qt::Key_Right, Qt::ShiftModifier, down ? "Shift+Down" : "Shift+Right",
             false);
    static constexpr Qt::Key presses[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};
    const Qt::Key press = presses[player_.Below(3)];
    send(press, press == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier,
         press == Qt::Key_Space ? "Space" : "Enter", true);
    ++stats_["runs offered by keys"];
}

// A press anywhere else closes an open menu, as it does on a desktop; the
// mouse's inputs here go straight to their widgets, so the menu is closed
// first.
void RandomInputRun::CloseOpenMenu()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

void RandomInputRun::Start()
{
    SetMessageAnswerer([this](const TMessageRequest& request) {
        ++boxesShown_;
        ++boxes_[request.Text];
        if (!KnownBoxTexts.contains(request.Text)) {
            ++violations_;
            std::fprintf(stderr, "violation: unknown box '%s'\n",
                         request.Text.toStdString().c_str());
        }
        if (request.Buttons & mbYes)
            lastAnswer_ = player_.Chance(0.5) ? mrYes : mrNo;
        else
            lastAnswer_ = mrOk;
        return lastAnswer_;
    });
    // The computer's clock, so that its draws follow from the seed too.
    SetRandomClock([this] { return player_.Draw() % 86'400'000u; });

    CreateGameForms();
    // As the message loop starts: the splash, then its OK, which hands over
    // to the battle window and its first new game.
    Form4->Show();
    QCoreApplication::processEvents();
    QTest::mouseClick(Form4->SpeedButton1, Qt::LeftButton);
    QCoreApplication::processEvents();

    Checker check;
    if (Form4->isVisible() || !Form1->isVisible())
        check.Fail("the splash's OK did not hand over to the battle window");
    if (CheckGame(check) != Phase::Placement)
        check.Fail("the first game does not begin with the placement");
    violations_ += long(check.Problems.size());
    for (const std::string& problem : check.Problems)
        std::fprintf(stderr, "violation at the start: %s\n", problem.c_str());
}

void RandomInputRun::OneGesture()
{
    const Phase phase = CurrentPhase();
    // A quarter of the gestures by keys, mixed with the mouse.
    if (player_.Chance(0.25)) {
        if (phase == Phase::Placement && player_.Chance(0.3))
            KeyOfferRun();
        else
            Key();
        return;
    }
    CloseOpenMenu();
    const int roll = player_.Below(1000);
    TForm1* f = Form1;
    switch (phase) {
    case Phase::Placement:
        if (roll < 450)
            OfferRun();
        else if (roll < 600)
            Click(f->sgSea, player_.AnyButton(), player_.PointOn(f->sgSea));
        else if (roll < 750)
            Drag(f->sgSea, player_.Chance(0.8) ? Qt::LeftButton : player_.AnyButton());
        else if (roll < 800)
            DoubleClick(f->sgSea, player_.AnyButton(), player_.PointOn(f->sgSea));
        else if (roll < 880)
            Click(f->SgSea3, player_.AnyButton(), player_.PointOn(f->SgSea3));
        else if (roll < 910)
            Drag(f->SgSea3, player_.AnyButton());
        else if (roll < 920)
            MenuCommand(f->N2, "Новая игра");
        else
            SideWindow();
        break;
    case Phase::Battle:
        if (roll < 350)
            Click(f->SgSea3, player_.AnyButton(), AimedShot());
        else if (roll < 600)
            Click(f->SgSea3, player_.AnyButton(), player_.PointOn(f->SgSea3));
        else if (roll < 700)
            Drag(f->SgSea3, player_.AnyButton());
        else if (roll < 750)
            DoubleClick(f->SgSea3, player_.AnyButton(), player_.PointOn(f->SgSea3));
        else if (roll < 820)
            Click(f->sgSea, player_.AnyButton(), player_.PointOn(f->sgSea));
        else if (roll < 860)
            Drag(f->sgSea, player_.AnyButton());
        else if (roll < 880)
            DoubleClick(f->sgSea, player_.AnyButton(), player_.PointOn(f->sgSea));
        else if (roll < 890)
            MenuCommand(f->N2, "Новая игра");
        else
            SideWindow();
        break;
    case Phase::Over:
        if (roll < 150)
            MenuCommand(f->N2, "Новая игра");
        else if (roll < 450)
            Click(f->SgSea3, player_.AnyButton(), player_.PointOn(f->SgSea3));
        else if (roll < 650)
            Click(f->sgSea, player_.AnyButton(), player_.PointOn(f->sgSea));
        else if (roll < 750)
            Drag(player_.Chance(0.5) ? f->sgSea : f->SgSea3, player_.AnyButton());
        else if (roll < 800)
        {
            TStringGrid* grid = player_.Chance(0.5) ? f->sgSea : f->SgSea3;
            DoubleClick(grid, player_.AnyButton(), player_.PointOn(grid));
        }
        else
            SideWindow();
        break;
    }
}

void RandomInputRun::Run()
{
    Start();
    Phase last = CurrentPhase();
    while (done_ < events_) {
        OneGesture();
        const Phase now = CurrentPhase();
        if (now != last) {
            if (now == Phase::Battle)
                ++stats_["battles"];
            if (now == Phase::Over)
                ++stats_[Form1->SunkCount == FleetShips ? "victories" : "defeats"];
            last = now;
        }
    }
    SetMessageAnswerer({});
    SetRandomClock({});
    for (const auto& [name, count] : stats_)
        std::printf("  %s: %ld\n", name.c_str(), count);
    for (const auto& [text, count] : boxes_)
        std::printf("  box \"%s\": %d\n", QString(text).replace(QChar(13), u'|').toStdString().c_str(),
                    count);
}

TEST(RandomInput, EveryInputKeepsTheGameConsistent)
{
    const auto seed = uint32_t(EnvNumber("ROBUST_SEED", DefaultSeed));
    const long events = EnvNumber("ROBUST_EVENTS", ROBUST_DEFAULT_EVENTS);
    std::printf("seed: %u (ROBUST_SEED), events wanted: %ld (ROBUST_EVENTS)\n", seed, events);

    // Presses that reach a disabled grid are passed up and left unaccepted;
    // Qt's test library warns about each of them.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context,
                                         const QString& message) {
        if (message.contains(QStringLiteral("not accepted by receiving widget")))
            return;
        // The offscreen platform cannot raise windows; the order does not matter here.
        if (message.contains(QStringLiteral("does not support raise()")))
            return;
        previous(type, context, message);
    });

    const auto started = std::chrono::steady_clock::now();
    RandomInputRun run(seed, events);
    run.Run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    qInstallMessageHandler(previous);

    std::printf("events: %ld, violations: %ld (%.1f s)\n", run.Events(), run.Violations(),
                seconds);
    std::fflush(stdout);
    EXPECT_EQ(run.Violations(), 0) << "seed " << seed;
    EXPECT_GE(run.Events(), events);
}

}  // namespace
