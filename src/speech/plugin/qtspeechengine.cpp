/*
 * Speaks through Qt's QTextToSpeech, which is created only when prepare() has run its queued step.
 * makeEngine() then connects the state handler, checks that a service is there and selects a
 * Mandarin voice. Until then name(), state(), rate() and stop() cope without an engine, while
 * setRate(), say(), pause() and resume() need one.
 */
#include "speech/plugin/qtspeechengine.h"

#include "speech/plugin/mandarinvoice.h"

#include <QTextToSpeech>

namespace reader {

namespace {

SpeechEngine::State stateOf(QTextToSpeech::State state)
{
    switch (state) {
    case QTextToSpeech::Speaking:
        return SpeechEngine::State::Speaking;
    case QTextToSpeech::Paused:
        return SpeechEngine::State::Paused;
    case QTextToSpeech::Error:
        return SpeechEngine::State::Error;
    case QTextToSpeech::Ready:
        break;
    }
    // A state without a case above also counts as Ready.
    return SpeechEngine::State::Ready;
}

} // namespace

QtSpeechEngine::QtSpeechEngine(const QString &engineName) : m_engineName(engineName) {}

QtSpeechEngine::~QtSpeechEngine() = default;

void QtSpeechEngine::setStateHandler(std::function<void(State)> handler)
{
    m_stateHandler = std::move(handler);
}

void QtSpeechEngine::prepare(std::function<void(Readiness)> done)
{
    // Queued, so done is called from the event loop and never inside prepare() itself; if
    // m_context is destroyed first, the call is dropped.
    QMetaObject::invokeMethod(
        &m_context, [this, done = std::move(done)] { done(makeEngine()); }, Qt::QueuedConnection);
}

SpeechEngine::Readiness QtSpeechEngine::makeEngine()
{
    // An empty name lets Qt choose its default engine for the platform.
    m_engine = m_engineName.isEmpty() ? std::make_unique<QTextToSpeech>()
                                      : std::make_unique<QTextToSpeech>(m_engineName);
    QObject::connect(m_engine.get(), &QTextToSpeech::stateChanged, m_engine.get(),
                     [this](QTextToSpeech::State state) {
                         // The handler is looked up at each change, so one set after the engine
                         // was made still takes effect.
                         if (m_stateHandler)
                             m_stateHandler(stateOf(state));
                     });
    if (m_engine->state() == QTextToSpeech::Error || m_engine->engine().isEmpty())
        return Readiness::NoService;
    const platform::MandarinVoice mandarin = platform::findMandarinVoice(m_engine->availableVoices());
    // The engine is kept even when this fails, so name() can still tell which one was tried.
    if (!mandarin.voice)
        return Readiness::NoMandarinVoice;
    // Voices are compared by name, and one already in use is not set again.
    if (m_engine->voice().name() != mandarin.voice->name())
        m_engine->setVoice(*mandarin.voice);
    return Readiness::Ready;
}

QString QtSpeechEngine::name() const
{
    return m_engine ? m_engine->engine() : m_engineName;
}

SpeechEngine::State QtSpeechEngine::state() const
{
    return m_engine ? stateOf(m_engine->state()) : State::Ready;
}

QString QtSpeechEngine::howToGetMandarin() const
{
    // An empty voice list finds no voice, but the advice is filled in regardless, so no engine is
    // needed.
    return platform::findMandarinVoice({}).howToGetOne;
}

double QtSpeechEngine::rate() const
{
    return m_engine ? m_engine->rate() : 0.0;
}

void QtSpeechEngine::setRate(double rate)
{
    m_engine->setRate(rate);
}

void QtSpeechEngine::say(const QString &text)
{
    m_engine->say(text);
}

void QtSpeechEngine::stop()
{
    if (m_engine)
        m_engine->stop(QTextToSpeech::BoundaryHint::Immediate);
}

void QtSpeechEngine::pause()
{
    m_engine->pause(QTextToSpeech::BoundaryHint::Immediate);
}

void QtSpeechEngine::resume()
{
    m_engine->resume();
}

} // namespace reader
