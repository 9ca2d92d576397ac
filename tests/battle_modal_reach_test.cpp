// An assistive tool while a modal box is open: it presses every menu item,
// button and control it can find, of every window (hidden ones too, as a
// tool that walked them before would still hold them), and writes into
// every text. The box blocks all of it, as it blocks the mouse and the
// keys; once the box is closed the game is where the box's own answer
// leaves it. The box itself answers as usual.
#include "support/AccessibleTree.h"
#include "support/BattleDriver.h"
#include "support/BoxClicker.h"
#include "support/GameForms.h"
#include "support/RandomClock.h"
#include "game/Global1.h"
#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"
#include "toolkit/Application.h"
#include "toolkit/Memo.h"
#include "toolkit/Menus.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every interface a tool could hold: the program's tree, each window's with
// its hidden controls (not Qt's inner parts, which no tree lists), and the
// menu items (of closed drop-downs too).
std::vector<QAccessibleInterface*> EverythingFound()
{
    std::vector<QAccessibleInterface*> found;
    const auto add = [&found](QObject* object) {
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object)) {
            const std::vector<QAccessibleInterface*> tree = AccessibleTree(iface);
            found.insert(found.end(), tree.begin(), tree.end());
        }
    };
    add(qApp);
    for (QWidget* form : std::initializer_list<QWidget*>{Form1, Form2, Form3, Form4}) {
        add(form);
        for (QWidget* control : form->findChildren<QWidget*>())
            if (!control->objectName().startsWith(QLatin1String("qt_")))
                add(control);
    }
    for (TMenuItem* item : Form1->findChildren<TMenuItem*>())
        add(item->Action());
    return found;
}

// What a tool does to all of them: every action, offered or not, and a
// write into every text.
void ActOnEverythingBehind(QMessageBox* box)
{
    const QStringList actions{QAccessibleActionInterface::pressAction(),
                              QAccessibleActionInterface::showMenuAction(),
                              QAccessibleActionInterface::setFocusAction(),
                              QAccessibleActionInterface::toggleAction()};
    for (QAccessibleInterface* iface : EverythingFound()) {
        const auto* widget = qobject_cast<const QWidget*>(iface->object());
        if (!iface->isValid() || (widget != nullptr && widget->window() == box))
            continue;
        if (QAccessibleActionInterface* act = iface->actionInterface()) {
            EXPECT_EQ(act->actionNames(), QStringList())
                << "offered behind the box: " << iface->text(QAccessible::Name).toStdString() << " ("
                << (iface->object() ? iface->object()->metaObject()->className() : "no object") << ")";
            for (const QString& name : actions)
                act->doAction(name);
        }
        if (QAccessibleEditableTextInterface* edit = iface->editableTextInterface()) {
            edit->replaceText(0, 1 << 20, QStringLiteral("written"));
            edit->insertText(0, QStringLiteral("written"));
        }
        iface->setText(QAccessible::Value, QStringLiteral("written"));
    }
}

// The box's own button of that text, as a user presses it.
void Answer(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text) {
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString();
    box->reject();
}

class ToolBehindTheBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateGameForms();
        // Shown, as a tool finds it; the activation's prompt, queued behind
        // the focus change, answered first.
        BoxRecorder prompt;
        Form1->Show();
        ASSERT_TRUE(QTest::qWaitFor([&prompt] { return !prompt.Boxes.empty(); }));
        rules = Form3->Memo1->Lines();
    }

    // Runs `opening`, which opens a box; while it is up the tool acts on
    // everything, then the box is answered with `answer`.
    void DuringTheBox(const std::function<void()>& opening, const QString& answer)
    {
        bool seen = false;
        WhenBoxOpens([&seen, answer](QMessageBox* box) {
            seen = true;
            ActOnEverythingBehind(box);
            Answer(box, answer);
        });
        opening();
        ASSERT_TRUE(seen) << "no box opened";
    }

    void ExpectNothingElseHappened() const
    {
        EXPECT_FALSE(Application->Terminated());
        EXPECT_FALSE(Form2->isVisible());
        EXPECT_FALSE(Form3->isVisible());
        EXPECT_EQ(Form3->Memo1->Lines(), rules);
        EXPECT_EQ(OpenMessageBox(), nullptr);
    }

    ScopedRandomClock clock{31337};
    QStringList rules;
};

TEST_F(ToolBehindTheBox, StartOfTheBattle)
{
    const ShipRun last = PlacementOneShipFromBattle();
    DuringTheBox([last] { OfferShip(Form1->sgSea, last); }, QStringLiteral("OK"));

    EXPECT_TRUE(GameOn);
    EXPECT_EQ(Form1->PlacedCount, 10);
    EXPECT_EQ(Form1->status1->PanelText(0), "Ваш ход");
    EXPECT_TRUE(Form1->SgSea3->isEnabled());
    EXPECT_FALSE(Form1->sgSea->isEnabled());
    ExpectNothingElseHappened();
}

TEST_F(ToolBehindTheBox, BreakOffQuestion)
{
    {
        BoxRecorder quiet;
        StartBattle(quiet);
        const TCellPos ship = CellsWith(EnemySea, scShip).front();
        ClickCell(Form1->SgSea3, Qt::LeftButton, ship.X, ship.Y);
    }
    const GameSnapshot battle = TakeSnapshot();
    DuringTheBox([] { Form1->N2->Click(); }, QStringLiteral("&No"));

    EXPECT_TRUE(TakeSnapshot() == battle);
    ExpectNothingElseHappened();
}

TEST_F(ToolBehindTheBox, Victory)
{
    const TCellPos last = BattleOneHitFromVictory();
    ASSERT_TRUE(GameOn);
    DuringTheBox([last] { ClickCell(Form1->SgSea3, Qt::LeftButton, last.X, last.Y); },
                 QStringLiteral("OK"));

    EXPECT_FALSE(GameOn);
    EXPECT_EQ(Form1->SunkCount, 10);
    EXPECT_FALSE(Form1->SgSea3->isEnabled());
    EXPECT_FALSE(Form1->sgSea->isEnabled());
    ExpectNothingElseHappened();
}

TEST_F(ToolBehindTheBox, Defeat)
{
    std::vector<TCellPos> water;
    {
        BoxRecorder quiet;
        StartBattle(quiet);
        water = CellsWith(EnemySea, scHalo);
        const std::vector<TCellPos> free = CellsWith(EnemySea, scFree);
        water.insert(water.end(), free.begin(), free.end());
        while (Form1->HitsTaken < 19 && !water.empty()) {
            ClickCell(Form1->SgSea3, Qt::LeftButton, water.back().X, water.back().Y);
            water.pop_back();
        }
    }
    ASSERT_EQ(Form1->HitsTaken, 19);
    DuringTheBox(
        [&water] {
            while (GameOn && !water.empty()) {
                ClickCell(Form1->SgSea3, Qt::LeftButton, water.back().X, water.back().Y);
                water.pop_back();
            }
        },
        QStringLiteral("OK"));

    EXPECT_FALSE(GameOn);
    EXPECT_EQ(Form1->HitsTaken, 20);
    EXPECT_EQ(Form1->PlacedCount, 10);
    EXPECT_FALSE(Form1->SgSea3->isEnabled());
    EXPECT_FALSE(Form1->sgSea->isEnabled());
    // Every one of the player's ship cells is hit, and nothing else is marked
    // "X": no shot of a fresh game.
    int hits = 0;
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y)
            hits += Form1->sgSea->Cells(x, y) == "X";
    EXPECT_EQ(hits, 20);
    ExpectNothingElseHappened();
}

// Without a box, the tool opens Rules through its item of the closed
// drop-down; the Rules text reads and selects, and offers no editing.
TEST_F(ToolBehindTheBox, TheRulesTextOffersNoEditing)
{
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(Form1->N6->Action());
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->actionInterface(), nullptr);
    EXPECT_EQ(item->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(Form3->isVisible());
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(Form3->Memo1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->editableTextInterface(), nullptr);
    EXPECT_TRUE(text->state().readOnly);
    EXPECT_FALSE(text->state().editable);
    ASSERT_NE(text->textInterface(), nullptr);
    EXPECT_EQ(text->textInterface()->text(0, text->textInterface()->characterCount()), rules.join(u'\n'));
    text->textInterface()->setSelection(0, 3, 8);
    int start = 0;
    int end = 0;
    text->textInterface()->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(3, 8));
    text->setText(QAccessible::Value, QStringLiteral("written"));
    EXPECT_EQ(Form3->Memo1->Lines(), rules);
    Form3->close();
}

}  // namespace
