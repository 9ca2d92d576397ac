#pragma once
// What the start-up probe and the reference splash share: stamps on the
// system-wide monotonic clock, and a watch on the first paint of the widget
// that shows the photograph.
//
// Both programs are spawned by startup_harness, which reads the clock just
// before it starts them. CLOCK_MONOTONIC is one clock for every process on
// the machine, so a stamp taken here minus the harness's stamp is the time
// from the spawn of the process, loading of its libraries included.
#include <QEvent>
#include <QObject>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <ctime>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

inline long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// Peak resident memory of this process so far, in KiB.
inline long PeakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Stamps are kept in memory and printed once at the end, so that writing
// them costs nothing inside the measured stretch.
class TStartupStamps {
public:
    void Stamp(const char* stage)
    {
        stamps_.push_back({stage, MonotonicNanoseconds(), PeakResidentKiB()});
    }
    void Note(std::string line) { notes_.push_back(std::move(line)); }

    // The private memory and the peak as they stand now, for Print (by
    // default as it prints): while the windows still exist, not after the
    // application has freed them.
    void TakeMemory() const
    {
        anonKiB_ = StatusKiB("RssAnon:");
        hwmKiB_ = StatusKiB("VmHWM:");
    }

    // One line per stage: "stamp <stage> <monotonic ns> <peak RSS KiB>";
    // then the private (anonymous) resident memory as the program leaves,
    // its peak resident memory (VmHWM: wait4's figure also counts the
    // spawning harness's pages, which the child shared until its exec), and
    // each of Qt's plugins it has loaded.
    void Print() const
    {
        for (const auto& s : stamps_)
            std::printf("stamp %s %lld %ld\n", s.Stage, s.Nanoseconds, s.PeakKiB);
        for (const auto& n : notes_)
            std::printf("note %s\n", n.c_str());
        if (anonKiB_ == 0)
            TakeMemory();
        std::printf("anon %ld\nhwm %ld\n", anonKiB_, hwmKiB_);
        for (const std::string& plugin : LoadedPlugins())
            std::printf("plugin %s\n", plugin.c_str());
        std::fflush(stdout);
    }

    // A field of /proc/self/status, in KiB.
    static long StatusKiB(const char* field)
    {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind(field, 0) == 0)
                return std::atol(line.c_str() + std::strlen(field));
        return 0;
    }

    // The files under a "/plugins/" folder mapped into the process.
    static std::set<std::string> LoadedPlugins()
    {
        std::set<std::string> plugins;
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);) {
            const size_t at = line.find("/plugins/");
            if (at != std::string::npos)
                plugins.insert(line.substr(at + std::strlen("/plugins/")));
        }
        return plugins;
    }

private:
    struct TStamp {
        const char* Stage;
        long long Nanoseconds;
        long PeakKiB;
    };
    std::vector<TStamp> stamps_;
    std::vector<std::string> notes_;
    mutable long anonKiB_ = 0;
    mutable long hwmKiB_ = 0;
};

// Lets the watched widget run its first paint as usual, stamps the moment
// that paint returns, then calls `painted` and steps aside.
class TFirstPaintWatch : public QObject {
public:
    TFirstPaintWatch(TStartupStamps& stamps, std::function<void()> painted)
        : stamps_(stamps), painted_(std::move(painted))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || seen_)
            return false;
        seen_ = true;
        watched->removeEventFilter(this);
        stamps_.Stamp("paint-begins");
        // The widget's own paint, run from here so that the stamp below
        // falls after it; the filter then reports the event as handled.
        watched->event(event);
        stamps_.Stamp("first-paint");
        painted_();
        return true;
    }

private:
    TStartupStamps& stamps_;
    std::function<void()> painted_;
    bool seen_ = false;
};
