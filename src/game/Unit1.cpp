#include "Unit1.h"

TForm1* Form1 = nullptr;
bool GameOn = false;
OneBased<unsigned char, 10> ColLetters;

TForm1::TForm1() {}
void TForm1::sgSeaMouseDown(QObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::FormCreate(QObject*) {}
void TForm1::N2Click(QObject*) {}
void TForm1::sgSea2MouseDown(QObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::N5Click(QObject*) {}
void TForm1::N6Click(QObject*) {}
void TForm1::N3Click(QObject*) {}
void TForm1::BitBtn2Click(QObject*) {}
void TForm1::FormClose(QObject*, TCloseAction&) {}
void TForm1::FormShow(QObject*) {}
void TForm1::FormActivate(QObject*) {}
