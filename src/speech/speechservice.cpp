#include "speech/speechservice.h"

#include "platform/core/programplugin.h"
#include "quillmere_settings.h"

namespace reader {

SpeechService *speechService(QString *problem)
{
    static SpeechService *service = nullptr;
    if (!service) {
        const platform::ProgramPlugin plugin{QStringLiteral("朗读组件"),
                                             QStringLiteral(QUILLMERE_SPEECH_PLUGIN_NAME),
                                             QStringLiteral(QUILLMERE_SPEECH_PLUGIN_INSTALLED)};
        service = platform::loadProgramPlugin<SpeechService>(plugin, problem);
    }
    return service;
}

} // namespace reader
