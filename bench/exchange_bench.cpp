// One exchange of fire as the player makes it: a mouse press and release on
// the enemy's sea of the shown battle window, through the shot, its outcome,
// the computer's answer and the last write of Label3. Boxes are answered at
// once. Whatever the exchange leaves for the event loop to paint later is
// painted outside the timing. The shots walk every cell of the enemy's sea in
// a fixed scrambled order, so misses, hits, sinkings with their rings and the
// computer's own sinkings all come in the mix a real game has; when a game
// ends a new battle is set up outside the timing.
#include "gunnery_harness.h"
#include "game/Marks.h"
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

struct Ship {
    uint8_t Left, Top;
    TShipSize Size;
};

// A legal fleet for the player.
const Ship PlayerFleet[10] = {
    {1, 1, {4, 1}}, {1, 3, {3, 1}}, {10, 5, {1, 3}}, {5, 3, {2, 1}}, {8, 1, {1, 2}},
    {1, 5, {1, 2}}, {3, 5, {1, 1}}, {5, 5, {1, 1}}, {7, 7, {1, 1}}, {1, 9, {1, 1}},
};

uint32_t clockTicks = 0;

// A new game and the player's fleet through the placement handler itself;
// the tenth ship brings the computer's fleet and the battle.
void StartBattle()
{
    Form1->N2Click(Form1);
    for (const Ship& ship : PlayerFleet) {
        Form1->sgSea->SetSelection(TGridRect{ship.Left, ship.Top, ship.Left + ship.Size.Cols - 1,
                                             ship.Top + ship.Size.Rows - 1});
        Form1->sgSeaMouseDown(Form1->sgSea, mbRight, {}, 0, 0);
    }
}

QPoint CellCenter(const TStringGrid* grid, QPoint cell)
{
    return QPoint(2 + cell.x() * (grid->DefaultColWidth() + 1) + grid->DefaultColWidth() / 2,
                  2 + cell.y() * (grid->DefaultRowHeight() + 1) + grid->DefaultRowHeight() / 2);
}

void RunExchanges(benchmark::State& state)
{
    const std::vector<QPoint> order = gunnery::ShotOrder();
    size_t next = 0;
    int64_t exchanges = 0;
    StartBattle();
    for (auto _ : state) {
        // The next cell that is still a shot; a new battle when none is left.
        while (next == order.size() || !GameOn
               || !Form1->SgSea3->Cells(order[next].x(), order[next].y()).isEmpty()) {
            if (next == order.size() || !GameOn) {
                state.PauseTiming();
                StartBattle();
                next = 0;
                state.ResumeTiming();
            } else {
                ++next;
            }
        }
        const QPointF at = CellCenter(Form1->SgSea3, order[next]);
        const QPointF global = Form1->SgSea3->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(Form1->SgSea3, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Form1->SgSea3, &release);
        ++next;
        ++exchanges;
        // Paint what this exchange left pending before the next one starts,
        // as the event loop would between two clicks.
        state.PauseTiming();
        QApplication::processEvents();
        if (Form1->isVisible())
            Form1->repaint();
        state.ResumeTiming();
    }
    state.counters["exchanges"] = double(exchanges);
}

// The window as the player has it: shown, so that the immediate repaint of
// the player's sea really paints.
void BM_Exchange(benchmark::State& state)
{
    Form1->Show();
    QApplication::processEvents();
    RunExchanges(state);
}
BENCHMARK(BM_Exchange);

// The same with the window hidden: the repaint does nothing, which leaves
// the game's own work and the grid writes.
void BM_Exchange_HiddenWindow(benchmark::State& state)
{
    Form1->Hide();
    QApplication::processEvents();
    RunExchanges(state);
}
BENCHMARK(BM_Exchange_HiddenWindow);

// The immediate repaint of the player's sea alone, nothing else pending.
void BM_RepaintPlayersSea(benchmark::State& state)
{
    Form1->Show();
    QApplication::processEvents();
    for (auto _ : state)
        Form1->sgSea->repaint();
}
BENCHMARK(BM_RepaintPlayersSea);

// The same repaint with one cell of the enemy's sea written just before, as
// the player's shot does: the repaint paints every pending change of the
// window, here that one cell of the other grid as well.
void BM_RepaintAfterAShotMark(benchmark::State& state)
{
    Form1->Show();
    QApplication::processEvents();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        Form1->SgSea3->SetCells(5, 5, flip ? MissMark : QString());
        Form1->sgSea->repaint();
    }
}
BENCHMARK(BM_RepaintAfterAShotMark);

}  // namespace

int main(int argc, char** argv)
{
    gunnery::UseOffscreenPlatform();
    QApplication app(argc, argv);
    TApplication application;
    SetRandomClock([] { return clockTicks += 7919; });
    gunnery::CreateForms();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
