/*
 * Reads the process's own figures from the kernel: clocks and processor time by system call, peak
 * memory and start time by parsing text under /proc/self. The functions keep no state between
 * calls, so their order is free. The two /proc readers return -1 when the file cannot be opened or
 * the value is not found.
 */
#include "processstats.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace bench {

namespace {

long long nowNs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

} // namespace

long long probeClockNs()
{
    return nowNs(CLOCK_MONOTONIC);
}

long peakResidentKb()
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    long kb = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            // strtol skips the padding and stops at the unit: "VmHWM:   5120 kB" gives 5120.
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kb;
}

// Field 22 of /proc/self/stat is the start in clock ticks since boot.
double sinceProcessStartMs()
{
    std::FILE *stat = std::fopen("/proc/self/stat", "r");
    if (!stat)
        return -1;
    char buffer[1024];
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, stat);
    std::fclose(stat);
    buffer[n] = '\0';
    // The command name (field 2) may hold spaces; the fields after it start past its ')'.
    const char *p = std::strrchr(buffer, ')');
    if (!p)
        return -1;
    unsigned long long startTicks = 0;
    // p + 2 steps over ") " to field 3. The nineteen starred items skip fields 3 to 21 and are not
    // counted in the result, so success is 1.
    if (std::sscanf(p + 2,
                    "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d "
                    "%*d %*d %llu",
                    &startTicks) != 1)
        return -1;
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    // CLOCK_BOOTTIME counts time since boot, suspend included, as the start ticks do. At 100 ticks
    // a second, 250 ticks are 2500 ms; a clock at 2620 ms gives 120.
    return static_cast<double>(nowNs(CLOCK_BOOTTIME)) / 1e6 -
           static_cast<double>(startTicks) * 1000.0 / ticks;
}

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &tv) {
        return static_cast<double>(tv.tv_sec) * 1e3 + static_cast<double>(tv.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace bench
