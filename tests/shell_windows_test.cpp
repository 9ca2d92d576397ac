// The About and Rules windows: their layouts and frames, the rules text, one
// instance each, where they reopen, a text that can be copied but not changed,
// and the battle window's activation when the focus comes back to it.
#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"
#include "support/GameForms.h"
#include "support/RandomClock.h"
#include "support/ShellSupport.h"
#include "toolkit/Application.h"
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

// The battle window in use after the hand-over, every box answered.
class ShellWindows : public ::testing::Test {
protected:
    // Members are built before this runs, so the recorder is in place before the splash opens any
    // box. A failed ASSERT here makes GoogleTest skip the test body, so no test runs against a
    // half-finished hand-over.
    void SetUp() override
    {
        CreateGameForms();
        ASSERT_TRUE(HandOverFromSplash(boxes));
        ASSERT_TRUE(WaitUntil([] { return Form1->isActiveWindow(); }));
        // The hand-over itself records a prompt. Dropping it lets the tests wait for a count of
        // exactly one and know that their own action caused it.
        boxes.Clear();
    }

    // Waits for two views to agree: Qt's active window and the toolkit's own record of the last
    // focused form. Activation arrives through events, so it has to be polled for, not read
    // straight after the call that asks for it.
    static bool Activated(TForm* form)
    {
        return WaitUntil([form] { return form->isActiveWindow() && Application->LastFocusedForm() == form; });
    }

    ScopedRandomClock clock{1234};
    BoxRecorder boxes;
};

// Counts only windows on the screen, so one that was closed and merely hidden adds nothing. The
// match through inherits() also accepts classes derived from the named one.
int VisibleInstancesOf(const char* className)
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->inherits(className))
            ++count;
    return count;
}

// WindowMinMaxButtonsHint covers two bits, so either button alone fails the check. Equal minimum
// and maximum sizes are what keep the user from resizing the window.
void ExpectDialogFrame(const TForm* form)
{
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "not resizable";
}

// The rules as the program must show them, trailing blanks included; line 2
// and line 30 are checked for their sense only.
const std::vector<std::pair<int, QString>> GivenRulesLines = {
    {1, "<- Залпонос ->"},
    {3, "User's Manual :))))"},
    {4, ""},
    {5, "Правила игры"},
    {6, QString(27, u'-')},
    {7, "Игра предназначена для детей от 3 до 32 лет"},
    {8, "Игра ведётся с компьютером. "},
    {9, ""},
    {10, "Использование программы"},
    {11, QString(49, u'-')},
    {12, "Для начала игры необходимо расставить флоты"},
    {13, "игрока и компьютера. Флот игрока устананавливается"},
    {14, "в пункте меню -> новая игра. Для установки корабля "},
    {15, "выделите левой кнопкой мыши необходимый диапазон,"},
    {16, "а затем подтвердите установку правой."},
    {17, ""},
    {18, ""},
    {19, ""},
    {20, "Игра"},
    {21, QString(10, u'-')},
    {22, "Стрельба производится по очереди, не зависимо от "},
    {23, "того ранит или убит корабль."},
    {24, "Право первого хода принадлежит "},
    {25, "игроку. "},
    {26, ""},
    {27, ""},
    {28, ""},
    {29, ""},
    {31, ""},
    {32, ""},
};

}  // namespace

// The layout is read from the forms as created, without a hand-over, so this needs neither an
// active window nor the fixture.
TEST(ShellLayouts, AboutWindow)
{
    CreateGameForms();
    ExpectDialogFrame(Form2);
    EXPECT_EQ(Form2->windowTitle(), "О программе");
    EXPECT_EQ(Form2->ClientArea()->size(), QSize(340, 160));
    EXPECT_EQ(Form2->font().pixelSize(), 14);
    EXPECT_EQ(Form2->Image1->geometry(), QRect(0, 0, 32, 32));
    ASSERT_NE(Form2->Image1->Picture(), nullptr);
    EXPECT_EQ(Form2->Image1->Picture()->Image().size(), QSize(32, 32));
    EXPECT_EQ(Form2->Label1->Caption(), "Залпонос");
    EXPECT_EQ(Form2->Label1->font().pixelSize(), 20);
    EXPECT_TRUE(Form2->Label1->font().bold());
    // Positions are exact, but a caption need only be non-empty, so rewording a credit leaves the
    // test passing while moving it does not.
    const std::vector<std::pair<TLabel*, QPoint>> credits = {
        {Form2->Label2, {40, 48}}, {Form2->Label3, {40, 65}}, {Form2->Label4, {40, 80}}, {Form2->Label5, {40, 96}}};
    for (const auto& [label, at] : credits) {
        EXPECT_EQ(label->pos(), at);
        EXPECT_FALSE(label->Caption().isEmpty());
        EXPECT_EQ(label->font().pixelSize(), 14) << "the window's font";
    }
    EXPECT_EQ(Form2->Button1->geometry(), QRect(117, 128, 116, 21));
    EXPECT_EQ(Form2->Button1->text(), "OK");
}

TEST(ShellLayouts, RulesWindow)
{
    CreateGameForms();
    ExpectDialogFrame(Form3);
    EXPECT_EQ(Form3->windowTitle(), "Правила игры");
    EXPECT_EQ(Form3->ClientArea()->size(), QSize(395, 562));
    EXPECT_EQ(Form3->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(Form3->Memo1->geometry(), QRect(0, 0, 395, 513));
    EXPECT_EQ(Form3->Memo1->font().pixelSize(), 13);
    EXPECT_EQ(Form3->Memo1->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(Form3->Memo1->isReadOnly());
    EXPECT_EQ(Form3->Memo1->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_EQ(Form3->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Form3->SpeedButton1->geometry(), QRect(104, 522, 182, 31));
    EXPECT_EQ(Form3->SpeedButton1->text(), "Всё ясно %-)");
    EXPECT_EQ(Form3->SpeedButton1->font().pixelSize(), 20);
}

TEST(ShellLayouts, RulesTextLetterForLetterEveryLineCentred)
{
    CreateGameForms();
    const QStringList lines = Form3->Memo1->Lines();
    // Has to be fatal: the checks below index up to lines[31], which would be out of range in a
    // shorter text.
    ASSERT_EQ(lines.size(), 32);
    for (const auto& [number, text] : GivenRulesLines)
        EXPECT_EQ(lines[number - 1], text) << "line " << number;
    EXPECT_TRUE(lines[1].contains("1.1")) << "line 2 states the version";
    EXPECT_FALSE(lines[29].trimmed().isEmpty()) << "line 30 is a closing credit";

    // Each block is one paragraph of the memo, blank ones included. The mask drops the vertical
    // alignment bits, so only the horizontal part is compared.
    for (QTextBlock block = Form3->Memo1->document()->begin(); block.isValid(); block = block.next())
        EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// Both windows behave alike; the cases name their menu item and button.
struct AuxiliaryWindow {
    const char* Name;
    // These are functions, not stored pointers, because the constants below are initialised before
    // any test has created the forms. Form2, Form3 and their controls are looked up at each call,
    // so the functions may be called only after CreateGameForms().
    TForm* (*Window)();
    void (*Open)();
    void (*PressClose)();
    // The control expected to hold the focus once the window is active, and hence the one that
    // receives the key in the keyboard cases.
    QWidget* (*FirstFocus)();
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it a failure would print the parameter as raw bytes.
void PrintTo(const AuxiliaryWindow& w, std::ostream* os)
{
    *os << w.Name;
}

const AuxiliaryWindow About{
    "About", [] { return static_cast<TForm*>(Form2); }, [] { Form1->N5->Click(); },
    [] { QTest::mouseClick(Form2->Button1, Qt::LeftButton); },
    [] { return static_cast<QWidget*>(Form2->Button1); }};
// The focus starts in the memo here, not on the button, so the keyboard cases for this window also
// require that a read-only text lets Enter and Escape through to close it.
const AuxiliaryWindow Rules{
    "Rules", [] { return static_cast<TForm*>(Form3); }, [] { Form1->N6->Click(); },
    [] { QTest::mouseClick(Form3->SpeedButton1, Qt::LeftButton); },
    [] { return static_cast<QWidget*>(Form3->Memo1); }};

// The same windows closed by the keyboard where the focus is: Enter, the
// keypad's Enter, or Escape, as a dialog closes on every desktop.
void PressEnter()
{
    // The key goes to whichever widget has the focus at that moment, so the caller must first have
    // waited for the window to become active.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}
void PressKeypadEnter()
{
    // Qt reports the keypad's Enter as Key_Enter, a different code from Key_Return, so a handler
    // that knows only one of them would miss the other.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
}
void PressEscape()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}
// Everything but the closing step is taken from About, so this case differs from it only in the
// tests that call PressClose.
const AuxiliaryWindow AboutByEnter{"AboutByEnter", About.Window, About.Open, PressEnter,
                                   About.FirstFocus};
const AuxiliaryWindow RulesByEnter{"RulesByEnter", Rules.Window, Rules.Open, PressEnter,
                                   Rules.FirstFocus};
const AuxiliaryWindow AboutByKeypadEnter{"AboutByKeypadEnter", About.Window, About.Open,
                                         PressKeypadEnter, About.FirstFocus};
const AuxiliaryWindow RulesByKeypadEnter{"RulesByKeypadEnter", Rules.Window, Rules.Open,
                                         PressKeypadEnter, Rules.FirstFocus};
const AuxiliaryWindow AboutByEscape{"AboutByEscape", About.Window, About.Open, PressEscape,
                                    About.FirstFocus};
const AuxiliaryWindow RulesByEscape{"RulesByEscape", Rules.Window, Rules.Open, PressEscape,
                                    Rules.FirstFocus};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from ShellWindows.
class ShellAuxiliary : public ShellWindows, public ::testing::WithParamInterface<AuxiliaryWindow> {};

TEST_P(ShellAuxiliary, OpensCentredWithItsFirstControlFocusedAndModeless)
{
    const AuxiliaryWindow& w = GetParam();
    w.Open();
    ASSERT_TRUE(Activated(w.Window()));
    // The available geometry leaves out task bars and the like. The tolerance is the sum of both
    // offsets: 2 across and 4 down gives 6 and passes, 4 and 3 gives 7 and fails.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Within the few pixels a window frame may shift it by.
    EXPECT_LE((w.Window()->geometry().center() - screen.center()).manhattanLength(), 6);
    EXPECT_EQ(QApplication::focusWidget(), w.FirstFocus());
    // Modeless: the battle window stays usable and visible beside it.
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_TRUE(Form1->isEnabled());
    // A modal window blocks input to others without changing their isEnabled(), so this check is
    // needed besides the one above.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_P(ShellAuxiliary, OpeningItAgainBringsTheSameWindowToTheFront)
{
    const AuxiliaryWindow& w = GetParam();
    w.Open();
    ASSERT_TRUE(Activated(w.Window()));
    // The user goes back to the battle window, then asks again.
    Form1->activateWindow();
    ASSERT_TRUE(Activated(Form1));
    // The window is asked for twice: here from behind the battle window, then again while it is
    // already in front.
    w.Open();
    ASSERT_TRUE(Activated(w.Window()));
    w.Open();
    // The second request changes nothing that could be waited for, so a short fixed pause gives a
    // stray extra window time to appear before the count.
    QTest::qWait(20);
    EXPECT_EQ(VisibleInstancesOf(w.Window()->metaObject()->className()), 1);
    EXPECT_EQ(QApplication::activeWindow(), w.Window());
}

TEST_P(ShellAuxiliary, ReopensWhereTheUserLeftIt)
{
    const AuxiliaryWindow& w = GetParam();
    w.Open();
    ASSERT_TRUE(Activated(w.Window()));
    // Each case moves the same window on from where the last one left it:
    // back the other way once it nears the screen's edge.
    const QPoint at = w.Window()->pos();
    // From (500, 20) the window goes to (443, 53): x has room to go left, y does not have 33 to
    // spare and goes down. The next case starts there and goes to (386, 20). Neither coordinate
    // drops below zero from a start on the screen.
    const QPoint movedTo = at + QPoint(at.x() >= 57 ? -57 : 57, at.y() >= 33 ? -33 : 33);
    w.Window()->move(movedTo);
    w.PressClose();
    ASSERT_TRUE(WaitUntil([&] { return !w.Window()->isVisible(); }));
    ASSERT_TRUE(Activated(Form1));
    w.Open();
    ASSERT_TRUE(Activated(w.Window()));
    // pos() and move() both include the window frame, so they can be compared directly; geometry()
    // would be off by the frame's width.
    EXPECT_EQ(w.Window()->pos(), movedTo);
}

TEST_P(ShellAuxiliary, ClosingItDuringABattleActivatesTheBattleWindow)
{
    const AuxiliaryWindow& w = GetParam();
    StartBattle(boxes);
    ASSERT_TRUE(GameOn);
    w.Open();
    ASSERT_TRUE(Activated(w.Window()));
    // A text that differs from the placing message, so the check after closing passes only if the
    // activation rewrote the panel.
    Form1->status1->SetPanelText(1, "Ваш ход");
    boxes.Clear();

    w.PressClose();
    ASSERT_TRUE(WaitUntil([&] { return CountTexts(boxes, PlacePrompt) == 1; }));
    EXPECT_FALSE(w.Window()->isVisible());
    EXPECT_EQ(Application->LastFocusedForm(), Form1);
    EXPECT_EQ(Form1->status1->PanelText(1), "Расставьте свои корабли");
    EXPECT_TRUE(GameOn) << "the battle goes on";
    // The wait above returns at the first prompt. This pause gives a second one time to show up
    // before the total is checked.
    QTest::qWait(50);
    EXPECT_EQ(boxes.Boxes.size(), 1u) << "one prompt, not more";
}

TEST_P(ShellAuxiliary, ClickingFromItIntoTheBattleWindowActivatesIt)
{
    const AuxiliaryWindow& w = GetParam();
    w.Open();
    ASSERT_TRUE(Activated(w.Window()));
    // Cleared once the window is open, so the single prompt awaited below can only come from going
    // back to the battle window.
    boxes.Clear();
    Form1->activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return CountTexts(boxes, PlacePrompt) == 1; }));
    EXPECT_TRUE(w.Window()->isVisible()) << "it stays open behind";
}

// Eight parameters times five tests make 40 cases. The parameter's Name becomes the last part of
// the test's name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, ShellAuxiliary,
                         ::testing::Values(About, Rules, AboutByEnter, RulesByEnter,
                                           AboutByKeypadEnter, RulesByKeypadEnter, AboutByEscape,
                                           RulesByEscape),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ShellWindows, RulesTextIsUnchangedByTypingPastingOrCutting)
{
    Form1->N6->Click();
    ASSERT_TRUE(Activated(Form3));
    TMemo* memo = Form3->Memo1;
    ASSERT_EQ(QApplication::focusWidget(), memo);
    const QStringList before = memo->Lines();
    // Gives Ctrl+V something to insert; with an empty clipboard the paste would prove nothing.
    QGuiApplication::clipboard()->setText("вставка");

    QTest::keyClicks(memo, "abc 1");
    // The letter is sent as an event with text but key code 0, since keyClicks() above takes plain
    // char text. Input that is recognised by its text alone is thus covered too.
    QKeyEvent cyrillic(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("Ж"));
    QApplication::sendEvent(memo, &cyrillic);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Delete);
    // Cutting needs a selection to act on. With everything selected, a cut or paste that got
    // through would remove or replace the whole text.
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);

    EXPECT_EQ(memo->Lines(), before);
}

TEST_F(ShellWindows, RulesTextCanBeSelectedAndCopied)
{
    Form1->N6->Click();
    ASSERT_TRUE(Activated(Form3));
    TMemo* memo = Form3->Memo1;
    EXPECT_TRUE(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard) << "a caret to move";
    // Empties the clipboard so that text left by an earlier copy cannot satisfy the checks.
    QGuiApplication::clipboard()->clear();

    // The first line selected with the keyboard from the caret's start.
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    // End goes to the end of the displayed line, which is the whole first paragraph as long as
    // that line does not wrap.
    QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "<- Залпонос ->");

    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    // Splitting keeps empty parts, so blank lines count and the copy must match the memo line by
    // line.
    EXPECT_EQ(QGuiApplication::clipboard()->text().split(u'\n'), memo->Lines());
}

TEST_F(ShellWindows, ReopenedRulesKeepCaretAndSelection)
{
    Form1->N6->Click();
    ASSERT_TRUE(Activated(Form3));
    TMemo* memo = Form3->Memo1;
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(memo, Qt::Key_Down);
    QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
    // textCursor() returns a copy, so later caret movements in the memo do not alter the values
    // kept here.
    const QTextCursor before = memo->textCursor();
    ASSERT_TRUE(before.hasSelection());

    QTest::mouseClick(Form3->SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(Activated(Form1));
    Form1->N6->Click();
    ASSERT_TRUE(Activated(Form3));
    EXPECT_EQ(memo->textCursor().position(), before.position());
    // The anchor is the fixed end of the selection and the position the moving end, so comparing
    // both also catches a selection restored backwards.
    EXPECT_EQ(memo->textCursor().anchor(), before.anchor());
    EXPECT_EQ(QApplication::focusWidget(), memo);
}

TEST_F(ShellWindows, BothCanBeOpenAtOnceBesideTheBattle)
{
    Form1->N5->Click();
    ASSERT_TRUE(Activated(Form2));
    // The menu item is triggered without activating the battle window first, so the focus passes
    // straight from About to Rules.
    Form1->N6->Click();
    ASSERT_TRUE(Activated(Form3));
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_FALSE(Form4->isVisible());

    // Closing the Rules hands the focus to the About window, not to the battle.
    boxes.Clear();
    QTest::mouseClick(Form3->SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(Activated(Form2));
    // The prompt comes with the battle window's activation, so none may appear while the focus
    // only moves between the two auxiliary windows. It is due after About closes as well.
    EXPECT_TRUE(boxes.Boxes.empty());
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return CountTexts(boxes, PlacePrompt) == 1; }));
}
