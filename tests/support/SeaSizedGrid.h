#pragma once
// A bare string grid with the seas' geometry: 11 x 11 cells of 20 pixels,
// 235 pixels square, 10 pixels in from the corner of its host, so that drags
// can leave it on every side.
#include "toolkit/StringGrid.h"
#include <QImage>
#include <QWidget>

inline TStringGrid* MakeSeaSizedGrid(QWidget* host)
{
    auto* grid = new TStringGrid(host);
    grid->SetColCount(11);
    grid->SetRowCount(11);
    grid->SetDefaultColWidth(20);
    grid->SetDefaultRowHeight(20);
    grid->setGeometry(10, 10, 235, 235);
    return grid;
}

// Whether a cell shows the focus frame, read from the grid's painted picture:
// a dotted line one pixel inside the cell's top edge, which no text reaches.
inline bool CellFramed(TStringGrid* grid, int col, int row)
{
    const QImage image = grid->grab().toImage();
    const QRect cell = grid->CellRect(col, row);
    int dark = 0;
    for (int x = cell.left() + 1; x < cell.right(); ++x)
        dark += qGray(image.pixel(x, cell.top() + 1)) < 60;
    return dark > 4;
}
