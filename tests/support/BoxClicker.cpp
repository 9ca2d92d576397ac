/*
 * Polls with timers for the active modal QMessageBox, then answers it from a queue of button texts
 * or hands it to a callback, which works while the box's own event loop blocks its caller.
 */
#include "BoxClicker.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

BoxClicker::BoxClicker()
{
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(10);
}

QMessageBox* OpenMessageBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box != nullptr && box->isVisible() ? box : nullptr;
}

void WhenBoxOpens(std::function<void(QMessageBox*)> act)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        QMessageBox* box = OpenMessageBox();
        if (box == nullptr)
            return;
        // Stopped before act runs, because act may enter another event loop in which a further
        // timeout would call it again.
        poll->stop();
        poll->deleteLater();
        act(box);
    });
    poll->start();
}

void BoxClicker::poll()
{
    QMessageBox* box = OpenMessageBox();
    // With no answer queued the box stays open and unrecorded; a later poll picks it up once
    // Answer has been called.
    if (box == nullptr || answers_.empty())
        return;
    SeenBox seen{box->windowTitle(), box->text(), {}};
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* button : box->buttons()) {
        seen.Buttons << button->text();
        if (button->text() == answers_.front())
            chosen = button;
    }
    Seen.push_back(seen);
    // Removed before the click, so a poll that runs during the click cannot use the same answer
    // twice.
    answers_.pop_front();
    if (chosen != nullptr)
        chosen->click();
    else
        box->reject();  // no such button: close it as the close box would
}
