#pragma once
// The one-pixel 3-D edge shared by panels, status panels, header cells and
// flat buttons.
class QPainter;
class QPalette;
class QRect;

enum TBevelCut { bvNone, bvLowered, bvRaised };

// A raised edge is lit on the top and left, a lowered one on the bottom and
// right; bvNone draws nothing.
void DrawBevel(QPainter& painter, const QRect& rect, TBevelCut cut, const QPalette& palette);
