// Starts the start-up probe and the reference splash (or several references)
// in turn, many times, and prints the median time to the photograph's first
// paint, the median peak memory, their ratios, and where the probe's time and
// memory go.
//
//   startup_harness RUNS PROBE REFERENCE [REFERENCE...]
//
// The programs run in interleaved rounds, one run of each per round, and a
// ratio is the median over the rounds of the probe's figure over the
// reference's in the same round (with the 10th and 90th percentiles), so
// that a machine whose load changes from round to round still compares like
// with like. Private memory is the resident anonymous memory (RssAnon) while
// all the program's windows exist, as it reports it (a program of the
// display: after two seconds); the plugins are Qt's plugins mapped into it.
// Any program may be given as env:NAME=VALUE:PROGRAM (repeatable) to run it
// with that variable set, for example env:XDG_CURRENT_DESKTOP=GNOME:probe.
// A reference named window:PROGRAM is any program of the X display, which
// prints no stamps: its time is from the spawn to the first drawing into one
// of its windows that the X server's Damage extension reports (built with
// libxcb-damage), or else to its first window mapped on the display, which
// comes before that window's first paint and so is less than it; its peak
// memory is taken after it has run for two seconds.
// Time: the harness reads CLOCK_MONOTONIC just before posix_spawn; each child
// prints the same clock at the end of its first paint (see startup_report.h).
// Peak memory: the child's VmHWM as it leaves (a program of the display: after
// two seconds), so the whole life of the process counts; wait4's maximum
// resident set, which also counts the harness's pages the child shared until
// its exec, only where a child does not say.
// The children inherit the environment: choose the platform (xcb with
// DISPLAY, or offscreen) through QT_QPA_PLATFORM before running this.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>
#ifdef ZALPONOS_XCB_DAMAGE
#include <xcb/damage.h>
#endif

extern char** environ;

namespace {

long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

struct TRun {
    std::map<std::string, double> StageMs;  // since the spawn
    std::map<std::string, long> StageKiB;   // peak RSS at the stage
    std::vector<std::string> Notes;
    long PeakKiB = 0;                       // from wait4, after exit
    long AnonKiB = 0;                       // RssAnon as it leaves
    std::set<std::string> Plugins;          // Qt's plugins it had loaded
    bool Ok = false;
};

// A program to run, with the variables set for it alone.
struct TProgram {
    std::string Path;
    std::vector<std::string> Environment;  // NAME=VALUE
    bool Window = false;                   // window:PROGRAM
};

TProgram ParseProgram(std::string argument)
{
    TProgram program;
    const std::string env = "env:";
    while (argument.rfind(env, 0) == 0) {
        const size_t end = argument.find(':', env.size());
        if (end == std::string::npos)
            break;
        program.Environment.push_back(argument.substr(env.size(), end - env.size()));
        argument = argument.substr(end + 1);
    }
    const std::string window = "window:";
    if (argument.rfind(window, 0) == 0) {
        program.Window = true;
        argument = argument.substr(window.size());
    }
    program.Path = argument;
    return program;
}

// The harness's environment with the program's variables over it.
std::vector<std::string> EnvironmentFor(const TProgram& program)
{
    std::vector<std::string> entries;
    const auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& own : program.Environment)
            replaced |= name(own) == name(entry);
        if (!replaced)
            entries.push_back(entry);
    }
    entries.insert(entries.end(), program.Environment.begin(), program.Environment.end());
    return entries;
}

// RssAnon of a running process and the Qt plugins mapped into it.
void ReadPrivateMemory(pid_t pid, TRun& run)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    std::ifstream status(proc + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("RssAnon:", 0) == 0)
            run.AnonKiB = std::atol(line.c_str() + 8);
        if (line.rfind("VmHWM:", 0) == 0)
            run.PeakKiB = std::atol(line.c_str() + 6);
    }
    std::ifstream maps(proc + "/maps");
    for (std::string line; std::getline(maps, line);) {
        const size_t at = line.find("/plugins/");
        if (at != std::string::npos)
            run.Plugins.insert(line.substr(at + 9));
    }
}

// Starts the program without arguments, its files set up by `actions`, which
// it then releases. `origin` is the clock just before the spawn. 0 when the
// program could not be started.
pid_t Spawn(const TProgram& program, posix_spawn_file_actions_t& actions, long long& origin)
{
    std::vector<char> path(program.Path.begin(), program.Path.end());
    path.push_back('\0');
    char* argv[] = {path.data(), nullptr};
    std::vector<std::string> environment = EnvironmentFor(program);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    origin = MonotonicNanoseconds();
    const int spawned = posix_spawn(&pid, path.data(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

TRun RunOnce(const TProgram& program)
{
    TRun run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    long long origin = 0;
    const pid_t pid = Spawn(program, actions, origin);
    close(out[1]);
    if (pid == 0) {
        close(out[0]);
        return run;
    }

    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(out[0]);

    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.PeakKiB = usage.ru_maxrss;

    long hwm = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "stamp") {
            std::string stage;
            long long ns = 0;
            long kib = 0;
            fields >> stage >> ns >> kib;
            run.StageMs[stage] = double(ns - origin) / 1e6;
            run.StageKiB[stage] = kib;
        } else if (kind == "note") {
            run.Notes.push_back(line.substr(5));
        } else if (kind == "anon") {
            fields >> run.AnonKiB;
        } else if (kind == "hwm") {
            fields >> hwm;
        } else if (kind == "plugin") {
            run.Plugins.insert(line.substr(7));
        }
    }
    if (hwm > 0)
        run.PeakKiB = hwm;
    run.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.StageMs.count("first-paint");
    return run;
}

// The first drawing into a window of the program's own (its _NET_WM_PID),
// through the X server's Damage extension: each top-level window created is
// watched as it appears. Without the extension (or its headers at build time)
// it watches nothing, and the mapping stands in for the paint.
class TPaintWatch {
public:
    TPaintWatch(xcb_connection_t* connection, pid_t pid) : connection_(connection), pid_(pid)
    {
#ifdef ZALPONOS_XCB_DAMAGE
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
        if (damage == nullptr || !damage->present)
            return;
        std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
        firstEvent_ = damage->first_event;
        const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        if (atom == nullptr)
            return;
        pidAtom_ = atom->atom;
        std::free(atom);
        watching_ = true;
#endif
    }
    bool Watching() const { return watching_; }

    // Watches each window created on the root; true at a drawing into one
    // of the program's.
    bool Painted(const xcb_generic_event_t* event)
    {
#ifdef ZALPONOS_XCB_DAMAGE
        if (!watching_)
            return false;
        const uint8_t type = event->response_type & ~0x80;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event);
            xcb_damage_create(connection_, xcb_generate_id(connection_), created->window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(connection_);
            return false;
        }
        if (type != firstEvent_ + XCB_DAMAGE_NOTIFY)
            return false;
        const auto* damaged = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
        xcb_get_property_reply_t* owner = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, damaged->drawable, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        const bool ours = owner != nullptr && xcb_get_property_value_length(owner) == 4
                          && *static_cast<const uint32_t*>(xcb_get_property_value(owner)) == uint32_t(pid_);
        std::free(owner);
        return ours;
#else
        (void)event;
        return false;
#endif
    }

private:
    xcb_connection_t* connection_;
    pid_t pid_;
    bool watching_ = false;
    uint8_t firstEvent_ = 0;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
};

// See the head of the file.
TRun RunWindowOnce(const TProgram& program)
{
    TRun run;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return run;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // The server holds the selection before the program starts.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    long long origin = 0;
    const pid_t pid = Spawn(program, actions, origin);
    if (pid == 0) {
        xcb_disconnect(connection);
        return run;
    }

    TPaintWatch paints(connection, pid);
    long long mapped = 0;
    long long painted = 0;
    const long long giveUp = origin + 30'000'000'000LL;
    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    const auto done = [&] { return paints.Watching() ? painted != 0 : mapped != 0; };
    while (!done() && MonotonicNanoseconds() < giveUp) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const long long now = MonotonicNanoseconds();
            if ((event->response_type & ~0x80) == XCB_MAP_NOTIFY && mapped == 0)
                mapped = now;
            if (paints.Painted(event) && painted == 0)
                painted = now;
            std::free(event);
        }
        if (!done())
            poll(&watch, 1, 100);
    }
    xcb_disconnect(connection);

    // Let it paint and settle, then end it.
    usleep(2'000'000);
    ReadPrivateMemory(pid, run);
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    for (int i = 0; i < 50 && wait4(pid, &status, WNOHANG, &usage) == 0; ++i)
        usleep(100'000);
    if (usage.ru_maxrss == 0) {
        kill(pid, SIGKILL);
        wait4(pid, &status, 0, &usage);
    }
    if (run.PeakKiB == 0)
        run.PeakKiB = usage.ru_maxrss;
    const long long seen = paints.Watching() ? painted : mapped;
    if (seen != 0) {
        run.StageMs["first-paint"] = run.StageMs["flushed"] = double(seen - origin) / 1e6;
        run.Ok = true;
    }
    return run;
}

TRun RunAny(const TProgram& program)
{
    return program.Window ? RunWindowOnce(program) : RunOnce(program);
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The value at fraction `at` (0 to 1) of the sorted values, interpolated.
double Percentile(std::vector<double> values, double at)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double position = at * double(values.size() - 1);
    const size_t below = size_t(position);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - double(below));
}

template <typename F>
double MedianOf(const std::vector<TRun>& runs, F value)
{
    std::vector<double> values;
    for (const TRun& run : runs)
        values.push_back(value(run));
    return Median(values);
}

double Between(const TRun& run, const char* from, const char* to)
{
    const auto a = run.StageMs.find(from), b = run.StageMs.find(to);
    if (a == run.StageMs.end() || b == run.StageMs.end())
        return 0;
    return b->second - a->second;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS PROBE REFERENCE [REFERENCE...]\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::vector<std::string> names(argv + 2, argv + argc);  // the probe first
    std::vector<TProgram> programs;
    for (const std::string& name : names)
        programs.push_back(ParseProgram(name));
    const size_t count = programs.size();

    // Two unrecorded runs each bring the libraries into the page cache.
    for (int i = 0; i < 2; ++i)
        for (const TProgram& program : programs)
            RunAny(program);

    // rounds[i][k]: program k's run in round i, when it succeeded.
    std::vector<std::vector<std::optional<TRun>>> rounds(static_cast<size_t>(runs));
    std::vector<std::vector<TRun>> results(count);
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        rounds[size_t(i)].resize(count);
        // Rotate which goes first, so that none always follows another.
        for (size_t k = 0; k < count; ++k) {
            const size_t which = (k + size_t(i)) % count;
            TRun run = RunAny(programs[which]);
            if (run.Ok) {
                rounds[size_t(i)][which] = run;
                results[which].push_back(std::move(run));
            } else {
                ++failures;
            }
        }
    }
    for (size_t k = 0; k < count; ++k) {
        if (results[k].empty()) {
            std::fprintf(stderr, "no successful run of %s (%d failures)\n", names[k].c_str(), failures);
            return 1;
        }
    }
    const std::vector<TRun>& game = results[0];

    auto stage = [](const char* name) {
        return [name](const TRun& r) { return r.StageMs.at(name); };
    };
    auto peakMiB = [](const TRun& r) { return double(r.PeakKiB) / 1024; };
    auto anonMiB = [](const TRun& r) { return double(r.AnonKiB) / 1024; };

    std::printf("runs of each: %zu, failed: %d\n", game.size(), failures);
    for (size_t k = 0; k < count; ++k)
        std::printf("  [%zu] %s\n", k, names[k].c_str());
    std::printf("%-36s %9s", "median", "[0]");
    for (size_t k = 1; k < count; ++k) {
        char column[32];
        std::snprintf(column, sizeof column, "[%zu]", k);
        std::printf(" %10s %6s", column, "ratio");
    }
    std::printf("\n");
    auto row = [&](const char* label, auto value) {
        const double g = MedianOf(game, value);
        std::printf("%-36s %9.1f", label, g);
        for (size_t k = 1; k < count; ++k) {
            const double r = MedianOf(results[k], value);
            std::printf(" %10.1f %6.2f", r, g / r);
        }
        std::printf("\n");
    };
    row("first paint of the photograph, ms", stage("first-paint"));
    row("  first frame flushed, ms", stage("flushed"));
    row("peak resident memory, MiB", peakMiB);
    row("private (anonymous) memory, MiB", anonMiB);

    // The same compared within each round: [0] over [k] (for private memory,
    // [0] less [k], in MiB).
    std::printf("\nper-round comparison of [0] with each: median [p10, p90] over the rounds both ran\n");
    auto perRound = [&](const char* label, auto value, bool difference) {
        std::printf("%-36s", label);
        for (size_t k = 1; k < count; ++k) {
            std::vector<double> values;
            for (const auto& round : rounds)
                if (round[0] && round[k])
                    values.push_back(difference ? value(*round[0]) - value(*round[k])
                                                : value(*round[0]) / value(*round[k]));
            std::printf("  [%zu] %5.2f [%5.2f, %5.2f]", k, Percentile(values, 0.5), Percentile(values, 0.1),
                        Percentile(values, 0.9));
        }
        std::printf("\n");
    };
    perRound("first paint, ratio", stage("first-paint"), false);
    perRound("  first frame flushed, ratio", stage("flushed"), false);
    perRound("peak resident memory, ratio", peakMiB, false);
    perRound("private memory, difference MiB", anonMiB, true);

    std::printf("\nwhere the start-up of [0] goes (median ms; the others beside)\n");
    struct TStep {
        const char* Label;
        const char* From;
        const char* To;
        bool InReference;
    };
    const TStep steps[] = {
        {"spawn to main()", nullptr, "main", true},
        {"display check, session bus", "main", "display", true},
        {"QApplication", "display", "qapplication", true},
        {"TApplication and icon", "qapplication", "tapplication", false},
        {"CreateForm(Form4) splash", "tapplication", "form4", false},
        {"reference window constructed", "qapplication", "form4", true},
        {"Run() to first paint begins", "run", "paint-begins", true},
        {"first paint (decode + draw)", "paint-begins", "first-paint", true},
        {"first paint to frame flushed", "first-paint", "flushed", true},
        {"then CreateForm(Form3) rules", "flushed", "form3", false},
        {"then CreateForm(Form2) about", "form3", "form2", false},
        {"then CreateForm(Form1) battle", "form2", "form1", false},
    };
    for (const TStep& s : steps) {
        auto span = [&s](const TRun& r) {
            if (s.From)
                return Between(r, s.From, s.To);
            const auto at = r.StageMs.find(s.To);
            return at == r.StageMs.end() ? 0.0 : at->second;
        };
        if (std::strcmp(s.Label, "reference window constructed") == 0) {
            std::printf("  %-34s %8s", s.Label, "-");
        } else {
            std::printf("  %-34s %8.2f", s.Label, MedianOf(game, span));
        }
        if (s.InReference)
            for (size_t k = 1; k < count; ++k)
                std::printf(" %10.2f", MedianOf(results[k], span));
        std::printf("\n");
    }
    const double others = MedianOf(game, [](const TRun& r) { return Between(r, "flushed", "form1"); });
    std::printf("  %-34s %8.2f  (after the first frame; all four exist at %.1f ms)\n",
                "Form3 + Form2 + Form1 together", others,
                MedianOf(game, stage("form1")));

    std::printf("\npeak RSS of [0] at each step (median MiB)\n");
    for (const char* name : {"main", "display", "qapplication", "tapplication", "form4", "first-paint",
                             "form3", "form2", "form1"})
        std::printf("  %-14s %8.1f\n", name, MedianOf(game, [name](const TRun& r) {
                        const auto at = r.StageKiB.find(name);
                        return at == r.StageKiB.end() ? 0.0 : at->second / 1024.0;
                    }));

    std::printf("\nQt plugins loaded (last run of each)\n");
    for (size_t k = 0; k < count; ++k) {
        std::printf("  [%zu]", k);
        for (const std::string& plugin : results[k].back().Plugins)
            std::printf(" %s", plugin.c_str());
        std::printf("\n");
    }

    for (const std::string& note : game.back().Notes)
        std::printf("[0]: %s\n", note.c_str());
    return 0;
}
