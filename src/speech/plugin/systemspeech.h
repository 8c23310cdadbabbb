#pragma once

#include "speech/speechservice.h"

#include <memory>

namespace reader {

// The engine of the system's own speech service, one source file a platform: Speech Dispatcher
// through its client library on Linux (systemspeech_speechd.cpp), Windows' speech API through
// Qt's engine (systemspeech_sapi.cpp).
std::unique_ptr<SpeechEngine> makeSystemSpeechEngine();

} // namespace reader
