#pragma once
// Assistive tools that come after the program. Qt 6.4's AT-SPI bridge reads
// whether they are wanted (org.a11y.Status IsEnabled, ScreenReaderEnabled)
// only when it is made and when the accessibility bus appears, and never
// listens for a change; where the X root window gave it the bus's address
// it even counts itself switched on, having said so before anyone listened.
// A screen reader started later, or restarted after accessibility was
// switched on, found the program absent from the bus for the rest of its
// run. This watches the session bus for the change and has the bridge take
// it as the bridge itself takes a new accessibility bus; once up, it tells
// the newcomer the active window and where the keyboard is, as a screen
// reader present all along would have heard it.
//
// While no one switches accessibility on, it costs one match rule on the
// session bus, sent without waiting for an answer.

// Once, with the QApplication made, before anything else asks Qt about
// accessibility (the bridge is made at the first question, and only then can
// its parts be found). Returns whether the bridge is watched: false on a
// platform without it, or with no session bus.
bool WatchForAssistiveTools();
