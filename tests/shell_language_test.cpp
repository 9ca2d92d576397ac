// The game in the desktop's language: chosen through the real environment in
// a child process of this program, and the battle window built in English.
#include "game/Start.h"
#include "game/Unit1.h"
#include "support/BattleDriver.h"
#include "support/GameForms.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Memo.h"
#include "toolkit/Translation.h"
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <algorithm>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

const char* const ChildVariable = "ZALPONOS_LANGUAGE_CHILD";

// Run by the test below in a child process started with the desktop's
// variables: the language chosen and a text of the battle window in it.
TEST(DesktopLanguageChild, Report)
{
    if (qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP() << "run in a child process by DesktopLanguage";
    const QString language = TranslateApplication();
    std::printf("language=%s\ncaption=%s\n", qPrintable(language),
                qPrintable(QCoreApplication::translate("TForm1", "Игра \"Залпонос\"")));
    std::fflush(stdout);
}

struct Desktop {
    QStringList Variables;  // NAME=value, on top of an environment without any
    QString Language;
    QString Caption;
};

TEST(DesktopLanguage, ChosenFromTheEnvironmentAsQtReadsIt)
{
    const QString english = QStringLiteral("Game \"Zalponos\"");
    const QString russian = QStringLiteral("Игра \"Залпонос\"");
    const std::vector<Desktop> desktops = {
        {{"LANG=en_US.UTF-8"}, "en", english},
        {{"LANGUAGE=en:ru", "LANG=ru_RU.UTF-8"}, "en", english},
        {{"LC_MESSAGES=en_GB.UTF-8", "LANG=ru_RU.UTF-8"}, "en", english},
        {{"LANGUAGE=de:ru", "LANG=de_DE.UTF-8"}, "ru", russian},
        {{"LC_ALL=C", "LANG=en_US.UTF-8"}, "ru", russian},
        {{"LANG=POSIX"}, "ru", russian},
        {{}, "ru", russian},
    };
    for (const Desktop& desktop : desktops) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            environment.remove(QString::fromLatin1(name));
        for (const QString& variable : desktop.Variables)
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        environment.insert(QString::fromLatin1(ChildVariable), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=DesktopLanguageChild.Report")});
        ASSERT_TRUE(child.waitForFinished(30000)) << qPrintable(desktop.Variables.join(u' '));
        const QString report = QString::fromUtf8(child.readAllStandardOutput());
        const QString where = desktop.Variables.join(u' ');
        EXPECT_EQ(child.exitCode(), 0) << qPrintable(where);
        EXPECT_TRUE(report.contains(QStringLiteral("language=") + desktop.Language + u'\n'))
            << qPrintable(where) << "\n" << qPrintable(report);
        EXPECT_TRUE(report.contains(QStringLiteral("caption=") + desktop.Caption + u'\n'))
            << qPrintable(where) << "\n" << qPrintable(report);
    }
}

// The whole of this program's windows are built in English: every test below
// sees them so, and no other test of the game shares this program.
class EnglishBattleWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NE(InstallTranslation(QStringLiteral("zalponos"), QStringLiteral("en")), nullptr);
        CreateGameForms();
    }
};

TEST_F(EnglishBattleWindow, ColumnsAreLetteredAToJOnBothSeas)
{
    for (int i = 1; i <= SeaSize; ++i) {
        const QString letter(QChar(u'A' + i - 1));
        EXPECT_EQ(ColLetters[i], 'A' + i - 1) << i;
        EXPECT_EQ(Form1->SgSea3->Cells(i, 0), letter) << i;
        EXPECT_EQ(Form1->sgSea->Cells(i, 0), letter) << i;
    }
    EXPECT_EQ(Form1->sgSea->Cells(0, 10), QStringLiteral("10"));
    EXPECT_TRUE(Form1->sgSea2->Cells(1, 0).isEmpty());
}

TEST_F(EnglishBattleWindow, TitleCaptionsAndTheComputersShotInEnglish)
{
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Game \"Zalponos\""));
    EXPECT_EQ(Form1->Label1->Caption(), QStringLiteral("Enemy's sea"));
    EXPECT_EQ(Form1->Label4->Caption(), QStringLiteral("1-deck"));
    EXPECT_EQ(Form1->Label11->Caption(), QStringLiteral("4-deck"));

    BoxRecorder boxes;
    StartBattle(boxes);
    ClickCell(Form1->SgSea3, Qt::LeftButton, 1, 1);
    // "(A 1)" to "(J 10)": the letter of the shot read from ColLetters.
    EXPECT_TRUE(Form1->Label3->Caption().contains(QRegularExpression(QStringLiteral("^\\([A-J] \\d+\\)$"))))
        << qPrintable(Form1->Label3->Caption());
}

bool HasCyrillic(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// Every text the program's windows show: titles, labels, buttons, menus, the
// rules, the status panels.
QStringList ShownTexts()
{
    QStringList texts;
    for (TForm* form : Application->Forms()) {
        texts << form->windowTitle();
        for (const auto* label : form->findChildren<QLabel*>())
            texts << label->text();
        for (const auto* button : form->findChildren<QAbstractButton*>())
            texts << button->text();
        for (const auto* action : form->findChildren<QAction*>())
            texts << action->text();
        for (const auto* memo : form->findChildren<TMemo*>())
            texts << memo->Lines();
    }
    for (int panel = 0; panel < Form1->status1->PanelCount(); ++panel)
        texts << Form1->status1->PanelText(panel);
    return texts;
}

TEST_F(EnglishBattleWindow, NoRussianInAnyWindowOrBoxOverAWholeGame)
{
    BoxRecorder boxes;
    QStringList seen = ShownTexts();
    // The refusals' boxes first.
    StartNewGame(boxes);
    OfferShip(Form1->sgSea, 1, 1, 1, 1);
    OfferShip(Form1->sgSea, 2, 2, 2, 2);
    for (int col = 3; col <= 9; col += 2)
        OfferShip(Form1->sgSea, col, 5, col, 5);
    // Every enemy ship sunk, the status panels read after each shot.
    StartBattle(boxes);
    seen << ShownTexts();
    QStringList status;
    for (const auto& ship : ShipsOn(EnemySea))
        for (const TCellPos cell : ship) {
            ClickCell(Form1->SgSea3, Qt::LeftButton, cell.X, cell.Y);
            status << Form1->status1->PanelText(0) << Form1->status1->PanelText(1);
        }
    seen << status << boxes.Texts() << ShownTexts();

    for (const QString& text : seen)
        EXPECT_FALSE(HasCyrillic(text)) << qPrintable(text);
    // The computer's answer may write "Your move" over a kill; after the
    // last one it does not answer.
    const QString lastShipLength = QString::number(ShipsOn(EnemySea).back().size());
    EXPECT_EQ(Form1->status1->PanelText(0), QStringLiteral("You sank a %1-deck ship").arg(lastShipLength));
    EXPECT_TRUE(boxes.Texts().contains(QStringLiteral("Ships of this kind have already been chosen.")));
    EXPECT_TRUE(boxes.Texts().contains(QStringLiteral("A wrong position has been chosen for the ship.")));
    EXPECT_TRUE(boxes.Texts().contains(QStringLiteral("The fleets of the player and the enemy are placed")
                                       + QChar(13) + QStringLiteral("Your move")));
    EXPECT_EQ(boxes.Texts().last(), QStringLiteral("Congratulations, you have won!"));
}

}  // namespace
