// The computer lays out its fleet (click handler of the hidden BitBtn1).
#include "toolkit/Random.h"
#include "Global1.h"
#include "Marks.h"
#include "Unit1.h"

#include <utility>

namespace {

// Largest first, every ship along a row until its orientation is drawn.
constexpr TShipSize fleetTemplate[FleetShips] = {
    {4, 1}, {3, 1}, {3, 1}, {2, 1}, {2, 1}, {2, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1},
};

// The ships of more than one cell, which come first: only they draw an
// orientation.
constexpr int multiDeckShips = FleetShips - ShipsOfLength(1);

}  // namespace

void TForm1::BitBtn1Click(QObject*)
{
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(true);

    // Water everywhere in the hidden record until the ships are stamped in.
    for (int col = 1; col <= SeaSize; ++col)
        for (int row = 1; row <= SeaSize; ++row)
            sgSea2->SetCells(col, row, WaterMark);

    for (int x = 1; x <= SeaSize; ++x)
        for (int y = 1; y <= SeaSize; ++y)
            EnemySea(x, y).State = scFree;

    for (int i = 1; i <= FleetShips; ++i)
        EnemyFleet[i] = fleetTemplate[i - 1];

    Randomize();

    for (int i = 1; i <= multiDeckShips; ++i)
        if (Random(2) == 1)
            std::swap(EnemyFleet[i].Cols, EnemyFleet[i].Rows);

    for (int i = 1; i <= FleetShips; ++i) {
        const TShipSize ship = EnemyFleet[i];
        // One short of the last start that fits: the last column and row are
        // reached only by the scan below.
        int x = 1 + Random(SeaSize - ship.Cols);
        int y = 1 + Random(SeaSize - ship.Rows);
        // Walks every start inside the sea in turn; for this fleet, placed
        // largest first, one of them always fits.
        while (!ShipFits(EnemySea, x, y, ship)) {
            if (x < SeaSize + 1 - ship.Cols) {
                ++x;
            } else {
                x = 1;
                if (y < SeaSize + 1 - ship.Rows)
                    ++y;
                else
                    y = 1;
            }
        }
        PlaceShip(sgSea2, EnemySea, x, y, ship);
    }

    status1->SetPanelText(0, tr("Флот противника установлен"));
    BitBtn2->Click();
}
