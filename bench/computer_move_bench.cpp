// The cost of the computer's turn, of a whole computer game, and of the parts
// that could dominate them: reseeding, the board tests, the grid writes.
#include "gunnery_harness.h"
#include "game/Marks.h"

#include <QTime>
#include <benchmark/benchmark.h>

namespace {

uint64_t reading = 0;

void UseCounterClock()
{
    SetRandomClock([] { return gunnery::ClockReading(reading++); });
}

// One computer turn, taken from a long run of games; the set-up of each new
// game is left out of the timing. The battle window's answer to the shot is
// left out too (the exchange benchmark times it): the game ends when the
// computer has hit all twenty ship cells.
void RunComputerMoves(benchmark::State& state)
{
    gunnery::NewBattle();
    int hits = 0;
    for (auto _ : state) {
        TCellPos shot;
        ComputerMove(ShotMap, shot);
        benchmark::DoNotOptimize(shot);
        if (IsShipAt(PlayerSea, shot) && ++hits == 20) {
            state.PauseTiming();
            gunnery::NewBattle();
            hits = 0;
            state.ResumeTiming();
        }
    }
}

void BM_ComputerMove(benchmark::State& state)
{
    UseCounterClock();
    RunComputerMoves(state);
}
BENCHMARK(BM_ComputerMove);

// With the real clock many turns fall into one millisecond and reseed alike,
// so the repeat loops replay draws that hit cells used a moment ago: slower
// than in play, where a turn follows a mouse click.
void BM_ComputerMove_TimeOfDayClock(benchmark::State& state)
{
    SetRandomClock({});
    RunComputerMoves(state);
    UseCounterClock();
}
BENCHMARK(BM_ComputerMove_TimeOfDayClock);

// A whole battle from the computer's side: every turn to its twentieth hit.
void BM_ComputerGame(benchmark::State& state)
{
    UseCounterClock();
    long calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gunnery::NewBattle();
        state.ResumeTiming();
        for (int hits = 0; hits < 20;) {
            TCellPos shot;
            ComputerMove(ShotMap, shot);
            hits += IsShipAt(PlayerSea, shot) ? 1 : 0;
            ++calls;
        }
    }
    state.counters["calls/game"] = benchmark::Counter(double(calls) / double(state.iterations()));
}
BENCHMARK(BM_ComputerGame)->Unit(benchmark::kMicrosecond);

// The computer's placement and the start of the battle that it clicks.
void BM_EnemyFleetPlacement(benchmark::State& state)
{
    UseCounterClock();
    for (auto _ : state)
        Form1->BitBtn1->Click();
}
BENCHMARK(BM_EnemyFleetPlacement);

// --- The parts -------------------------------------------------------------

void BM_Randomize_TimeOfDay(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QTime::currentTime().msecsSinceStartOfDay());
}
BENCHMARK(BM_Randomize_TimeOfDay);

void BM_Randomize_ReplacedClock(benchmark::State& state)
{
    UseCounterClock();
    for (auto _ : state) {
        Randomize();
        benchmark::DoNotOptimize(RandSeed);
    }
}
BENCHMARK(BM_Randomize_ReplacedClock);

// ChooseShot in one fire mode, the mode set again before every call.
void RunChooseShot(benchmark::State& state, const TSea& board, uint8_t mode)
{
    UseCounterClock();
    for (auto _ : state) {
        FireMode = mode;
        TCellPos shot;
        ChooseShot(board, shot);
        benchmark::DoNotOptimize(shot);
    }
}

// Mode 0 on an empty board: reseed, one draw pair, the copy and the three
// region tests.
void BM_ChooseShot_EmptyBoard(benchmark::State& state)
{
    RunChooseShot(state, TSea(), 0);
}
BENCHMARK(BM_ChooseShot_EmptyBoard);

// Mode 2 with one free cell left: the repeat loop at its longest.
void BM_ChooseShot_LastFreeCell(benchmark::State& state)
{
    TSea board;
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y)
            board(x, y).State = scMiss;
    board(7, 3).State = scFree;
    RunChooseShot(state, board, 2);
}
BENCHMARK(BM_ChooseShot_LastFreeCell);

void BM_RegionTests(benchmark::State& state)
{
    const TSea empty;
    for (auto _ : state) {
        TSea after = empty;
        after(1, 1).State = scMiss;
        benchmark::DoNotOptimize(DiagonalsDone(after) || CrossDone(after) || SeaDone(after));
    }
}
BENCHMARK(BM_RegionTests);

// One "*" into sgSea, as the ring of marks writes it (and takes back, so
// every write changes the cell and schedules a repaint).
void BM_SgSeaMark(benchmark::State& state)
{
    bool mark = false;
    for (auto _ : state) {
        mark = !mark;
        Form1->sgSea->SetCells(4, 4, mark ? MissMark : QString());
    }
}
BENCHMARK(BM_SgSeaMark);

void BM_StatusText(benchmark::State& state)
{
    bool hit = false;
    for (auto _ : state) {
        hit = !hit;
        Form1->status1->SetPanelText(1, hit ? "Я попал" : "Противник убил 2-трубный корабль");
    }
}
BENCHMARK(BM_StatusText);

}  // namespace

int main(int argc, char** argv)
{
    gunnery::UseOffscreenPlatform();
    QApplication app(argc, argv);
    TApplication application;
    gunnery::CreateForms();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
