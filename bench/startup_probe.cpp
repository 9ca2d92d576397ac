// The game's start-up with a watch on the splash's first paint (see
// startup_probe.h).
#include "startup_probe.h"

int main(int argc, char** argv)
{
    return RunStartupProbe(argc, argv, true);
}
