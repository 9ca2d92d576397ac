// Forms and the application object: showing, hiding, closing, the frame
// and placement, and the rule for when a form counts as activated.
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/Menus.h"
#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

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

TEST_F(FormTest, BorderStylesSetTheTitleBarButtons)
{
    TForm single;
    single.SetBorderStyle(bsSingle, true);
    const Qt::WindowFlags s = single.windowFlags();
    EXPECT_TRUE(s & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(s & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(s & Qt::WindowMaximizeButtonHint);

    TForm dialog;
    dialog.SetBorderStyle(bsDialog, false);
    const Qt::WindowFlags d = dialog.windowFlags();
    EXPECT_TRUE(d & Qt::WindowTitleHint);
    EXPECT_FALSE(d & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(d & Qt::WindowSystemMenuHint);

    TForm none;
    none.SetBorderStyle(bsNone, false);
    EXPECT_TRUE(none.windowFlags() & Qt::FramelessWindowHint);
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
    QWindow* focusInBox = nullptr;
    QTimer::singleShot(50, [&] {
        focusInBox = QGuiApplication::focusWindow();
        if (QWidget* box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Return);
    });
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
