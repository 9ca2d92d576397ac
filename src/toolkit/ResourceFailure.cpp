#include "toolkit/ResourceFailure.h"
#include <QByteArray>
#include <QMessageLogContext>
#include <cstdio>
#include <exception>
#include <new>
#include <unistd.h>

namespace {

QtMessageHandler& Previous()
{
    static QtMessageHandler previous = nullptr;
    return previous;
}

QByteArray& ProgramName()
{
    static QByteArray name;
    return name;
}

// At once: the other threads and Qt's half-made objects are in no state to
// be torn down, and the game has nothing to save.
[[noreturn]] void EndFor(const char* what)
{
    std::fprintf(stderr,
                 "%s: %s: the limit of memory (ulimit -v) or of processes (ulimit -u) is too low for the "
                 "game; raise it\n",
                 ProgramName().constData(), what);
    std::fflush(stderr);
    _exit(1);
}

void OutOfMemory()
{
    EndFor("cannot get the memory it needs");
}

// Qt reports memory it cannot have by throwing std::bad_alloc, which no one
// catches.
void Terminating()
{
    if (const std::exception_ptr thrown = std::current_exception()) {
        try {
            std::rethrow_exception(thrown);
        } catch (const std::bad_alloc&) {
            OutOfMemory();
        } catch (...) {
        }
    }
    std::abort();
}

void Watch(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    static const QString failed = QStringLiteral("QThread::start: Thread creation error");
    // Qt says it as an error of the system call (qErrnoWarning), a critical message.
    if ((type == QtWarningMsg || type == QtCriticalMsg) && message.startsWith(failed)) {
        // The cause, as Qt gives it: "(Resource temporarily unavailable)".
        const QByteArray what = "cannot start a thread " + message.mid(failed.size()).trimmed().toLocal8Bit();
        EndFor(what.constData());
    }
    if (type == QtFatalMsg) {
        // Qt cannot go on (a platform without its screen: no framebuffer,
        // no DRM device): its first line, not an abort with a core dump.
        std::fprintf(stderr, "%s: cannot go on: %s\n", ProgramName().constData(),
                     qPrintable(message.section(u'\n', 0, 0).trimmed()));
        std::fflush(stderr);
        _exit(1);
    }
    if (Previous() != nullptr)
        Previous()(type, context, message);
}

}  // namespace

void EndWhenResourcesFail(const QString& program)
{
    ProgramName() = program.toLocal8Bit();
    Previous() = qInstallMessageHandler(Watch);
    std::set_new_handler(OutOfMemory);
    std::set_terminate(Terminating);
}
