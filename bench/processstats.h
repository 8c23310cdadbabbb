#pragma once

// What the first-frame probe reads about its own process; one source per platform.
namespace bench {

// The clock the probe stamps with, in nanoseconds; the runner reads the same clock at spawn
// (CLOCK_MONOTONIC on Linux; on Windows, run under Wine, the system time: Wine's is the host's
// CLOCK_REALTIME, the one clock both sides share).
long long probeClockNs();
// Peak resident set (VmHWM; the peak working set on Windows), in KiB.
long peakResidentKb();
// Processor time (user and system, all threads) the process has used so far, in ms.
double cpuMs();
// Time since the system started this process, in ms (a coarse cross-check of the runner's clock).
double sinceProcessStartMs();

} // namespace bench
