// Speech Dispatcher (Linux). Its espeak-ng voices are named like "Chinese (Mandarin, latin as
// English)" with the language code "cmn", which Qt may not turn into a Chinese locale; other
// modules use "zh", "zh-CN" or "zh_CN". Cantonese ("yue") and Hakka ("hak") are Chinese too,
// but not Mandarin.
#include "speech/plugin/mandarinvoice.h"

#include <QCoreApplication>

namespace platform {

int mandarinVoiceRank(const QVoice &voice)
{
    const QString name = voice.name().toLower();
    for (const auto *other : {"cantonese", "yue", "hakka", "hak", "min nan", "wu"}) {
        if (name.startsWith(QLatin1String(other)) ||
            name.contains(QLatin1String("(") + QLatin1String(other)))
            return 0;
    }
    const QLocale locale = voice.locale();
    int score = 0;
    if (locale.language() == QLocale::Chinese)
        score = locale.territory() == QLocale::China ? 40 : 30;
    else if (name.contains(QLatin1String("mandarin")) || name == QLatin1String("cmn") ||
             name.startsWith(QLatin1String("zh")) || name.startsWith(QLatin1String("cmn")))
        score = 30;
    else if (name.contains(QLatin1String("chinese")))
        score = 20;
    if (score == 0)
        return 0;
    // espeak-ng's variants ("…+Annie") after its plain voice.
    if (!name.contains(QLatin1Char('+')))
        score += 5;
    return score;
}

QString mandarinVoiceAdvice()
{
    return QCoreApplication::translate(
        "platform", "请安装软件包 speech-dispatcher 和 speech-dispatcher-espeak-ng（普通话语音）。");
}

} // namespace platform
