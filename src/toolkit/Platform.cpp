#include "Platform.h"

#include <QGuiApplication>
#include <cstdio>

void PreferX11()
{
    // Qt tries Wayland first when WAYLAND_DISPLAY is set; a list lets it
    // still fall back to Wayland when the X display cannot be opened.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

void NoteWaylandLimits()
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    std::fputs("zalponos: on Wayland without X11 the compositor places the windows and gives the focus, "
               "so they are not centred and the battle window may not ask again after About or Rules; "
               "with DISPLAY set (Xwayland) the game runs as designed.\n",
               stderr);
}
