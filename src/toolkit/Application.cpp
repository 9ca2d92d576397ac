#include "Application.h"
#include "Accessibility.h"
#include "Fonts.h"
#include "Form.h"
#include <QApplication>
#include <QMetaObject>
#include <QWindow>
#include <algorithm>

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

int TApplication::Run()
{
    if (!Icon.isNull())
        QApplication::setWindowIcon(Icon);
    if (terminated_)
        return 0;
    if (mainForm_ != nullptr) {
        mainForm_->SetPosition(poScreenCenter);
        mainForm_->Show();
    }
    return QApplication::exec();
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
}

void TApplication::UnregisterForm(TForm* form)
{
    std::erase(forms_, form);
    std::erase_if(focusOrder_, [form](const QPointer<TForm>& f) { return f.isNull() || f == form; });
    if (lastFocused_ == form)
        lastFocused_ = nullptr;
    if (mainForm_ == form)
        mainForm_ = nullptr;
}

void TApplication::FormHidden(TForm* form)
{
    if (lastFocused_ == form)
        lastFocused_ = nullptr;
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
