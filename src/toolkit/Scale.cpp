#include "toolkit/Scale.h"
#include "toolkit/Fonts.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

std::optional<double>& Override()
{
    static std::optional<double> factor;
    return factor;
}

// The density the layouts were drawn for.
constexpr double DesignDotsPerInch = 120.0;

double ScreenScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 1.0;
    // Qt reports the density per logical pixel: the desktop's dots per inch
    // divided by the device pixel ratio.
    return screen->logicalDotsPerInchY() / DesignDotsPerInch;
}

}  // namespace

double DeviceDotsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? 0.0 : screen->logicalDotsPerInchY() * screen->devicePixelRatio();
}

void PrepareScreenScaling()
{
    // Nearest, halves down: 144 dpi keeps a ratio of 1, where 2 would make
    // every design line two device pixels wide instead of 1.2.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

double DesignScale()
{
    if (Override())
        return *Override();
    return ScreenScale();
}

void SetDesignScale(std::optional<double> factor)
{
    Override() = factor;
}

int Scaled(int designPixels)
{
    const int pixels = int(std::lround(designPixels * DesignScale()));
    if (designPixels > 0 && pixels < 1)
        return 1;
    return pixels;
}

void SetDesignBounds(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(Scaled(left), Scaled(top), Scaled(width), Scaled(height));
}

QFont DesignFont(const QString& family, int heightPixels, bool bold)
{
    QFont font(InstalledFamily(family));
    font.setPixelSize(Scaled(heightPixels));
    font.setBold(bold);
    return font;
}
