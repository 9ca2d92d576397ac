#pragma once
// The marks the battle window's grids carry besides the ships' length digits.
#include <QString>

// A shot that missed, or a cell known to be empty because it borders a sunk ship.
inline const QString MissMark = QStringLiteral("*");
// A ship cell that has been hit.
inline const QString HitMark = QStringLiteral("X");
// Water, in the hidden record of the enemy fleet.
inline const QString WaterMark = QStringLiteral(" ");
