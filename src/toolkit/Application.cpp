#include "toolkit/Application.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Fonts.h"
#include "toolkit/Form.h"
#include "toolkit/ToolkitAccessible.h"
#include <QApplication>
#include <QIcon>
#include <QMetaObject>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {

// Events by which a user commands a window. Crossing and hover events only
// change looks and pass.
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::Gesture:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

}  // namespace

TApplication* Application = nullptr;

TApplication::TApplication()
{
    Application = this;
    // The program ends by Terminate() alone: hiding the last visible window
    // (the splash on its way to the battle window) must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    QString path = QCoreApplication::applicationFilePath();
    if (path.isEmpty())
        path = QCoreApplication::arguments().value(0);
    title_ = TitleFromPath(path);
    InstallToolkitAccessibility();
    InstallFontSubstitutes();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            &TApplication::FocusWindowChanged);
}

TApplication::~TApplication()
{
    if (Application == this)
        Application = nullptr;
}

QString TApplication::TitleFromPath(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    QString name = path.mid(slash + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

void TApplication::SetAccessibleName(const QString& name)
{
    SetProgramAccessibleName(name);
}

QString TApplication::AccessibleName() const
{
    return ProgramAccessibleName();
}

int TApplication::Run(const std::function<void()>& beforeInput)
{
    if (terminated_)
        return 0;
    if (beforeInput) {
        HoldAccessibleActions(true);
        qApp->installEventFilter(this);
    } else {
        applyIcon();
    }
    if (mainForm_ != nullptr) {
        mainForm_->SetPosition(poScreenCenter);
        mainForm_->Show();
    }
    if (beforeInput) {
        waitForFirstFrame();
        beforeInput();
        applyIcon();
        qApp->removeEventFilter(this);
        HoldAccessibleActions(false);
    }
    return QApplication::exec();
}

void TApplication::applyIcon()
{
    if (IconFiles.isEmpty())
        return;
    QIcon icon;
    for (const QString& file : IconFiles)
        icon.addFile(file);
    QApplication::setWindowIcon(icon);
}

void TApplication::waitForFirstFrame()
{
    // The form's paint and the flush of its frame to the screen happen within
    // one event, so the loop below returns only after both.
    QTimer patience;
    patience.setSingleShot(true);
    patience.start(2000);
    while (mainForm_ != nullptr && mainForm_->isVisible() && !mainFormPainted_ && !terminated_
           && patience.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents
                                        | QEventLoop::WaitForMoreEvents);
}

bool TApplication::eventFilter(QObject* watched, QEvent* event)
{
    // Installed only while Run holds input back.
    if (event->type() == QEvent::Paint && watched == mainForm_)
        mainFormPainted_ = true;
    return IsUserInput(event->type());
}

void TApplication::Terminate()
{
    terminated_ = true;
    // exit() rather than quit(): quit() would first send every window a close
    // event, running the forms' close handlers a second time.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void TApplication::registerForm(TForm* form)
{
    forms_.push_back(form);
    if (mainForm_ == nullptr)
        mainForm_ = form;
    connect(form, &TForm::Shown, this, [this, form] { formShown(form); });
    connect(form, &TForm::Hiding, this, [this, form] { formHiding(form); });
    connect(form, &TForm::Hidden, this, [this, form] { formHidden(form); });
    connect(form, &TForm::Closed, this, [this, form] { formClosed(form); });
    connect(form, &TForm::Destroying, this, [this, form] { formDestroying(form); });
}

void TApplication::formShown(TForm* form)
{
    // A window system may leave the focus on a window while it is hidden; then
    // showing it again changes no focus and reports nothing, so take it as
    // reported (a focus already known is ignored).
    QWindow* window = form->windowHandle();
    if (window != nullptr && QGuiApplication::focusWindow() == window)
        FocusWindowChanged(window);
}

void TApplication::formHiding(TForm* form)
{
    hidingHeldFocus_ = form->isActiveWindow() || lastFocused_ == form;
}

void TApplication::formHidden(TForm* form)
{
    // A hidden form no longer holds the focus: when it is shown again, its
    // first focus is an activation.
    if (lastFocused_ == form)
        lastFocused_ = nullptr;
    if (!hidingHeldFocus_)
        return;
    // Hand the focus back explicitly, so that the form beneath is activated
    // the same way whatever the window manager would have picked.
    if (TForm* before = FormBefore(form)) {
        before->raise();
        before->activateWindow();
    }
}

void TApplication::formClosed(TForm* form)
{
    // Closing the main form ends the program; any other is only hidden.
    if (form == mainForm_)
        Terminate();
}

void TApplication::formDestroying(TForm* form)
{
    std::erase(forms_, form);
    std::erase_if(focusOrder_, [form](const QPointer<TForm>& f) { return f.isNull() || f == form; });
    if (lastFocused_ == form)
        lastFocused_ = nullptr;
    if (mainForm_ == form)
        mainForm_ = nullptr;
}

void TApplication::FocusWindowChanged(QWindow* window)
{
    if (window == nullptr)
        return;  // another application has the focus; nothing changes
    const auto found = std::find_if(forms_.begin(), forms_.end(), [window](TForm* form) {
        return form->windowHandle() == window;
    });
    if (found == forms_.end())
        return;  // a message box or a menu pop-up: not one of our forms
    TForm* form = *found;

    std::erase_if(focusOrder_, [form](const QPointer<TForm>& f) { return f.isNull() || f == form; });
    focusOrder_.emplace_back(form);

    if (form == lastFocused_)
        return;  // back from a box of its own or from another application
    lastFocused_ = form;
    // Queued, so that a handler opening a modal box runs outside Qt's focus
    // handling.
    QPointer<TForm> target(form);
    QMetaObject::invokeMethod(
        form,
        [target] {
            if (target)
                target->DoActivate();
        },
        Qt::QueuedConnection);
}

TForm* TApplication::FormBefore(TForm* leaving) const
{
    for (auto it = focusOrder_.rbegin(); it != focusOrder_.rend(); ++it) {
        TForm* form = it->data();
        if (form != nullptr && form != leaving && form->isVisible())
            return form;
    }
    return nullptr;
}
