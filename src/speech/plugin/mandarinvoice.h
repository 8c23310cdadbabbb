#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QVoice>

#include <optional>

namespace platform {

// What the platform's speech engine offers for reading Chinese aloud.
struct MandarinVoice
{
    // The engine's Mandarin voice, if it has one.
    std::optional<QVoice> voice;
    // What the user can install to get one (or a speech service at all), in a sentence.
    QString howToGetOne;
};

// Picks the Mandarin voice among an engine's voices. Each engine names its voices its own way,
// and a voice of another language must never read Chinese, so this does not fall back to "any".
MandarinVoice findMandarinVoice(const QList<QVoice> &voices);

// What differs by platform, one source file each: how well a voice of the platform's speech
// engine reads Mandarin (0: not at all; higher is better), and what to install for one.
int mandarinVoiceRank(const QVoice &voice);
QString mandarinVoiceAdvice();

} // namespace platform
