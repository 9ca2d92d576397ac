// Forms and the application object: showing, hiding, closing, the frame
// and placement, and the rule for when a form counts as activated.
#include "toolkit/Application.h"
#include "toolkit/Buttons.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/Menus.h"
#include "support/SeaSizedGrid.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(TitleFromPath, DirectoryGoesFirstDotCutsRestLowerCase)
{
    struct Case {
        const char* Path;
        const char* Title;
    };
    const Case cases[] = {
        {"/usr/bin/zalponos", "zalponos"},
        {"/opt/Zalponos", "Zalponos"},
        {"C:\\Games\\ZALPO.NOS.exe", "Zalpo"},
        {"relative/BIG.EXE", "Big"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TApplication::TitleFromPath(c.Path), QString(c.Title)) << c.Path;
}

// The forms of this test program, created once like the game's: the first is
// the main form.
struct Forms {
    TForm* Main = nullptr;
    TForm* Battle = nullptr;
    TForm* Other = nullptr;
    int BattleActivations = 0;
    int OtherActivations = 0;
};

Forms& TheForms()
{
    static Forms forms = [] {
        Forms f;
        Application->CreateForm(f.Main);
        Application->CreateForm(f.Battle);
        Application->CreateForm(f.Other);
        return f;
    }();
    return forms;
}

class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        forms = &TheForms();
        forms->Battle->OnActivate = [this](QObject*) { ++forms->BattleActivations; };
        forms->Other->OnActivate = [this](QObject*) { ++forms->OtherActivations; };
    }
    void TearDown() override
    {
        for (TForm* form : {forms->Battle, forms->Other}) {
            form->OnShow = nullptr;
            form->OnClose = nullptr;
            form->OnActivate = nullptr;
            form->Hide();
        }
        QTest::qWait(20);
        forms->BattleActivations = 0;
        forms->OtherActivations = 0;
    }
    // Lets queued activations run.
    static void Settle() { QTest::qWait(30); }

    Forms* forms = nullptr;
};

TEST_F(FormTest, FirstCreatedFormIsTheMainForm)
{
    EXPECT_EQ(Application->MainForm(), forms->Main);
    ASSERT_EQ(Application->Forms().size(), 3u);
    EXPECT_EQ(Application->Forms()[1], forms->Battle);
    EXPECT_FALSE(forms->Battle->isVisible());  // created hidden
}

TEST_F(FormTest, ClientSizeLiesBelowTheMenuAndFixesTheWindow)
{
    TForm form;
    TMainMenu menu(&form);
    TMenuItem item(&menu, "Меню");
    menu.Add(&item);
    form.SetMenu(&menu);
    form.SetClientSize(681, 474);
    EXPECT_EQ(form.ClientArea()->size(), QSize(681, 474));
    // The menu bar is measured when the form is first shown.
    form.show();
    ASSERT_NE(menu.MenuBar(), nullptr);
    const int menuHeight = menu.MenuBar()->height();
    EXPECT_GT(menuHeight, 0);
    EXPECT_EQ(form.ClientArea()->geometry(), QRect(0, menuHeight, 681, 474));
    EXPECT_EQ(form.minimumSize(), QSize(681, 474 + menuHeight));
    EXPECT_EQ(form.maximumSize(), QSize(681, 474 + menuHeight));

    TForm bare;
    bare.SetClientSize(340, 160);
    EXPECT_EQ(bare.size(), QSize(340, 160));
    EXPECT_EQ(bare.ClientArea()->geometry(), QRect(0, 0, 340, 160));
}

TEST_F(FormTest, OnShowRunsWhileStillHiddenAndOnlyWhenHidden)
{
    std::vector<bool> visibleInHandler;
    TForm* form = forms->Other;
    form->OnShow = [&](QObject* sender) {
        EXPECT_EQ(sender, form);
        visibleInHandler.push_back(form->isVisible());
    };
    form->Show();
    EXPECT_TRUE(form->isVisible());
    form->Show();  // already visible: only brought to the front
    ASSERT_EQ(visibleInHandler.size(), 1u);
    EXPECT_FALSE(visibleInHandler[0]);
}

TEST_F(FormTest, ScreenCentreAppliesToTheFirstShowingOnly)
{
    TForm form;
    form.SetClientSize(200, 100);
    form.SetPosition(poScreenCenter);
    form.Show();
    // Centred as far as the frame, unknown before the first showing, allows.
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((form.geometry().center() - centre).manhattanLength(), 40);
    form.move(30, 40);
    form.Hide();
    form.Show();
    EXPECT_EQ(form.pos(), QPoint(30, 40));

    TForm designed;
    designed.SetClientSize(50, 50);
    designed.SetDesignedPosition(239, 171);
    designed.Show();
    EXPECT_EQ(designed.pos(), QPoint(239, 171));
}

TEST_F(FormTest, CloseRunsTheHandlerWhichMayRefuse)
{
    TForm* form = forms->Other;
    TCloseAction next = caNone;
    int closes = 0;
    form->OnClose = [&](QObject*, TCloseAction& action) {
        EXPECT_EQ(action, caHide);  // the default
        ++closes;
        action = next;
    };
    form->Show();
    form->Close();
    EXPECT_TRUE(form->isVisible());
    next = caHide;
    form->Close();
    EXPECT_FALSE(form->isVisible());

    // The close box goes the same way.
    form->Show();
    next = caNone;
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    next = caHide;
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(closes, 4);
    EXPECT_FALSE(Application->Terminated());  // not the main form
}

TEST_F(FormTest, ShowingActivatesOnceAndHidingHandsTheFocusBack)
{
    forms->Battle->Show();
    Settle();
    EXPECT_EQ(QGuiApplication::focusWindow(), forms->Battle->windowHandle());
    EXPECT_EQ(forms->BattleActivations, 1);
    EXPECT_EQ(Application->LastFocusedForm(), forms->Battle);

    forms->Battle->Show();  // already in front and focused
    Settle();
    EXPECT_EQ(forms->BattleActivations, 1);

    forms->Other->Show();
    Settle();
    EXPECT_EQ(forms->OtherActivations, 1);
    EXPECT_EQ(Application->FormBefore(forms->Other), forms->Battle);

    forms->Other->Close();  // like the Rules window's button
    Settle();
    EXPECT_EQ(QGuiApplication::focusWindow(), forms->Battle->windowHandle());
    EXPECT_EQ(forms->BattleActivations, 2);

    // Clicking from one form into the other activates it too.
    forms->Other->Show();
    Settle();
    forms->Battle->activateWindow();
    Settle();
    EXPECT_EQ(forms->BattleActivations, 3);
    EXPECT_EQ(forms->OtherActivations, 2);
}

TEST_F(FormTest, OwnMessageBoxAndAnotherApplicationAreNoActivation)
{
    forms->Battle->Show();
    Settle();
    ASSERT_EQ(forms->BattleActivations, 1);

    // A real box opened by the form takes the focus and gives it back.
    // The box is answered once it holds the focus (or after a while, so that a
    // box that never takes it fails below rather than hanging): a fixed delay
    // can come before the focus does on a loaded machine.
    QWindow* focusInBox = nullptr;
    QElapsedTimer waited;
    waited.start();
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr)
            return;
        QWindow* focus = QGuiApplication::focusWindow();
        if (focus != box->windowHandle() && waited.elapsed() < 5000)
            return;
        answer.stop();
        focusInBox = focus;
        QTest::keyClick(box, Qt::Key_Return);
    });
    answer.start(10);
    ShowMessage("box");
    Settle();
    EXPECT_NE(focusInBox, nullptr);
    EXPECT_NE(focusInBox, forms->Battle->windowHandle());
    EXPECT_EQ(QGuiApplication::focusWindow(), forms->Battle->windowHandle());
    EXPECT_EQ(forms->BattleActivations, 1);

    // Leaving for another application and coming back, as a desktop reports it.
    Application->FocusWindowChanged(nullptr);
    Application->FocusWindowChanged(forms->Battle->windowHandle());
    Settle();
    EXPECT_EQ(forms->BattleActivations, 1);
}

TEST_F(FormTest, ActivationHandlerRunsOutsideTheFocusChange)
{
    // The handler opens a modal box, as the battle window's does; it must run
    // from the event loop, after the focus change is complete.
    int boxes = 0;
    SetMessageAnswerer([&](const TMessageRequest&) {
        ++boxes;
        return int(mrOk);
    });
    forms->Battle->OnActivate = [&](QObject*) { MessageDlg("Расставьте.", mtConfirmation, mbOK); };
    forms->Battle->Show();
    EXPECT_EQ(boxes, 0);  // queued, not yet
    Settle();
    EXPECT_EQ(boxes, 1);
    SetMessageAnswerer({});
}

// Last: it ends the loop for good.
TEST_F(FormTest, ClosingTheMainFormTerminates)
{
    forms->Main->Show();
    EXPECT_FALSE(Application->Terminated());
    forms->Main->Close();
    EXPECT_FALSE(forms->Main->isVisible());
    EXPECT_TRUE(Application->Terminated());
    // The request is queued: a loop running now ends with code 0.
    EXPECT_EQ(QApplication::exec(), 0);
}

}  // namespace

namespace {

// A form of its own, outside the application's list, with a few controls in
// creation order and a menu bar.
class FormKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm>();
        form->SetClientSize(300, 200);
        menu = new TMainMenu(form.get());
        file = new TMenuItem(menu, "Меню");
        first = new TMenuItem(menu, "Новая игра");
        hidden = new TMenuItem(menu, "Установить флот");
        last = new TMenuItem(menu, "Выход");
        help = new TMenuItem(menu, "Справка");
        about = new TMenuItem(menu, "О программе");
        file->Add(first);
        file->Add(hidden);
        file->Add(last);
        help->Add(about);
        hidden->SetVisible(false);
        menu->Add(file);
        menu->Add(help);
        form->SetMenu(menu);
        for (TMenuItem* item : {first, hidden, last, about})
            item->OnClick = [this](QObject* sender) { chosen.push_back(sender); };
        QWidget* client = form->ClientArea();
        a = MakeButton(client, "A", 0);
        hiddenButton = MakeButton(client, "hidden", 30);
        disabled = MakeButton(client, "disabled", 60);
        b = MakeButton(client, "B", 90);
        hiddenButton->hide();
        disabled->setEnabled(false);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    TButton* MakeButton(QWidget* parent, const char* caption, int top)
    {
        auto* button = new TButton(parent);
        button->SetCaption(caption);
        button->setGeometry(10, top, 80, 24);
        button->OnClick = [this](QObject* sender) { chosen.push_back(sender); };
        return button;
    }

    // A key as the keyboard sends it: to the open menu, or to the focus.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* to = QApplication::activePopupWidget();
        if (to == nullptr)
            to = QApplication::focusWidget();
        if (to == nullptr)
            to = QApplication::activeWindow();
        ASSERT_NE(to, nullptr);
        QTest::keyClick(to, key, modifiers);
    }

    QAction* highlighted() const { return menu->MenuBar()->activeAction(); }

    // The titles drawn highlighted, read from the bar's painted picture: the
    // ones with a good part of their place in the highlight colour.
    std::vector<std::string> paintedTitles() const
    {
        QMenuBar* bar = menu->MenuBar();
        const QImage image = bar->grab().toImage();
        const QColor highlight = bar->palette().color(QPalette::Active, QPalette::Highlight);
        std::vector<std::string> titles;
        for (QAction* action : bar->actions()) {
            const QRect place = bar->actionGeometry(action);
            int lit = 0;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x)
                    lit += image.pixelColor(x, y) == highlight;
            if (lit > place.width() * place.height() / 3)
                titles.push_back(action->text().toStdString());
        }
        return titles;
    }

    std::unique_ptr<TForm> form;
    TMainMenu* menu = nullptr;
    TMenuItem *file = nullptr, *first = nullptr, *hidden = nullptr, *last = nullptr;
    TMenuItem *help = nullptr, *about = nullptr;
    TButton *a = nullptr, *hiddenButton = nullptr, *disabled = nullptr, *b = nullptr;
    std::vector<QObject*> chosen;
};

TEST_F(FormKeys, TabVisitsTheShownEnabledControlsInCreationOrder)
{
    a->setFocus();
    const std::vector<std::pair<Qt::KeyboardModifiers, QWidget*>> steps = {
        {Qt::NoModifier, b}, {Qt::NoModifier, a}, {Qt::ShiftModifier, b}, {Qt::ShiftModifier, a}};
    for (const auto& [modifiers, next] : steps) {
        Key(Qt::Key_Tab, modifiers);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    // Enter and Space press the focused button; the hidden one never.
    Key(Qt::Key_Return);
    Key(Qt::Key_Space);
    Key(Qt::Key_Enter);
    EXPECT_EQ(chosen, (std::vector<QObject*>{a, a, a}));
}

TEST_F(FormKeys, KeysNoControlTakesPressTheDefaultAndCancelButtons)
{
    auto* flat = new TSpeedButton(form->ClientArea());
    flat->setGeometry(100, 0, 80, 24);
    flat->show();
    flat->OnClick = [this](QObject* sender) { chosen.push_back(sender); };
    a->setEnabled(false);
    b->setEnabled(false);
    ASSERT_EQ(QApplication::focusWidget(), nullptr);  // nothing left to hold it
    form->SetDefaultButton(flat);
    form->SetCancelButton(flat);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape, Qt::Key_A})
        Key(key);
    EXPECT_EQ(chosen.size(), 4u);
    // A default button out of sight or out of use is not pressed.
    chosen.clear();
    form->SetDefaultButton(hiddenButton);
    form->SetCancelButton(disabled);
    Key(Qt::Key_Return);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(chosen.empty());
}

// The keys no control takes, against forms with one button that is both
// default and cancel, with a default and a cancel that differ, and with
// neither. The keypad's Enter is Return.
TEST(FormButtonKeys, EnterAndSpacePressTheDefaultEscapeTheCancel)
{
    enum Kind { OneButton, TwoButtons, NoButton };
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    const struct {
        Kind Form;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Pressed;  // the button's caption, or none
    } cases[] = {
        {OneButton, Qt::Key_Return, {}, "OK"},      {OneButton, Qt::Key_Enter, keypad, "OK"},
        {OneButton, Qt::Key_Space, {}, "OK"},       {OneButton, Qt::Key_Escape, {}, "OK"},
        {TwoButtons, Qt::Key_Return, {}, "OK"},     {TwoButtons, Qt::Key_Enter, keypad, "OK"},
        {TwoButtons, Qt::Key_Space, {}, "OK"},      {TwoButtons, Qt::Key_Escape, {}, "Отмена"},
        {NoButton, Qt::Key_Return, {}, nullptr},    {NoButton, Qt::Key_Enter, keypad, nullptr},
        {NoButton, Qt::Key_Space, {}, nullptr},     {NoButton, Qt::Key_Escape, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        TForm form;
        form.SetClientSize(300, 100);
        // Flat buttons take no focus: the keys reach the form.
        std::vector<QString> pressed;
        auto button = [&](const char* caption, int left) {
            auto* flat = new TSpeedButton(form.ClientArea());
            flat->SetCaption(caption);
            flat->setGeometry(left, 10, 80, 24);
            flat->OnClick = [&pressed, flat](QObject*) { pressed.push_back(flat->text()); };
            return flat;
        };
        TSpeedButton* ok = button("OK", 10);
        TSpeedButton* cancel = button("Отмена", 100);
        if (c.Form != NoButton)
            form.SetDefaultButton(ok);
        if (c.Form == OneButton)
            form.SetCancelButton(ok);
        if (c.Form == TwoButtons)
            form.SetCancelButton(cancel);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ASSERT_EQ(QApplication::focusWidget(), nullptr);
        QTest::keyClick(&form, c.Key, c.Modifiers);
        EXPECT_EQ(pressed, c.Pressed == nullptr ? std::vector<QString>{}
                                                : std::vector<QString>{QString(c.Pressed)});
    }
}

TEST_F(FormKeys, F10AndALoneAltGiveTheKeyboardToTheMenuBar)
{
    a->setFocus();
    for (const Qt::Key way : {Qt::Key_F10, Qt::Key_Alt}) {
        SCOPED_TRACE(way == Qt::Key_F10 ? "F10" : "Alt");
        Key(way);
        EXPECT_EQ(highlighted(), file->Action());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);  // highlighted, not opened
        Key(Qt::Key_Right);
        EXPECT_EQ(highlighted(), help->Action());
        Key(Qt::Key_Right);  // round to the first
        EXPECT_EQ(highlighted(), file->Action());
        Key(Qt::Key_Escape);
        EXPECT_EQ(highlighted(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), a);
    }
    EXPECT_TRUE(chosen.empty());

    // Down opens the menu at its first item; the arrows pass over the hidden
    // one; Enter chooses.
    Key(Qt::Key_F10);
    Key(Qt::Key_Down);
    ASSERT_EQ(QApplication::activePopupWidget(), file->SubMenu());
    EXPECT_EQ(file->SubMenu()->activeAction(), first->Action());
    Key(Qt::Key_Down);
    EXPECT_EQ(file->SubMenu()->activeAction(), last->Action());
    Key(Qt::Key_Return);
    EXPECT_EQ(chosen, (std::vector<QObject*>{last}));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // Escape in an open menu goes back to the bar, a second one leaves it.
    Key(Qt::Key_F10);
    Key(Qt::Key_Down);
    Key(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(highlighted(), file->Action());
    Key(Qt::Key_Escape);
    EXPECT_EQ(highlighted(), nullptr);
    EXPECT_EQ(chosen.size(), 1u);
}

// Where the keys go can always be seen: the title that has the keyboard is
// drawn highlighted, and once the menus close the control that had the focus
// has it again, its frame drawn.
TEST_F(FormKeys, TheTitleWithTheKeyboardIsHighlightedAndTheFrameComesBack)
{
    form->SetClientSize(300, 260);
    TStringGrid* grid = MakeSeaSizedGrid(form->ClientArea());
    grid->show();
    grid->setFocus();
    ASSERT_TRUE(CellFramed(grid, 1, 1));
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    const char* const none = "";
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::string Title;  // highlighted; none when the menus are closed
        bool Open;      // a drop-down is open
    } steps[] = {
        {Qt::Key_F10, {}, "Меню", false},
        {Qt::Key_Right, {}, "Справка", false},
        {Qt::Key_Right, {}, "Меню", false},  // round to the first
        {Qt::Key_Left, {}, "Справка", false},
        {Qt::Key_Escape, {}, none, false},
        {Qt::Key_Alt, {}, "Меню", false},
        {Qt::Key_Escape, {}, none, false},
        {Qt::Key_F10, {}, "Меню", false},
        {Qt::Key_F10, {}, none, false},  // F10 again leaves, as Alt does
        {Qt::Key_Alt, {}, "Меню", false},
        {Qt::Key_Alt, {}, none, false},
        {Qt::Key_F10, {}, "Меню", false},
        {Qt::Key_Enter, keypad, "Меню", true},
        {Qt::Key_Right, {}, "Справка", true},
        {Qt::Key_Escape, {}, "Справка", false},  // back to the bar
        {Qt::Key_Escape, {}, none, false},
        {Qt::Key_F10, {}, "Меню", false},
        {Qt::Key_Down, {}, "Меню", true},
        {Qt::Key_F10, {}, none, false},  // out of an open drop-down at once
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(&step - steps);
        Key(step.Key, step.Modifiers);
        EXPECT_EQ(paintedTitles(), step.Title.empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{step.Title});
        EXPECT_EQ(QApplication::activePopupWidget() != nullptr, step.Open);
        const bool closed = step.Title.empty();
        EXPECT_EQ(QApplication::focusWidget() == grid, closed);
        EXPECT_EQ(CellFramed(grid, 1, 1), closed);
    }
    EXPECT_TRUE(chosen.empty());
    // The keypad's Enter chooses an item as Return does.
    Key(Qt::Key_F10);
    Key(Qt::Key_Down);
    Key(Qt::Key_Enter, keypad);
    EXPECT_EQ(chosen, (std::vector<QObject*>{first}));
}

}  // namespace
