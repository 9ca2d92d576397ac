#pragma once
// The few choices of a GTK desktop that Qt's GTK 3 theme would hand the
// program, read from where GTK itself reads them, without loading GTK: the
// settings manager of the X display (XSETTINGS, which every GNOME session
// runs), else GTK's settings.ini files.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <map>

// Setting name to value: an int, or a QByteArray for a string. GTK's names
// ("gtk-font-name"), whichever source they came from.
using TGtkSettings = std::map<QByteArray, QVariant>;

// The value of the root window's _XSETTINGS_SETTINGS property of the settings
// manager, decoded; colours and anything past a damaged entry are left out.
// Only the entries GTK maps to the settings below are kept, under GTK's names.
TGtkSettings ParseXSettings(const QByteArray& property);

// The [Settings] group of a GTK settings.ini file.
TGtkSettings ParseGtkIni(const QByteArray& text);

// Applies to the application what the settings say of the font, the icon
// theme, the caret's blinking, the double click and the start of a drag, as
// Qt's GTK 3 theme would, with GTK's defaults for what they leave out. Call
// before any window exists.
void ApplyGtkSettings(const TGtkSettings& settings);

// After the QApplication is made, when it stands in for the GTK 3 theme
// (StandsInForGtkTheme): reads the desktop's settings and applies them.
void FollowDesktopSettings();
