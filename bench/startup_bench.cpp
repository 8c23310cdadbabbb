// Start-up and peak memory: runs the probe build of the program (A) and the bare window (B) as
// whole processes, alternately (A B B A ...), and takes the time from just before each process
// is spawned to its first full frame, and its peak resident set (VmHWM) at that moment; and the
// time each step of the start took (see firstframe.h), as "STEP" lines.
//   quillmere_startup_bench [--name NAME] PROBE BARE [RUNS_EACH] [WARMUP_EACH]
// NAME goes into the rows' descriptions (default "Xvfb/xcb"). A program built for another
// system runs through QUILLMERE_BENCH_EMULATOR (the build's emulator, its arguments separated
// by ';', e.g. scripts/wine-run.sh): the probe then reports through a file and stamps with the
// system time, which the runner reads at spawn too.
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

namespace {

// The steps of a start: from the spawn to each stamp the probe reports, then to the frame.
constexpr int kSteps = 6;
const char *const kStepNames[kSteps] = {
    "process start, libraries loaded and initialised",
    "application object (platform connection, translator)",
    "window made (form, skin, icon, helpers)",
    "show(): native window, children shown",
    "to the first paint (window system's expose)",
    "first layout, paint and flush: the full frame",
};

struct Sample
{
    double ms = 0;
    double hwmMiB = 0;
    double cpuMs = 0;
    double sinceStartMs = 0;
    double stepMs[kSteps] = {};
    double stepCpuMs[kSteps] = {}; // processor time (all threads) in each step
};

std::vector<std::string> emulator()
{
    std::vector<std::string> parts;
    const char *value = std::getenv("QUILLMERE_BENCH_EMULATOR");
    if (!value || !*value)
        return parts;
    // Empty parts count: "runner;prefix;" hands the runner an empty last argument.
    const std::string all = value;
    for (size_t begin = 0;;) {
        const size_t end = all.find(';', begin);
        parts.push_back(all.substr(begin, end - begin));
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    return parts;
}

// The probe's clock (processstats.h): the system time when it runs under an emulator.
long long probeClockNs(bool emulated)
{
    timespec ts{};
    clock_gettime(emulated ? CLOCK_REALTIME : CLOCK_MONOTONIC, &ts);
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

std::string readFile(const std::string &path)
{
    std::string text;
    if (std::FILE *file = std::fopen(path.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, file))
            text += buffer;
        std::fclose(file);
    }
    return text;
}

Sample runOnce(const char *program)
{
    static const std::vector<std::string> through = emulator();
    const bool emulated = !through.empty();
    // Under an emulator the probe writes its report to a file (a Windows path to it under Wine).
    static const std::string report = std::string(errorLog()) + ".report";
    if (emulated)
        unlink(report.c_str());
    int out[2];
    if (pipe(out) != 0)
        fail("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Under Wine the pipe would stay open as long as a wine server it started lives: the runner
    // waits for the process itself instead.
    if (emulated)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    // The child's messages are kept apart from the report and shown only if it fails.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog(), O_WRONLY | O_TRUNC, 0);

    std::vector<char *> argv;
    argv.reserve(through.size() + 2);
    for (const std::string &part : through)
        argv.push_back(const_cast<char *>(part.c_str()));
    argv.push_back(const_cast<char *>(program));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const long long start = probeClockNs(emulated);
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0)
        fail(std::string("cannot start ") + program + ": " + std::strerror(spawned));

    std::string output;
    char buffer[512];
    pollfd fd{out[0], POLLIN, 0};
    int status = 0;
    if (emulated) {
        const long long deadline = probeClockNs(true) + 60'000'000'000LL;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (probeClockNs(true) > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                fail(std::string(program) + " painted no full frame within 60 s");
            }
            poll(nullptr, 0, 1);
        }
        output = readFile(report);
    } else {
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
        waitpid(pid, &status, 0);
    }
    close(out[0]);

    long long frameNs = 0;
    long hwmKb = 0;
    double cpuMs = 0;
    double sinceStart = 0;
    long long stamps[kSteps - 1] = {};
    double cpuStamps[kSteps - 1] = {};
    // A probe built before the steps were stamped reports the first four fields only.
    const int fields = std::sscanf(
        output.c_str(),
        "frame monotonic_ns=%lld hwm_kb=%ld cpu_ms=%lf since_start_ms=%lf "
        "steps=%lld,%lld,%lld,%lld,%lld cpu_steps=%lf,%lf,%lf,%lf,%lf",
        &frameNs, &hwmKb, &cpuMs, &sinceStart, &stamps[0], &stamps[1], &stamps[2], &stamps[3],
        &stamps[4], &cpuStamps[0], &cpuStamps[1], &cpuStamps[2], &cpuStamps[3], &cpuStamps[4]);
    if (fields != 4 && fields != 14) {
        std::string messages;
        if (std::FILE *log = std::fopen(errorLog(), "r")) {
            while (fgets(buffer, sizeof buffer, log))
                messages += buffer;
            std::fclose(log);
        }
        fail(std::string(program) + " ended without reporting a frame (wait status " +
             std::to_string(status) + "); it wrote:\n" + output + messages);
    }
    Sample sample{static_cast<double>(frameNs - start) / 1e6, static_cast<double>(hwmKb) / 1024.0,
                  cpuMs, sinceStart, {}};
    long long previous = start;
    double previousCpu = 0;
    for (int i = 0; i < kSteps && fields == 14; ++i) {
        const long long stamp = i < kSteps - 1 ? stamps[i] : frameNs;
        const double cpuStamp = i < kSteps - 1 ? cpuStamps[i] : cpuMs;
        sample.stepMs[i] = static_cast<double>(stamp - previous) / 1e6;
        sample.stepCpuMs[i] = cpuStamp - previousCpu;
        previous = stamp;
        previousCpu = cpuStamp;
    }
    return sample;
}

} // namespace

int main(int argc, char *argv[])
{
    std::string name = "Xvfb/xcb";
    if (argc > 2 && std::strcmp(argv[1], "--name") == 0) {
        name = argv[2];
        argc -= 2;
        argv += 2;
    }
    if (argc < 3)
        fail("usage: quillmere_startup_bench [--name NAME] PROBE BARE [RUNS_EACH] [WARMUP_EACH]");
    const char *ours = argv[1];
    const char *bare = argv[2];
    const int runs = argc > 3 ? std::atoi(argv[3]) : 30;
    const int warmup = argc > 4 ? std::atoi(argv[4]) : 3;
    if (emulator().empty())
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    else
        setenv("QUILLMERE_BENCH_REPORT", ("Z:" + std::string(errorLog()) + ".report").c_str(), 1);
    // Qt sends its messages to the system log when standard error is no terminal.
    setenv("QT_FORCE_STDERR_LOGGING", "1", 1);

    // Fills the page cache and the font caches for both.
    for (int i = 0; i < warmup; ++i) {
        runOnce(ours);
        runOnce(bare);
    }

    std::vector<double> oursMs, bareMs, oursMiB, bareMiB, oursCpu, bareCpu, oursProc, bareProc;
    std::vector<double> oursSteps[kSteps], bareSteps[kSteps], oursStepCpu[kSteps],
        bareStepCpu[kSteps];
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
            for (int step = 0; step < kSteps; ++step) {
                (isOurs ? oursSteps : bareSteps)[step].push_back(s.stepMs[step]);
                (isOurs ? oursStepCpu : bareStepCpu)[step].push_back(s.stepCpuMs[step]);
            }
        }
    }

    unlink(errorLog());
    unlink((std::string(errorLog()) + ".report").c_str());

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
    bench::printRow("Start-up to first full frame, " + name + " (median ms, " +
                        std::to_string(runs) + " runs each)",
                    format("%.1f", median(oursMs)), format("%.1f", median(bareMs)),
                    format("%.2f", timeRatio), "≤ 1.05", bench::within(timeRatio, 1.05));
    // Processor time is what the wall clock measures less the waits for other processes on a
    // busy machine: the steadier of the two.
    const double cpuRatio = median(oursCpu) / median(bareCpu);
    bench::printRow("Start-up, " + name + ", processor time to that frame (median ms, user + system)",
                    format("%.1f", median(oursCpu)), format("%.1f", median(bareCpu)),
                    format("%.2f", cpuRatio), "≤ 1.10", bench::within(cpuRatio, 1.10));
    const double memoryRatio = median(oursMiB) / median(bareMiB);
    bench::printRow("Peak resident memory at that frame, " + name + " (median VmHWM, MiB)",
                    format("%.1f", median(oursMiB)), format("%.1f", median(bareMiB)),
                    format("%.2f", memoryRatio), "≤ 1.05", bench::within(memoryRatio, 1.05));

    // The profile: the median of every step on its own (they need not add up to the median of
    // the whole).
    // The processor time of a step counts every thread, the first step's only its own process
    // (not the runner's spawn, nor under Wine the Wine server).
    for (int step = 0; step < kSteps && median(oursSteps[kSteps - 1]) > 0; ++step) {
        const double o = median(oursSteps[step]), b = median(bareSteps[step]);
        const double oc = median(oursStepCpu[step]), bc = median(bareStepCpu[step]);
        std::printf("STEP\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", name.c_str(), kStepNames[step],
                    format("%.1f", o).c_str(), format("%.1f", b).c_str(),
                    format("%+.1f", o - b).c_str(), format("%.1f", oc).c_str(),
                    format("%.1f", bc).c_str(), format("%+.1f", oc - bc).c_str());
    }
    std::fflush(stdout);
    return 0;
}
