// A speech engine for the tests: it speaks nothing, records what it is asked in the
// application's "speechLog" property (one entry a call) and finishes each utterance on a timer.
// The application's properties set before the engine is made shape it:
//   speechVoices  "mandarin" (default: an English and a Mandarin voice), "english" or "none"
//   speechBroken  true: the engine starts in the error state, as with no speech service
//   speechMillis  how long an utterance lasts (default 40)
//   speechAsync   true: every change of state is reported from the event loop, as a speech
//                 service reports it, not inside the call that made it (default: at once)
//   speechNeverBegins  true: an utterance is taken but never begun
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextToSpeechEngine>
#include <QTextToSpeechPlugin>
#include <QTimer>

namespace {

void record(const QString &entry)
{
    QStringList log = qApp->property("speechLog").toStringList();
    log.append(entry);
    qApp->setProperty("speechLog", log);
}

class TestEngine : public QTextToSpeechEngine
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TestEngine)

public:
    explicit TestEngine(QObject *parent) : QTextToSpeechEngine(parent)
    {
        record(QStringLiteral("start"));
        const QString voices = qApp->property("speechVoices").toString();
        if (voices != QLatin1String("none"))
            m_voices.append(createVoice(QStringLiteral("Test English"), QLocale(QLocale::English),
                                        QVoice::Female, QVoice::Adult, {}));
        if (voices.isEmpty() || voices == QLatin1String("mandarin"))
            m_voices.append(createVoice(QStringLiteral("Test Mandarin"),
                                        QLocale(QLocale::Chinese, QLocale::China), QVoice::Female,
                                        QVoice::Adult, {}));
        // Left to itself the engine would read with its first voice, whatever the language.
        if (!m_voices.isEmpty())
            m_voice = m_voices.first();
        if (qApp->property("speechBroken").toBool())
            m_state = QTextToSpeech::Error;
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { setState(QTextToSpeech::Ready); });
    }

    QList<QLocale> availableLocales() const override
    {
        QList<QLocale> locales;
        for (const QVoice &voice : m_voices)
            locales.append(voice.locale());
        return locales;
    }
    QList<QVoice> availableVoices() const override { return m_voices; }

    void say(const QString &text) override
    {
        record(QStringLiteral("say ") + m_voice.name() + QLatin1Char(' ') +
               QString::number(m_rate) + QLatin1Char('|') + text);
        if (qApp->property("speechNeverBegins").toBool())
            return;
        bool ok = false;
        const int millis = qApp->property("speechMillis").toInt(&ok);
        m_remaining = ok ? millis : 40;
        m_timer.start(m_remaining);
        m_running.start();
        setState(QTextToSpeech::Speaking);
    }
    void stop(QTextToSpeech::BoundaryHint) override
    {
        record(QStringLiteral("stop"));
        m_timer.stop();
        setState(QTextToSpeech::Ready);
    }
    void pause(QTextToSpeech::BoundaryHint) override
    {
        record(QStringLiteral("pause"));
        if (m_state != QTextToSpeech::Speaking)
            return;
        m_timer.stop();
        m_remaining = std::max<int>(0, m_remaining - int(m_running.elapsed()));
        setState(QTextToSpeech::Paused);
    }
    void resume() override
    {
        record(QStringLiteral("resume"));
        if (m_state != QTextToSpeech::Paused)
            return;
        m_timer.start(m_remaining);
        m_running.start();
        setState(QTextToSpeech::Speaking);
    }

    double rate() const override { return m_rate; }
    bool setRate(double rate) override
    {
        m_rate = rate;
        return true;
    }
    double pitch() const override { return 0; }
    bool setPitch(double) override { return false; }
    QLocale locale() const override { return m_voice.locale(); }
    bool setLocale(const QLocale &) override { return false; }
    double volume() const override { return 1; }
    bool setVolume(double) override { return false; }
    QVoice voice() const override { return m_voice; }
    bool setVoice(const QVoice &voice) override
    {
        m_voice = voice;
        return true;
    }
    QTextToSpeech::State state() const override { return m_state; }
    QTextToSpeech::ErrorReason errorReason() const override
    {
        return m_state == QTextToSpeech::Error ? QTextToSpeech::ErrorReason::Initialization
                                               : QTextToSpeech::ErrorReason::NoError;
    }
    QString errorString() const override { return {}; }

private:
    void setState(QTextToSpeech::State state)
    {
        if (m_state == state)
            return;
        m_state = state;
        if (qApp->property("speechAsync").toBool())
            QTimer::singleShot(0, this, [this, state] { emit stateChanged(state); });
        else
            emit stateChanged(state);
    }

    QList<QVoice> m_voices;
    QVoice m_voice;
    QTextToSpeech::State m_state = QTextToSpeech::Ready;
    double m_rate = 0;
    QTimer m_timer;
    QElapsedTimer m_running;
    int m_remaining = 0;
};

} // namespace

class TestSpeechPlugin : public QObject, public QTextToSpeechPlugin
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TestSpeechPlugin)
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.speech.tts.plugin/6.0" FILE "engine.json")
    Q_INTERFACES(QTextToSpeechPlugin)

public:
    TestSpeechPlugin() = default;

    QTextToSpeechEngine *createTextToSpeechEngine(const QVariantMap &, QObject *parent,
                                                  QString *) const override
    {
        return new TestEngine(parent);
    }
};

#include "testengine.moc"
