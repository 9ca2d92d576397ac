#pragma once
// Keeps a window wholly on its screen. A window opens where the program puts
// it while that place fits; where it does not (a dense screen with few
// pixels, a small laptop), it moves the least that puts it, frame included,
// inside the screen's available area.
#include <QPoint>
#include <QRect>

class QWidget;

// The top-left corner for a frame wanted at `frame`: its own where the frame
// lies wholly in `available`, else moved along each axis just far enough. A
// frame larger than the area keeps its top and left edges in it, so that the
// title bar stays within reach.
QPoint FittedTopLeft(const QRect& frame, const QRect& available);

// Called just before the program shows a window at a place of its choosing
// (its designed place, the screen's centre). Fits it by the frame known now,
// none before its first showing, and once more when the window manager has
// framed it.
void KeepOnScreen(QWidget* window);
