// Program entry. Global1's unit initialisation has already emptied the fleets
// (static initialisation, before any window exists).
#include "toolkit/Display.h"
#include "toolkit/ResourceFailure.h"
#include "toolkit/SessionBus.h"
#include "CommandLine.h"
#include "Start.h"
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv))
        return *answered;
    const QString program = QString::fromLocal8Bit(argc > 0 ? argv[0] : "zalponos").section(u'/', -1);
    EndWhenResourcesFail(program);
    TDisplayCheck display(argc, argv);
    if (!display.Problem().isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), qPrintable(display.Problem()));
        return 1;
    }
    KeepSessionBusFromAutolaunching(display.Connection());
    // Qt holds its own connection once the QApplication is made.
    TStartupHooks hooks;
    hooks.ApplicationMade = [&display] { display.Release(); };
    return RunProgram(argc, argv, hooks);
}
