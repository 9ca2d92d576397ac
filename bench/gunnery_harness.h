#pragma once
// Plays the computer's side of battles outside the event loop, through the
// game's own routines and the real battle window (offscreen), for the
// gunnery simulator and the benchmarks; also the start-up every benchmark
// of the battle window shares.
#include "game/Global1.h"
#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"
#include "toolkit/Application.h"
#include "toolkit/Random.h"
#include "toolkit/Scale.h"

#include <QApplication>
#include <cstdint>

namespace gunnery {

// Before the QApplication exists: no display needed.
inline void UseOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The program's four windows, in the order the program creates them.
inline void CreateForms()
{
    SetDesignScale(1);
    Application->CreateForm(Form4);
    Application->CreateForm(Form3);
    Application->CreateForm(Form2);
    Application->CreateForm(Form1);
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

// What a new game does to the computer's side and the player's sea.
inline void NewGame()
{
    ClearShotMap();
    ClearFleets();
    for (int col = 1; col <= 10; ++col)
        for (int row = 1; row <= 10; ++row)
            Form1->sgSea->SetCells(col, row, QString());
    for (TShape* shape : {Form1->psngl1, Form1->psngl2, Form1->psngl3, Form1->psngl4, Form1->pdbl1,
                          Form1->pdbl2, Form1->pdbl3, Form1->ptri1, Form1->ptri2, Form1->pfour1})
        shape->hide();
    Form1->HitsTaken = 0;
}

// The player's fleet, laid out by the computer's own placement: the fleet it
// puts on EnemySea is copied to PlayerSea, its digits to sgSea. The start of
// the battle that the placement clicks is left out.
inline void LayOutPlayerFleet()
{
    const TNotifyEvent startBattle = Form1->BitBtn2->OnClick;
    Form1->BitBtn2->OnClick = [](QObject*) {};
    Form1->BitBtn1Click(Form1->BitBtn1);
    Form1->BitBtn2->OnClick = startBattle;

    PlayerSea = EnemySea;
    for (int col = 1; col <= 10; ++col)
        for (int row = 1; row <= 10; ++row)
            if (PlayerSea(col, row).State == scShip)
                Form1->sgSea->SetCells(col, row, Form1->sgSea2->Cells(col, row));
}

// The computer opponent as the start of a battle leaves it.
inline void StartBattle()
{
    FireMode = 0;
    Target.Count = 0;
    TargetDone = false;
}

// A fresh battle: a new game, the player's fleet laid out, the computer
// ready for its first shot.
inline void NewBattle()
{
    NewGame();
    LayOutPlayerFleet();
    StartBattle();
}

// The battle window's part of the computer's turn: count the hit and show
// the shot on the player's sea. True on a hit.
inline bool AnswerShot(TCellPos shot)
{
    const bool hit = PlayerSea(shot.X, shot.Y).State == scShip;
    if (hit)
        ++Form1->HitsTaken;
    Form1->sgSea->SetCells(shot.X, shot.Y, hit ? "X" : "*");
    return hit;
}

}  // namespace gunnery
