#pragma once
// One shot of the battle as the game decided it, and the shots of one side
// so far: what the speech words and what the cells mean beyond their marks.
#include "Global1.h"
#include <vector>

struct TShotResult {
    TCellPos Cell;
    bool Hit = false;
    // The ship this shot sank, its cells in order; Count 0 when none sank.
    TTarget Sunk;
};

// One side's shots of the current game, in the order fired.
struct TShotLog {
    std::vector<TShotResult> Shots;

    bool FiredAt(int x, int y) const
    {
        for (const TShotResult& shot : Shots)
            if (shot.Cell == TCellPos{x, y})
                return true;
        return false;
    }

    // The length of the sunk ship that (x, y) was part of; 0 when none.
    int WreckAt(int x, int y) const
    {
        for (const TShotResult& shot : Shots)
            for (int i = 1; i <= shot.Sunk.Count; ++i)
                if (shot.Sunk.Cells[i] == TCellPos{x, y})
                    return shot.Sunk.Count;
        return 0;
    }
};
