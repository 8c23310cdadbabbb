#pragma once

#include <QString>

namespace platform {

// How well a voice of Speech Dispatcher reads Mandarin (0: not at all), by the voice's name and
// the language the service gives for it ("cmn", "cmn-LATN-PINYIN", "zh-CN", ...).
int mandarinVoiceRank(const QString &voiceName, const QString &language);

} // namespace platform
