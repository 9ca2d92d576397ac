#pragma once
// The words a screen reader hears of the game, in the catalogue's context
// "Speech". The Russian written here is the source and the default; the
// desktop's language comes from the catalogue. A ship is named by its length
// in words («трёхтрубный», as the funnels of the indicators' captions count
// it), and no sentence holds a sign that Orca names aloud at its default
// punctuation level ("most": hyphens, dashes, colons, semicolons, quotes,
// brackets): only letters, digits, blanks, commas, full stops and the
// apostrophe.
#include <QCoreApplication>
#include <QString>

class Speech {
    Q_DECLARE_TR_FUNCTIONS(Speech)
};

// A shot that missed, or a cell fired at that was water.
inline QString MissWord()
{
    return Speech::tr("мимо");
}

// A shot that hit a ship and left it afloat, or a cell of a ship so hit.
inline QString HitWord()
{
    return Speech::tr("ранен");
}

// A shot that sank a ship, or a cell of a sunk ship when its length is told
// after it.
inline QString SunkWord()
{
    return Speech::tr("убит");
}

// A ship of a length: «трёхтрубный».
inline QString ShipName(int length)
{
    switch (length) {
    case 1: return Speech::tr("однотрубный");
    case 2: return Speech::tr("двухтрубный");
    case 3: return Speech::tr("трёхтрубный");
    default: return Speech::tr("четырёхтрубный");
    }
}

// All the ships of a length: «трёхтрубные».
inline QString ShipsName(int length)
{
    switch (length) {
    case 1: return Speech::tr("однотрубные");
    case 2: return Speech::tr("двухтрубные");
    case 3: return Speech::tr("трёхтрубные");
    default: return Speech::tr("четырёхтрубные");
    }
}

// How many ships of a length: «трёхтрубных 2», as the fleets are counted.
inline QString ShipsCount(int length, int count)
{
    switch (length) {
    //: How many ships of one cell
    case 1: return Speech::tr("однотрубных %n", nullptr, count);
    //: How many ships of two cells
    case 2: return Speech::tr("двухтрубных %n", nullptr, count);
    //: How many ships of three cells
    case 3: return Speech::tr("трёхтрубных %n", nullptr, count);
    //: How many ships of four cells
    default: return Speech::tr("четырёхтрубных %n", nullptr, count);
    }
}

// A cell of a sunk ship: «убит трёхтрубный».
inline QString SunkShipWords(int length)
{
    //: A cell of a sunk ship; %1 is the ship: "sunk, three cell ship"
    return Speech::tr("убит %1").arg(ShipName(length));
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
