#pragma once
// The program's start-up, in one place for main(), the tests and the
// benchmarks: what the application is called on the desktop, its icon, and
// the creation of its four windows in their order.
#include <functional>

class TApplication;
class TForm;

// For a QApplication just constructed: the version, the organisation, and the
// desktop id under which the program's entry, icon and metadata are installed.
void NameApplication();

// The main icon, which the application object applies when its loop starts.
void GiveMainIcon(TApplication& application);

// The splash alone: created first, it becomes the application's main form.
void CreateSplashForm();

// The four windows: the splash, then Rules, About and the battle window.
// `created`, when given, runs after each with the form just made.
void CreateForms(const std::function<void(TForm*)>& created = {});
