#include "firstframe.h"

#include "processstats.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

// Stamped while the program's own static objects are made: every library it links has been
// loaded, relocated and initialised, and main() is about to run.
const long long g_loadedNs = probeClockNs();
const double g_loadedCpuMs = cpuMs();

} // namespace

FirstFrameProbe::FirstFrameProbe(QObject *parent) : QObject(parent)
{
    m_steps.loaded = g_loadedNs;
    m_steps.cpuMs[0] = g_loadedCpuMs;
    m_steps.application = probeClockNs();
    m_steps.cpuMs[1] = cpuMs();
}

void FirstFrameProbe::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrameProbe(app));
}

bool FirstFrameProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    const auto *widget = static_cast<QWidget *>(watched);
    const auto stamp = [this](long long &at, int step) {
        if (!at) {
            at = probeClockNs();
            m_steps.cpuMs[step] = cpuMs();
        }
    };
    if (event->type() == QEvent::Polish && widget->isWindow())
        stamp(m_steps.polished, 2); // made; show() starts by polishing the window
    if (event->type() == QEvent::Show && widget->isWindow())
        stamp(m_steps.shown, 3); // show() done: native window made, children shown
    if (event->type() != QEvent::Paint)
        return false;
    stamp(m_steps.painting, 4);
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
    const long long frameNs = probeClockNs();
    const double cpu = cpuMs();
    const double sinceStart = sinceProcessStartMs();
    char line[512];
    std::snprintf(line, sizeof line,
                  "frame monotonic_ns=%lld hwm_kb=%ld cpu_ms=%.2f since_start_ms=%.0f "
                  "steps=%lld,%lld,%lld,%lld,%lld cpu_steps=%.2f,%.2f,%.2f,%.2f,%.2f\n",
                  frameNs, peakResidentKb(), cpu, sinceStart, m_steps.loaded, m_steps.application,
                  m_steps.polished, m_steps.shown, m_steps.painting, m_steps.cpuMs[0],
                  m_steps.cpuMs[1], m_steps.cpuMs[2], m_steps.cpuMs[3], m_steps.cpuMs[4]);
    // Under Wine a console program's redirected output may arrive empty: the runner can name
    // a file instead.
    const char *reportFile = std::getenv("QUILLMERE_BENCH_REPORT");
    std::FILE *out = reportFile && *reportFile ? std::fopen(reportFile, "w") : stdout;
    if (out) {
        std::fputs(line, out);
        std::fflush(out);
    }
    std::_Exit(0);
}

} // namespace bench
