#include "../toolkit/Application.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TApplication application;
    Application->CreateForm(Form4);
    Application->CreateForm(Form3);
    Application->CreateForm(Form2);
    Application->CreateForm(Form1);
    return Application->Run();
}
