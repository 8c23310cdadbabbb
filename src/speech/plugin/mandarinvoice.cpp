/*
 * Keeps the voice with the highest platform rank; rank 0 never beats the starting value, and among
 * equals the first stays.
 */
#include "speech/plugin/mandarinvoice.h"

namespace platform {

MandarinVoice findMandarinVoice(const QList<QVoice> &voices)
{
    MandarinVoice found;
    int best = 0;
    for (const QVoice &voice : voices) {
        const int rank = mandarinVoiceRank(voice);
        if (rank > best) {
            best = rank;
            found.voice = voice;
        }
    }
    found.howToGetOne = mandarinVoiceAdvice();
    return found;
}

} // namespace platform
