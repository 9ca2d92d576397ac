/*
 * Draws the edge as four one-pixel lines inside the rectangle, in the palette's light and dark
 * colours.
 */
#include "toolkit/Bevel.h"
#include <QPainter>
#include <QPalette>

void DrawBevel(QPainter& painter, const QRect& rect, TBevelCut cut, const QPalette& palette)
{
    if (cut == bvNone)
        return;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    painter.setPen(cut == bvRaised ? light : dark);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // Drawn last, so the shared top-right and bottom-left corners take this second colour.
    painter.setPen(cut == bvRaised ? dark : light);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}
