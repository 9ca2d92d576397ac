#pragma once
// Screen-reader support for the toolkit's controls: the string grid as a
// table of named cells with its current cell focused, the status bar's
// panels, shapes, buttons, panels and forms, and the program's shown
// windows. What the user cannot see, no assistive tool reaches: a hidden
// control is out of the tree, offers no action and sends no news. Installed
// once by TApplication.
#include <functional>

class QAccessibleEvent;

void InstallToolkitAccessibility();

// While held, no control carries out an assistive tool's action (the
// program is still starting).
void HoldAccessibleActions(bool held);

// Every accessibility event of the toolkit's controls goes through
// NotifyAccessibility. Qt passes events on only while an assistive tool
// listens; an observer (a test) sees them regardless.
using TAccessibilityObserver = std::function<void(QAccessibleEvent* event)>;
void SetAccessibilityObserver(TAccessibilityObserver observer);
// Whether anyone would receive an event: worth building one.
bool AccessibilityWanted();
void NotifyAccessibility(QAccessibleEvent* event);

class TStringGrid;
// The focus is on a grid's cell. Renewed, the cell is a new accessible object
// for it: a screen reader that would not speak a cell it has just spoken
// then presents it again, with whatever it has come to carry.
void NotifyGridCellFocused(TStringGrid* grid, int col, int row, bool renewed);
