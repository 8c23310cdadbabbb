#pragma once

#include "speech/sentences.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace reader {

class SpeechEngine;

// Reads text aloud in Mandarin, one sentence at a time, and says which sentence is being read.
// The speech engine is made on first use, never before: making it loads the speech plugin and
// starts or connects to the system's speech service. Knows no widget: the window shows what it
// reports.
class SpeechReader : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpeechReader)

public:
    // Preparing: the engine is being made and connected on first use; reading starts after.
    enum class State { Idle, Preparing, Reading, Paused };
    enum class Speed { Slow, Normal, Fast };

    explicit SpeechReader(QObject *parent = nullptr);
    ~SpeechReader() override;

    // Reads `text`, which starts at `offset` in the pane: sentence positions are reported in
    // the pane's terms. Stops what was being read first. Where there is no speech service or
    // no Mandarin voice, reports unavailable() and reads nothing; without the speech plugin,
    // throws platform::Exception. On first use the engine is prepared first (state Preparing),
    // which stop() cancels.
    void read(const QString &text, qsizetype offset = 0);
    // Stops at once; nothing more of what was being read is handed to the engine.
    void stop();
    void pause();
    void resume();

    State state() const { return m_state; }
    Speed speed() const { return m_speed; }
    // Applies from the next sentence on.
    void setSpeed(Speed speed);

    // The sentence being read, in the pane's terms (length 0 while idle).
    Sentence current() const;
    // Why reading could not start, for the user.
    QString problem() const { return m_problem; }

    // The engine, once made; nullptr before first use.
    SpeechEngine *engine() const { return m_engine.get(); }

    // Which engine plugin to use: empty for the platform's own. Tests set their own engine.
    static void setEngineName(const QString &name);
    // How long an engine may take to begin a sentence handed to it before the reading stops
    // (10 s; tests set less).
    static void setBeginTimeout(int ms);

signals:
    void stateChanged();
    // A sentence has just been handed to the engine.
    void sentenceStarted();
    // The engine has begun reading the sentence handed to it.
    void sentenceBegun();
    // The engine has finished the sentence; the next is handed to it right after.
    void sentenceFinished();
    void unavailable();

private:
    void prepared(int readiness);
    void sayCurrent();
    void engineStateChanged(int engineState);
    void dropEngine();
    void setState(State state);
    void fail(const QString &problem);

    std::unique_ptr<SpeechEngine> m_engine;
    State m_state = State::Idle;
    Speed m_speed = Speed::Normal;
    QString m_text;
    qsizetype m_offset = 0;
    QList<Sentence> m_sentences;
    qsizetype m_index = -1;
    // Whether the engine has begun the sentence last handed to it; an end reported before
    // that belongs to an earlier one, cut short.
    bool m_begun = false;
    // An engine that takes a sentence and never begins it must not hold the reader for ever.
    QTimer m_beginWatch;
    QString m_problem;
    // Prepared once: connecting to a speech service, maybe starting it, takes a while.
    bool m_preparing = false;
    bool m_ready = false;
};

} // namespace reader
