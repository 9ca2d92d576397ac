// The game's start-up without creating Rules, About and the battle window
// (see startup_probe.h): the difference to startup_probe is what creating
// them before the splash costs.
#include "startup_probe.h"

int main(int argc, char** argv)
{
    return RunStartupProbe(argc, argv, false);
}
