// The program's own options (see CommandLine.h).
#include "CommandLine.h"
#include <cstdio>
#include <cstring>

namespace {

// The manual page's synopsis and its list of the environment variables the
// program reads.
const char* const kHelp =
    "Usage: zalponos [--version | --help] [Qt's options, such as -display DISPLAY or -platform NAME]\n"
    "A naval grid game against the computer.\n"
    "\n"
    "  --version  print the name and version and exit\n"
    "  --help     print this help and exit\n"
    "\n"
    "Environment:\n"
    "  DISPLAY                          the X display to open\n"
    "  WAYLAND_DISPLAY                  the Wayland display, used when no X display answers\n"
    "  LANGUAGE                         the desktop's languages in their order: English or Russian\n"
    "  LC_ALL, LC_MESSAGES, LANG        the language, where LANGUAGE is not set\n"
    "  QT_QPA_PLATFORM                  Qt's platform (xcb, wayland)\n"
    "  QT_SCALE_FACTOR_ROUNDING_POLICY  how Qt rounds its device pixel ratio\n"
    "\n"
    "See zalponos(6).\n";

}  // namespace

// Answers the two options that print and end the program, scanning the arguments from the first
// one after the program's name. The earliest match on the command line wins, so "--help --version"
// prints only the help. The whole argument has to match, so -help or --help=x is passed over and
// the scan goes on. The 0 returned is an exit code; an empty result, as for a run without
// arguments, lets start-up continue.
std::optional<int> AnswerCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("zalponos " ZALPONOS_VERSION "\n", stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
    }
    return std::nullopt;
}
