// The speech service's plugin: Qt's text-to-speech behind the interface the reader loads.
#include "speech/plugin/qtspeechengine.h"
#include "speech/speechservice.h"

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
        return std::make_unique<reader::QtSpeechEngine>(engineName);
    }
};

#include "speechplugin.moc"
