// A thread that Qt cannot start, memory that cannot be had, or a fatal
// message of Qt's ends the program with one line and exit code 1, where Qt
// would wait for the thread for good or abort. Each case runs in a child
// process whose limit of memory leaves no room for what it asks.
#include "toolkit/ResourceFailure.h"
#include <QThread>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Ending {
    int Code = -1;
    std::string Said;
};

// The child's address space is held to what it has now and `room` more.
Ending RunLimited(size_t room, const std::function<void()>& asking)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipe[1], STDERR_FILENO);
        EndWhenResourcesFail(QStringLiteral("probe"));
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + room;
        const rlimit held{limit, limit};
        if (pages == 0 || setrlimit(RLIMIT_AS, &held) != 0)
            _exit(3);
        asking();
        _exit(0);
    }
    ::close(pipe[1]);
    Ending ending;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        ending.Said.append(buffer, size_t(got));
    ::close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ending.Code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ending;
}

TEST(ResourceFailure, WhatCannotBeHadEndsWithOneLine)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer's own memory cannot live under a limit of the address space";
#endif
    struct Case {
        const char* what;
        std::function<void()> asking;
        std::string says;
    };
    const Case cases[] = {
        // Its stack alone (8 MiB) does not fit.
        {"a thread", [] {
             QThread thread;
             thread.start();
             thread.wait();
         },
         "probe: cannot start a thread (Resource temporarily unavailable): "},
        {"memory", [] { std::vector<char> block(size_t(64) << 20, 1); }, "probe: cannot get the memory it needs: "},
        // As a platform without its screen says it; its first line only.
        {"a fatal message", [] { qFatal("Could not find DRM device!\nReinstalling may fix this"); },
         "probe: cannot go on: Could not find DRM device!"},
    };
    for (const Case& c : cases) {
        const Ending ending = RunLimited(size_t(1) << 20, c.asking);
        EXPECT_EQ(ending.Code, 1) << c.what << ": " << ending.Said;
        EXPECT_EQ(ending.Said.rfind(c.says, 0), 0u) << c.what << ": " << ending.Said;
        EXPECT_EQ(ending.Said.find('\n'), ending.Said.size() - 1) << c.what << ": " << ending.Said;
    }
}

}  // namespace
