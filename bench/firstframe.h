#pragma once

#include <QObject>

namespace bench {

// Watches every event of the application for the first full frame: the top-level window, a list
// view and a plain-text pane have all been painted. Once the event that painted them has been
// handled (the frame is flushed to the window system), it writes one line to standard output
// (or to the file QUILLMERE_BENCH_REPORT names),
//   frame monotonic_ns=<probeClockNs> hwm_kb=<peak resident> cpu_ms=<user+system time>
//         since_start_ms=<from the system's start time> steps=<loaded>,<application>,
//         <polished>,<shown>,<painting> cpu_steps=<the processor time at each>
// and ends the process at once. The steps are probeClockNs() stamps: the program's static
// objects made (its libraries loaded), the application object made, the top-level window
// polished (made; show() begins), shown (show() has returned its Show event) and the first
// paint event; with the processor time used by then (less dependent on the machine's load).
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

    struct Steps
    {
        long long loaded = 0;
        long long application = 0;
        long long polished = 0;
        long long shown = 0;
        long long painting = 0;
        double cpuMs[5] = {}; // at each of the above
    };
    Steps m_steps;
    bool m_windowPainted = false;
    bool m_listPainted = false;
    bool m_textPainted = false;
    bool m_checkQueued = false;
};

} // namespace bench
