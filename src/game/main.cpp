// Program entry. Global1's unit initialisation has already emptied the fleets
// (static initialisation, before any window exists).
#include "../toolkit/Display.h"
#include "Start.h"
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (const QString problem = DisplayProblem(argc, argv); !problem.isEmpty()) {
        const QString program = QString::fromLocal8Bit(argc > 0 ? argv[0] : "zalponos");
        std::fprintf(stderr, "%s: %s\n", qPrintable(program.section(u'/', -1)), qPrintable(problem));
        return 1;
    }
    return RunProgram(argc, argv);
}
