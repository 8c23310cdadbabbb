#pragma once

#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

namespace reader {

// The speech engine as the reader drives it: one sentence at a time, in Mandarin.
class SpeechEngine
{
public:
    enum class State { Ready, Speaking, Paused, Error };
    // What preparing found.
    enum class Readiness { Ready, NoService, NoMandarinVoice };

    SpeechEngine() = default;
    virtual ~SpeechEngine() = default;
    Q_DISABLE_COPY_MOVE(SpeechEngine)

    // Told every change of the engine's state.
    virtual void setStateHandler(std::function<void(State)> handler) = 0;

    // Connects to the speech service and chooses its Mandarin voice, then tells `done`, on this
    // thread: at once, or later from its event loop while the service starts (the window goes on
    // meanwhile). Called once, before anything else but setStateHandler.
    virtual void prepare(std::function<void(Readiness)> done) = 0;

    // The engine's name ("speechd", "sapi", ...).
    virtual QString name() const = 0;
    virtual State state() const = 0;
    // What to install for a Mandarin voice (or a speech service at all), in a sentence.
    virtual QString howToGetMandarin() const = 0;
    // -1 (slowest) to 1 (fastest); 0 is the voice's own pace.
    virtual double rate() const = 0;
    virtual void setRate(double rate) = 0;
    virtual void say(const QString &text) = 0;
    // These act at once, not at the end of a word or sentence.
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

// The speech engine's maker. It comes as a plugin of its own, with the speech library, loaded the
// first time something is read aloud: starting the program loads neither.
class SpeechService
{
public:
    SpeechService() = default;
    virtual ~SpeechService() = default;
    Q_DISABLE_COPY_MOVE(SpeechService)

    // An engine of the speech system's engine `engineName` (empty: the platform's own).
    virtual std::unique_ptr<SpeechEngine> makeEngine(const QString &engineName) = 0;
};

// The speech service: linked into the program, or else loaded from its plugin file the first time.
// Throws platform::Exception when the plugin cannot be loaded.
SpeechService &speechService();

} // namespace reader

#define QUILLMERE_SPEECH_SERVICE_IID "org.oskavel.Quillmere.SpeechService/1"
Q_DECLARE_INTERFACE(reader::SpeechService, QUILLMERE_SPEECH_SERVICE_IID)
