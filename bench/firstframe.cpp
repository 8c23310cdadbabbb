#include "firstframe.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QWidget>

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

long peakResidentKb()
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    long kb = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kb;
}

// Time since the kernel started this process: field 22 of /proc/self/stat is in clock ticks
// since boot (a coarse cross-check of the parent's own clock).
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
    if (std::sscanf(p + 2,
                    "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d "
                    "%*d %*d %llu",
                    &startTicks) != 1)
        return -1;
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(nowNs(CLOCK_BOOTTIME)) / 1e6 -
           static_cast<double>(startTicks) * 1000.0 / ticks;
}

// Processor time (user and system, all threads) the process has used so far.
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &tv) {
        return static_cast<double>(tv.tv_sec) * 1e3 + static_cast<double>(tv.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace

FirstFrameProbe::FirstFrameProbe(QObject *parent) : QObject(parent)
{
}

void FirstFrameProbe::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrameProbe(app));
}

bool FirstFrameProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    const auto *widget = static_cast<QWidget *>(watched);
    QWidget *parent = widget->parentWidget();
    if (widget->isWindow()) {
        m_windowPainted = true;
    } else if (const auto *view = qobject_cast<QAbstractItemView *>(parent)) {
        m_listPainted |= view->viewport() == widget;
    } else if (const auto *edit = qobject_cast<QPlainTextEdit *>(parent)) {
        m_textPainted |= edit->viewport() == widget;
    }
    // Paint events come while the window system's expose or update event is being handled;
    // a queued call runs once that handler, and the flush that ends it, have returned.
    if (!m_checkQueued) {
        m_checkQueued = true;
        QMetaObject::invokeMethod(this, &FirstFrameProbe::check, Qt::QueuedConnection);
    }
    return false;
}

void FirstFrameProbe::check()
{
    m_checkQueued = false;
    if (!m_windowPainted || !m_listPainted || !m_textPainted)
        return;
    const long long frameNs = nowNs(CLOCK_MONOTONIC);
    const double cpu = cpuMs();
    const double sinceStart = sinceProcessStartMs();
    std::printf("frame monotonic_ns=%lld hwm_kb=%ld cpu_ms=%.2f since_start_ms=%.0f\n", frameNs,
                peakResidentKb(), cpu, sinceStart);
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace bench
