#include "toolkit/Display.h"
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QList>
#include <QStringList>
#include <condition_variable>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/mman.h>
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
    QList<QByteArray> Others;  // platforms with no display of their own
    QByteArray Names;          // as asked for, when they were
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
    wanted.Names = names;
    for (const QByteArray& entry : names.split(';')) {
        const QByteArray name = entry.split(':').first().trimmed();
        if (name == "xcb")
            wanted.X11 = true;
        else if (name.startsWith("wayland"))
            wanted.Wayland = true;
        else if (!name.isEmpty())
            wanted.Others << name;
    }
    wanted.XDisplay = Argument(argc, argv, "-display");
    if (wanted.XDisplay.isEmpty())
        wanted.XDisplay = qgetenv("DISPLAY");
    return wanted;
}

// The keys of Qt's platform plugins, where Qt looks for them: the
// directories of QT_QPA_PLATFORM_PLUGIN_PATH, and "platforms" in every
// library path. Each plugin's metadata is read without loading it.
QStringList PlatformPluginKeys()
{
    QStringList directories = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts);
    for (const QString& path : QCoreApplication::libraryPaths())
        directories << path + QStringLiteral("/platforms");
    QStringList keys;
    for (const QString& directory : directories) {
        for (const QFileInfo& file : QDir(directory).entryInfoList({QStringLiteral("*.so")}, QDir::Files)) {
            const QJsonObject meta = QPluginLoader(file.absoluteFilePath()).metaData();
            for (const QJsonValue key : meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray())
                keys << key.toString().toLower();
        }
    }
    keys.removeDuplicates();
    return keys;
}

// How long a display may take to answer a new connection. A local one
// answers in milliseconds, a remote one over a slow link in well under a
// second; a stopped one never does, and Qt would wait for it for good. The
// X server and the Wayland compositor share the one limit.
constexpr int AnswerSeconds = 8;
using Clock = std::chrono::steady_clock;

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
    bool Started = true;
    bool Done = false;
    bool Abandoned = false;
    xcb_connection_t* Connection = nullptr;
    QByteArray Refusal;  // the server's reason, when it refused the connection
};

// libxcb writes a refusing server's reason straight to the error stream;
// the program says it in its own line instead.
class ErrorStreamCapture {
public:
    ErrorStreamCapture()
        : file_(memfd_create("zalponos-xcb", MFD_CLOEXEC)), saved_(file_ < 0 ? -1 : dup(STDERR_FILENO))
    {
        if (saved_ >= 0)
            dup2(file_, STDERR_FILENO);
    }
    ~ErrorStreamCapture()
    {
        restore();
        if (file_ >= 0)
            close(file_);
    }
    ErrorStreamCapture(const ErrorStreamCapture&) = delete;
    ErrorStreamCapture& operator=(const ErrorStreamCapture&) = delete;

    QByteArray Take()
    {
        restore();
        QByteArray written;
        char buffer[512];
        ssize_t read = 0;
        while (file_ >= 0 && (read = pread(file_, buffer, sizeof buffer, written.size())) > 0)
            written.append(buffer, read);
        return written;
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }

    int file_;
    int saved_;
};

std::shared_ptr<XAttempt> ConnectWithinLimit(const QByteArray& name, Clock::time_point deadline)
{
    auto attempt = std::make_shared<XAttempt>();
    ErrorStreamCapture capture;
    try {
        std::thread([attempt, name] {
            int screen = 0;
            xcb_connection_t* connection = xcb_connect(name.constData(), &screen);
            const std::lock_guard guard(attempt->Lock);
            if (attempt->Abandoned) {
                xcb_disconnect(connection);
                return;
            }
            attempt->Connection = connection;
            attempt->Done = true;
            attempt->Finished.notify_one();
        }).detach();
    } catch (const std::system_error&) {
        attempt->Started = false;
        return attempt;
    }
    std::unique_lock guard(attempt->Lock);
    if (!attempt->Finished.wait_until(guard, deadline, [&attempt] { return attempt->Done; }))
        attempt->Abandoned = true;
    attempt->Refusal = capture.Take().trimmed();
    return attempt;
}

// The name without its screen: ":7.5" gives ":7".
QString WithoutScreen(const QByteArray& name)
{
    const int dot = name.lastIndexOf('.');
    const QByteArray display = dot > name.lastIndexOf(':') ? name.left(dot) : name;
    return QString::fromLocal8Bit(display);
}

// The screen as the name writes it: "5" of ":7.5", empty when it names none.
QByteArray ScreenWritten(const QByteArray& name)
{
    const int dot = name.lastIndexOf('.');
    return dot > name.lastIndexOf(':') ? name.mid(dot + 1) : QByteArray();
}

// Whether the screen written is one of the server's. libxcb reads it into
// an int without a check, so that "-1", "4294967295" or "99999999999"
// become screens Qt then looks up out of bounds.
bool IsScreenOf(const QByteArray& written, xcb_connection_t* connection)
{
    if (written.isEmpty())
        return true;
    for (const char c : written)
        if (c < '0' || c > '9')
            return false;
    bool fits = false;
    const qulonglong screen = written.toULongLong(&fits);
    return fits && screen < qulonglong(xcb_setup_roots_length(xcb_get_setup(connection)));
}

// The connection Qt's X11 platform makes, handshake and authorisation
// included, to the screen the name asks for.
XDisplay OpenXDisplay(const QByteArray& name, Clock::time_point deadline)
{
    const QString display = QStringLiteral("the X display \"%1\" (DISPLAY)").arg(QString::fromLocal8Bit(name));
    const std::shared_ptr<XAttempt> attempt = ConnectWithinLimit(name, deadline);
    if (!attempt->Started)
        return {nullptr, QStringLiteral("no thread could be started to connect to ") + display,
                QStringLiteral("a higher limit of memory or processes (ulimit -v, ulimit -u)")};
    const std::lock_guard guard(attempt->Lock);
    if (attempt->Abandoned)
        return {nullptr, display + QStringLiteral(" does not answer within %1 s").arg(AnswerSeconds), RunningServer};
    xcb_connection_t* connection = attempt->Connection;
    const int error = xcb_connection_has_error(connection);
    const QByteArray screen = ScreenWritten(name);
    if (error == 0 && IsScreenOf(screen, connection))
        return {connection, {}, {}};
    xcb_disconnect(connection);
    if (error == 0 || error == XCB_CONN_CLOSED_INVALID_SCREEN)
        return {nullptr, display + QStringLiteral(" has no screen %1").arg(QString::fromLocal8Bit(screen)),
                QStringLiteral("DISPLAY to one of its screens (for example DISPLAY=%1)").arg(WithoutScreen(name))};
    if (error == XCB_CONN_CLOSED_PARSE_ERR)
        return {nullptr, display + QStringLiteral(" is no display name (host:display.screen)"), RunningServer};
    if (!attempt->Refusal.isEmpty())
        return {nullptr, display + QStringLiteral(" refused the connection (%1)")
                                       .arg(QString::fromLocal8Bit(attempt->Refusal).simplified()),
                QStringLiteral("XAUTHORITY to the file that holds the display's key (the desktop session sets it)")};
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

// A compositor's socket takes connections while the compositor is stopped
// (the kernel queues them), so a live one is one that answers: the probe
// asks wl_display for a sync callback at once and waits for any event.
class WaylandProbe {
public:
    explicit WaylandProbe(const QByteArray& path)
    {
        sockaddr_un address{};
        if (path.isEmpty() || size_t(path.size()) >= sizeof(address.sun_path))
            return;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket_ < 0)
            return;
        // wl_display (object 1), request 0 "sync", a message of 12 bytes,
        // with the new callback's id 2.
        const quint32 sync[] = {1, (12u << 16) | 0u, 2};
        if (::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
            || ::send(socket_, sync, sizeof sync, MSG_NOSIGNAL) != ssize_t(sizeof sync))
            stop();
    }
    ~WaylandProbe() { stop(); }
    WaylandProbe(const WaylandProbe&) = delete;
    WaylandProbe& operator=(const WaylandProbe&) = delete;

    // Whether the socket took the connection: a compositor is there, live
    // or stopped.
    bool Reached() const { return socket_ >= 0; }

    bool Answered(Clock::time_point deadline)
    {
        while (socket_ >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd wanted{socket_, POLLIN, 0};
            const int ready = ::poll(&wanted, 1, int(std::max<qint64>(0, left.count())));
            if (ready < 0 && errno == EINTR)
                continue;
            char header[8];
            return ready > 0 && ::recv(socket_, header, sizeof header, MSG_DONTWAIT) > 0;
        }
        return false;
    }

private:
    void stop()
    {
        if (socket_ >= 0)
            ::close(socket_);
        socket_ = -1;
    }

    int socket_ = -1;
};

}  // namespace

TDisplayCheck::TDisplayCheck(int argc, const char* const* argv)
{
    const Platforms wanted = PlatformsWanted(argc, argv);
    if (!wanted.Others.isEmpty()) {
        const QStringList keys = PlatformPluginKeys();
        for (const QByteArray& name : wanted.Others)
            if (keys.contains(QString::fromLocal8Bit(name).toLower()))
                return;  // Qt falls back to it, or reports on it itself
    }
    if (!wanted.X11 && !wanted.Wayland) {
        // Qt would end with an abort and advice about reinstalling.
        QStringList keys = PlatformPluginKeys();
        keys.sort();
        problem_ = QStringLiteral("cannot open a window: Qt has no platform \"%1\" (QT_QPA_PLATFORM or -platform); "
                                  "unset QT_QPA_PLATFORM, or set it to one of %2")
                       .arg(QString::fromLocal8Bit(wanted.Names), keys.join(QStringLiteral(", ")));
        return;
    }

    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(AnswerSeconds);
    const bool handedOver = !qgetenv("WAYLAND_SOCKET").isEmpty();  // a connection already made
    const QByteArray socket = wanted.Wayland ? WaylandSocket() : QByteArray();
    // Asked first, so that the compositor answers while the X server is tried.
    std::unique_ptr<WaylandProbe> compositor;
    if (wanted.Wayland && !handedOver)
        compositor = std::make_unique<WaylandProbe>(socket);

    QStringList failed;
    QStringList toSet;
    if (wanted.X11) {
        if (wanted.XDisplay.isEmpty()) {
            failed << QStringLiteral("DISPLAY is not set");
            toSet << RunningServer;
        } else {
            const XDisplay x = OpenXDisplay(wanted.XDisplay, deadline);
            if (x.Connection != nullptr) {
                connection_ = x.Connection;
                return;
            }
            failed << x.Failure;
            toSet << x.ToSet;
        }
    }
    if (wanted.Wayland) {
        if (handedOver || compositor->Answered(deadline))
            return;
        failed << (socket.isEmpty()
                       ? QStringLiteral("XDG_RUNTIME_DIR is not set, so there is no Wayland display")
                       : QStringLiteral("the Wayland display \"%1\" (WAYLAND_DISPLAY) does not answer%2")
                             .arg(QString::fromLocal8Bit(socket),
                                  compositor->Reached() ? QStringLiteral(" within %1 s").arg(AnswerSeconds)
                                                        : QString()));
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
