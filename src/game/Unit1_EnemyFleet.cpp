// The computer lays out its fleet (click handler of the hidden BitBtn1).
#include "Unit1.h"

void TForm1::BitBtn1Click(QObject*) {}
