#pragma once
// Ships sunk in open water, along the edges and in the corners, with the
// ring of "*" marks each must get inside the sea: one table for both sides,
// the player's shots on the enemy's sea and the computer's on the player's.
#include "BattleDriver.h"
#include <set>
#include <utility>
#include <vector>

struct SunkShipRing {
    const char* Name;
    ShipRun Ship;
    // In the order fired, each next to the hits before it, as the computer
    // fires at a ship it has hit.
    std::vector<std::pair<int, int>> Hits;
    std::set<std::pair<int, int>> Ring;
    int Length() const { return int(Hits.size()); }
};

inline const std::vector<SunkShipRing>& SunkShipRings()
{
    static const std::vector<SunkShipRing> rings = {
        {"one-deck in open water", {5, 5, 5, 5}, {{5, 5}},
         {{4, 4}, {5, 4}, {6, 4}, {4, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}}},
        {"one-deck in the corner А1", {1, 1, 1, 1}, {{1, 1}}, {{2, 1}, {1, 2}, {2, 2}}},
        {"one-deck in the corner К10", {10, 10, 10, 10}, {{10, 10}}, {{9, 9}, {10, 9}, {9, 10}}},
        {"two-deck along row 10", {4, 10, 5, 10}, {{5, 10}, {4, 10}},
         {{4, 9}, {5, 9}, {3, 9}, {3, 10}, {6, 9}, {6, 10}}},
        {"two-deck in the corner К10", {9, 10, 10, 10}, {{9, 10}, {10, 10}},
         {{8, 10}, {8, 9}, {9, 9}, {10, 9}}},
        {"three-deck along row 1 from А", {1, 1, 3, 1}, {{1, 1}, {2, 1}, {3, 1}},
         {{1, 2}, {2, 2}, {3, 2}, {4, 1}, {4, 2}}},
        {"three-deck down column А to row 10", {1, 8, 1, 10}, {{1, 8}, {1, 9}, {1, 10}},
         {{1, 7}, {2, 7}, {2, 8}, {2, 9}, {2, 10}}},
        {"three-deck down column К", {10, 3, 10, 5}, {{10, 4}, {10, 3}, {10, 5}},
         {{9, 3}, {9, 4}, {9, 5}, {10, 2}, {9, 2}, {10, 6}, {9, 6}}},
        {"three-deck down a column, middle first", {7, 6, 7, 8}, {{7, 7}, {7, 6}, {7, 8}},
         {{6, 5}, {7, 5}, {8, 5}, {6, 6}, {8, 6}, {6, 7}, {8, 7}, {6, 8}, {8, 8}, {6, 9}, {7, 9}, {8, 9}}},
        {"four-deck along row 1 from А to Г", {1, 1, 4, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}},
         {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 1}, {5, 2}}},
        {"four-deck down column К to row 10", {10, 7, 10, 10}, {{10, 8}, {10, 9}, {10, 10}, {10, 7}},
         {{10, 6}, {9, 6}, {9, 7}, {9, 8}, {9, 9}, {9, 10}}},
    };
    return rings;
}
