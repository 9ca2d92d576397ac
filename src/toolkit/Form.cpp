/*
 * Takes a top-level window through its life: setup in design pixels, showing, keys and closing.
 * The window's size follows from the client widget plus the menu bar, so the setters for size and
 * menu both end in fitToClient. Show runs OnShow, measures the bar, places the window the first
 * time and only then makes it visible. Close and the window's own close event meet in runClose,
 * where the OnClose handler can refuse.
 */
#include "toolkit/Form.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Menus.h"
#include "toolkit/Scale.h"
#include "toolkit/ScreenFit.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>

namespace {

int MenuHeight(const TMainMenu* menu)
{
    if (menu == nullptr || menu->MenuBar() == nullptr)
        return 0;
    return menu->MenuBar()->sizeHint().height();
}

}  // namespace

TForm::TForm() : QWidget(nullptr)
{
    client_ = new QWidget(this);
    client_->setAutoFillBackground(false);
}

TForm::~TForm()
{
    // Sent while the TForm part is still whole; the child widgets go later, in QWidget's
    // destructor.
    emit Destroying();
}

void TForm::SetBorderStyle(TFormBorderStyle style, bool systemMenu)
{
    Qt::WindowFlags flags;
    switch (style) {
    case bsSizeable:
        flags = Qt::Window;
        break;
    case bsSingle:
        flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (systemMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        break;
    case bsDialog:
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        break;
    case bsNone:
        flags = Qt::Window | Qt::FramelessWindowHint;
        break;
    }
    // Changing the flags hides a window; keep a visible one visible.
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    // QWidget::show rather than Show, so that OnShow and Shown do not run again for a form already
    // open.
    if (wasVisible)
        QWidget::show();
}

void TForm::SetClientSize(int designWidth, int designHeight)
{
    const int width = Scaled(designWidth);
    const int height = Scaled(designHeight);
    client_->resize(width, height);
    fitToClient();
}

void TForm::SetDesignedPosition(int designLeft, int designTop)
{
    designedPlace_ = QPoint(Scaled(designLeft), Scaled(designTop));
    move(*designedPlace_);
}

void TForm::SetPosition(TFormPosition position)
{
    position_ = position;
}

void TForm::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void TForm::SetMenu(TMainMenu* menu)
{
    menu_ = menu;
    if (menu_ != nullptr && menu_->MenuBar() == nullptr)
        menu_->CreateMenuBar(this);
    fitToClient();
}

int TForm::menuHeight() const
{
    return menuMeasured_ ? MenuHeight(menu_) : 0;
}

void TForm::measureMenu()
{
    if (menuMeasured_)
        return;
    // Set before fitToClient, because menuHeight answers 0 until the flag is true.
    menuMeasured_ = true;
    if (menu_ != nullptr)
        fitToClient();
}

// With a client area of 400 by 300 and a bar 24 high the window becomes 400 by 324; before the bar
// is measured it is 400 by 300.
void TForm::fitToClient()
{
    // A fixed border: the window is exactly the menu bar over the client area.
    setFixedSize(client_->width(), menuHeight() + client_->height());
    layoutClient();
}

void TForm::setVisible(bool visible)
{
    if (visible)
        measureMenu();
    const bool was = isVisible();
    QWidget::setVisible(visible);
    // The controls come into sight, or leave it, with their window.
    if (isVisible() != was)
        NotifyWindowShowing(this);
}

void TForm::Show()
{
    // A form already visible skips OnShow and the placing; it is raised and activated, and Shown
    // is still emitted.
    if (!isVisible()) {
        if (OnShow)
            OnShow(this);
        // Centred with its menu bar.
        measureMenu();
        if (!shownOnce_)
            placeOnScreen();
        shownOnce_ = true;
        QWidget::show();
    }
    raise();
    activateWindow();
    emit Shown();
}

// With the monitor's corner at (1920, 0), a designed place of (100, 80) becomes (2020, 80).
// Without a screen the window stays where it is.
void TForm::placeOnScreen()
{
    QScreen* screen = ScreenForNewWindow();
    if (screen == nullptr)
        return;
    if (position_ == poScreenCenter) {
        QRect frame = rect();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    } else if (designedPlace_) {
        // The designed place is measured from the monitor's corner.
        move(screen->geometry().topLeft() + *designedPlace_);
    }
    KeepOnScreen(this, screen);
}

void TForm::Hide()
{
    emit Hiding();
    QWidget::hide();
    emit Hidden();
}

void TForm::Close()
{
    runClose();
}

bool TForm::runClose()
{
    // An OnClose handler that calls Close again comes back here and gets false, so the handler
    // does not nest.
    if (closing_)
        return false;
    closing_ = true;
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    closing_ = false;
    // Only caNone refuses; without a handler the action stays caHide.
    if (action == caNone)
        return false;
    Hide();
    emit Closed();
    return true;
}

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

void TForm::DoActivate()
{
    if (OnActivate)
        OnActivate(this);
}

void TForm::closeEvent(QCloseEvent* event)
{
    if (runClose())
        event->accept();
    else
        event->ignore();
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    // The keypad modifier is masked out, so Enter on the numeric keypad counts as unmodified,
    // while Ctrl+Enter goes on to QWidget.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QAbstractButton* button = nullptr;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: button = defaultButton_; break;
    case Qt::Key_Escape: button = cancelButton_; break;
    case Qt::Key_F10:
        if (menu_ != nullptr && modifiers == Qt::NoModifier) {
            menu_->SwitchKeyboard();
            event->accept();
            return;
        }
        break;
    default: break;
    }
    if (button != nullptr && modifiers == Qt::NoModifier && button->isVisible() && button->isEnabled()) {
        // Accepted before the click, whose handler may close the form; nothing of the form is
        // touched afterwards.
        event->accept();
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutClient();
}

void TForm::layoutClient()
{
    const int menu = menuHeight();
    if (menu_ != nullptr && menu_->MenuBar() != nullptr)
        menu_->MenuBar()->setGeometry(0, 0, width(), menu);
    client_->setGeometry(0, menu, width(), height() - menu);
}
