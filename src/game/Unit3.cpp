#include "Unit3.h"

TForm3* Form3 = nullptr;

TForm3::TForm3() {}
void TForm3::Button1Click(QObject*) { Close(); }
