// The yardstick the game's start-up is held to: a bare Qt 6 window of the
// splash's size with a menu bar and a status bar that carry text, so that it
// starts the font system as the game does, and nothing else. It stamps the
// same steps as startup_probe (see startup_report.h) and leaves once its
// first frame has gone to the screen.
#include "startup_report.h"
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

int main(int argc, char** argv)
{
    static TStartupStamps stamps;
    stamps.Stamp("main");
    stamps.Stamp("display");  // it checks none: the step is empty
    QApplication app(argc, argv);
    stamps.Stamp("qapplication");

    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Меню"))->addAction(QStringLiteral("Новая игра"));
    window.menuBar()->addMenu(QStringLiteral("Справка"))->addAction(QStringLiteral("О программе"));
    window.statusBar()->showMessage(QStringLiteral("Расставьте ваши корабли"));
    window.resize(735, 448);
    stamps.Stamp("form4");

    // The status bar is the last of the window's widgets to paint.
    TFirstPaintWatch watch(stamps, [] {
        QTimer::singleShot(0, [] {
            stamps.Stamp("flushed");
            stamps.TakeMemory();
            QCoreApplication::exit(0);
        });
    });
    window.statusBar()->installEventFilter(&watch);

    stamps.Stamp("run");
    window.move(QGuiApplication::primaryScreen()->availableGeometry().center()
                - window.rect().center());
    window.show();
    const int code = QApplication::exec();
    stamps.Print();
    return code;
}
