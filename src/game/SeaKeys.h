#pragma once
// The keys that take the current cell straight to a column or a row: the
// column's letter as the window's headers show it, typed in either keyboard
// layout, Russian or Latin (the key that carries the letter on a Russian
// keyboard is the same key in the Latin layout), and a digit for a row, 0
// for the tenth.
#include <QString>
#include <optional>

// The column (1 to 10) whose letter `key` types; `letters` are the ten
// headers in order. A Qt key code: a letter's is its capital's code.
std::optional<int> ColumnOfKey(int key, const QString& letters);
// The row (1 to 10) of a digit key.
std::optional<int> RowOfKey(int key);
