// Windows: Qt's engine over Windows' speech API (SAPI), Qt's default there.
#include "speech/plugin/qtspeechengine.h"
#include "speech/plugin/systemspeech.h"

namespace reader {

std::unique_ptr<SpeechEngine> makeSystemSpeechEngine()
{
    return std::make_unique<QtSpeechEngine>(QString());
}

} // namespace reader
