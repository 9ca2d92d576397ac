// Message boxes: the answerer that tests install, and the real modal box.
#include "support/BoxClicker.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Message boxes are tested in two ways. With an answerer installed, MessageDlg and ShowMessage
// hand it a request and no user is needed; without one they open a real QMessageBox. A real box
// holds up its caller until it is closed, so each test gives WhenBoxOpens its reaction before
// making the call. The answerer outlives a single call, so its fixture removes it and the later
// tests get real boxes.
class AnswererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageAnswerer([this](const TMessageRequest& request) {
            requests.push_back(request);
            // Read at the time of each call, so a test can change the answer between two boxes.
            return answer;
        });
    }
    // The installed lambda holds this fixture's address, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { SetMessageAnswerer({}); }

    std::vector<TMessageRequest> requests;
    int answer = mrYes;
};

TEST_F(AnswererTest, EachKindOfBoxReachesTheAnswererWithItsCaptionAndButtons)
{
    EXPECT_EQ(MessageDlg("A?", mtWarning, TMsgDlgButtons(mbYes) | mbNo), mrYes);
    answer = mrOk;
    EXPECT_EQ(MessageDlg("B.", mtConfirmation, mbOK), mrOk);
    ShowMessage("first\rsecond");

    // Stops the test here if a request is missing, as the lines below index the vector.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Type, mtWarning);
    EXPECT_EQ(requests[0].Caption, "Warning");
    EXPECT_EQ(requests[0].Text, "A?");
    EXPECT_EQ(requests[0].Buttons, TMsgDlgButtons(mbYes) | mbNo);
    EXPECT_EQ(requests[1].Type, mtConfirmation);
    EXPECT_EQ(requests[1].Caption, "Confirm");
    EXPECT_EQ(requests[1].Buttons, TMsgDlgButtons(mbOK));
    EXPECT_EQ(requests[2].Type, mtCustom);
    EXPECT_EQ(requests[2].Caption, Application->Title());
    EXPECT_EQ(requests[2].Buttons, TMsgDlgButtons(mbOK));
    EXPECT_EQ(requests[2].Text, "first\rsecond");  // unchanged, the lone CR included
}

// Sorts by where the buttons are on screen, because the order of buttons() need not be that of the
// layout. The box must already be laid out, so this is called from within WhenBoxOpens.
std::vector<QAbstractButton*> ButtonsLeftToRight(QMessageBox* box)
{
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : box->buttons())
        buttons.push_back(button);
    std::sort(buttons.begin(), buttons.end(), [box](QAbstractButton* a, QAbstractButton* b) {
        // A button's own x() is relative to its direct parent, so both are converted to the box's
        // coordinates.
        return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
    });
    return buttons;
}

class RealBoxTest : public ::testing::Test {
protected:
    // The box takes the active window as its parent, so the owner has to be active before a test
    // begins. If the wait fails, the assertion keeps the test's body from running.
    void SetUp() override
    {
        owner.setWindowTitle("owner");
        owner.resize(200, 100);
        owner.show();
        owner.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    }
    QWidget owner;
};

TEST_F(RealBoxTest, WarningWithYesAndNoIsModalOverTheActiveWindow)
{
    // Shows that the reaction ran at all; without it, expectations inside the lambda that were not
    // reached would go unnoticed.
    bool inspected = false;
    WhenBoxOpens([&](QMessageBox* box) {
        inspected = true;
        EXPECT_EQ(box->parentWidget(), &owner);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(box->windowTitle(), "Warning");
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        // The lone CR of the text passed in is shown as a line feed, which the answerer's request
        // does not do.
        EXPECT_EQ(box->text(), "line1\nline2");
        EXPECT_EQ(box->accessibleName(), "line1\nline2");
        const auto buttons = ButtonsLeftToRight(box);
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0]->text(), "&Yes");
        EXPECT_EQ(buttons[1]->text(), "&No");
        // The click closes the box, which lets MessageDlg return with mrNo.
        buttons[1]->click();
    });
    EXPECT_EQ(MessageDlg("line1\rline2", mtWarning, TMsgDlgButtons(mbYes) | mbNo), mrNo);
    EXPECT_TRUE(inspected);

    WhenBoxOpens([](QMessageBox* box) { ButtonsLeftToRight(box).at(0)->click(); });
    EXPECT_EQ(MessageDlg("again", mtWarning, TMsgDlgButtons(mbYes) | mbNo), mrYes);
}

TEST_F(RealBoxTest, EnterAndTheKeypadsEnterPressTheFirstButton)
{
    // Qt tells the two keys apart: the main one is Key_Return, the keypad's is Key_Enter with the
    // keypad modifier.
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
        WhenBoxOpens([modifiers](QMessageBox* box) {
            QTest::keyClick(box, modifiers ? Qt::Key_Enter : Qt::Key_Return, modifiers);
        });
        EXPECT_EQ(MessageDlg("?", mtWarning, TMsgDlgButtons(mbYes) | mbNo), mrYes);
    }
}

TEST_F(RealBoxTest, EscapeAndTheCloseBoxGiveTheBoxsWayOut)
{
    // With Yes and No on offer, leaving the box counts as No, by Escape here and by closing the
    // window next.
    WhenBoxOpens([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(MessageDlg("?", mtWarning, TMsgDlgButtons(mbYes) | mbNo), mrNo);

    WhenBoxOpens([](QMessageBox* box) { box->close(); });
    EXPECT_EQ(MessageDlg("?", mtWarning, TMsgDlgButtons(mbYes) | mbNo), mrNo);

    WhenBoxOpens([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), "Confirm");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // With OK as the only button, Escape gives mrOk, so a caller sees no difference between the
    // two.
    EXPECT_EQ(MessageDlg("placed.", mtConfirmation, mbOK), mrOk);
}

TEST_F(RealBoxTest, F1AndF6SayTheBoxsTextAndHowToAnswerItAsTheFocusedButtonsName)
{
    QStringList said;
    WhenBoxOpens([&said](QMessageBox* box) {
        // The box may be open before it has the keyboard focus, and the keys below are sent to the
        // focused button.
        ASSERT_TRUE(QTest::qWaitFor([box] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == box; }));
        QWidget* focused = QApplication::focusWidget();
        for (const Qt::Key key : {Qt::Key_F1, Qt::Key_F6}) {
            QTest::keyClick(focused, key);
            // The focus comes back to the button, which a screen reader then presents.
            EXPECT_TRUE(QTest::qWaitFor([focused] { return QApplication::focusWidget() == focused; }));
            // Collected after each key. That both texts come out the same shows that the second
            // key builds the name afresh instead of adding to the first.
            said << focused->accessibleName();
        }
        EXPECT_EQ(box->text(), "Start again?");  // the box looks as it did
        QTest::keyClick(focused, Qt::Key_Escape);
    });
    EXPECT_EQ(MessageDlg("Start again?", mtWarning, TMsgDlgButtons(mbYes) | mbNo), mrNo);
    EXPECT_EQ(said, (QStringList{"Start again? Enter, Yes. Escape, No.", "Start again? Enter, Yes. Escape, No."}));

    WhenBoxOpens([&said](QMessageBox* box) {
        ASSERT_TRUE(QTest::qWaitFor([box] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == box; }));
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused, Qt::Key_F1);
        EXPECT_TRUE(QTest::qWaitFor([focused] { return QApplication::focusWidget() == focused; }));
        // Replaces the two texts of the first box, so that only this one is compared. The way out
        // by Escape is left unsaid when there is a single button.
        said = {focused->accessibleName()};
        QTest::keyClick(focused, Qt::Key_Return);
    });
    EXPECT_EQ(MessageDlg("Placed.", mtConfirmation, mbOK), mrOk);
    EXPECT_EQ(said, QStringList{"Placed. Enter, OK."});
}

TEST_F(RealBoxTest, PlainBoxHasNoIconOneOkAndTheApplicationTitle)
{
    bool inspected = false;
    WhenBoxOpens([&](QMessageBox* box) {
        inspected = true;
        EXPECT_EQ(box->windowTitle(), Application->Title());
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->text(), "a\r\nb");  // a CR before a LF is left alone
        const auto buttons = ButtonsLeftToRight(box);
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0]->text(), "OK");
        QTest::keyClick(box, Qt::Key_Return);
    });
    ShowMessage("a\r\nb");
    EXPECT_TRUE(inspected);
    // Once ShowMessage has returned, no modal box may be left to block the other windows.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
