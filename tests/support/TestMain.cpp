// Test programs run on the offscreen platform with the application object in
// place, at design scale 1 so that design figures can be checked directly.
#include "toolkit/Application.h"
#include "toolkit/Scale.h"
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    TApplication application;
    SetDesignScale(1);
    return RUN_ALL_TESTS();
}
