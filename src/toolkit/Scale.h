#pragma once
// Layouts are designed in pixels for a screen of 120 dots per inch. One factor
// maps design pixels and font heights to the screen.
#include <QFont>
#include <QString>

class QWidget;

// The current factor. By default it follows the primary screen's logical
// density (96 dpi gives 1.0); tests fix it with SetDesignScale(1).
double DesignScale();
void SetDesignScale(double factor);

// A design length in screen pixels (rounded, never below 1 for positive input).
int Scaled(int designPixels);

// Places a control at a design position and size, relative to its parent.
void SetDesignBounds(QWidget* control, int left, int top, int width, int height);

// A font whose character height is the given number of design pixels.
QFont DesignFont(const QString& family, int heightPixels, bool bold = false);
