// Windows: Qt's engine over Windows' speech API (SAPI), Qt's default there.
#include "reader/qtspeechengine.h"
#include "reader/systemspeech.h"

namespace reader {

std::unique_ptr<SpeechEngine> makeSystemSpeechEngine()
{
    return std::make_unique<QtSpeechEngine>(QString());
}

} // namespace reader
