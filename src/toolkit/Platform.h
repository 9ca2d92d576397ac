// Which of Qt's window systems and desktop themes the program runs on.
#pragma once

// Before the application object exists: X11 whenever an X display is there,
// through Xwayland in a Wayland session. Windows are placed where the program
// puts them and the focus passes between its windows as it asks only on X11;
// Wayland leaves both to the compositor. QT_QPA_PLATFORM or -platform, when
// given, still decide.
void PreferX11();

// Before the application object exists, on a desktop for which Qt would load
// its GTK 3 theme (GNOME, Cinnamon, Unity, MATE, Xfce, LXDE) and no theme is
// named in QT_QPA_PLATFORMTHEME: Qt's own GNOME theme instead. The windows
// draw their own looks; what they take from a theme (the font and icons of
// message boxes and menus, the GNOME order of their buttons, the caret's
// blinking) the two give alike, and the desktop's own choices come from its
// settings (FollowDesktopSettings) without loading GTK, its theme engine and
// its icon caches: a third of a bare window's start-up and 13 MiB.
void PreferLightDesktopTheme();

// Whether Qt would load its GTK 3 theme as the environment stands: a GTK-based
// desktop, and no theme asked for by name (that one is the user's).
bool QtWouldLoadGtkTheme();

// Once the QApplication is made: the variables PreferLightDesktopTheme set
// for Qt's choice of theme are as the user had them again.
void RestoreDesktopVariables();

// Whether PreferLightDesktopTheme stood in for the GTK 3 theme.
bool StandsInForGtkTheme();
