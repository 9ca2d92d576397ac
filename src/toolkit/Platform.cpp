#include "toolkit/Platform.h"

#include <QByteArray>

void PreferX11()
{
    // Qt tries Wayland first when WAYLAND_DISPLAY is set; a list lets it
    // still fall back to Wayland when the X display cannot be opened.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}
