// Start-up: the forms and their order, the splash as the only window, the
// photograph decoded at the splash's first paint, the hand-over to the battle
// window, and the two ways of leaving the program.
#include "game/Global1.h"
#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"
#include "support/GameForms.h"
#include "support/RandomClock.h"
#include "support/ShellSupport.h"
#include "game/Start.h"
#include "toolkit/Application.h"
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TJPEGImage* Photograph()
{
    return dynamic_cast<TJPEGImage*>(Form4->Image1->Picture());
}

// Runs the program's message loop with `step` as its first event. A watchdog
// ends a loop that the program failed to end.
struct LoopOutcome {
    int ExitCode = -1;
    bool EndedByWatchdog = false;
};

LoopOutcome RunMessageLoop(const std::function<void()>& step)
{
    LoopOutcome outcome;
    QTimer::singleShot(0, step);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        outcome.EndedByWatchdog = true;
        QCoreApplication::exit(99);
    });
    watchdog.start(15000);
    outcome.ExitCode = Application->Run();
    return outcome;
}

// Every way a user can command the splash: its "OK" by the mouse and by an
// assistive tool, the keyboard, and a request to close it (which would end
// the program). Whether any of them got through, as far as the splash shows.
bool CommandTheSplash()
{
    QTest::mouseClick(Form4->SpeedButton1, Qt::LeftButton);
    QTest::keyClick(Form4, Qt::Key_Return);
    QTest::keyClick(Form4, Qt::Key_Space);
    bool offered = false;
    if (QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Form4->SpeedButton1)) {
        if (QAccessibleActionInterface* actions = button->actionInterface()) {
            offered = !actions->actionNames().isEmpty();
            actions->doAction(QAccessibleActionInterface::pressAction());
        }
    }
    QCloseEvent close;
    QCoreApplication::sendEvent(Form4, &close);
    return offered || !Form4->isVisible() || Application->Terminated();
}

}  // namespace

// The program creates the splash, shows it, and creates Rules, About and the
// battle window only once the splash's first frame is on the screen. Until
// all four exist nothing a user does may reach a window: had the splash's
// "OK" gone through, it would have shown a battle window that does not exist
// yet.
TEST(ShellStartUp, NoInputReachesAnyWindowBeforeAllFourExist)
{
    ASSERT_EQ(Form4, nullptr) << "needs a fresh process";
    BoxRecorder boxes;
    CreateSplashForm();

    struct ShowWatch : QObject {
        int Through = -1;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Shown, not yet painted.
            if (event->type() == QEvent::Show && Through < 0)
                Through = CommandTheSplash() ? 1 : 0;
            return false;
        }
    } beforePaint;
    Form4->installEventFilter(&beforePaint);

    bool throughAfterPaint = true;
    bool paintedFirst = false;
    bool handedOver = false;
    QTimer::singleShot(15000, [] { QCoreApplication::exit(99); });
    const int code = Application->Run([&] {
        paintedFirst = Photograph()->DecodeCount() == 1;
        EXPECT_EQ(Form3, nullptr);
        EXPECT_EQ(Form1, nullptr);
        throughAfterPaint = CommandTheSplash();
        CreateOtherForms();
        // The first event of the loop: all four exist, and "OK" works.
        QTimer::singleShot(0, [&] {
            handedOver = HandOverFromSplash(boxes) && Form1->isVisible() && !Form4->isVisible();
            Application->Terminate();
        });
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(beforePaint.Through, 0);
    EXPECT_TRUE(paintedFirst);
    EXPECT_FALSE(throughAfterPaint);
    const std::vector<TForm*> expected = {Form4, Form3, Form2, Form1};
    EXPECT_EQ(Application->Forms(), expected);
    EXPECT_TRUE(handedOver);
}

TEST(ShellStartUp, FleetsAreEmptyBeforeAnyWindowExists)
{
    ASSERT_EQ(Form1, nullptr) << "needs a fresh process";
    EXPECT_EQ(EnemySea, TSea{});
    EXPECT_EQ(PlayerSea, TSea{});
    EXPECT_EQ(TypeCount, (OneBased<uint8_t, 4>{}));
}

TEST(ShellStartUp, FormsAreCreatedInOrderHiddenWithTheSplashAsMainForm)
{
    CreateGameForms();
    const std::vector<TForm*> expected = {Form4, Form3, Form2, Form1};
    EXPECT_EQ(Application->Forms(), expected);
    EXPECT_EQ(Application->MainForm(), Form4);
    for (TForm* form : expected)
        EXPECT_FALSE(form->isVisible());
    // The battle window's creation handler has run: its headers are lettered.
    EXPECT_EQ(Form1->sgSea->Cells(1, 0), "А");
    // Loaded with its layout, but still compressed.
    ASSERT_NE(Photograph(), nullptr);
    EXPECT_FALSE(Photograph()->Data().isEmpty());
    EXPECT_EQ(Photograph()->DecodeCount(), 0);
}

TEST(ShellStartUp, SplashLayout)
{
    CreateGameForms();
    EXPECT_TRUE(Form4->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Form4->windowTitle(), " ");
    EXPECT_EQ(Form4->ClientArea()->size(), QSize(735, 448));
    EXPECT_EQ(Form4->minimumSize(), Form4->maximumSize());
    EXPECT_EQ(Form4->Shape1->geometry(), QRect(0, 0, 737, 449));
    EXPECT_EQ(Form4->Shape1->BrushColor(), QColor(Qt::white));
    EXPECT_EQ(Form4->Image1->geometry(), QRect(1, 1, 736, 448));
    EXPECT_EQ(Form4->Label1->Caption(), "Залпонос");
    EXPECT_EQ(Form4->Label1->pos(), QPoint(24, 16));
    EXPECT_EQ(Form4->Label1->font().pixelSize(), 60);
    EXPECT_TRUE(Form4->Label1->font().bold());
    EXPECT_EQ(Form4->Label1->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(Form4->SpeedButton1->text(), "OK");
    EXPECT_EQ(Form4->SpeedButton1->geometry(), QRect(632, 408, 89, 30));
    EXPECT_EQ(Form4->SpeedButton1->font().pixelSize(), 17);
    EXPECT_EQ(Form4->SpeedButton1->palette().color(QPalette::ButtonText), QColor(Qt::yellow));
    EXPECT_EQ(Form4->SpeedButton1->focusPolicy(), Qt::NoFocus);
}

TEST(ShellStartUp, PhotographIsDecodedOnceAtTheFirstPaintAndKept)
{
    CreateGameForms();
    TJPEGImage* photograph = Photograph();
    ASSERT_NE(photograph, nullptr);
    EXPECT_EQ(photograph->DecodeCount(), 0);

    Form4->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form4));
    ASSERT_TRUE(WaitUntil([&] { return photograph->Decoded(); }));
    EXPECT_EQ(photograph->Image().size(), QSize(900, 600));

    // Later repaints scale the kept picture.
    for (int i = 0; i < 3; ++i)
        Form4->Image1->repaint();
    Form4->grab();
    EXPECT_EQ(photograph->DecodeCount(), 1);
    // Drawn stretched: the control's corner shows the photograph's dark sky,
    // not the white shape behind it.
    const QImage shown = Form4->Image1->grab().toImage();
    const QColor corner = shown.pixelColor(5, 5);
    EXPECT_LT(corner.lightness(), 200);
}

TEST(ShellStartUp, MessageLoopShowsOnlyTheSplashCentred)
{
    CreateGameForms();
    BoxRecorder boxes;
    bool checked = false;
    const LoopOutcome outcome = RunMessageLoop([&] {
        EXPECT_TRUE(Form4->isVisible());
        EXPECT_FALSE(Form1->isVisible());
        EXPECT_FALSE(Form2->isVisible());
        EXPECT_FALSE(Form3->isVisible());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE((Form4->frameGeometry().center() - screen.center()).manhattanLength(), 2);
        checked = true;
        Application->Terminate();
    });
    EXPECT_TRUE(checked);
    EXPECT_FALSE(outcome.EndedByWatchdog);
    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_TRUE(boxes.Boxes.empty());
}

TEST(ShellStartUp, SplashHandsOverToAFreshGameAndItsPrompt)
{
    CreateGameForms();
    BoxRecorder boxes;
    // What the prompt finds when it opens: a fresh game in a visible window.
    bool windowReady = false;
    boxes.WhileOpen = [&](const RecordedBox& box) {
        if (box.Text == PlacePrompt)
            windowReady = Form1->isVisible() && !Form4->isVisible() && !GameOn
                && Form1->PlacedCount == 0;
    };
    ASSERT_TRUE(HandOverFromSplash(boxes));
    EXPECT_TRUE(windowReady);
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Type, mtConfirmation);
    EXPECT_EQ(boxes.Boxes[0].Buttons, TMsgDlgButtons(mbOK));
    EXPECT_EQ(Form1->status1->PanelText(1), "Расставьте свои корабли");
    EXPECT_EQ(Application->LastFocusedForm(), Form1);

    // The splash never comes back, whatever the user does next.
    Form1->N5Click(Form1);
    Form1->N6Click(Form1);
    ASSERT_TRUE(WaitUntil([] { return Form3->isActiveWindow(); }));
    Form3->SpeedButton1->Click();
    ASSERT_TRUE(WaitUntil([] { return Form2->isActiveWindow(); }));
    Form2->Button1->Click();
    ASSERT_TRUE(WaitUntil([] { return Form1->isActiveWindow(); })) << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none") << " " << boxes.Texts().join(" | ").toStdString();
    StartNewGame(boxes);
    QTest::qWait(50);
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_TRUE(Form1->isVisible());
}

TEST(ShellStartUp, SplashTakesEnterSpaceAndEscapeForItsOK)
{
    CreateGameForms();
    BoxRecorder boxes;
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Return, {}}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Space, {}}, {Qt::Key_Escape, {}}};
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(key);
        Form1->Hide();
        Form4->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form4));
        boxes.Clear();
        // Nothing on the splash takes the focus: the key goes to the window.
        EXPECT_EQ(Form4->focusWidget(), nullptr);
        QTest::keyClick(Form4, key, modifiers);
        ASSERT_TRUE(WaitUntil([&] { return CountTexts(boxes, PlacePrompt) == 1; }));
        EXPECT_FALSE(Form4->isVisible());
        EXPECT_TRUE(Form1->isVisible());
    }
    // Any other key does nothing.
    Form1->Hide();
    Form4->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form4));
    QTest::keyClick(Form4, Qt::Key_A);
    QTest::keyClick(Form4, Qt::Key_Tab);
    EXPECT_TRUE(Form4->isVisible());
    EXPECT_FALSE(Form1->isVisible());
    Form4->SpeedButton1->Click();
    ASSERT_TRUE(WaitUntil([&] { return Form1->isActiveWindow(); }));
}

// Leaving the program: the menu's "Выход" or the battle window's close box,
// right after the hand-over or in mid-battle with About and Rules open.
enum class Way { ExitMenuItem, CloseBox };
struct LeavingCase {
    const char* Name;
    Way How;
    bool MidBattle;
};

void PrintTo(const LeavingCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ShellLeaving : public ::testing::TestWithParam<LeavingCase> {};

TEST_P(ShellLeaving, EndsTheLoopAtOnceWithCodeZeroAndNoQuestion)
{
    if (Application->Terminated())
        GTEST_SKIP() << "the message loop has already ended in this process";
    CreateGameForms();
    ScopedRandomClock clock(777);
    BoxRecorder boxes;
    size_t boxesBeforeLeaving = 0;

    const LoopOutcome outcome = RunMessageLoop([&] {
        ASSERT_TRUE(HandOverFromSplash(boxes));
        if (GetParam().MidBattle) {
            StartBattle(boxes);
            ASSERT_TRUE(GameOn);
            Form1->N5->Click();
            Form1->N6->Click();
            ASSERT_TRUE(WaitUntil([] { return Form3->isActiveWindow(); }));
        }
        boxesBeforeLeaving = boxes.Boxes.size();
        if (GetParam().How == Way::ExitMenuItem)
            Form1->N3->Click();
        else
            Form1->close();
    });

    EXPECT_FALSE(outcome.EndedByWatchdog);
    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(boxes.Boxes.size(), boxesBeforeLeaving) << "no question on the way out: " << boxes.Texts().join(" | ").toStdString();
    EXPECT_TRUE(Application->Terminated());
}

INSTANTIATE_TEST_SUITE_P(, ShellLeaving,
                         ::testing::Values(LeavingCase{"ExitMenuItem", Way::ExitMenuItem, false},
                                           LeavingCase{"CloseBox", Way::CloseBox, false},
                                           LeavingCase{"ExitMenuItemMidBattle", Way::ExitMenuItem, true},
                                           LeavingCase{"CloseBoxMidBattle", Way::CloseBox, true}),
                         [](const auto& info) { return std::string(info.param.Name); });
