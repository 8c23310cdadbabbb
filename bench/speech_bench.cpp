// Reading aloud through Speech Dispatcher (run by bench.sh against a private daemon, see
// tests/speech/speechd_run.sh): Ctrl+Shift+U in the real window until the first sentence is
// handed to the service, on first use (the engine made and connected, a new window each time)
// with the service running, and with none running, which the program starts (a daemon of the
// bench's own, stopped after each use); on later uses; and the gap between sentences, from the
// engine reporting one sentence done to the next handed to it, and to the service reporting the
// next one begun. Beside the first use: Qt's own Speech Dispatcher engine, made, its Mandarin
// voice chosen from its list, and the same first sentence said.
//   quillmere_speech_bench [FIRST_USES] [LATER_USES]
#include "Unit1.h"
#include "platform/application.h"
#include "speech/plugin/mandarinvoice.h"
#include "speech/sentences.h"
#include "speech/speechreader.h"
#include "stats.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextToSpeech>

#include <csignal>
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
    if (form->speechReader()->state() != reader::SpeechReader::State::Reading)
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

// The same first sentence through Qt's engine: made, the voice set, say().
double bareFirstUse(const QString &sentence)
{
    QElapsedTimer timer;
    timer.start();
    auto *engine = new QTextToSpeech(QStringLiteral("speechd"));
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

// A place where no Speech Dispatcher runs, for the program to start one in: libspeechd starts the
// service at its default address ($XDG_RUNTIME_DIR), with the user's configuration
// ($XDG_CONFIG_HOME: espeak-ng, no sound card, as speechd_run.sh's).
class NoServiceRunning
{
public:
    NoServiceRunning()
    {
        const QString root = m_dir.path();
        for (const char *sub : {"run", "config/speech-dispatcher/modules", "home"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        write(root + u"/config/speech-dispatcher/speechd.conf"_qs,
              "LogLevel 1\nAudioOutputMethod \"libao\"\n"
              "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
              "DefaultModule espeak-ng\n");
        write(root + u"/config/speech-dispatcher/modules/espeak-ng.conf"_qs, "");
        write(root + u"/home/.libao"_qs, "default_driver=null\n");
        m_address = qgetenv("SPEECHD_ADDRESS");
        qunsetenv("SPEECHD_ADDRESS");
        m_saved = {qgetenv("XDG_RUNTIME_DIR"), qgetenv("XDG_CONFIG_HOME"), qgetenv("HOME")};
        qputenv("XDG_RUNTIME_DIR", (root + u"/run"_qs).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (root + u"/config"_qs).toLocal8Bit());
        qputenv("HOME", (root + u"/home"_qs).toLocal8Bit());
    }
    ~NoServiceRunning()
    {
        stopService();
        qputenv("SPEECHD_ADDRESS", m_address);
        qputenv("XDG_RUNTIME_DIR", m_saved[0]);
        qputenv("XDG_CONFIG_HOME", m_saved[1]);
        qputenv("HOME", m_saved[2]);
    }
    Q_DISABLE_COPY_MOVE(NoServiceRunning)

    // Stops the service the program started, and waits until it is gone.
    void stopService()
    {
        QFile pidFile(m_dir.path() + u"/run/speech-dispatcher/pid/speech-dispatcher.pid"_qs);
        if (!pidFile.open(QIODevice::ReadOnly))
            return;
        const pid_t pid = pid_t(pidFile.readAll().trimmed().toInt());
        pidFile.close();
        if (pid <= 0)
            return;
        ::kill(pid, SIGTERM);
        waitFor([pid] { return ::kill(pid, 0) != 0; }, 10000);
        QFile::remove(pidFile.fileName());
    }

private:
    static void write(const QString &path, const char *text)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0)
            fail("could not write the service's configuration");
    }

    QTemporaryDir m_dir;
    QByteArray m_address;
    std::vector<QByteArray> m_saved;
};

} // namespace

int main(int argc, char *argv[])
{
    const int firstUses = argc > 1 ? std::atoi(argv[1]) : 5;
    const int laterUses = argc > 2 ? std::atoi(argv[2]) : 30;

    auto &application = platform::Application::instance();
    application.Initialize();
    application.setTitle(QStringLiteral("Quillmere"));

    std::vector<double> first, started, bareFirst, later;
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
    {
        NoServiceRunning none;
        for (int i = 0; i < firstUses; ++i) {
            TForm1 *form = newWindow();
            started.push_back(keyToFirstSentence(form));
            delete form;
            none.stopService();
        }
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
    form->speechReader()->setSpeed(reader::SpeechReader::Speed::Fast);
    QTest::keyClick(form, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    waitFor([&] { return form->speechReader()->state() == reader::SpeechReader::State::Idle; }, 600000);

    using bench::format;
    using bench::median;
    using bench::quantile;
    std::fprintf(stderr,
                 "read aloud: first use %zu, median %.1f / p99 %.1f ms (Qt's engine %.1f); with "
                 "the service started %zu, median %.1f / p99 %.1f ms; later %zu, median %.2f / "
                 "p99 %.2f ms; gap to next handed %zu, median %.3f / p99 %.3f ms; to next begun "
                 "median %.1f / p99 %.1f ms\n",
                 first.size(), median(first), quantile(first, 0.99), median(bareFirst),
                 started.size(), median(started), quantile(started, 0.99), later.size(),
                 median(later), quantile(later, 0.99), toHanded.size(), median(toHanded),
                 quantile(toHanded, 0.99), median(toBegun), quantile(toBegun, 0.99));
    const double ratio = median(first) / median(bareFirst);
    bench::printRow("Read aloud, first use, service running: key → first sentence handed to "
                    "Speech Dispatcher (median ms, " + std::to_string(first.size()) +
                        " windows; beside: Qt's engine made, its Mandarin voice chosen, say)",
                    format("%.1f", median(first)), format("%.1f", median(bareFirst)),
                    format("%.2f", ratio), "≤ 300 ms", median(first) <= 300.0);
    bench::printRow("Read aloud, first use, service running, 99th percentile (ms)",
                    format("%.1f", quantile(first, 0.99)), format("%.1f", quantile(bareFirst, 0.99)),
                    format("%.2f", quantile(first, 0.99) / quantile(bareFirst, 0.99)), "(measured)",
                    true);
    bench::printRow("Read aloud, first use, no service running (the program starts it): key → "
                    "first sentence handed (median / p99 ms, " + std::to_string(started.size()) +
                        " windows)",
                    format("%.1f", median(started)) + " / " + format("%.1f", quantile(started, 0.99)),
                    "—", "—", "≤ 1000 ms", median(started) <= 1000.0);
    bench::printRow("Read aloud, later uses: key → first sentence handed (median / p99 ms, " +
                        std::to_string(later.size()) + " uses)",
                    format("%.2f", median(later)) + " / " + format("%.2f", quantile(later, 0.99)),
                    "—", "—", "≤ 50 ms", median(later) <= 50.0);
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
