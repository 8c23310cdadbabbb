#pragma once

#include "speech/speechservice.h"

#include <QObject>

class QTextToSpeech;

namespace reader {

// The speech engine through Qt's text-to-speech: SAPI on Windows, and any engine of Qt's asked
// for by name (the tests' own). Qt's engine is made when preparing, from the event loop, so that
// the window can show first that reading is being prepared.
class QtSpeechEngine : public SpeechEngine
{
    Q_DISABLE_COPY_MOVE(QtSpeechEngine)

public:
    explicit QtSpeechEngine(const QString &engineName);
    ~QtSpeechEngine() override;

    void setStateHandler(std::function<void(State)> handler) override;
    void prepare(std::function<void(Readiness)> done) override;
    QString name() const override;
    State state() const override;
    QString howToGetMandarin() const override;
    double rate() const override;
    void setRate(double rate) override;
    void say(const QString &text) override;
    void stop() override;
    void pause() override;
    void resume() override;

private:
    Readiness makeEngine();

    QString m_engineName;
    // What a preparation waiting in the event loop belongs to: it goes with the engine.
    QObject m_context;
    std::unique_ptr<QTextToSpeech> m_engine;
    std::function<void(State)> m_stateHandler;
};

} // namespace reader
