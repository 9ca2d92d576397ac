#pragma once
// Screen-reader support for the toolkit's controls: the string grid as a
// table (see StringGridAccessible.h), the status bar's panels, shapes,
// buttons, panels and forms, and the program's shown windows, each handed to
// Qt by one factory. Installed once by TApplication.

#include <QString>

void InstallToolkitAccessibility();

// The name assistive tools give the program; empty, Qt's (the executable's).
void SetProgramAccessibleName(const QString& name);
QString ProgramAccessibleName();
