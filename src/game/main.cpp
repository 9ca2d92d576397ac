// Program entry. Global1's unit initialisation has already emptied the fleets
// (static initialisation, before any window exists).
#include "../toolkit/Application.h"
#include "../toolkit/Scale.h"
#include "Start.h"
#include <QApplication>

int main(int argc, char** argv)
{
    PrepareScreenScaling();
    QApplication app(argc, argv);
    NameApplication();
    TApplication application;
    GiveMainIcon(application);
    CreateSplashForm();
    return Application->Run([] { CreateOtherForms(); });
}
