// Renders the battle window in the middle of a battle into a PNG, for the
// README: a fleet placed, a few exchanges of fire played through the real
// handlers (hits, misses, a sunk ship with its ring and indicator, the
// computer's answers and Label3), on the offscreen platform.
//
//   QT_QPA_PLATFORM=offscreen battle_screenshot docs/battle.png
#include "game/Global1.h"
#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Random.h"
#include <QApplication>
#include <QPixmap>
#include <cstdio>

namespace {

struct Ship {
    int Left, Top, Cols, Rows;
};

const Ship PlayerFleet[10] = {
    {1, 1, 4, 1}, {1, 3, 3, 1}, {10, 5, 1, 3}, {5, 3, 2, 1}, {8, 1, 1, 2},
    {1, 5, 1, 2}, {3, 5, 1, 1}, {5, 5, 1, 1}, {7, 7, 1, 1}, {1, 9, 1, 1},
};

bool IsShip(int x, int y)
{
    return x >= 1 && x <= 10 && y >= 1 && y <= 10 && EnemySea(x, y).State == scShip;
}

void FireAt(int x, int y)
{
    const int cell = Form1->SgSea3->DefaultColWidth() + 1;
    Form1->sgSea2MouseDown(Form1->SgSea3, mbLeft, {}, 2 + x * cell + cell / 2,
                           2 + y * cell + cell / 2);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TApplication application;
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("battle.png");
    SetMessageAnswerer([](const TMessageRequest&) { return int(mrOk); });
    uint32_t ticks = 20261222;
    SetRandomClock([&ticks] { return ticks += 7919; });

    Application->CreateForm(Form4);
    Application->CreateForm(Form3);
    Application->CreateForm(Form2);
    Application->CreateForm(Form1);
    Form1->Show();

    for (const Ship& s : PlayerFleet) {
        Form1->sgSea->SetSelection(TGridRect{s.Left, s.Top, s.Left + s.Cols - 1, s.Top + s.Rows - 1});
        Form1->sgSeaMouseDown(Form1->sgSea, mbRight, {}, 0, 0);
    }

    // Sink the first lone enemy cell (a one-deck ship), hit the first cell of
    // a longer ship, and miss a few times in between.
    bool sunk = false, wounded = false;
    int misses = 0;
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y) {
            if (!Form1->SgSea3->Cells(x, y).isEmpty())
                continue;
            const bool alone = IsShip(x, y) && !IsShip(x - 1, y) && !IsShip(x + 1, y)
                               && !IsShip(x, y - 1) && !IsShip(x, y + 1);
            if (IsShip(x, y) && alone && !sunk) {
                FireAt(x, y);
                sunk = true;
            } else if (IsShip(x, y) && !alone && !wounded) {
                FireAt(x, y);
                wounded = true;
            } else if (!IsShip(x, y) && misses < 6 && (x + 2 * y) % 7 == 0) {
                FireAt(x, y);
                ++misses;
            }
        }

    QApplication::processEvents();
    if (!Form1->grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
