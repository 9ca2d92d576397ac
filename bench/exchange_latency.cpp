// The exchange of fire as the player sees it: in the real battle window on an
// X server, from a click on the enemy's sea to the moment the X server holds
// every repaint that the click caused (the immediate repaint of the player's
// sea, then what the event loop paints after the handler). The click is a
// button press and release sent through the X server to the window, so it
// comes in as a user's does. Beside it, a trivial Qt widget that repaints one
// cell per click, timed the same way; the two are clicked in turn. Boxes are
// answered at once, the random clock is a counter, and a new battle is set up,
// outside the timing, when one ends.
//
//   DISPLAY=:N exchange_latency [exchanges]     (default 400)
#include "gunnery_harness.h"
#include "toolkit/Scale.h"
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Runs the loop until every repaint a click left pending is painted and
// flushed, then waits until the X server has handled all of it.
void ReachServer()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    xcb_connection_t* connection = Connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// A left click at a point of a widget, sent through the X server to its
// window; returns once the program has taken it in and the widget's press
// handler has run (`handled`).
void Click(QWidget* widget, QPoint at, const std::function<bool()>& handled)
{
    static xcb_timestamp_t time = 1;
    xcb_connection_t* connection = Connection();
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, at);
    const QPoint global = widget->mapToGlobal(at);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    for (const bool press : {true, false}) {
        xcb_button_press_event_t event{};
        event.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
        event.detail = 1;
        // A second apart, so that no two clicks make a double click.
        event.time = time += 1000;
        event.root = root;
        event.event = xcb_window_t(window->winId());
        event.root_x = int16_t(global.x());
        event.root_y = int16_t(global.y());
        event.event_x = int16_t(inWindow.x());
        event.event_y = int16_t(inWindow.y());
        event.state = press ? 0 : XCB_BUTTON_MASK_1;
        event.same_screen = 1;
        // No mask: the event goes to the client that made the window.
        xcb_send_event(connection, 0, event.event, 0, reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection);
    while (!handled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The least a widget does to show a click: one cell marked, only that cell
// repainted, its mark drawn as text in the seas' font.
class TOneCell : public QWidget {
public:
    TOneCell()
    {
        setFont(DesignFont(QStringLiteral("MS Sans Serif"), 13, true));
        resize(kCells * kSpan, kCells * kSpan);
        setWindowTitle(QStringLiteral("one cell"));
    }
    static QPoint CellCentre(int index)
    {
        return {kSpan * (index % kCells) + kSpan / 2, kSpan * (index / kCells) + kSpan / 2};
    }
    int Clicks() const { return clicks_; }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint() / kSpan;
        const int index = at.y() * kCells + at.x();
        marked_[size_t(index)] = !marked_[size_t(index)];
        ++clicks_;
        update(QRect(at * kSpan, QSize(kSpan, kSpan)));
    }
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        for (int i = 0; i < kCells * kCells; ++i) {
            const QRect cell(QPoint(kSpan * (i % kCells), kSpan * (i / kCells)), QSize(kSpan, kSpan));
            if (marked_[size_t(i)] && event->rect().intersects(cell))
                painter.drawText(cell, Qt::AlignCenter, QStringLiteral("*"));
        }
    }

private:
    static constexpr int kCells = 11;
    static constexpr int kSpan = 21;
    std::vector<bool> marked_ = std::vector<bool>(kCells * kCells);
    int clicks_ = 0;
};

// CPU time of this thread, in ms: what the program itself spends, without
// the waits for the X server and for the event reader thread.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv)
{
    PrepareScreenScaling();
    QApplication app(argc, argv);
    if (Connection() == nullptr) {
        std::fprintf(stderr, "needs the xcb platform and an X server (DISPLAY)\n");
        return 2;
    }
    const int exchanges = argc > 1 ? std::max(1, std::atoi(argv[1])) : 400;

    TApplication application;
    gunnery::AnswerBoxesAtOnce();
    CreateForms();
    uint64_t ticks = 0;
    SetRandomClock([&ticks] { return gunnery::ClockReading(ticks++); });

    TOneCell reference;
    reference.move(20, 20);
    reference.show();
    Form1->Show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    // Every cell of the enemy's sea once per battle, in a fixed scrambled order.
    const std::vector<QPoint> order = gunnery::ShotOrder();
    size_t next = order.size();
    std::vector<double> game, trivial, gameCpu, trivialCpu;
    QElapsedTimer clock;
    for (int n = 0; n < exchanges; ++n) {
        while (next == order.size() || !GameOn
               || !Form1->SgSea3->Cells(order[next].x(), order[next].y()).isEmpty()) {
            if (next == order.size() || !GameOn) {
                gunnery::NewBattle();
                ReachServer();
                next = 0;
            } else {
                ++next;
            }
        }
        const QPoint target = order[next];
        const QPoint cell = Form1->SgSea3->CellRect(target.x(), target.y()).center();
        ++next;

        clock.start();
        double cpu = ThreadCpuMs();
        const int clicks = reference.Clicks();
        Click(&reference, TOneCell::CellCentre(n % 121),
              [&] { return reference.Clicks() > clicks; });
        ReachServer();
        trivial.push_back(double(clock.nsecsElapsed()) / 1e6);
        trivialCpu.push_back(ThreadCpuMs() - cpu);

        clock.start();
        cpu = ThreadCpuMs();
        Click(Form1->SgSea3, cell,
              [&] { return !Form1->SgSea3->Cells(target.x(), target.y()).isEmpty(); });
        ReachServer();
        game.push_back(double(clock.nsecsElapsed()) / 1e6);
        gameCpu.push_back(ThreadCpuMs() - cpu);
    }
    const double g = Median(game), t = Median(trivial);
    std::printf("exchanges: %d, click to the X server holding every repaint, ms\n", exchanges);
    std::printf("%-34s %8s %8s %8s\n", "", "median", "p10", "p90");
    std::printf("%-34s %8.3f %8.3f %8.3f\n", "battle window, one exchange", g,
                Percentile(game, 0.1), Percentile(game, 0.9));
    std::printf("%-34s %8.3f %8.3f %8.3f\n", "trivial widget, one cell", t,
                Percentile(trivial, 0.1), Percentile(trivial, 0.9));
    std::printf("ratio of the medians: %.2f\n", g / t);
    std::printf("CPU time of the program's thread, median ms: battle window %.3f, trivial widget %.3f\n",
                Median(gameCpu), Median(trivialCpu));
    return 0;
}
