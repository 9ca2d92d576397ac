#pragma once
// The words the speech shares with the window: a ship is "N-трубный", as the
// indicators' captions and the status texts have it.
#include "../toolkit/Conversions.h"
#include <QString>

inline QString TubesWord(int length)
{
    return IntToStr(length) + QStringLiteral("-трубный");
}

// "3-трубных", as counts of ships are said.
inline QString TubesOfShips(int length)
{
    return IntToStr(length) + QStringLiteral("-трубных");
}

// A count of cells with its noun: "1 клетка", "3 клетки", "5 клеток".
inline QString CellsCount(int count)
{
    const int lastTwo = count % 100;
    const int last = count % 10;
    const char* noun = "клеток";
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            noun = "клетка";
        else if (last >= 2 && last <= 4)
            noun = "клетки";
    }
    return IntToStr(count) + QStringLiteral(" ") + QString::fromUtf8(noun);
}
