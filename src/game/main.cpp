// Program entry. Global1's unit initialisation has already emptied the fleets
// (static initialisation, before any window exists).
#include "../toolkit/Application.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include <QApplication>
#include <QIcon>

namespace {

// The name under which desktops know the program: its desktop entry, icon and
// metadata are installed under this id.
constexpr auto AppId = "org.zalponos.Zalponos";

QIcon MainIcon()
{
    QIcon icon(QStringLiteral(":/mainicon.png"));
    // A larger rendering for task bars and docks that want more than 32 px.
    icon.addFile(QStringLiteral(":/mainicon-128.png"));
    return icon;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(ZALPONOS_VERSION));
    QApplication::setOrganizationDomain(QStringLiteral("zalponos.org"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppId));

    TApplication application;
    application.Icon = MainIcon();

    // The first form created becomes the main form: the splash.
    Application->CreateForm(Form4);
    Application->CreateForm(Form3);
    Application->CreateForm(Form2);
    Application->CreateForm(Form1);
    return Application->Run();
}
