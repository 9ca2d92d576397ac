#pragma once
// The program's start-up, in one place for main(), the tests and the
// benchmarks: what the application is called on the desktop, its icon, and
// the creation of its four windows in their order.
#include <QString>
#include <functional>

class TForm;

// Before the QApplication exists: the screen's scaling, the window system and
// the desktop theme to prefer (FollowDesktopSettings, once it exists, reads
// what the theme stood in for would have given).
void PrepareApplication();

// For a QApplication just constructed: empty when the game can draw at the
// primary screen's density, else one sentence saying what was asked and
// what the game draws at.
QString DensityProblem();

// For a QApplication just constructed, before any window exists: the texts in
// the first of the desktop's languages that the program has; English when it
// has none of them; Russian (the texts of the code) for a desktop that names
// no language (C, POSIX). Returns the language chosen.
QString TranslateApplication();

// The splash alone: created first, it becomes the application's main form.
void CreateSplashForm();

// Rules, About and the battle window, in that order, after the splash. The
// program creates them once the splash's first frame is on the screen, before
// it takes any input (TApplication::Run): that frame need not wait for them.
// `created`, when given, runs after each with the form just made.
void CreateOtherForms(const std::function<void(TForm*)>& created = {});

// The four windows at once: the splash, then the other three.
void CreateForms(const std::function<void(TForm*)>& created = {});

// What a caller of RunProgram may watch, each hook at the step it names and
// each optional, so that a watcher need not repeat the order of the steps.
struct TStartupHooks {
    std::function<void()> DisplayChecked;         // the display answered (RunCheckedProgram)
    std::function<void()> ApplicationMade;        // the QApplication, named
    std::function<void()> ApplicationObjectMade;  // the application object, with its icon
    std::function<void()> SplashMade;             // the splash created, the loop not yet run
    std::function<void()> SplashOnScreen;         // its first frame shown, no other window made
    std::function<void(TForm*)> FormMade;         // after each of Rules, About and the battle window
    std::function<void()> FormsMade;              // after the last of them, before any input
    // False leaves the other three windows out: the splash alone, as the
    // start-up probe's reference.
    bool CreateOtherForms = true;
};

// The program's start-up and run, from the steps before the QApplication to
// the end of the message loop, in their order; returns the loop's exit code.
int RunProgram(int argc, char** argv, const TStartupHooks& hooks = {});

// What main() runs once the command line is answered: the program ends in one
// line when its resources fail, the display is checked (one line and exit
// code 1 when it cannot be opened), the session bus kept from autolaunching,
// then RunProgram, the check's connection kept until Qt has its own.
int RunCheckedProgram(int argc, char** argv, TStartupHooks hooks = {});
