// Linux: Speech Dispatcher through its own client library, libspeechd. Qt's engine for it lists
// every voice of the service before it speaks: espeak-ng's module offers over 13,000 voices and
// variants, and reading that list takes seconds, on every first use. Here the voice is set by its
// name, which takes milliseconds, and the service is reached on a thread of its own, so the
// window goes on (and shows that reading is being prepared) while the service starts.
#include "speech/plugin/systemspeech.h"

#include "speech/plugin/mandarinvoice.h"
#include "speech/plugin/mandarinvoice_speechd.h"

#include <QObject>
#include <QPointer>
#include <QThread>

#include <libspeechd.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace reader {

namespace {

// espeak-ng's Mandarin voice that reads Chinese as Mandarin. espeak-ng offers two: "Chinese
// (Mandarin, latin as English)" (language cmn), which in espeak-ng 1.51 (Debian 12) turns every
// character into its pinyin and reads that with English rules, tone digit included ("你好": "ni
// three, hay-oh three"), and this one (cmn-latn-pinyin), which reads it all as Mandarin. From
// espeak-ng 1.52 both read Chinese alike, so this one is right everywhere.
constexpr const char *kEspeakModule = "espeak-ng";
constexpr const char *kEspeakMandarin = "Chinese (Mandarin, latin as Pinyin)";

class SpeechdEngine;

// libspeechd reports an utterance's begin and end on a thread of its own, naming the connection
// only by its client id: the engines by that id, to hand each report to its engine's thread.
std::mutex &enginesMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<size_t, SpeechdEngine *> &engines()
{
    static std::map<size_t, SpeechdEngine *> map;
    return map;
}

void onEvent(size_t message, size_t client, SPDNotificationType type);

class SpeechdEngine : public SpeechEngine
{
    Q_DISABLE_COPY_MOVE(SpeechdEngine)

public:
    SpeechdEngine() = default;

    ~SpeechdEngine() override
    {
        // A preparation still running ends with the connection made or failed, in a second or
        // so at most (libspeechd's own limit on a service starting).
        if (m_thread) {
            m_thread->wait();
            delete m_thread;
        }
        if (m_connection) {
            {
                const std::lock_guard lock(enginesMutex());
                engines().erase(m_client);
            }
            spd_close(m_connection); // joins libspeechd's thread: no report comes after this
        }
    }

    void setStateHandler(std::function<void(State)> handler) override
    {
        m_stateHandler = std::move(handler);
    }

    void prepare(std::function<void(Readiness)> done) override
    {
        m_thread = QThread::create([this] { connectAndChooseVoice(); });
        QObject::connect(m_thread, &QThread::finished, &m_context,
                         [this, done = std::move(done)] {
                             m_ready = m_readiness == Readiness::Ready;
                             done(m_readiness);
                         });
        m_thread->start();
    }

    QString name() const override { return QStringLiteral("speechd"); }
    State state() const override { return m_state; }
    QString howToGetMandarin() const override { return platform::mandarinVoiceAdvice(); }
    double rate() const override { return m_rate; }

    void setRate(double rate) override
    {
        m_rate = rate;
        if (m_ready)
            spd_set_voice_rate(m_connection, int(rate * 100));
    }

    void say(const QString &text) override
    {
        if (!m_ready)
            return;
        m_message = spd_say(m_connection, SPD_TEXT, text.toUtf8().constData());
        if (m_message < 0)
            report(State::Error);
    }

    void stop() override
    {
        if (!m_ready)
            return;
        m_message = -1; // what is reported of it from now on belongs to no one
        spd_cancel(m_connection);
        report(State::Ready);
    }

    void pause() override
    {
        if (m_ready)
            spd_pause(m_connection);
    }

    void resume() override
    {
        if (m_ready)
            spd_resume(m_connection);
    }

    // From libspeechd's thread, with the engines' lock held: on to this engine's thread.
    void post(size_t message, SPDNotificationType type)
    {
        QMetaObject::invokeMethod(
            &m_context, [this, message, type] { event(int(message), type); },
            Qt::QueuedConnection);
    }

private:
    // On the preparing thread: nothing else touches the engine until it has finished.
    void connectAndChooseVoice()
    {
        char *error = nullptr;
        // Starts the service when it is not running (autospawn).
        m_connection = spd_open2("quillmere", "main", nullptr, SPD_MODE_THREADED, nullptr, 1,
                                 &error);
        std::free(error); // libspeechd's own allocation
        if (!m_connection) {
            m_readiness = Readiness::NoService;
            return;
        }
        m_readiness = chooseVoice() ? Readiness::Ready : Readiness::NoMandarinVoice;
        if (m_readiness != Readiness::Ready)
            return;
        // Punctuation is for the ear a pause, never a word.
        spd_set_punctuation(m_connection, SPD_PUNCT_NONE);
        spd_set_voice_rate(m_connection, 0); // rate() until told otherwise
        m_client = size_t(spd_get_client_id(m_connection));
        {
            const std::lock_guard lock(enginesMutex());
            engines()[m_client] = this;
        }
        m_connection->callback_begin = m_connection->callback_end =
            m_connection->callback_cancel = m_connection->callback_pause =
                m_connection->callback_resume = &onEvent;
        spd_set_notification_on(m_connection, SPD_BEGIN);
        spd_set_notification_on(m_connection, SPD_END);
        spd_set_notification_on(m_connection, SPD_CANCEL);
        spd_set_notification_on(m_connection, SPD_PAUSE);
        spd_set_notification_on(m_connection, SPD_RESUME);
    }

    // The Mandarin voice, never one of another language: espeak-ng's by its name when the
    // service has espeak-ng (every espeak-ng has Mandarin; asking for the language too keeps it
    // Mandarin should a release name the voice otherwise), or else the best Mandarin voice of
    // another synthesizer, from its list of voices.
    bool chooseVoice()
    {
        char **modules = spd_list_modules(m_connection);
        QStringList names;
        for (char **module = modules; module && *module; ++module)
            names.append(QString::fromUtf8(*module));
        free_spd_modules(modules);
        if (names.contains(QLatin1String(kEspeakModule))) {
            spd_set_output_module(m_connection, kEspeakModule);
            spd_set_language(m_connection, "zh");
            spd_set_synthesis_voice(m_connection, kEspeakMandarin);
            return true;
        }
        int best = 0;
        QByteArray bestModule, bestVoice;
        for (const QString &module : std::as_const(names)) {
            spd_set_output_module(m_connection, module.toUtf8().constData());
            SPDVoice **voices = spd_list_synthesis_voices(m_connection);
            for (SPDVoice **voice = voices; voice && *voice; ++voice) {
                const int rank =
                    platform::mandarinVoiceRank(QString::fromUtf8((*voice)->name),
                                                QString::fromUtf8((*voice)->language));
                if (rank > best) {
                    best = rank;
                    bestModule = module.toUtf8();
                    bestVoice = (*voice)->name;
                }
            }
            free_spd_voices(voices);
        }
        if (best == 0)
            return false;
        spd_set_output_module(m_connection, bestModule.constData());
        spd_set_synthesis_voice(m_connection, bestVoice.constData());
        return true;
    }

    void event(int message, SPDNotificationType type)
    {
        if (message != m_message)
            return; // a sentence stopped before
        switch (type) {
        case SPD_EVENT_BEGIN:
        case SPD_EVENT_RESUME:
            report(State::Speaking);
            break;
        case SPD_EVENT_END:
        case SPD_EVENT_CANCEL:
            m_message = -1;
            report(State::Ready);
            break;
        case SPD_EVENT_PAUSE:
            report(State::Paused);
            break;
        case SPD_EVENT_INDEX_MARK:
            break;
        }
    }

    void report(State state)
    {
        m_state = state;
        if (m_stateHandler)
            m_stateHandler(state);
    }

    // Set while preparing, on its thread.
    SPDConnection *m_connection = nullptr;
    size_t m_client = 0;
    Readiness m_readiness = Readiness::NoService;

    QThread *m_thread = nullptr;
    // What reports and the end of preparing are delivered to: they go with the engine.
    QObject m_context;
    bool m_ready = false;
    int m_message = -1;
    State m_state = State::Ready;
    double m_rate = 0;
    std::function<void(State)> m_stateHandler;
};

void onEvent(size_t message, size_t client, SPDNotificationType type)
{
    const std::lock_guard lock(enginesMutex());
    const auto found = engines().find(client);
    if (found != engines().end())
        found->second->post(message, type);
}

} // namespace

std::unique_ptr<SpeechEngine> makeSystemSpeechEngine()
{
    return std::make_unique<SpeechdEngine>();
}

} // namespace reader
