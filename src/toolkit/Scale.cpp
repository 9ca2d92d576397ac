#include "Scale.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <optional>

namespace {

std::optional<double>& Override()
{
    static std::optional<double> factor;
    return factor;
}

double ScreenScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 1.0;
    return screen->logicalDotsPerInchY() / 96.0;
}

}  // namespace

double DesignScale()
{
    if (Override())
        return *Override();
    return ScreenScale();
}

void SetDesignScale(double factor)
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
    QFont font(family);
    font.setPixelSize(Scaled(heightPixels));
    font.setBold(bold);
    return font;
}
