#pragma once
// The desktop's session bus, or none. With no bus address set and no bus at
// its standard place ($XDG_RUNTIME_DIR/bus), libdbus would start a bus for
// the X display at Qt's first use of it (dbus-launch --autolaunch), and that
// bus and its launcher would outlive the program. A bus an earlier program
// started so on the same display is still used; the program starts none.

struct xcb_connection_t;

// Before the QApplication is made. `display` is a connection to the X
// display the program opens (the one DISPLAY names, unless -display names
// another), or null: without one, an autolaunched bus cannot be looked for,
// and none is started.
void KeepSessionBusFromAutolaunching(xcb_connection_t* display);
