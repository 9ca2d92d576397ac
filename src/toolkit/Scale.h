#pragma once
// Layouts are designed in pixels for a screen of 120 dots per inch: a design
// pixel is 1/120 inch. One factor maps design pixels and font heights to the
// screen.
//
// Two stages share the work. Qt's own device pixel ratio is rounded to a whole
// number (1 up to 144 dpi, 2 up to 240 dpi...), so that a line of one logical
// pixel covers whole device pixels and stays crisp; the toolkit's factor takes
// the rest. At 120 dpi a design pixel is one device pixel, at 96 dpi 0.8, at
// 192 dpi 0.8 logical pixels, that is 1.6 device pixels.
#include <QFont>
#include <QString>
#include <optional>

class QWidget;

// Before the QApplication is made: round Qt's device pixel ratio as above
// (unless the user chose a rounding with QT_SCALE_FACTOR_ROUNDING_POLICY).
void PrepareScreenScaling();

// The densities the game draws for, in device dots per inch: from a fifth
// of a device pixel per design pixel, below which its lines and letters
// vanish, to eight, past which the windows outgrow what a window system
// can hold (32767 pixels a side) and what their backing images take.
constexpr double LeastDotsPerInch = 120.0 / 5;
constexpr double MostDotsPerInch = 8 * 120.0;

// The primary screen's density in device pixels, as the desktop's Xft.dpi
// and Qt's QT_FONT_DPI, QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS make it
// (0, negative or not a number where they say so); 0 without a screen.
double DeviceDotsPerInch();

// Logical pixels per design pixel. By default it follows the primary screen's
// logical density (120 dpi gives 1.0); tests fix it with SetDesignScale(1),
// and SetDesignScale(std::nullopt) follows the screen again.
double DesignScale();
void SetDesignScale(std::optional<double> factor);

// A design length in screen pixels (rounded, never below 1 for positive input).
int Scaled(int designPixels);

// Places a control at a design position and size, relative to its parent.
void SetDesignBounds(QWidget* control, int left, int top, int width, int height);

// A font whose character height is the given number of design pixels, in
// the family installed for the one the layout names (see InstalledFamily).
QFont DesignFont(const QString& family, int heightPixels, bool bold = false);
