// Program entry. Global1's unit initialisation has already emptied the fleets
// (static initialisation, before any window exists).
#include "CommandLine.h"
#include "Start.h"

int main(int argc, char** argv)
{
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv))
        return *answered;
    return RunCheckedProgram(argc, argv);
}
