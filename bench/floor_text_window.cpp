// The floor with text: a bare X window that draws the splash's title
// anti-aliased at its first Expose, through Xlib and Xft straight, so that it
// pays what any text costs (fontconfig's configuration and font list,
// FreeType) and nothing of Qt.
#include "floor_report.h"
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

int main()
{
    TFloorStamp stamps[4];
    int stamped = 0;
    stamps[stamped++] = FloorStamp("main");
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 1;
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen),
                                              (DisplayWidth(display, screen) - 735) / 2,
                                              (DisplayHeight(display, screen) - 448) / 2, 735, 448, 0,
                                              BlackPixel(display, screen), WhitePixel(display, screen));
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    XFlush(display);
    stamps[stamped++] = FloorStamp("run");
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != Expose)
            continue;
        Visual* visual = DefaultVisual(display, screen);
        const Colormap colours = DefaultColormap(display, screen);
        XftFont* font = XftFontOpenName(display, screen, "Liberation Sans:bold:pixelsize=48");
        XftDraw* draw = XftDrawCreate(display, window, visual, colours);
        XftColor red;
        XftColorAllocName(display, visual, colours, "red", &red);
        const char title[] = "Залпонос";
        if (font != nullptr)
            XftDrawStringUtf8(draw, &red, font, 19, 13 + font->ascent,
                              reinterpret_cast<const FcChar8*>(title), int(sizeof title - 1));
        stamps[stamped++] = FloorStamp("first-paint");
        XSync(display, False);
        stamps[stamped++] = FloorStamp("flushed");
        break;
    }
    XCloseDisplay(display);
    PrintFloorStamps(stamps, stamped);
    return 0;
}
