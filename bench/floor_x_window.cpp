// The floor under every start-up here: a bare X window of the splash's size,
// straight on libxcb, filled at its first Expose. Its time is the spawn, the
// connection and the window manager's mapping; nothing of Qt.
#include "floor_report.h"
#include <cstdlib>
#include <xcb/xcb.h>

int main()
{
    TFloorStamp stamps[4];
    int stamped = 0;
    stamps[stamped++] = FloorStamp("main");
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        return 1;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    xcb_screen_t* screen = screens.data;
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root,
                      int16_t((screen->width_in_pixels - 735) / 2), int16_t((screen->height_in_pixels - 448) / 2),
                      735, 448, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    const uint32_t foreground = screen->black_pixel;
    xcb_create_gc(connection, gc, window, XCB_GC_FOREGROUND, &foreground);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    stamps[stamped++] = FloorStamp("run");
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const bool exposed = (event->response_type & ~0x80) == XCB_EXPOSE;
        std::free(event);
        if (!exposed)
            continue;
        const xcb_rectangle_t frame = {0, 0, 734, 447};
        xcb_poly_rectangle(connection, window, gc, 1, &frame);
        stamps[stamped++] = FloorStamp("first-paint");
        // The drawing has reached the server once a round trip returns.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        stamps[stamped++] = FloorStamp("flushed");
        break;
    }
    xcb_disconnect(connection);
    PrintFloorStamps(stamps, stamped);
    return 0;
}
