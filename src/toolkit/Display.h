#pragma once
// Whether the program can open its windows at all, asked before the
// QApplication is made: when Qt's platform cannot connect, Qt ends the
// process with an abort and advice about reinstalling that names no cause.
#include <QString>

// Empty when a display answers, or when the platform asked for needs none
// (QT_QPA_PLATFORM or -platform naming offscreen, vnc...). Otherwise one
// sentence: which display could not be opened and what to set.
QString DisplayProblem(int argc, const char* const* argv);
