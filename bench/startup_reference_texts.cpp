// The reference splash with the splash's two texts drawn over the photograph
// (see startup_reference.h): the reference plus the start of the font system.
#include "startup_reference.h"

int main(int argc, char** argv)
{
    return RunReferenceSplash(argc, argv, true);
}
