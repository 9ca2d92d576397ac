#pragma once
// Keeps a window wholly on its screen. A window opens where the program puts
// it while that place fits; where it does not (a dense screen with few
// pixels, a small laptop), it moves the least that puts it, frame included,
// inside the screen's available area. With several monitors every window
// opens on one of them, and its place is measured from that monitor's
// corner, not from the corner of the whole desktop.
#include <QPoint>
#include <QRect>

class QScreen;
class QWidget;

// The top-left corner for a frame wanted at `frame`: its own where the frame
// lies wholly in `available`, else moved along each axis just far enough. A
// frame larger than the area keeps its top and left edges in it, so that the
// title bar stays within reach.
QPoint FittedTopLeft(const QRect& frame, const QRect& available);

// The monitor a window of the program opens on: the one holding the
// program's active window, else one holding another of its shown windows, so
// that the game stays together where the user took it; else the primary one,
// where desktops open a new program's windows.
QScreen* ScreenForNewWindow();

// Called just before the program shows a window at a place of its choosing
// on `screen` (its designed place, the centre). Fits it to that monitor's
// available area by the frame known now, none before its first showing, and
// once more when the window manager has framed it.
void KeepOnScreen(QWidget* window, QScreen* screen);
