// Reading aloud through Speech Dispatcher (run by bench.sh against a private daemon, see
// tests/speech/speechd_run.sh): Ctrl+Shift+U in the real window until the first sentence is
// handed to the engine, on first use (the engine made and connected, a new window each time)
// and on later uses; and the gap between sentences, from the engine reporting one sentence done
// to the next handed to it, and to the service reporting the next one begun. The baseline is a
// bare QTextToSpeech given the same first sentence with the same voice.
//   quillmere_speech_bench [FIRST_USES] [LATER_USES]
#include "Unit1.h"
#include "platform/application.h"
#include "speech/plugin/mandarinvoice.h"
#include "speech/sentences.h"
#include "speech/speechreader.h"
#include "stats.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextToSpeech>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

[[noreturn]] void fail(const char *message)
{
    std::fprintf(stderr, "speech bench: %s\n", message);
    std::_Exit(1);
}

template <class Done> void waitFor(Done &&done, int ms = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (timer.elapsed() > ms)
            fail("timed out");
    }
}

// Milliseconds from Ctrl+Shift+U until the first sentence is handed to the engine.
double keyToFirstSentence(TForm1 *form)
{
    bool handed = false;
    const auto connection = QObject::connect(form->speechReader(), &reader::SpeechReader::sentenceStarted,
                                             [&] { handed = true; });
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(form, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    waitFor([&] { return handed; });
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    QObject::disconnect(connection);
    if (form->speechReader()->state() == reader::SpeechReader::State::Idle)
        fail("reading did not start (is there a Mandarin voice?)");
    form->speechReader()->stop();
    return ms;
}

TForm1 *newWindow()
{
    auto *form = new TForm1;
    form->show();
    if (!QTest::qWaitForWindowExposed(form))
        fail("the window was never shown");
    form->ListBox1->setCurrentRow(35); // topic 36
    return form;
}

// The same first sentence through a bare engine: made, the voice set, say().
double bareFirstUse(const QString &sentence)
{
    QElapsedTimer timer;
    timer.start();
    auto *engine = new QTextToSpeech;
    const auto mandarin = platform::findMandarinVoice(engine->availableVoices());
    if (!mandarin.voice)
        fail("no Mandarin voice");
    engine->setVoice(*mandarin.voice);
    engine->say(sentence);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    engine->stop();
    delete engine;
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    const int firstUses = argc > 1 ? std::atoi(argv[1]) : 5;
    const int laterUses = argc > 2 ? std::atoi(argv[2]) : 30;

    auto &application = platform::Application::instance();
    application.Initialize();
    application.setTitle(QStringLiteral("Quillmere"));

    std::vector<double> first, bareFirst, later;
    QString firstSentence;
    for (int i = 0; i < firstUses; ++i) {
        TForm1 *form = newWindow();
        const QString text = form->Memo1->toPlainText();
        const reader::Sentence s = reader::splitSentences(text).first();
        firstSentence = text.mid(s.start, s.length);
        first.push_back(keyToFirstSentence(form));
        delete form;
        bareFirst.push_back(bareFirstUse(firstSentence));
    }

    TForm1 *form = newWindow();
    keyToFirstSentence(form); // the first use
    for (int i = 0; i < laterUses; ++i) {
        QTest::qWait(50);
        later.push_back(keyToFirstSentence(form));
    }

    // Gaps: read topic 36 to the end.
    std::vector<double> toHanded, toBegun;
    QElapsedTimer sinceDone;
    bool waitingHanded = false, waitingBegun = false;
    QObject::connect(form->speechReader(), &reader::SpeechReader::sentenceFinished, [&] {
        sinceDone.start();
        waitingHanded = waitingBegun = true;
    });
    QObject::connect(form->speechReader(), &reader::SpeechReader::sentenceStarted, [&] {
        if (waitingHanded)
            toHanded.push_back(double(sinceDone.nsecsElapsed()) / 1e6);
        waitingHanded = false;
    });
    QObject::connect(form->speechReader(), &reader::SpeechReader::sentenceBegun, [&] {
        if (waitingBegun) {
            toBegun.push_back(double(sinceDone.nsecsElapsed()) / 1e6);
            waitingBegun = false;
        }
    });
    QTest::keyClick(form, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    waitFor([&] { return form->speechReader()->state() == reader::SpeechReader::State::Idle; }, 600000);

    using bench::format;
    using bench::median;
    using bench::quantile;
    std::fprintf(stderr,
                 "read aloud: first use %zu, median %.1f / p99 %.1f ms (bare %.1f); later %zu, "
                 "median %.2f / p99 %.2f ms; gap to next handed %zu, median %.3f / p99 %.3f ms; "
                 "to next begun median %.1f / p99 %.1f ms\n",
                 first.size(), median(first), quantile(first, 0.99), median(bareFirst),
                 later.size(), median(later), quantile(later, 0.99), toHanded.size(),
                 median(toHanded), quantile(toHanded, 0.99), median(toBegun),
                 quantile(toBegun, 0.99));
    const double ratio = median(first) / median(bareFirst);
    bench::printRow("Read aloud, first use: key → first sentence handed to Speech Dispatcher, "
                    "engine start included (median ms, " + std::to_string(first.size()) +
                        " windows; bare: engine made + voice + say)",
                    format("%.1f", median(first)), format("%.1f", median(bareFirst)),
                    format("%.2f", ratio), "≤ 1.3", bench::within(ratio, 1.3));
    bench::printRow("Read aloud, first use, 99th percentile (ms)",
                    format("%.1f", quantile(first, 0.99)), format("%.1f", quantile(bareFirst, 0.99)),
                    format("%.2f", quantile(first, 0.99) / quantile(bareFirst, 0.99)), "(measured)",
                    true);
    bench::printRow("Read aloud, later uses: key → first sentence handed (median / p99 ms, " +
                        std::to_string(later.size()) + " uses)",
                    format("%.2f", median(later)) + " / " + format("%.2f", quantile(later, 0.99)),
                    "—", "—", "median < 50 ms", median(later) < 50.0);
    bench::printRow("Read aloud, gap: sentence done → next handed (median / p99 ms, " +
                        std::to_string(toHanded.size()) + " gaps)",
                    format("%.3f", median(toHanded)) + " / " + format("%.3f", quantile(toHanded, 0.99)),
                    "—", "—", "median < 50 ms", median(toHanded) < 50.0);
    bench::printRow("Read aloud, gap: sentence done → next begun by Speech Dispatcher (median / "
                    "p99 ms)",
                    format("%.1f", median(toBegun)) + " / " + format("%.1f", quantile(toBegun, 0.99)),
                    "—", "—", "(measured)", true);
    std::fflush(stdout);
    std::_Exit(0);
}
