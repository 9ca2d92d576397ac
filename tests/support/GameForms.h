#pragma once
// The program's four windows, created once per test program in the order the
// program itself creates them. Tests reset the game through its own routines.
void CreateGameForms();
