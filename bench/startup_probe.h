#pragma once
// The game's start-up, line for line as in src/game/main.cpp, with a watch on
// the splash photograph's first paint. It stamps every step up to that paint,
// checks that the photograph was decoded there and only once, and leaves.
// Run by startup_harness, which supplies the clock origin; keep the lines
// between the stamps identical to main() when main() changes.
//
// With `createOthers` false it leaves out the creation of Rules, About and
// the battle window, so that comparing the two shows what creating them
// before the splash costs.
#include "startup_report.h"
#include "toolkit/Application.h"
#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"
#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <string>

namespace startup_probe {

inline TStartupStamps Stamps;

// From main.cpp.
inline constexpr auto AppId = "org.zalponos.Zalponos";

inline QIcon MainIcon()
{
    QIcon icon(QStringLiteral(":/mainicon.png"));
    icon.addFile(QStringLiteral(":/mainicon-128.png"));
    return icon;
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

    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(ZALPONOS_VERSION));
    QApplication::setOrganizationDomain(QStringLiteral("zalponos.org"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppId));
    Stamps.Stamp("qapplication");

    TApplication application;
    application.Icon = MainIcon();
    Stamps.Stamp("tapplication");

    Application->CreateForm(Form4);
    Stamps.Stamp("form4");
    if (createOthers) {
        Application->CreateForm(Form3);
        Stamps.Stamp("form3");
        Application->CreateForm(Form2);
        Stamps.Stamp("form2");
        Application->CreateForm(Form1);
        Stamps.Stamp("form1");
    }

    bool decodedBeforePaint = false;
    TFirstPaintWatch watch(Stamps, [&decodedBeforePaint] {
        // The backing store is flushed to the screen once this paint pass is
        // over; a zero timer runs on the next turn of the loop, after it.
        QTimer::singleShot(0, [&decodedBeforePaint] {
            Stamps.Stamp("flushed");
            CheckDecodedOnce(decodedBeforePaint);
            Application->Terminate();
        });
    });
    if (TJPEGImage* photo = Photograph())
        decodedBeforePaint = photo->Decoded();
    Form4->Image1->installEventFilter(&watch);

    Stamps.Stamp("run");
    const int code = Application->Run();
    Stamps.Print();
    return code;
}
