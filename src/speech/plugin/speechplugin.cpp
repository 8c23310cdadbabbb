// The speech service's plugin: the system's speech service (or an engine of Qt's asked for by
// name) behind the interface the reader loads.
#include "speech/plugin/qtspeechengine.h"
#include "speech/speechservice.h"
#include "speech/plugin/systemspeech.h"

#include <QObject>

class QuillmereSpeechPlugin : public QObject, public reader::SpeechService
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUILLMERE_SPEECH_SERVICE_IID)
    Q_INTERFACES(reader::SpeechService)
    Q_DISABLE_COPY_MOVE(QuillmereSpeechPlugin)

public:
    QuillmereSpeechPlugin() = default;
    ~QuillmereSpeechPlugin() override = default;

    std::unique_ptr<reader::SpeechEngine> makeEngine(const QString &engineName) override
    {
        if (engineName.isEmpty())
            return reader::makeSystemSpeechEngine();
        return std::make_unique<reader::QtSpeechEngine>(engineName);
    }
};

#include "speechplugin.moc"
