// The game in the desktop's language: chosen through the real environment in
// a child process of this program, and the battle window built in English.
#include "game/Start.h"
#include "game/Unit1.h"
#include "support/BattleDriver.h"
#include "support/GameForms.h"
#include "support/RandomClock.h"
#include "game/Global1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Memo.h"
#include "toolkit/Translation.h"
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

const char* const ChildVariable = "ZALPONOS_LANGUAGE_CHILD";

// Run by the test below in a child process started with the desktop's
// variables: the language chosen and a text of the battle window in it.
// Registered only in that child, so that it is no test of its own.
class DesktopLanguageChild : public ::testing::Test {
public:
    void TestBody() override
    {
        const QString language = TranslateApplication();
        std::printf("language=%s\ncaption=%s\n", qPrintable(language),
                    qPrintable(QCoreApplication::translate("TForm1", "Игра \"Залпонос\"")));
        std::fflush(stdout);
    }
};
const bool childRegistered = [] {
    if (qEnvironmentVariableIsEmpty(ChildVariable))
        return false;
    ::testing::RegisterTest("DesktopLanguageChild", "Report", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new DesktopLanguageChild; });
    return true;
}();

struct Desktop {
    QStringList Variables;  // NAME=value, on top of an environment without any
    QString Language;
    QString Caption;
};

TEST(DesktopLanguage, ChosenFromTheEnvironmentAsQtReadsIt)
{
    const QString english = QStringLiteral("Zalponos");
    const QString russian = QStringLiteral("Игра \"Залпонос\"");
    const std::vector<Desktop> desktops = {
        // Qt reads the names alone: no en_US locale need be installed, and
        // LANGUAGE counts in the C locale, unlike the C library's gettext.
        {{"LANG=en_US.UTF-8"}, "en", english},
        {{"LANGUAGE=en", "LC_ALL=C"}, "en", english},
        {{"LANGUAGE=en:ru", "LANG=ru_RU.UTF-8"}, "en", english},
        {{"LC_MESSAGES=en_GB.UTF-8", "LANG=ru_RU.UTF-8"}, "en", english},
        {{"LANGUAGE=de:ru", "LANG=de_DE.UTF-8"}, "ru", russian},
        // A language the game lacks gets English; no language at all, the
        // code's Russian.
        {{"LANG=de_DE.UTF-8"}, "en", english},
        {{"LANGUAGE=uk", "LANG=uk_UA.UTF-8"}, "en", english},
        {{"LANGUAGE=fr", "LC_ALL=C"}, "en", english},
        {{"LC_ALL=C", "LANG=en_US.UTF-8"}, "ru", russian},
        {{"LANG=C.UTF-8"}, "ru", russian},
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
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Zalponos"));
    EXPECT_EQ(Form1->Label1->Caption(), QStringLiteral("Enemy's sea"));
    EXPECT_EQ(Form1->Label4->Caption(), QStringLiteral("1-cell"));
    EXPECT_EQ(Form1->Label11->Caption(), QStringLiteral("4-cell"));

    BoxRecorder boxes;
    StartBattle(boxes);
    ClickCell(Form1->SgSea3, Qt::LeftButton, 1, 1);
    // "(A 1)" to "(J 10)": the letter of the shot read from ColLetters.
    EXPECT_TRUE(Form1->Label3->Caption().contains(QRegularExpression(QStringLiteral("^\\([A-J] \\d+\\)$"))))
        << qPrintable(Form1->Label3->Caption());
}

// A text shown, the Russian it is made from, and the English expected.
struct Worded {
    QString Shown;
    const char* Russian;
    const char* English;
};

void ExpectWordForWord(const std::vector<Worded>& texts)
{
    for (const Worded& text : texts)
        EXPECT_EQ(text.Shown, QString::fromUtf8(text.English)) << text.Russian;
}

TEST_F(EnglishBattleWindow, EveryCaptionOfTheFourWindowsWordForWord)
{
    TForm1* f = Form1;
    ExpectWordForWord({
        {f->N1->Caption(), "Меню", "Game"},
        {f->miSetNavy->Caption(), "Установить флот", "Set up the fleet"},
        {f->N2->Caption(), "Новая игра", "New game"},
        {f->N3->Caption(), "Выход", "Quit"},
        {f->N4->Caption(), "Справка", "Help"},
        {f->N5->Caption(), "О программе", "About"},
        {f->N6->Caption(), "Правила игры", "Rules"},
        {f->BitBtn1->text(), "РАССТАВИТЬ ФЛОТ ПРОТИВНИКА", "PLACE THE ENEMY FLEET"},
        {f->BitBtn2->text(), "Начать игру", "Start the game"},
        {f->Label2->Caption(), "Поле игрока", "Your sea"},
        {f->Label5->Caption(), "2-трубн.", "2-cell"},
        {f->Label6->Caption(), "3-трубн.", "3-cell"},
        {f->Label7->Caption(), "4-трубн.", "4-cell"},
        {f->Label8->Caption(), "1-трубн.", "1-cell"},
        {f->Label9->Caption(), "2-трубн.", "2-cell"},
        {f->Label10->Caption(), "3-трубн.", "3-cell"},
        {Form2->windowTitle(), "О программе", "About"},
        {Form2->Label1->Caption(), "Залпонос", "Zalponos"},
        {Form2->Label2->Caption(), "Курсовая работа, группа ПИ-21", "Student project, group PI-21"},
        {Form2->Label3->Caption(), "Автор: участник учебного проекта", "Author: a member of the student project"},
        {Form2->Label4->Caption(), "Кафедра прикладной информатики", "Department of Applied Informatics"},
        {Form2->Label5->Caption(), "Технический университет", "Technical University"},
        {Form2->Button1->text(), "OK", "OK"},
        {Form3->windowTitle(), "Правила игры", "Rules of the game"},
        {Form3->SpeedButton1->text(), "Всё ясно %-)", "Got it %-)"},
        {Form4->Label1->Caption(), "Залпонос", "Zalponos"},
        {Form4->accessibleName(), "Залпонос", "Zalponos"},
        {Form4->SpeedButton1->text(), "OK", "OK"},
    });
}

TEST_F(EnglishBattleWindow, TheRulesLineByLine)
{
    // The English keeps the Russian's 32 lines, its blank lines where they
    // are and a blank at the end of the lines that end in one.
    const QStringList english = {
        "<- Zalponos ->",
        "Version 1.1",
        "User's Manual :))))",
        "",
        "Rules of the game",
        "---------------------------",
        "The game is meant for children aged 3 to 32",
        "The game is played against the computer. ",
        "",
        "Using the program",
        "-------------------------------------------------",
        "To begin the game, both fleets must be placed:",
        "yours and the computer's. You place yours at the",
        "start of every new game (Game -> New game). ",
        "To place a ship, select its cells with the left",
        "mouse button, then confirm it with the right one.",
        "",
        "",
        "",
        "The game",
        "----------",
        "The sides fire in turn, one shot each, ",
        "even when a shot hits or sinks a ship.",
        "The first shot ",
        "is always yours. ",
        "",
        "",
        "",
        "",
        "A student project of the Department of Applied Informatics",
        "",
        "",
    };
    const QStringList shown = Form3->Memo1->Lines();
    ASSERT_EQ(shown.size(), english.size());
    for (qsizetype line = 0; line < english.size(); ++line)
        EXPECT_EQ(shown[line], english[line]) << "line " << line + 1;
}

// Status texts and boxes as a battle brings them, the computer aimed so that
// each shows: a hit of the player's that the computer's miss leaves in place,
// the computer's hits on the four-deck ship at А1 to Г1 until it sinks, and a
// kill of the player's.
TEST_F(EnglishBattleWindow, StatusTextsAndBoxesOfABattleWordForWord)
{
    ScopedRandomClock clock{1000, 0};
    BoxRecorder boxes;
    QString whileFleetsPlacedBox;
    boxes.WhileOpen = [&](const RecordedBox&) { whileFleetsPlacedBox = Form1->status1->PanelText(0); };
    StartNewGame(boxes);
    EXPECT_EQ(Form1->status1->PanelText(1), QStringLiteral("Place your ships"));
    StartBattle(boxes);
    boxes.WhileOpen = nullptr;
    EXPECT_EQ(whileFleetsPlacedBox, QStringLiteral("The enemy fleet is in place"));
    EXPECT_EQ(Form1->status1->PanelText(0), QStringLiteral("Your turn"));

    auto water = [](TCellPos c) { return PlayerSea(c.X, c.Y).State != scShip; };
    std::vector<TCellPos> enemyWater = CellsWith(EnemySea, scFree);
    auto fire = [&](TCellPos at, const std::function<bool(TCellPos)>& answer) {
        ASSERT_TRUE(AimComputer(clock, answer));
        ClickCell(Form1->SgSea3, Qt::LeftButton, at.X, at.Y);
    };
    auto fireAtWater = [&](const std::function<bool(TCellPos)>& answer) {
        fire(enemyWater.back(), answer);
        enemyWater.pop_back();
    };
    std::vector<TCellPos> ship;
    for (const auto& s : ShipsOn(EnemySea))
        if (s.size() == 2)
            ship = s;
    ASSERT_EQ(ship.size(), 2u);

    fire(ship[0], water);
    EXPECT_EQ(Form1->status1->PanelText(0), QStringLiteral("You hit an enemy ship"));
    fireAtWater([](TCellPos c) { return c == TCellPos{1, 1}; });
    EXPECT_EQ(Form1->status1->PanelText(1), QStringLiteral("The enemy hit your ship"));
    EXPECT_EQ(Form1->status1->PanelText(0), QStringLiteral("Your turn"));
    EXPECT_EQ(Form1->Label3->Caption(), QStringLiteral("(A 1)"));
    for (int col = 2; col <= 4; ++col)
        fireAtWater([col](TCellPos c) { return c == TCellPos{col, 1}; });
    EXPECT_EQ(Form1->status1->PanelText(1), QStringLiteral("The enemy sank your 4-cell ship"));
    EXPECT_EQ(Form1->Label3->Caption(), QStringLiteral("(D 1)"));
    fire(ship[1], water);
    EXPECT_EQ(Form1->status1->PanelText(0), QStringLiteral("You sank a 2-cell ship"));

    boxes.Clear();
    StartNewGame(boxes);
    EXPECT_EQ(boxes.Texts(), QStringList{"Abandon this game and start a new one?"});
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
    // The computer's answer may write "Your turn" over a kill; after the
    // last one it does not answer.
    const QString lastShipLength = QString::number(ShipsOn(EnemySea).back().size());
    EXPECT_EQ(Form1->status1->PanelText(0), QStringLiteral("You sank a %1-cell ship").arg(lastShipLength));
    EXPECT_TRUE(boxes.Texts().contains(QStringLiteral(
        "This ship cannot be placed: all your ships of this length are on the sea already.")));
    EXPECT_TRUE(boxes.Texts().contains(QStringLiteral(
        "This ship cannot go here: it would overlap or touch another ship, even at a corner.")));
    EXPECT_TRUE(boxes.Texts().contains(QStringLiteral("Both fleets are in place.")
                                       + QChar(13) + QStringLiteral("Your turn")));
    EXPECT_EQ(boxes.Texts().last(), QStringLiteral("Congratulations, you have won!"));
}

}  // namespace
