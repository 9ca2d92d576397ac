#include "Display.h"
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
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

bool XDisplayOpens(const QByteArray& name)
{
    // The connection Qt's X11 platform makes, handshake and authorisation
    // included.
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opened;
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

QString DisplayProblem(int argc, const char* const* argv)
{
    const Platforms wanted = PlatformsWanted(argc, argv);
    if (wanted.Other)
        return {};  // Qt falls back to it, or reports on it itself

    QStringList failed;
    QStringList toSet;
    if (wanted.X11) {
        if (!wanted.XDisplay.isEmpty() && XDisplayOpens(wanted.XDisplay))
            return {};
        failed << (wanted.XDisplay.isEmpty()
                       ? QStringLiteral("DISPLAY is not set")
                       : QStringLiteral("the X display \"%1\" (DISPLAY) does not answer")
                             .arg(QString::fromLocal8Bit(wanted.XDisplay)));
        toSet << QStringLiteral("DISPLAY to a running X server (for example DISPLAY=:0)");
    }
    if (wanted.Wayland) {
        const QByteArray socket = WaylandSocket();
        if (WaylandDisplayAnswers(socket))
            return {};
        failed << (socket.isEmpty()
                       ? QStringLiteral("XDG_RUNTIME_DIR is not set, so there is no Wayland display")
                       : QStringLiteral("the Wayland display \"%1\" (WAYLAND_DISPLAY) does not answer")
                             .arg(QString::fromLocal8Bit(socket)));
        toSet << QStringLiteral("WAYLAND_DISPLAY to a running Wayland compositor");
    }
    return QStringLiteral("cannot open a window: %1; start the game from a desktop session, or set %2")
        .arg(failed.join(QStringLiteral(" and ")), toSet.join(QStringLiteral(" or ")));
}
