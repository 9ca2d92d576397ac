#include "toolkit/ScreenFit.h"
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

int Fitted(int start, int length, int areaStart, int areaLength)
{
    // The far edge first, so that an oversized frame ends at the near one.
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

QRect AvailableArea(const QRect& frame)
{
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// The frame the window would have with its top-left corner at `wanted`: the
// window's size with the frame Qt knows (nothing until the window manager has
// framed it).
QRect FrameAt(const QWidget* window, QPoint wanted)
{
    return QRect(wanted, window->frameGeometry().size());
}

void Fit(QWidget* window, QPoint wanted)
{
    const QRect frame = FrameAt(window, wanted);
    const QRect available = AvailableArea(frame);
    if (available.isEmpty())
        return;
    const QPoint place = FittedTopLeft(frame, available);
    if (window->pos() != place)
        window->move(place);
}

// Fits the window again, from the place first wanted, once its frame is
// known: the window manager frames a window only after it is mapped.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* window, QPoint wanted) : QObject(window), window_(window), wanted_(wanted)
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
                Fit(window_, wanted_);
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
    bool done_ = false;
};

}  // namespace

QPoint FittedTopLeft(const QRect& frame, const QRect& available)
{
    return {Fitted(frame.left(), frame.width(), available.left(), available.width()),
            Fitted(frame.top(), frame.height(), available.top(), available.height())};
}

void KeepOnScreen(QWidget* window)
{
    const QPoint wanted = window->pos();
    Fit(window, wanted);
    if (window->frameGeometry().size() == window->size())
        new FrameWatch(window, wanted);
}
