/*
 * Reads the process's own figures through the Win32 API, which gives times as FILETIME values; two
 * helpers turn these into Unix nanoseconds for dates and milliseconds for durations. Where a query
 * can report failure, the result is -1.
 */
#include "processstats.h"

#include <windows.h>
#include <psapi.h>

namespace bench {

namespace {

// FILETIME counts 100 ns from 1601; the Unix epoch is 11644473600 s later.
long long unixNs(const FILETIME &time)
{
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    // The offset comes off before scaling: one unit past the epoch, 116444736000000001, becomes
    // 100 ns.
    return static_cast<long long>(value.QuadPart - 116444736000000000ULL) * 100;
}

// Kernel and user times are lengths, not dates, so no epoch is subtracted: 156250 units make
// 15.625 ms.
double durationMs(const FILETIME &time)
{
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) / 1e4;
}

} // namespace

long long probeClockNs()
{
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    return unixNs(now);
}

long peakResidentKb()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}

double cpuMs()
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return -1;
    return durationMs(kernel) + durationMs(user);
}

double sinceProcessStartMs()
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return -1;
    // The creation time is system time too, so both ends lie on one clock.
    return static_cast<double>(probeClockNs() - unixNs(created)) / 1e6;
}

} // namespace bench
