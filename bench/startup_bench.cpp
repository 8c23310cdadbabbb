// Start-up and peak memory: runs the probe build of the program (A) and the bare window (B) as
// whole processes, alternately (A B B A ...), and takes the time from just before each process
// is spawned to its first full frame, and its peak resident set (VmHWM) at that moment.
//   quillmere_startup_bench PROBE BARE [RUNS_EACH] [WARMUP_EACH]
#include "stats.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Sample
{
    double ms = 0;
    double hwmMiB = 0;
    double cpuMs = 0;
    double sinceStartMs = 0;
};

long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Where the child's standard error goes: one file, rewritten for every run.
const char *errorLog()
{
    static const std::string path = [] {
        char name[] = "/tmp/quillmere-startup-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        return std::string(name);
    }();
    return path.c_str();
}

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "startup bench: %s\n", message.c_str());
    unlink(errorLog());
    std::exit(1);
}

Sample runOnce(const char *program)
{
    int out[2];
    if (pipe(out) != 0)
        fail("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    // The child's messages are kept apart from the report and shown only if it fails.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog(), O_WRONLY | O_TRUNC, 0);

    char *argv[] = {const_cast<char *>(program), nullptr};
    pid_t pid = 0;
    const long long start = monotonicNs();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0)
        fail(std::string("cannot start ") + program + ": " + std::strerror(spawned));

    std::string output;
    char buffer[512];
    pollfd fd{out[0], POLLIN, 0};
    for (;;) {
        if (poll(&fd, 1, 30000) <= 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            fail(std::string(program) + " painted no full frame within 30 s");
        }
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        output.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    long long frameNs = 0;
    long hwmKb = 0;
    double cpuMs = 0;
    double sinceStart = 0;
    if (std::sscanf(output.c_str(),
                    "frame monotonic_ns=%lld hwm_kb=%ld cpu_ms=%lf since_start_ms=%lf", &frameNs,
                    &hwmKb, &cpuMs, &sinceStart) != 4) {
        std::string messages;
        if (std::FILE *log = std::fopen(errorLog(), "r")) {
            while (fgets(buffer, sizeof buffer, log))
                messages += buffer;
            std::fclose(log);
        }
        fail(std::string(program) + " ended without reporting a frame (wait status " +
             std::to_string(status) + "); it wrote:\n" + output + messages);
    }
    return {static_cast<double>(frameNs - start) / 1e6, static_cast<double>(hwmKb) / 1024.0, cpuMs,
            sinceStart};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3)
        fail("usage: quillmere_startup_bench PROBE BARE [RUNS_EACH] [WARMUP_EACH]");
    const char *ours = argv[1];
    const char *bare = argv[2];
    const int runs = argc > 3 ? std::atoi(argv[3]) : 30;
    const int warmup = argc > 4 ? std::atoi(argv[4]) : 3;
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Qt sends its messages to the system log when standard error is no terminal.
    setenv("QT_FORCE_STDERR_LOGGING", "1", 1);

    // Fills the page cache and the font caches for both.
    for (int i = 0; i < warmup; ++i) {
        runOnce(ours);
        runOnce(bare);
    }

    std::vector<double> oursMs, bareMs, oursMiB, bareMiB, oursCpu, bareCpu, oursProc, bareProc;
    for (int i = 0; i < runs; ++i) {
        // A B, then B A: a drift in the machine's load weighs on both alike.
        const bool oursFirst = i % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            const bool isOurs = (k == 0) == oursFirst;
            const Sample s = runOnce(isOurs ? ours : bare);
            (isOurs ? oursMs : bareMs).push_back(s.ms);
            (isOurs ? oursMiB : bareMiB).push_back(s.hwmMiB);
            (isOurs ? oursCpu : bareCpu).push_back(s.cpuMs);
            (isOurs ? oursProc : bareProc).push_back(s.sinceStartMs);
        }
    }

    unlink(errorLog());

    using bench::format;
    using bench::median;
    using bench::quantile;
    std::fprintf(stderr,
                 "start-up, %d runs each: ours min %.1f / median %.1f / p90 %.1f ms, "
                 "bare min %.1f / median %.1f / p90 %.1f ms; "
                 "by /proc/self/stat (10 ms ticks): ours %.0f ms, bare %.0f ms\n",
                 runs, quantile(oursMs, 0), median(oursMs), quantile(oursMs, 0.9),
                 quantile(bareMs, 0), median(bareMs), quantile(bareMs, 0.9), median(oursProc),
                 median(bareProc));

    const double timeRatio = median(oursMs) / median(bareMs);
    bench::printRow("Start-up to first full frame, Xvfb/xcb (median ms, " + std::to_string(runs) +
                        " runs each)",
                    format("%.1f", median(oursMs)), format("%.1f", median(bareMs)),
                    format("%.2f", timeRatio), "≤ 1.15", bench::within(timeRatio, 1.15));
    // Processor time is what the wall clock measures less the waits for other processes on a
    // busy machine: the steadier of the two.
    const double cpuRatio = median(oursCpu) / median(bareCpu);
    bench::printRow("Start-up, processor time to that frame (median ms, user + system)",
                    format("%.1f", median(oursCpu)), format("%.1f", median(bareCpu)),
                    format("%.2f", cpuRatio), "(≤ 1.15)", bench::within(cpuRatio, 1.15));
    const double memoryRatio = median(oursMiB) / median(bareMiB);
    bench::printRow("Peak resident memory at that frame (median VmHWM, MiB)",
                    format("%.1f", median(oursMiB)), format("%.1f", median(bareMiB)),
                    format("%.2f", memoryRatio), "≤ 1.10", bench::within(memoryRatio, 1.10));
    return 0;
}
