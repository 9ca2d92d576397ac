#include "toolkit/Platform.h"

#include <QByteArray>
#include <QList>

namespace {

bool standIn = false;

// The variables as the user set them, put back once Qt has chosen its theme.
struct TSaved {
    bool Set = false;
    QByteArray Value;
};
TSaved savedDesktop;

void Restore(const char* name, const TSaved& saved)
{
    if (saved.Set)
        qputenv(name, saved.Value);
    else
        qunsetenv(name);
}

// The desktop as Qt names it: XDG_CURRENT_DESKTOP, else the older variables.
QByteArray DesktopNames()
{
    const QByteArray current = qgetenv("XDG_CURRENT_DESKTOP");
    if (!current.isEmpty())
        return current.toUpper();
    if (!qEnvironmentVariableIsEmpty("KDE_FULL_SESSION"))
        return "KDE";
    if (!qEnvironmentVariableIsEmpty("GNOME_DESKTOP_SESSION_ID"))
        return "GNOME";
    const QByteArray session = qgetenv("DESKTOP_SESSION");
    if (session == "gnome")
        return "GNOME";
    if (session == "xfce")
        return "XFCE";
    return {};
}

}  // namespace

bool QtWouldLoadGtkTheme()
{
    // The desktops for which Qt 6.4 tries its GTK 3 theme first. Where a
    // later Qt reads the desktop otherwise, no harm follows: a desktop missing
    // here is left to Qt's own choice, and one Qt no longer counts GTK-based
    // still gets Qt's GNOME theme, one of Qt's own that loads no plugin.
    static const QList<QByteArray> gtkBased{"GNOME", "X-CINNAMON", "UNITY", "MATE", "XFCE", "LXDE"};
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME"))
        return false;
    const QByteArray desktops = DesktopNames();
    if (desktops == "KDE")
        return false;
    for (const QByteArray& name : desktops.split(':'))
        if (gtkBased.contains(name))
            return true;
    return false;
}

void PreferX11()
{
    // Qt tries Wayland first when WAYLAND_DISPLAY is set; a list lets it
    // still fall back to Wayland when the X display cannot be opened.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

void PreferLightDesktopTheme()
{
    if (standIn || !QtWouldLoadGtkTheme())
        return;
    qputenv("QT_QPA_PLATFORMTHEME", "gnome");
    // Qt looks for a theme plugin for every name on its list before it makes
    // one of its own themes, and the desktop adds GTK 3's to the list: while
    // Qt chooses, the desktop has a name of no theme.
    savedDesktop = {qEnvironmentVariableIsSet("XDG_CURRENT_DESKTOP"), qgetenv("XDG_CURRENT_DESKTOP")};
    qputenv("XDG_CURRENT_DESKTOP", "X-Generic");
    standIn = true;
}

void RestoreDesktopVariables()
{
    if (!standIn)
        return;
    Restore("XDG_CURRENT_DESKTOP", savedDesktop);
    qunsetenv("QT_QPA_PLATFORMTHEME");
}

bool StandsInForGtkTheme()
{
    return standIn;
}
