#pragma once
// A bare string grid with the seas' geometry: 11 x 11 cells of 20 pixels,
// 235 pixels square, 10 pixels in from the corner of its host, so that drags
// can leave it on every side.
#include "toolkit/StringGrid.h"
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
