#include "speech/speechreader.h"

#include "speech/speechservice.h"
#include "speech/spokentext.h"

#include <QSignalBlocker>

namespace reader {

namespace {

QString &engineName()
{
    static QString name;
    return name;
}

double rateOf(SpeechReader::Speed speed)
{
    switch (speed) {
    case SpeechReader::Speed::Slow:
        return -0.4;
    case SpeechReader::Speed::Fast:
        return 0.4;
    case SpeechReader::Speed::Normal:
        break;
    }
    return 0.0;
}

int &beginTimeout()
{
    static int ms = 10000;
    return ms;
}

} // namespace

SpeechReader::SpeechReader(QObject *parent) : QObject(parent)
{
    m_beginWatch.setSingleShot(true);
    connect(&m_beginWatch, &QTimer::timeout, this, &SpeechReader::stop);
}

SpeechReader::~SpeechReader()
{
    // Those told of changes may be going too: stop the voice without telling them.
    const QSignalBlocker quiet(this);
    stop();
    dropEngine();
}

void SpeechReader::setEngineName(const QString &name)
{
    engineName() = name;
}

void SpeechReader::setBeginTimeout(int ms)
{
    beginTimeout() = ms;
}

void SpeechReader::prepared(int readiness)
{
    m_preparing = false;
    const bool waited = m_state == State::Preparing;
    switch (SpeechEngine::Readiness(readiness)) {
    case SpeechEngine::Readiness::Ready:
        m_ready = true;
        if (waited) {
            setState(State::Reading);
            sayCurrent();
        }
        return;
    case SpeechEngine::Readiness::NoService:
    case SpeechEngine::Readiness::NoMandarinVoice: {
        // Made again next time: a service or a voice may have been installed meanwhile.
        const QString advice = m_engine->howToGetMandarin();
        dropEngine();
        if (waited) {
            stop();
            fail((SpeechEngine::Readiness(readiness) == SpeechEngine::Readiness::NoService
                      ? tr("找不到语音服务，无法朗读。")
                      : tr("没有找到普通话语音，无法朗读。")) +
                 advice);
        }
        return;
    }
    }
}

void SpeechReader::dropEngine()
{
    if (m_engine)
        m_engine->setStateHandler({});
    m_engine.reset();
    m_ready = false;
}

void SpeechReader::fail(const QString &problem)
{
    m_problem = problem;
    emit unavailable();
}

void SpeechReader::read(const QString &text, qsizetype offset)
{
    stop();
    if (!m_engine) {
        // Without the speech plugin this throws, out of the window's handler to its error
        // display, as printing does without its plugin.
        m_engine = speechService().makeEngine(engineName());
        m_engine->setStateHandler(
            [this](SpeechEngine::State state) { engineStateChanged(int(state)); });
    }
    m_text = text;
    m_offset = offset;
    m_sentences = splitSentences(m_text);
    if (m_sentences.isEmpty())
        return;
    m_index = 0;
    if (m_ready) {
        setState(State::Reading);
        sayCurrent();
        return;
    }
    setState(State::Preparing);
    if (!m_preparing) {
        m_preparing = true;
        m_engine->prepare([this](SpeechEngine::Readiness readiness) { prepared(int(readiness)); });
    }
}

void SpeechReader::sayCurrent()
{
    const Sentence &sentence = m_sentences.at(m_index);
    // Only when it changes: each setting is a round trip to Speech Dispatcher.
    if (m_engine->rate() != rateOf(m_speed))
        m_engine->setRate(rateOf(m_speed));
    m_begun = false; // set again when the engine reports this sentence begun
    // Watched from before say(): an engine may report the sentence begun inside say() already.
    m_beginWatch.start(beginTimeout());
    m_engine->say(spokenText(QStringView(m_text).sliced(sentence.start, sentence.length)));
    emit sentenceStarted();
}

void SpeechReader::engineStateChanged(int engineState)
{
    if (m_state == State::Idle || m_state == State::Preparing)
        return;
    switch (SpeechEngine::State(engineState)) {
    case SpeechEngine::State::Speaking:
        m_begun = true;
        m_beginWatch.stop();
        emit sentenceBegun();
        break;
    case SpeechEngine::State::Ready:
        if (!m_begun || m_state != State::Reading)
            return;
        emit sentenceFinished();
        if (++m_index >= m_sentences.size()) {
            stop();
            return;
        }
        sayCurrent();
        break;
    case SpeechEngine::State::Error:
        // The service went away while reading: stop quietly, the window stays usable.
        stop();
        break;
    case SpeechEngine::State::Paused:
        break;
    }
}

void SpeechReader::stop()
{
    m_beginWatch.stop();
    if (m_state == State::Idle)
        return;
    m_sentences.clear();
    m_index = -1;
    m_begun = false;
    const bool spoke = m_state != State::Preparing;
    setState(State::Idle);
    // While preparing, nothing was said; the preparation goes on and is kept for next time.
    if (m_engine && spoke)
        m_engine->stop();
}

void SpeechReader::pause()
{
    if (m_state != State::Reading)
        return;
    setState(State::Paused);
    m_beginWatch.stop(); // waiting is the user's choice now
    m_engine->pause();
}

void SpeechReader::resume()
{
    if (m_state != State::Paused)
        return;
    setState(State::Reading);
    if (m_begun && m_engine->state() == SpeechEngine::State::Ready) {
        // The sentence ended while paused: go on with the next one.
        if (++m_index >= m_sentences.size()) {
            stop();
            return;
        }
        sayCurrent();
    } else {
        if (!m_begun)
            m_beginWatch.start(beginTimeout());
        m_engine->resume();
    }
}

void SpeechReader::setSpeed(Speed speed)
{
    m_speed = speed;
}

Sentence SpeechReader::current() const
{
    if (m_state == State::Idle || m_index < 0)
        return {};
    const Sentence &sentence = m_sentences.at(m_index);
    return {sentence.start + m_offset, sentence.length};
}

void SpeechReader::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

} // namespace reader
