#pragma once
// The two options of the program's own, --version and --help, answered
// before anything else starts (no display is needed for them). Every other
// argument is left to Qt, which takes its own (-platform, -display, a
// session manager's -session) as it always has.
#include <optional>

// The exit code when an option of the program's own was given and answered
// on standard output; nothing when the program is to start.
std::optional<int> AnswerCommandLine(int argc, char** argv);
