// Screenshots of the splash, the placement, the battle, About and Rules, of
// the menus open and of a box of each kind, read back from the X server, in
// a game made reproducible: the random clock is a counter, boxes are
// answered at once, the player's fleet and shots are fixed. Two builds
// started on the same display (same density) must give the same pixels
// unless their drawing differs; compare them with
//   compare -metric AE before/splash.png after/splash.png null:
//
//   DISPLAY=:N screenshots OUTPUT_DIRECTORY
#include "gunnery_harness.h"
#include "game/Start.h"
#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"
#include "toolkit/Application.h"
#include "toolkit/DesktopSettings.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Menus.h"
#include "toolkit/Random.h"
#include "toolkit/Scale.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace {

// Lets the event loop paint, flush and settle.
void Settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 400)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool Save(QWidget* window, const QString& path)
{
    Settle();
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(window->winId());
    const bool saved = shot.save(path);
    std::printf("%s %s %dx%d\n", saved ? "saved" : "FAILED", qPrintable(path), shot.width(),
                shot.height());
    return saved;
}

// A real box, read while its own loop runs, then closed as by its close box.
bool SaveBox(const QString& path, const std::function<void()>& open)
{
    SetMessageAnswerer({});
    bool saved = false;
    QTimer::singleShot(0, [&saved, &path] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            saved = Save(box, path);
            box->close();
        }
    });
    open();
    gunnery::AnswerBoxesAtOnce();
    if (!saved)
        std::printf("FAILED %s: no box\n", qPrintable(path));
    return saved;
}

// Each menu of the battle window's bar, open under its title.
bool SaveMenus(const QDir& out)
{
    bool ok = true;
    QMenuBar* bar = Form1->MainMenu1->MenuBar();
    int index = 0;
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        if (menu == nullptr)
            continue;
        menu->popup(bar->mapToGlobal(bar->actionGeometry(title).bottomLeft()));
        ok &= Save(menu, out.filePath(QStringLiteral("menu%1.png").arg(++index)));
        menu->hide();
    }
    return ok;
}

void Place(int left, int top, int right, int bottom)
{
    Form1->sgSea->SetSelection(TGridRect{left, top, right, bottom});
    Form1->sgSeaMouseDown(Form1->sgSea, mbRight, {}, 0, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    PrepareApplication();
    QApplication app(argc, argv);
    FollowDesktopSettings();
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    // A caret that never blinks, so that Rules looks the same at any moment.
    QApplication::setCursorFlashTime(0);

    TApplication application;
    CreateForms();

    uint32_t ticks = 0;
    SetRandomClock([&ticks] { return (ticks++ * 7919u) % 86400000u; });
    gunnery::AnswerBoxesAtOnce();

    bool ok = true;
    Form4->Show();
    ok &= Save(Form4, out.filePath(QStringLiteral("splash.png")));

    Form4->SpeedButton1Click(Form4->SpeedButton1);
    Place(1, 1, 4, 1);
    Place(1, 3, 3, 3);
    Place(10, 5, 10, 7);
    Place(5, 3, 6, 3);
    Place(8, 1, 8, 2);
    ok &= Save(Form1, out.filePath(QStringLiteral("placement.png")));
    ok &= SaveMenus(out);
    ok &= SaveBox(out.filePath(QStringLiteral("box-warning.png")),
                  [] { MessageDlg(Form1->tr("Выбрана неправильная позиция корабля."), mtWarning, mbOK); });
    ok &= SaveBox(out.filePath(QStringLiteral("box-question.png")), [] {
        MessageDlg(Form1->tr("Вы хотите прервать игру и начать заново?"), mtWarning, mbYes | mbNo);
    });
    ok &= SaveBox(out.filePath(QStringLiteral("box-confirmation.png")),
                  [] { MessageDlg(Form1->tr("Расставьте свои корабли."), mtConfirmation, mbOK); });
    ok &= SaveBox(out.filePath(QStringLiteral("box-plain.png")),
                  [] { ShowMessage(Form1->tr("Победил противник!")); });

    Place(1, 5, 1, 6);
    Place(3, 5, 3, 5);
    Place(5, 5, 5, 5);
    Place(7, 7, 7, 7);
    Place(1, 9, 1, 9);  // the tenth: the computer's fleet and the battle
    const std::vector<QPoint> order = gunnery::ShotOrder();
    for (size_t i = 0; i < 60 && GameOn; ++i) {
        const QRect cell = Form1->SgSea3->CellRect(order[i].x(), order[i].y());
        Form1->sgSea2MouseDown(Form1->SgSea3, mbLeft, {}, cell.center().x(), cell.center().y());
    }
    ok &= Save(Form1, out.filePath(QStringLiteral("battle.png")));

    Form1->N5Click(Form1->N5);
    ok &= Save(Form2, out.filePath(QStringLiteral("about.png")));
    Form1->N6Click(Form1->N6);
    ok &= Save(Form3, out.filePath(QStringLiteral("rules.png")));
    return ok ? 0 : 1;
}
