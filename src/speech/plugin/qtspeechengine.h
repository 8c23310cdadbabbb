#pragma once

#include "speech/speechservice.h"


class QTextToSpeech;

namespace reader {

// The speech engine through Qt's text-to-speech: Speech Dispatcher on Linux, SAPI on Windows.
class QtSpeechEngine : public SpeechEngine
{
    Q_DISABLE_COPY_MOVE(QtSpeechEngine)

public:
    explicit QtSpeechEngine(const QString &engineName);
    ~QtSpeechEngine() override;

    void setStateHandler(std::function<void(State)> handler) override;
    QString name() const override;
    State state() const override;
    bool useMandarinVoice() override;
    QString howToGetMandarin() const override;
    double rate() const override;
    void setRate(double rate) override;
    void say(const QString &text) override;
    void stop() override;
    void pause() override;
    void resume() override;

private:
    std::unique_ptr<QTextToSpeech> m_engine;
    std::function<void(State)> m_stateHandler;
};

} // namespace reader
