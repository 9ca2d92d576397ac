// The small controls: shapes, labels, panels, status bar, buttons, menus and
// the read-only memo.
#include "toolkit/Buttons.h"
#include "toolkit/Controls.h"
#include "toolkit/Memo.h"
#include "toolkit/Menus.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenuBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>
#include <memory>

namespace {

// These tests drive the small controls through their own calls, synthetic input and grabbed
// pixels. The fixture gives each test a fresh 400 by 300 top-level window, and the controls made
// with plain new take it as parent, so they are deleted along with it. The window starts hidden:
// tests that only grab images or read geometry leave it so, while those that depend on label
// fitting, mouse input, hovering or focus call ShowHost first.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(400, 300);
    }
    // show() only asks for the window, so this waits until it is exposed before the test sends
    // input or grabs it.
    void ShowHost()
    {
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }
    std::unique_ptr<QWidget> host;
};

TEST_F(ControlsTest, ShapeIsFilledInsideAOnePixelBlackOutline)
{
    auto* shape = new TShape(host.get());
    shape->setGeometry(0, 0, 20, 12);
    shape->SetBrushColor(QColor(206, 0, 0));
    const QImage image = shape->grab().toImage();
    // In a 20 by 12 shape the last column is 19 and the last row 11, so these points are the four
    // corners plus one point on the top side.
    for (const QPoint edge : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 11), QPoint(19, 11), QPoint(10, 0)})
        EXPECT_EQ(image.pixelColor(edge), QColor(Qt::black)) << edge.x() << "," << edge.y();
    // The innermost corners, (1, 1) and (18, 10), already carry the brush colour, which pins the
    // outline to exactly one pixel on all sides.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(206, 0, 0));
    EXPECT_EQ(image.pixelColor(18, 10), QColor(206, 0, 0));
}

TEST_F(ControlsTest, LabelFitsItsTextAndComesToTheFront)
{
    // The window has to be on screen before the captions are set, because in a hidden one the
    // fitting is put off.
    ShowHost();
    auto* label = new TLabel(host.get());
    auto* panel = new TPanel(host.get());  // created later, so in front at first
    label->SetCaption("Б");
    const int narrow = label->width();
    label->SetCaption("Б10 и ещё немного");
    EXPECT_GT(label->width(), narrow);
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_EQ(label->Caption(), "Б10 и ещё немного");
    // Qt stacks sibling widgets in the order of children(), the last on top. The panel was made
    // second, so the label can be last only if setting its caption raised it.
    EXPECT_EQ(host->children().last(), label);
    EXPECT_NE(host->children().last(), panel);
    EXPECT_FALSE(label->autoFillBackground());
}

// In a window not yet shown the text is measured only when the window shows,
// with the font set in the meantime; bounds set in the meantime stay.
TEST_F(ControlsTest, LabelInAHiddenWindowFitsWhenShown)
{
    auto* fitted = new TLabel(host.get());
    fitted->SetCaption("Поле противника");
    QFont font = fitted->font();
    font.setPixelSize(30);
    fitted->setFont(font);
    auto* bounded = new TLabel(host.get());
    bounded->SetCaption("1-трубн.");
    // The bounds come after the caption, so they must win over the fit that the caption left
    // pending.
    bounded->setGeometry(8, 9, 54, 16);
    // The size before showing is kept to prove that the fit happens on show and not already in
    // SetCaption or setFont.
    const QSize before = fitted->size();

    ShowHost();
    EXPECT_NE(fitted->size(), before);
    EXPECT_EQ(fitted->size(), fitted->sizeHint());
    EXPECT_EQ(bounded->geometry(), QRect(8, 9, 54, 16));

    // Once the window is on screen a new caption is fitted at once.
    fitted->SetCaption("Б");
    EXPECT_EQ(fitted->size(), fitted->sizeHint());
}

TEST_F(ControlsTest, PanelBevelsUseTheLightAndDarkOfThePalette)
{
    auto* panel = new TPanel(host.get());
    panel->setGeometry(0, 0, 40, 30);
    // The first argument is the outermost ring of pixels and the second the ring just inside it.
    // Lowered means dark on top and light at the bottom; raised is the reverse.
    panel->SetBevels(bvLowered, bvNone);
    QImage image = panel->grab().toImage();
    const QRgb dark = panel->palette().color(QPalette::Dark).rgb();
    const QRgb light = panel->palette().color(QPalette::Light).rgb();
    EXPECT_EQ(image.pixel(5, 0), dark);
    EXPECT_EQ(image.pixel(5, 29), light);

    // With both rings drawn, row 0 is the light top of the raised one and row 1 the dark top of
    // the lowered one. On the right, column 39 is dark and column 38 light. Samples at 5 stay
    // clear of the corners, where the sides meet.
    panel->SetBevels(bvRaised, bvLowered);
    image = panel->grab().toImage();
    EXPECT_EQ(image.pixel(5, 0), light);
    EXPECT_EQ(image.pixel(5, 1), dark);
    EXPECT_EQ(image.pixel(39, 5), dark);
    EXPECT_EQ(image.pixel(38, 5), light);
}

TEST_F(ControlsTest, StatusBarLastPanelTakesTheRestOfTheWidth)
{
    auto* status = new TStatusBar(host.get());
    status->setGeometry(1, 448, 679, 25);
    status->AddPanel(340);
    status->AddPanel(50);
    EXPECT_EQ(status->PanelRect(0), QRect(0, 0, 340, 25));
    // The bar is 679 wide and the first panel takes 340, so the last gets 679 - 340 = 339 instead
    // of its nominal 50.
    EXPECT_EQ(status->PanelRect(1), QRect(340, 0, 339, 25));
    EXPECT_EQ(status->PanelRect(2), QRect());

    status->SetPanelText(1, "Расставьте ваши корабли");
    // Writing to an index outside the panels is dropped and adds no panel; reading one gives an
    // empty text, and its rectangle is null.
    status->SetPanelText(2, "ignored");
    status->SetPanelText(-1, "ignored");
    EXPECT_EQ(status->PanelText(0), "");
    EXPECT_EQ(status->PanelText(1), "Расставьте ваши корабли");
    EXPECT_EQ(status->PanelText(2), "");
    EXPECT_EQ(status->PanelCount(), 2);

    // The whole text shows, though the panel's nominal width is 50.
    const QImage image = status->grab().toImage();
    const int textWidth = status->fontMetrics().horizontalAdvance("Расставьте ваши корабли");
    // Guards the pixel scan below: the text must fit in the 339 pixels of the panel whatever font
    // the machine supplies.
    ASSERT_LT(textWidth, 330);
    bool inkPastNominal = false;
    // The nominal panel would end at x = 390, so a scan from 400 finds dark pixels only if text is
    // drawn beyond it. Rows 4 to 20 keep away from the top and bottom edges of the bar.
    for (int x = 340 + 60; x < 340 + textWidth; ++x)
        for (int y = 4; y < 21; ++y)
            inkPastNominal = inkPastNominal || qGray(image.pixel(x, y)) < 100;
    EXPECT_TRUE(inkPastNominal);
}

TEST_F(ControlsTest, ButtonsClickFromCodeWhateverTheirState)
{
    auto* button = new TBitBtn(host.get());
    auto* flat = new TSpeedButton(host.get());
    button->setGeometry(10, 10, 100, 30);
    flat->setGeometry(10, 50, 89, 30);
    button->SetCaption("Начать игру");
    flat->SetCaption("OK");
    int buttonClicks = 0;
    int flatClicks = 0;
    button->OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, button);
        ++buttonClicks;
    };
    flat->OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, flat);
        ++flatClicks;
    };
    ShowHost();

    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(flat, Qt::LeftButton);
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(flatClicks, 1);

    button->setEnabled(false);
    button->setVisible(false);
    flat->setEnabled(false);
    // Click() runs the handler even on a disabled or hidden button, so both counts go from 1 to 2.
    // The mouse click that follows must leave the flat button's count at 2.
    button->Click();
    flat->Click();
    QTest::mouseClick(flat, Qt::LeftButton);  // a disabled button ignores the mouse
    EXPECT_EQ(buttonClicks, 2);
    EXPECT_EQ(flatClicks, 2);
    EXPECT_EQ(flat->focusPolicy(), Qt::NoFocus);
}

TEST_F(ControlsTest, FlatButtonShowsAnEdgeOnlyWhileHoveredOrHeld)
{
    auto* flat = new TSpeedButton(host.get());
    flat->setGeometry(10, 10, 89, 30);
    flat->SetCaption("OK");
    QPalette palette = flat->palette();
    // A distinct window colour keeps the background from matching the Light or Dark colour that
    // the edge is compared with.
    palette.setColor(QPalette::Window, QColor(10, 20, 30));
    flat->setPalette(palette);
    host->setPalette(palette);
    host->setAutoFillBackground(true);
    ShowHost();
    const QRgb background = host->grab(QRect(10, 10, 89, 30)).toImage().pixel(2, 2);

    // Grabs the host and not the button, so whatever the button leaves unpainted shows the window
    // behind it. The point (44, 0) is the middle of the top row of an 89 pixel wide button.
    auto edge = [&] { return host->grab(QRect(10, 10, 89, 30)).toImage().pixel(44, 0); };
    EXPECT_EQ(edge(), background);  // no face, no edge
    // Enter and leave are sent as events, so the result does not hang on where the real pointer
    // is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(15, 15));
    QApplication::sendEvent(flat, &enter);
    EXPECT_TRUE(flat->Hovered());
    EXPECT_EQ(edge(), flat->palette().color(QPalette::Light).rgb());
    // Holding the button down while it is hovered turns the top edge from light to dark.
    flat->setDown(true);
    EXPECT_EQ(edge(), flat->palette().color(QPalette::Dark).rgb());
    flat->setDown(false);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(flat, &leave);
    EXPECT_FALSE(flat->Hovered());
    EXPECT_EQ(edge(), background);
}

TEST_F(ControlsTest, MenuItemsTriggerTheirHandlersAndHide)
{
    TMainMenu menu(host.get());
    auto* file = new TMenuItem(&menu, "Меню");
    auto* hidden = new TMenuItem(&menu, "Установить флот");
    auto* exit = new TMenuItem(&menu, "Выход");
    file->Add(hidden);
    file->Add(exit);
    menu.Add(file);
    // Hidden before the menu bar is built, so the submenu must be created without it and still
    // remember that it belongs ahead of the exit item.
    hidden->SetVisible(false);
    int exits = 0;
    // The sender is the menu item itself, even when the click arrives through its QAction.
    exit->OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, exit);
        ++exits;
    };

    QMenuBar* bar = menu.CreateMenuBar(host.get());
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->text(), "Меню");
    ASSERT_NE(file->SubMenu(), nullptr);
    // An invisible item is not in the menu at all; shown again, it is back
    // in its place.
    EXPECT_EQ(file->SubMenu()->actions(), QList<QAction*>{exit->Action()});
    hidden->SetVisible(true);
    EXPECT_EQ(file->SubMenu()->actions(), (QList<QAction*>{hidden->Action(), exit->Action()}));
    hidden->SetVisible(false);
    EXPECT_FALSE(hidden->Visible());
    EXPECT_TRUE(exit->Visible());
    // Triggering the action and calling Click() lead to the same handler, once each, which makes
    // two.
    exit->Action()->trigger();
    exit->Click();
    hidden->Click();  // no handler: nothing happens
    EXPECT_EQ(exits, 2);
}

TEST_F(ControlsTest, MemoKeepsExactLinesIsReadOnlyButCopyable)
{
    auto* memo = new TMemo(host.get());
    memo->setGeometry(0, 0, 395, 200);
    // Blank lines, trailing spaces and two empty lines at the end are the parts that a round trip
    // through a text document could easily lose.
    const QStringList lines = {"<- Залпонос ->", "", "Игра ведётся с компьютером. ", "игроку. ", "", ""};
    memo->SetLines(lines);
    memo->SetCentered(true);
    EXPECT_EQ(memo->Lines(), lines);
    // Alignment is stored for each text block, so every line is checked, the empty ones too. The
    // mask drops the vertical flags.
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // New lines keep the centring.
    memo->SetLines({"a", "b"});
    EXPECT_EQ(memo->document()->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    memo->SetLines(lines);

    ShowHost();
    memo->setFocus();
    QTest::keyClicks(memo, "typed");
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Delete);
    EXPECT_EQ(memo->Lines(), lines);

    // Ctrl+Home goes to the start of the text and Shift+End selects to the end of that line. The
    // selection is the whole first line because it fits the memo's width without wrapping.
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(memo->textCursor().selectedText(), "<- Залпонос ->");
    memo->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "<- Залпонос ->");
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->lineWrapMode(), QTextEdit::WidgetWidth);
}

}  // namespace
