#pragma once
// Plays the computer's side of battles outside the event loop, through the
// game's own handlers and the real battle window (offscreen), for the
// gunnery simulator and the benchmarks; also the start-up every benchmark
// of the battle window shares.
#include "game/Global1.h"
#include "game/Start.h"
#include "game/Unit1.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Random.h"
#include "toolkit/Scale.h"

#include <QApplication>
#include <QPoint>
#include <cstdint>
#include <vector>

namespace gunnery {

// Before the QApplication exists: no display needed.
inline void UseOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Every box answered at once (Yes where it asks, otherwise OK), so that the
// handlers' boxes never wait.
inline void AnswerBoxesAtOnce()
{
    SetMessageAnswerer([](const TMessageRequest& request) {
        return (request.Buttons & mbYes) ? int(mrYes) : int(mrOk);
    });
}

// The program's start-up at design scale 1, with every box answered at once.
inline void CreateForms()
{
    SetDesignScale(1);
    AnswerBoxesAtOnce();
    ::CreateForms();
}

// Every sea cell once, in a fixed scrambled order.
inline std::vector<QPoint> ShotOrder()
{
    std::vector<QPoint> cells;
    for (int i = 0; i < 100; ++i) {
        const int k = (i * 37 + 11) % 100;  // 37 is prime to 100: a permutation
        cells.emplace_back(1 + k % 10, 1 + k / 10);
    }
    return cells;
}

// A reproducible stand-in for the time of day: the n-th reading of a run is
// a well-mixed function of n, within one day's milliseconds.
inline uint32_t ClockReading(uint64_t n)
{
    uint64_t z = n + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return uint32_t(z % 86400000u);
}

// A fresh battle through the battle window's own handlers: a new game, then
// the computer's placement, whose fleet is also taken as the player's (copied
// to PlayerSea, its digits to sgSea), and the start of the battle it clicks.
inline void NewBattle()
{
    Form1->N2Click(Form1);
    Form1->BitBtn1->Click();
    PlayerSea = EnemySea;
    for (int col = 1; col <= 10; ++col)
        for (int row = 1; row <= 10; ++row)
            if (PlayerSea(col, row).State == scShip)
                Form1->sgSea->SetCells(col, row, Form1->sgSea2->Cells(col, row));
}

// The battle window's answer to a shot of the computer. True on a hit.
inline bool AnswerShot(TCellPos shot)
{
    Form1->ShowComputerShot(shot);
    return PlayerSea(shot.X, shot.Y).State == scShip;
}

}  // namespace gunnery
