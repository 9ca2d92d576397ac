#include "toolkit/Display.h"
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// What Qt will try to connect to, worked out as Qt does: -platform, else
// QT_QPA_PLATFORM (a list tried in turn, each name with optional ":options"),
// else X11, or Wayland first in a Wayland session.
struct Platforms {
    bool X11 = false;
    bool Wayland = false;
    bool Other = false;  // a platform with no display of its own
    QByteArray XDisplay;
};

QByteArray Argument(int argc, const char* const* argv, const char* option)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return argv[i + 1];
    return {};
}

Platforms PlatformsWanted(int argc, const char* const* argv)
{
    Platforms wanted;
    QByteArray names = Argument(argc, argv, "-platform");
    if (names.isEmpty())
        names = qgetenv("QT_QPA_PLATFORM");
    if (names.isEmpty()) {
        wanted.X11 = true;
        wanted.Wayland = qgetenv("XDG_SESSION_TYPE") == "wayland";
    }
    for (const QByteArray& entry : names.split(';')) {
        const QByteArray name = entry.split(':').first().trimmed();
        if (name == "xcb")
            wanted.X11 = true;
        else if (name.startsWith("wayland"))
            wanted.Wayland = true;
        else if (!name.isEmpty())
            wanted.Other = true;
    }
    wanted.XDisplay = Argument(argc, argv, "-display");
    if (wanted.XDisplay.isEmpty())
        wanted.XDisplay = qgetenv("DISPLAY");
    return wanted;
}

// How long an X server may take to answer a new connection. A local one
// answers in milliseconds, a remote one over a slow link in well under a
// second; a stopped one never does, and Qt would wait for it for good.
constexpr int XAnswerSeconds = 8;

struct XDisplay {
    xcb_connection_t* Connection = nullptr;  // open, to the screen named
    QString Failure;                         // otherwise what went wrong
    QString ToSet;                           // and what to set
};

const QString RunningServer = QStringLiteral("DISPLAY to a running X server (for example DISPLAY=:0)");

// xcb_connect on a thread of its own: it connects and waits for the server's
// answer to the handshake without any limit of time. A connection that comes
// too late is closed by the thread itself.
struct XAttempt {
    std::mutex Lock;
    std::condition_variable Finished;
    bool Done = false;
    bool Abandoned = false;
    xcb_connection_t* Connection = nullptr;
    int Screen = 0;
};

std::shared_ptr<XAttempt> ConnectWithinLimit(const QByteArray& name)
{
    auto attempt = std::make_shared<XAttempt>();
    std::thread([attempt, name] {
        int screen = 0;
        xcb_connection_t* connection = xcb_connect(name.constData(), &screen);
        const std::lock_guard guard(attempt->Lock);
        if (attempt->Abandoned) {
            xcb_disconnect(connection);
            return;
        }
        attempt->Connection = connection;
        attempt->Screen = screen;
        attempt->Done = true;
        attempt->Finished.notify_one();
    }).detach();
    std::unique_lock guard(attempt->Lock);
    if (!attempt->Finished.wait_for(guard, std::chrono::seconds(XAnswerSeconds),
                                    [&attempt] { return attempt->Done; }))
        attempt->Abandoned = true;
    return attempt;
}

// The name without its screen: ":7.5" gives ":7".
QString WithoutScreen(const QByteArray& name)
{
    const int dot = name.lastIndexOf('.');
    const QByteArray display = dot > name.lastIndexOf(':') ? name.left(dot) : name;
    return QString::fromLocal8Bit(display);
}

// The connection Qt's X11 platform makes, handshake and authorisation
// included, to the screen the name asks for.
XDisplay OpenXDisplay(const QByteArray& name)
{
    const QString display = QStringLiteral("the X display \"%1\" (DISPLAY)").arg(QString::fromLocal8Bit(name));
    const std::shared_ptr<XAttempt> attempt = ConnectWithinLimit(name);
    const std::lock_guard guard(attempt->Lock);
    if (attempt->Abandoned)
        return {nullptr, display + QStringLiteral(" does not answer within %1 s").arg(XAnswerSeconds), RunningServer};
    xcb_connection_t* connection = attempt->Connection;
    const int error = xcb_connection_has_error(connection);
    if (error == 0)
        return {connection, {}, {}};
    xcb_disconnect(connection);
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
        return {nullptr, display + QStringLiteral(" has no screen %1").arg(attempt->Screen),
                QStringLiteral("DISPLAY to one of its screens (for example DISPLAY=%1)").arg(WithoutScreen(name))};
    return {nullptr, display + QStringLiteral(" does not answer"), RunningServer};
}

// The socket of a Wayland display, where the Wayland client library looks.
QByteArray WaylandSocket()
{
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = "wayland-0";
    if (name.startsWith('/'))
        return name;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return {};
    return runtime + '/' + name;
}

bool WaylandDisplayAnswers(const QByteArray& path)
{
    if (!qgetenv("WAYLAND_SOCKET").isEmpty())
        return true;  // a compositor handed over a connection already made
    sockaddr_un address{};
    if (path.isEmpty() || size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answered =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return answered;
}

}  // namespace

TDisplayCheck::TDisplayCheck(int argc, const char* const* argv)
{
    const Platforms wanted = PlatformsWanted(argc, argv);
    if (wanted.Other)
        return;  // Qt falls back to it, or reports on it itself

    QStringList failed;
    QStringList toSet;
    if (wanted.X11) {
        if (wanted.XDisplay.isEmpty()) {
            failed << QStringLiteral("DISPLAY is not set");
            toSet << RunningServer;
        } else {
            const XDisplay x = OpenXDisplay(wanted.XDisplay);
            if (x.Connection != nullptr) {
                connection_ = x.Connection;
                return;
            }
            failed << x.Failure;
            toSet << x.ToSet;
        }
    }
    if (wanted.Wayland) {
        const QByteArray socket = WaylandSocket();
        if (WaylandDisplayAnswers(socket))
            return;
        failed << (socket.isEmpty()
                       ? QStringLiteral("XDG_RUNTIME_DIR is not set, so there is no Wayland display")
                       : QStringLiteral("the Wayland display \"%1\" (WAYLAND_DISPLAY) does not answer")
                             .arg(QString::fromLocal8Bit(socket)));
        toSet << QStringLiteral("WAYLAND_DISPLAY to a running Wayland compositor");
    }
    problem_ = QStringLiteral("cannot open a window: %1; start the game from a desktop session, or set %2")
                   .arg(failed.join(QStringLiteral(" and ")), toSet.join(QStringLiteral(" or ")));
}

TDisplayCheck::~TDisplayCheck()
{
    Release();
}

void TDisplayCheck::Release()
{
    if (connection_ != nullptr)
        xcb_disconnect(connection_);
    connection_ = nullptr;
}
