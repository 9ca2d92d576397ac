#pragma once
// Closes the real, modal message boxes as a user would: a timer waits for
// the application's modal box and clicks one of its buttons by its text.
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

class QMessageBox;

// The application's modal message box once it is on screen, else null.
QMessageBox* OpenMessageBox();

// Runs `act` once on the next modal box, as soon as it is open.
void WhenBoxOpens(std::function<void(QMessageBox*)> act);

struct SeenBox {
    QString Title;
    QString Text;
    QStringList Buttons;
};

class BoxClicker {
public:
    BoxClicker();
    // The next box that opens is closed with the button of this text.
    void Answer(const QString& buttonText) { answers_.push_back(buttonText); }
    std::vector<SeenBox> Seen;
    bool AllAnswered() const { return answers_.empty(); }

private:
    void poll();
    QTimer timer_;
    std::deque<QString> answers_;
};
