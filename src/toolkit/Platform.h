// Which of Qt's window systems the program runs on.
#pragma once

// Before the application object exists: X11 whenever an X display is there,
// through Xwayland in a Wayland session. Windows are placed where the program
// puts them and the focus passes between its windows as it asks only on X11;
// Wayland leaves both to the compositor. QT_QPA_PLATFORM or -platform, when
// given, still decide.
void PreferX11();
