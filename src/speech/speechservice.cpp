/*
 * Describes the speech plugin to the platform's plugin code and passes on the service it returns,
 * by reference.
 */
#include "speech/speechservice.h"

#include "platform/core/programplugin.h"
#include "quillmere_settings.h"

namespace reader {

SpeechService &speechService()
{
    // Both macros must expand to string literals, since QStringLiteral accepts nothing else.
    const platform::ProgramPlugin plugin{QStringLiteral("朗读组件"),
                                         QStringLiteral(QUILLMERE_SPEECH_PLUGIN_NAME),
                                         QStringLiteral(QUILLMERE_SPEECH_PLUGIN_INSTALLED)};
    return platform::programService<SpeechService>(plugin, QStringLiteral("无法朗读："));
}

} // namespace reader
