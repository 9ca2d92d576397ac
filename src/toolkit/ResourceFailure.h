#pragma once
// Under a low limit of memory or processes the program cannot get what it
// needs. Qt goes on when it cannot start a thread: it warns, then waits for
// the thread's work (the window system's events, the accessibility bus) for
// good. Memory that cannot be had ends in std::bad_alloc and an abort, and
// so does a platform that cannot open its screen (Qt's fatal message). The
// program instead ends at once, with one line and exit code 1.
#include <QString>

// From then on, a thread that Qt cannot start, memory that cannot be had,
// or a fatal message of Qt's ends the program, `program` naming it in the line. Qt's other
// messages go where they went.
void EndWhenResourcesFail(const QString& program);
