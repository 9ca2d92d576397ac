#pragma once
// The stamps of startup_report.h for the floor programs, which link no Qt
// (loading Qt is part of what they stand below): "stamp <stage> <ns> <KiB>"
// on CLOCK_MONOTONIC, then "anon <KiB>" and "hwm <KiB>", read by
// startup_harness.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/resource.h>

struct TFloorStamp {
    const char* Stage;
    long long Nanoseconds;
    long PeakKiB;
};

inline TFloorStamp FloorStamp(const char* stage)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {stage, now.tv_sec * 1'000'000'000LL + now.tv_nsec, usage.ru_maxrss};
}

inline void PrintFloorStamps(const TFloorStamp* stamps, int count)
{
    for (int i = 0; i < count; ++i)
        std::printf("stamp %s %lld %ld\n", stamps[i].Stage, stamps[i].Nanoseconds, stamps[i].PeakKiB);
    long anon = 0;
    long hwm = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, "RssAnon:", 8) == 0)
                anon = std::atol(line + 8);
            if (std::strncmp(line, "VmHWM:", 6) == 0)
                hwm = std::atol(line + 6);
        }
        std::fclose(status);
    }
    std::printf("anon %ld\nhwm %ld\n", anon, hwm);
    std::fflush(stdout);
}
