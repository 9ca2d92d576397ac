// Where the program leaves the session bus to libdbus and where it keeps
// libdbus from starting one (the X display's part is tested on a real server
// by e2e_session_bus).
#include "toolkit/SessionBus.h"
#include "support/ScopedEnvironment.h"
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The variables for one case, none set; the test's own put back after it.
class Environment : public TScopedEnvironment {
public:
    Environment() : TScopedEnvironment({{"DBUS_SESSION_BUS_ADDRESS", std::nullopt}, {"XDG_RUNTIME_DIR", std::nullopt}})
    {
    }
};

// A listening socket at the path, as a user's bus daemon leaves it.
int ListenAt(const QByteArray& path)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(::listen(socket, 1), 0);
    return socket;
}

TEST(SessionBus, LeftToLibdbusWhereItHasABus)
{
    {
        Environment environment;
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
        KeepSessionBusFromAutolaunching(nullptr);
        EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1000/bus");
    }
    {
        Environment environment;
        QTemporaryDir runtime;
        const QByteArray bus = QFile::encodeName(runtime.path()) + "/bus";
        const int socket = ListenAt(bus);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        KeepSessionBusFromAutolaunching(nullptr);
        EXPECT_FALSE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
        ::close(socket);
    }
}

TEST(SessionBus, NoneStartedWhereThereIsNone)
{
    {
        Environment environment;
        KeepSessionBusFromAutolaunching(nullptr);
        EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
    }
    {
        // A file that is no socket is no bus.
        Environment environment;
        QTemporaryDir runtime;
        QFile bus(runtime.filePath(QStringLiteral("bus")));
        ASSERT_TRUE(bus.open(QIODevice::WriteOnly));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        KeepSessionBusFromAutolaunching(nullptr);
        EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
    }
}

}  // namespace
