#pragma once

#include <QObject>

namespace bench {

// Watches every event of the application for the first full frame: the top-level window, a list
// view and a plain-text pane have all been painted. Once the event that painted them has been
// handled (the frame is flushed to the window system), it writes one line to standard output,
//   frame monotonic_ns=<CLOCK_MONOTONIC> hwm_kb=<VmHWM> cpu_ms=<user+system time>
//         since_start_ms=<from /proc/self/stat>
// and ends the process at once.
class FirstFrameProbe : public QObject
{
public:
    explicit FirstFrameProbe(QObject *parent = nullptr);

    // Installs a probe as an application-wide event filter of the running application.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void check();

    bool m_windowPainted = false;
    bool m_listPainted = false;
    bool m_textPainted = false;
    bool m_checkQueued = false;
};

} // namespace bench
