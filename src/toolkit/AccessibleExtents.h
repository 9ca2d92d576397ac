#pragma once
// Where things are, told to assistive tools in the screen's own pixels.
//
// Qt 6.4's AT-SPI bridge answers a tool's questions about places with the
// logical pixels of its widgets: at 192 dpi, with a device pixel ratio of 2,
// every rectangle is half the size and half the distance from the monitor's
// corner that the screen shows; and it measures places relative to a window
// with a size that grows by the window's distance from the corner. A
// magnifier that follows the focus, a screen reader's mouse review and any
// tool that clicks where a control is said to be would miss. So the toolkit
// answers those questions on the bus itself, from the same accessible
// interfaces, and leaves every other one to Qt.
//
// It finds the bridge as Qt 6.4 registers it: a virtual object at
// /org/a11y/atspi/accessible on a connection named "a11y". Where a Qt does
// otherwise, nothing is taken over and Qt's bridge answers alone, as before.

// Takes the questions about places over from Qt's bridge as soon as it is on
// the accessibility bus. Installed once by the toolkit's accessibility.
void AnswerPlacesInScreenPixels();
