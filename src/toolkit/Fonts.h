#pragma once
// The layouts name Windows fonts ("MS Sans Serif", "Tahoma", "Arial"). On
// Linux these are mapped to free fonts of close metrics, so that texts keep
// the room they were laid out for.
void InstallFontSubstitutes();

class QColor;
class QWidget;

// The colour a control draws its text in, whatever kind of control it is.
void SetFontColor(QWidget* control, const QColor& color);
