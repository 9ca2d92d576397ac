#pragma once
// Helpers shared by the application shell's tests.
#include "game/Unit1.h"
#include "game/Unit4.h"
#include "support/BattleDriver.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <functional>

// Lets the event loop run until `done` holds or the time is up; focus changes
// and activations arrive as queued events.
inline bool WaitUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return true;
}

inline int CountTexts(const BoxRecorder& boxes, const QString& text)
{
    return int(boxes.Texts().count(text));
}

inline const QString PlacePrompt = QStringLiteral("Расставьте свои корабли.");

// The splash's "OK" clicked with the mouse, then the battle window's prompt
// awaited.
inline bool HandOverFromSplash(BoxRecorder& boxes)
{
    if (!Form4->isVisible()) {
        Form4->Show();
        if (!QTest::qWaitForWindowExposed(Form4))
            return false;
    }
    QTest::mouseClick(Form4->SpeedButton1, Qt::LeftButton);
    return WaitUntil([&] { return CountTexts(boxes, PlacePrompt) > 0; });
}
