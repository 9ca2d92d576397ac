#include "Unit4.h"
#include "Unit1.h"

TForm4* Form4 = nullptr;

TForm4::TForm4() {}
void TForm4::SpeedButton1Click(QObject*)
{
    Hide();
    Form1->Show();
}
