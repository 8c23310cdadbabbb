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
    return SpeechEngine::State::Ready;
}

} // namespace

QtSpeechEngine::QtSpeechEngine(const QString &engineName)
    : m_engine(engineName.isEmpty() ? std::make_unique<QTextToSpeech>()
                                    : std::make_unique<QTextToSpeech>(engineName))
{
    QObject::connect(m_engine.get(), &QTextToSpeech::stateChanged, m_engine.get(),
                     [this](QTextToSpeech::State state) {
                         if (m_stateHandler)
                             m_stateHandler(stateOf(state));
                     });
}

QtSpeechEngine::~QtSpeechEngine() = default;

void QtSpeechEngine::setStateHandler(std::function<void(State)> handler)
{
    m_stateHandler = std::move(handler);
}

QString QtSpeechEngine::name() const
{
    return m_engine->engine();
}

SpeechEngine::State QtSpeechEngine::state() const
{
    return stateOf(m_engine->state());
}

bool QtSpeechEngine::useMandarinVoice()
{
    const platform::MandarinVoice mandarin = platform::findMandarinVoice(m_engine->availableVoices());
    if (!mandarin.voice)
        return false;
    if (m_engine->voice().name() != mandarin.voice->name())
        m_engine->setVoice(*mandarin.voice);
    return true;
}

QString QtSpeechEngine::howToGetMandarin() const
{
    return platform::findMandarinVoice({}).howToGetOne;
}

double QtSpeechEngine::rate() const
{
    return m_engine->rate();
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
