// The reference splash: the photograph alone (see startup_reference.h).
#include "startup_reference.h"

int main(int argc, char** argv)
{
    return RunReferenceSplash(argc, argv, false);
}
