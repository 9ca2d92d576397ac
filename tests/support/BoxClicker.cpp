#include "BoxClicker.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

BoxClicker::BoxClicker()
{
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(10);
}

void BoxClicker::poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || answers_.empty())
        return;
    SeenBox seen{box->windowTitle(), box->text(), {}};
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* button : box->buttons()) {
        seen.Buttons << button->text();
        if (button->text() == answers_.front())
            chosen = button;
    }
    Seen.push_back(seen);
    answers_.pop_front();
    if (chosen != nullptr)
        chosen->click();
    else
        box->reject();  // no such button: close it as the close box would
}
