// Topic switch: a Down arrow on the real window's list until the new topic's text has been
// painted in the reading pane, against setting the same text into the bare window's
// QPlainTextEdit until it has been painted. Both windows are shown side by side on the same
// display (run under Xvfb on the xcb platform); the two are measured alternately, topic by topic.
//   quillmere_switch_bench [ROUNDS]   (one round: every topic once, by 39 Down arrows)
#include "Unit1.h"
#include "barewindow.h"
#include "platform/application.h"
#include "stats.h"
#include "topics/topicstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kTopics = 39;

[[noreturn]] void fail(const char *message)
{
    std::fprintf(stderr, "switch bench: %s\n", message);
    std::_Exit(1); // no static destruction: see the end of main()
}

// Notes a paint event of one widget.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

struct Cost
{
    double wallMs;
    double cpuMs; // this thread's processor time: the wall clock less being descheduled
};

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Milliseconds from `action` until the watched widget has been painted and the event that
// painted it (the window's update, flushed to the display) has been handled. Out of line, so
// that a profile (callgrind) shows the two sides as two functions.
template <class Action> Q_NEVER_INLINE Cost untilPainted(PaintWatch &watch, Action &&action)
{
    watch.painted = false;
    QElapsedTimer timer;
    const double cpuStart = threadCpuMs();
    timer.start();
    action();
    while (!watch.painted) {
        QCoreApplication::processEvents();
        if (timer.elapsed() > 5000)
            fail("nothing painted within 5 s");
    }
    const double wallMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    return {wallMs, threadCpuMs() - cpuStart};
}

void settle(QWidget *window)
{
    QElapsedTimer timer;
    timer.start();
    while (!window->windowHandle() || !window->windowHandle()->isExposed()) {
        QCoreApplication::processEvents();
        if (timer.elapsed() > 10000)
            fail("a window was never exposed (is the display an X server?)");
    }
    while (timer.elapsed() < 300)
        QCoreApplication::processEvents();
}

void sendKey(QWidget *target, QEvent::Type type, int key)
{
    QKeyEvent event(type, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;

    // The real window, made as the program makes it.
    auto &application = platform::Application::instance();
    application.Initialize();
    application.setTitle(QStringLiteral("Quillmere"));
    application.CreateForm(Form1);
    Form1->show();

    bench::installBareFontSubstitutes();
    auto bare = std::make_unique<bench::BareWindow>();
    bare->move(0, 0); // the real window centres itself; the display is wide enough for both
    bare->show();
    settle(Form1);
    settle(bare.get());

    std::vector<QString> texts;
    for (int topic = 1; topic <= kTopics; ++topic)
        texts.push_back(topics::LoadTopicText(topic));

    QListWidget *list = Form1->ListBox1;
    PaintWatch oursPainted(Form1->Memo1->viewport());
    PaintWatch barePainted(bare->text()->viewport());

    std::vector<double> ours, baseline, oursCpu, bareCpu;
    auto round = [&](bool record, bool oursFirst) {
        {
            // No row current, so the first Down arrow picks the first topic.
            const QSignalBlocker blocker(list);
            list->setCurrentRow(-1);
        }
        for (int row = 0; row < kTopics; ++row) {
            for (int k = 0; k < 2; ++k) {
                if ((k == 0) == oursFirst) {
                    const Cost cost = untilPainted(
                        oursPainted, [&] { sendKey(list, QEvent::KeyPress, Qt::Key_Down); });
                    sendKey(list, QEvent::KeyRelease, Qt::Key_Down);
                    if (list->currentRow() != row)
                        fail("the Down arrow did not move to the next topic");
                    if (record) {
                        ours.push_back(cost.wallMs);
                        oursCpu.push_back(cost.cpuMs);
                    }
                } else {
                    const Cost cost = untilPainted(barePainted, [&] {
                        bare->text()->setPlainText(texts[static_cast<size_t>(row)]);
                    });
                    if (record) {
                        baseline.push_back(cost.wallMs);
                        bareCpu.push_back(cost.cpuMs);
                    }
                }
            }
            if (!record && Form1->Memo1->toPlainText() != bare->text()->toPlainText())
                fail("the two panes show different texts");
        }
    };

    round(false, true); // warm-up: glyph caches, first layouts
    for (int i = 0; i < rounds; ++i)
        round(true, i % 2 == 0);

    using bench::format;
    using bench::median;
    using bench::quantile;
    const double oursMedian = median(ours), bareMedian = median(baseline);
    const double oursP99 = quantile(ours, 0.99), bareP99 = quantile(baseline, 0.99);
    std::fprintf(stderr,
                 "topic switch, %zu each: ours min %.2f / median %.2f / p99 %.2f / max %.2f ms, "
                 "bare min %.2f / median %.2f / p99 %.2f / max %.2f ms\n",
                 ours.size(), quantile(ours, 0), oursMedian, oursP99, quantile(ours, 1),
                 quantile(baseline, 0), bareMedian, bareP99, quantile(baseline, 1));

    const double ratio = oursMedian / bareMedian;
    bench::printRow("Topic switch, Down arrow → text painted, Xvfb/xcb (median ms, " +
                        std::to_string(ours.size()) + " switches each)",
                    format("%.2f", oursMedian), format("%.2f", bareMedian), format("%.2f", ratio),
                    "≤ 1.3", bench::within(ratio, 1.3));
    bench::printRow("Topic switch, 99th percentile (ms)", format("%.2f", oursP99),
                    format("%.2f", bareP99), format("%.2f", oursP99 / bareP99), "< 16 ms",
                    oursP99 < 16.0);
    const double cpuRatio = median(oursCpu) / median(bareCpu);
    bench::printRow("Topic switch, processor time of this thread (median ms)",
                    format("%.2f", median(oursCpu)), format("%.2f", median(bareCpu)),
                    format("%.2f", cpuRatio), "(≤ 1.3)", bench::within(cpuRatio, 1.3));

    // Leave without static destruction: the platform's application object is a function-local
    // static that would outlive the toolkit's own globals.
    std::fflush(stdout);
    std::_Exit(0);
}
