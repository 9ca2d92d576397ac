#pragma once
// The game's start-up as main() runs it, through the program's own
// RunCheckedProgram (game/Start.h, the display check and RunProgram) with
// stamps as its hooks, and a watch on the splash photograph's first
// paint. It stamps every step up to
// that paint and the creation of the other three windows after it, checks
// that the photograph was decoded at that paint and only once, and leaves.
// Run by startup_harness, which supplies the clock origin.
//
// With `createOthers` false it leaves out the creation of Rules, About and
// the battle window, so that comparing the two shows what creating them
// still costs the splash.
#include "startup_report.h"
#include "toolkit/Application.h"
#include "game/Start.h"
#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"
#include <QApplication>
#include <QTimer>
#include <string>

namespace startup_probe {

inline TStartupStamps Stamps;

// The stamp that follows the creation of each form.
inline const char* CreatedStamp(const TForm* form)
{
    if (form == Form4)
        return "form4";
    if (form == Form3)
        return "form3";
    if (form == Form2)
        return "form2";
    return "form1";
}

inline TJPEGImage* Photograph()
{
    return dynamic_cast<TJPEGImage*>(Form4->Image1->Picture());
}

// After the first paint: the photograph must have been decoded by it, once,
// and later repaints must reuse the decoded picture.
inline void CheckDecodedOnce(bool decodedBeforePaint)
{
    TJPEGImage* photo = Photograph();
    if (photo == nullptr) {
        Stamps.Note("decode photograph-missing");
        return;
    }
    const int afterFirst = photo->DecodeCount();
    Form4->Image1->repaint();
    Form4->Image1->repaint();
    Stamps.Note("decode before-first-paint=" + std::to_string(decodedBeforePaint ? 1 : 0)
                + " after-first-paint=" + std::to_string(afterFirst)
                + " after-two-repaints=" + std::to_string(photo->DecodeCount())
                + " image=" + std::to_string(photo->Image().width()) + "x"
                + std::to_string(photo->Image().height()));
    Stamps.Note("control " + std::to_string(Form4->Image1->width()) + "x"
                + std::to_string(Form4->Image1->height()));
}

}  // namespace startup_probe

inline int RunStartupProbe(int argc, char** argv, bool createOthers)
{
    using namespace startup_probe;
    Stamps.Stamp("main");

    bool decodedBeforePaint = false;
    TStartupHooks hooks;
    hooks.DisplayChecked = [] { Stamps.Stamp("display"); };
    hooks.ApplicationMade = [] { Stamps.Stamp("qapplication"); };
    hooks.ApplicationObjectMade = [] { Stamps.Stamp("tapplication"); };
    hooks.SplashMade = [&decodedBeforePaint] {
        Stamps.Stamp("form4");
        auto* watch = new TFirstPaintWatch(Stamps, [] {});
        watch->setParent(Form4);
        if (TJPEGImage* photo = Photograph())
            decodedBeforePaint = photo->Decoded();
        Form4->Image1->installEventFilter(watch);
        Stamps.Stamp("run");
    };
    // Once the splash's first frame has gone to the screen, before any input
    // is taken: the program creates the other three windows there.
    hooks.SplashOnScreen = [] { Stamps.Stamp("flushed"); };
    hooks.FormMade = [](TForm* form) { Stamps.Stamp(CreatedStamp(form)); };
    hooks.FormsMade = [&decodedBeforePaint] {
        QTimer::singleShot(0, [&decodedBeforePaint] {
            CheckDecodedOnce(decodedBeforePaint);
            Stamps.TakeMemory();
            Application->Terminate();
        });
    };
    hooks.CreateOtherForms = createOthers;

    const int code = RunCheckedProgram(argc, argv, hooks);
    Stamps.Print();
    return code;
}
