// The program's start-up (see Start.h).
#include "Start.h"
#include "toolkit/Application.h"
#include "toolkit/DesktopSettings.h"
#include "toolkit/Display.h"
#include "toolkit/Platform.h"
#include "toolkit/ResourceFailure.h"
#include "toolkit/Scale.h"
#include "toolkit/SessionBus.h"
#include "toolkit/Translation.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include <QApplication>
#include <QCoreApplication>
#include <cmath>
#include <cstdio>

namespace {

// For a QApplication just constructed, on Wayland itself: one line on standard
// error says what the game cannot do there.
void NoteWaylandLimits()
{
    // A Wayland session reached through Xwayland reports "xcb" here, so the note is skipped there.
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    std::fputs("zalponos: on Wayland without X11 the compositor places the windows and gives the focus, "
               "so they are not centred and the battle window may not ask again after About or Rules; "
               "with DISPLAY set (Xwayland) the game runs as designed.\n",
               stderr);
}

// For a QApplication just constructed: the version, the organisation, and the
// desktop id under which the program's entry, icon and metadata are installed.
void NameApplication()
{
    QApplication::setApplicationVersion(QStringLiteral(ZALPONOS_VERSION));
    QApplication::setOrganizationDomain(QStringLiteral("zalponos.org"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZALPONOS_APP_ID));
}

// The main icon, which the application object reads and applies once the
// splash has shown its first frame (TApplication::Run).
void GiveMainIcon(TApplication& application)
{
    // A larger rendering for task bars and docks that want more than 32 px.
    application.IconFiles = {QStringLiteral(":/mainicon.png"),
                             QStringLiteral(":/mainicon-128.png")};
}

}  // namespace

void PrepareApplication()
{
    PrepareScreenScaling();
    PreferX11();
    PreferLightDesktopTheme();
}

QString DensityProblem()
{
    if (QGuiApplication::primaryScreen() == nullptr)
        return QString();  // Qt reports that itself
    const double dotsPerInch = DeviceDotsPerInch();
    if (dotsPerInch >= LeastDotsPerInch && dotsPerInch <= MostDotsPerInch)
        return QString();
    const QString asked = std::isfinite(dotsPerInch) ? QString::number(qRound(dotsPerInch)) : QStringLiteral("no number of");
    return QStringLiteral("cannot draw at %1 dots per inch (as Xft.dpi, QT_FONT_DPI, QT_SCALE_FACTOR and "
                          "QT_SCREEN_SCALE_FACTORS set it): the game draws at %2 to %3; set a density in between")
        .arg(asked)
        .arg(qRound(LeastDotsPerInch))
        .arg(qRound(MostDotsPerInch));
}

QString TranslateApplication()
{
    // The code's Russian for C and POSIX, English for a desktop in a language
    // the game lacks.
    return LoadTranslation(QStringLiteral("zalponos"), QStringLiteral("ru"), QStringLiteral("en"));
}

void CreateSplashForm()
{
    Application->CreateForm(Form4);
}

void CreateOtherForms(const std::function<void(TForm*)>& created)
{
    // Calling an empty std::function throws, and the default argument is empty, hence the test.
    const auto after = [&created](TForm* form) {
        if (created)
            created(form);
    };
    Application->CreateForm(Form3);
    after(Form3);
    Application->CreateForm(Form2);
    after(Form2);
    Application->CreateForm(Form1);
    after(Form1);
}

void CreateForms(const std::function<void(TForm*)>& created)
{
    CreateSplashForm();
    // Here the splash is reported too; RunProgram's FormMade hook gets only the other three.
    if (created)
        created(Form4);
    CreateOtherForms(created);
}

int RunProgram(int argc, char** argv, const TStartupHooks& hooks)
{
    const auto after = [](const std::function<void()>& hook) {
        if (hook)
            hook();
    };
    PrepareApplication();
    QApplication app(argc, argv);
    if (const QString problem = DensityProblem(); !problem.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(problem));
        return 1;
    }
    NoteWaylandLimits();
    NameApplication();
    FollowDesktopSettings();
    TranslateApplication();
    after(hooks.ApplicationMade);

    TApplication application;
    GiveMainIcon(application);
    // Assistive tools know the program by the name its windows show.
    application.SetAccessibleName(QCoreApplication::translate("Start", "Залпонос"));
    after(hooks.ApplicationObjectMade);

    CreateSplashForm();
    after(hooks.SplashMade);

    return Application->Run([&hooks, &after] {
        after(hooks.SplashOnScreen);
        if (hooks.CreateOtherForms)
            CreateOtherForms(hooks.FormMade);
        after(hooks.FormsMade);
    });
}

int RunCheckedProgram(int argc, char** argv, TStartupHooks hooks)
{
    const QString program = QString::fromLocal8Bit(argc > 0 ? argv[0] : "zalponos").section(u'/', -1);
    EndWhenResourcesFail(program);
    TDisplayCheck display(argc, argv);
    if (!display.Problem().isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), qPrintable(display.Problem()));
        return 1;
    }
    KeepSessionBusFromAutolaunching(display.Connection());
    if (hooks.DisplayChecked)
        hooks.DisplayChecked();
    // Qt holds its own connection once the QApplication is made.
    hooks.ApplicationMade = [&display, made = std::move(hooks.ApplicationMade)] {
        display.Release();
        if (made)
            made();
    };
    return RunProgram(argc, argv, hooks);
}
