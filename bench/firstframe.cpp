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

} // namespace

FirstFrameProbe::FirstFrameProbe(QObject *parent) : QObject(parent)
{
    m_steps.loaded = g_loadedNs;
    m_steps.application = probeClockNs();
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
    if (event->type() == QEvent::Polish && widget->isWindow() && !m_steps.polished)
        m_steps.polished = probeClockNs(); // made; show() starts by polishing the window
    if (event->type() == QEvent::Show && widget->isWindow() && !m_steps.shown)
        m_steps.shown = probeClockNs(); // show() done: native window made, children shown
    if (event->type() != QEvent::Paint)
        return false;
    if (!m_steps.painting)
        m_steps.painting = probeClockNs();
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
                  "steps=%lld,%lld,%lld,%lld,%lld\n",
                  frameNs, peakResidentKb(), cpu, sinceStart, m_steps.loaded,
                  m_steps.application, m_steps.polished, m_steps.shown, m_steps.painting);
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
