// Saves pictures of the program's windows for the documentation, drawn on
// the offscreen platform (no display needed; window frames are not drawn):
//
//   make_screenshots <output directory>
//     splash.png, battle.png, about.png, rules.png
//
// Every message box is answered with OK, so the battle window is shown just
// after its placement prompt.
#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include <QApplication>
#include <QTest>
#include <cstdio>

namespace {

bool Save(TForm* form, const QString& path)
{
    // Let queued activations and paints run first.
    QTest::qWait(200);
    const bool saved = form->grab().save(path);
    std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_screenshots <output directory>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]) + u'/';
    SetMessageAnswerer([](const TMessageRequest&) { return int(mrOk); });

    TApplication application;
    Application->CreateForm(Form4);
    Application->CreateForm(Form3);
    Application->CreateForm(Form2);
    Application->CreateForm(Form1);

    Form4->Show();
    bool saved = Save(Form4, dir + "splash.png");
    Form4->SpeedButton1->Click();
    saved = Save(Form1, dir + "battle.png") && saved;
    Form1->N5->Click();
    saved = Save(Form2, dir + "about.png") && saved;
    Form1->N6->Click();
    saved = Save(Form3, dir + "rules.png") && saved;
    return saved ? 0 : 1;
}
