// The check made before Qt is asked to open a display.
#include "toolkit/Display.h"
#include "support/ScopedEnvironment.h"
#include <QByteArray>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Runs TDisplayCheck against chosen environments and checks the text it returns: an empty string
// when nothing stands in the way, otherwise one line that names the failing display and the
// variable to set. A test builds an Environment first and then calls Problem, which makes a new
// check from the variables as they are at that moment. Environment saves and restores just the
// names in this list, so a case that uses another variable needs it added here.
const char* const Variables[] = {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR",
                                 "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"};

// Sets the display variables for one case, the others of them unset, and
// puts the test's own back.
class Environment : public TScopedEnvironment {
public:
    explicit Environment(const std::map<std::string, std::string>& values) : TScopedEnvironment(Wanted(values)) {}

private:
    static std::map<std::string, std::optional<QByteArray>> Wanted(const std::map<std::string, std::string>& values)
    {
        std::map<std::string, std::optional<QByteArray>> wanted;
        for (const char* name : Variables)
            wanted[name] = std::nullopt;
        for (const auto& [name, value] : values)
            wanted[name] = QByteArray::fromStdString(value);
        return wanted;
    }
};

// A compositor's Unix socket. A stopped compositor's socket still takes
// connections (the kernel queues them) and never answers; a live one
// answers the sync request that every client starts with.
class CompositorSocket {
public:
    enum Kind { Stopped, Live };

    CompositorSocket(const QString& path, Kind kind)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = path.toLocal8Bit();
        std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        EXPECT_TRUE(bound && ::listen(fd_, 16) == 0) << "cannot listen on " << bytes.constData();
        if (kind == Live)
            answering_ = std::thread([this] { answer(); });
    }
    ~CompositorSocket()
    {
        ::shutdown(fd_, SHUT_RDWR);  // ends accept()
        if (answering_.joinable())
            answering_.join();
        ::close(fd_);
    }

private:
    void answer() const
    {
        for (int client; (client = ::accept(fd_, nullptr, nullptr)) >= 0; ::close(client)) {
            quint32 request[3];
            if (::recv(client, request, sizeof request, MSG_WAITALL) != ssize_t(sizeof request))
                continue;
            // wl_callback (the id the client gave) event 0 "done", serial 1.
            const quint32 done[] = {request[2], (12u << 16) | 0u, 1};
            ::send(client, done, sizeof done, MSG_NOSIGNAL);
        }
    }

    int fd_ = -1;
    std::thread answering_;
};

// The caller's Environment must still be alive during the call. The program name goes first, as in
// main, so {"-platform", "offscreen"} makes a count of 3.
QString Problem(const std::vector<const char*>& arguments = {})
{
    std::vector<const char*> argv{"zalponos"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return TDisplayCheck(int(argv.size()), argv.data()).Problem();
}

// No X server listens on this display in the test environment.
constexpr auto DeadDisplay = ":4093";

TEST(DisplayTest, SaysWhichDisplayFailedAndWhatToSet)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const std::string dir = runtime.path().toStdString();
    const CompositorSocket stopped(runtime.filePath(QStringLiteral("stopped-1")), CompositorSocket::Stopped);
    struct Case {
        std::map<std::string, std::string> environment;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {{}, {"DISPLAY is not set", "set DISPLAY to a running X server"}},
        {{{"DISPLAY", DeadDisplay}}, {"the X display \":4093\" (DISPLAY) does not answer", "set DISPLAY"}},
        {{{"DISPLAY", DeadDisplay}, {"QT_QPA_PLATFORM", "xcb"}}, {"\":4093\""}},
        {{{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", dir}, {"WAYLAND_DISPLAY", "gone-1"}},
         {"the Wayland display \"" + dir + "/gone-1\" (WAYLAND_DISPLAY) does not answer",
          "set WAYLAND_DISPLAY"}},
        {{{"QT_QPA_PLATFORM", "wayland"}}, {"XDG_RUNTIME_DIR is not set"}},
        // Qt would abort on a platform it has no plugin for.
        {{{"QT_QPA_PLATFORM", "bogus"}, {"DISPLAY", DeadDisplay}},
         {"Qt has no platform \"bogus\" (QT_QPA_PLATFORM or -platform)", "offscreen", "xcb"}},
        {{{"QT_QPA_PLATFORM", ";;"}}, {"Qt has no platform \";;\""}},
        // A compositor that takes the connection and never answers.
        {{{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", dir}, {"WAYLAND_DISPLAY", "stopped-1"}},
         {"the Wayland display \"" + dir + "/stopped-1\" (WAYLAND_DISPLAY) does not answer within 8 s",
          "set WAYLAND_DISPLAY"}},
        // A Wayland session: Qt tries both, and both are named.
        {{{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", dir}, {"DISPLAY", DeadDisplay}},
         {"\":4093\" (DISPLAY) does not answer and the Wayland display", "wayland-0",
          "set DISPLAY to a running X server (for example DISPLAY=:0) or WAYLAND_DISPLAY"}},
    };
    for (const Case& c : cases) {
        const Environment environment(c.environment);
        const std::string problem = Problem().toStdString();
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        EXPECT_EQ(problem.rfind("cannot open a window: ", 0), 0u) << problem;
        for (const std::string& part : c.says)
            EXPECT_NE(problem.find(part), std::string::npos) << "\"" << part << "\" not in: " << problem;
    }
}

TEST(DisplayTest, NoProblemWhenADisplayAnswersOrNoneIsNeeded)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const std::string dir = runtime.path().toStdString();
    const CompositorSocket compositor(runtime.filePath(QStringLiteral("wayland-7")), CompositorSocket::Live);
    const std::map<std::string, std::string> cases[] = {
        {{"QT_QPA_PLATFORM", "offscreen"}},
        {{"QT_QPA_PLATFORM", "minimal:enable_fonts"}, {"DISPLAY", DeadDisplay}},
        // Qt falls back along the list to a platform without a display.
        {{"QT_QPA_PLATFORM", "xcb;offscreen"}},
        {{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", dir}, {"WAYLAND_DISPLAY", "wayland-7"}},
        {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", dir + "/wayland-7"}},
        {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_SOCKET", "3"}},
        // The X display is dead, but the session's Wayland display answers.
        {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", dir}, {"WAYLAND_DISPLAY", "wayland-7"},
         {"DISPLAY", DeadDisplay}},
    };
    for (const auto& values : cases) {
        const Environment environment(values);
        EXPECT_EQ(Problem(), QString()) << values.begin()->second;
    }
}

TEST(DisplayTest, QtsOwnOptionsWin)
{
    const Environment environment(std::map<std::string, std::string>{{"DISPLAY", DeadDisplay}});
    EXPECT_EQ(Problem({"-platform", "offscreen"}), QString());
    // The option replaces the value of DISPLAY, so :4094 is reported and not :4093, though the
    // message still names the variable.
    EXPECT_NE(Problem({"-display", ":4094"}).indexOf(QStringLiteral("\":4094\" (DISPLAY)")), -1);
}

}  // namespace
