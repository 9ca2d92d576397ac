#pragma once
// The layouts name Windows fonts ("MS Sans Serif", "Tahoma", "Arial"). On
// Linux these are mapped to free fonts of close metrics, so that texts keep
// the room they were laid out for.
#include <QString>

void InstallFontSubstitutes();

// The family a font named in a layout is drawn in here: the name itself when
// it is installed, else the first installed of its substitutes, else the name
// (Qt then falls back as it can).
QString InstalledFamily(const QString& family);

class QColor;
class QWidget;

// The colour a control draws its text in, whatever kind of control it is.
void SetFontColor(QWidget* control, const QColor& color);
