#include "toolkit/ScreenFit.h"
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

int Fitted(int start, int length, int areaStart, int areaLength)
{
    // The far edge first, so that an oversized frame ends at the near one.
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

// The monitor a shown window is on: the one under its frame's centre. A
// window's own screen() is not enough: not every platform updates it when the
// window is moved across.
QScreen* ScreenOf(const QWidget* window)
{
    QScreen* screen = QGuiApplication::screenAt(window->frameGeometry().center());
    return screen != nullptr ? screen : window->screen();
}

// The frame the window would have with its top-left corner at `wanted`: the
// window's size with the frame Qt knows (nothing until the window manager has
// framed it).
QRect FrameAt(const QWidget* window, QPoint wanted)
{
    return QRect(wanted, window->frameGeometry().size());
}

void Fit(QWidget* window, QPoint wanted, const QScreen* screen)
{
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    if (available.isEmpty())
        return;
    const QPoint place = FittedTopLeft(FrameAt(window, wanted), available);
    if (window->pos() != place)
        window->move(place);
}

// Fits the window again, from the place first wanted, once its frame is
// known: the window manager frames a window only after it is mapped.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* window, QPoint wanted, QScreen* screen)
        : QObject(window), window_(window), wanted_(wanted), screen_(screen)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || done_)
            return false;
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (window_->frameGeometry().size() != window_->size()) {
                done_ = true;
                Fit(window_, wanted_, screen_);
                deleteLater();
            }
            break;
        case QEvent::Hide:
            done_ = true;
            deleteLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* window_;
    QPoint wanted_;
    QPointer<QScreen> screen_;
    bool done_ = false;
};

}  // namespace

QPoint FittedTopLeft(const QRect& frame, const QRect& available)
{
    return {Fitted(frame.left(), frame.width(), available.left(), available.width()),
            Fitted(frame.top(), frame.height(), available.top(), available.height())};
}

QScreen* ScreenForNewWindow()
{
    const QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active->isVisible())
        return ScreenOf(active);
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !(window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip))
            return ScreenOf(window);
    }
    return QGuiApplication::primaryScreen();
}

void KeepOnScreen(QWidget* window, QScreen* screen)
{
    const QPoint wanted = window->pos();
    Fit(window, wanted, screen);
    if (window->frameGeometry().size() == window->size())
        new FrameWatch(window, wanted, screen);
}
