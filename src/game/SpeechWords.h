#pragma once
// The words a screen reader hears of the game, in the catalogue's context
// "Speech". The Russian written here is the source and the default; the
// desktop's language comes from the catalogue. The speech says the window's
// own words: a ship is "N-трубный", as the indicators' captions have it.
#include <QCoreApplication>
#include <QString>

class Speech {
    Q_DECLARE_TR_FUNCTIONS(Speech)
};

// A cell that was hit, or a shot that hit.
inline QString HitWord()
{
    return Speech::tr("попадание");
}

// A cell fired at that was water, or a shot that missed.
inline QString MissWord()
{
    return Speech::tr("промах");
}

// A cell of a sunk ship, or the shot that sank it.
inline QString SunkShipWords(int length)
{
    //: %1 is the ship's length in cells: "hit, sunk 3-deck ship"
    return Speech::tr("попадание, убит %1-трубный").arg(length);
}

// How many ships of a length: "3-трубных 2", as the fleets are counted.
inline QString ShipsOfLengthCount(int length, int count)
{
    //: %1 is the ships' length in cells, %n how many there are: "2 3-deck ships"
    return Speech::tr("%1-трубных %n", nullptr, count).arg(length);
}

// A count of cells with its noun: "1 клетка", "3 клетки", "5 клеток". The
// source keeps the Russian rule; each of its forms carries the count, so a
// catalogue gives its own language's forms whichever one the rule picked.
inline QString CellsCount(int count)
{
    const int lastTwo = count % 100;
    const int last = count % 10;
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            //: A count of cells, the Russian form for 1, 21, 31…
            return Speech::tr("%n клетка", nullptr, count);
        if (last >= 2 && last <= 4)
            //: A count of cells, the Russian form for 2 to 4, 22 to 24…
            return Speech::tr("%n клетки", nullptr, count);
    }
    //: A count of cells, the Russian form for 0, 5 to 20, 25…
    return Speech::tr("%n клеток", nullptr, count);
}
