// Speech Dispatcher (Linux). Its espeak-ng voices are named like "Chinese (Mandarin, latin as
// English)" with the language code "cmn", which Qt may not turn into a Chinese locale; other
// modules use "zh", "zh-CN" or "zh_CN". Cantonese ("yue") and Hakka ("hak") are Chinese too,
// but not Mandarin.
#include "speech/plugin/mandarinvoice.h"
#include "speech/plugin/mandarinvoice_speechd.h"

#include <QCoreApplication>

namespace platform {

int mandarinVoiceRank(const QString &voiceName, const QString &language)
{
    const QString name = voiceName.toLower();
    const QString code = language.toLower().replace(u'_', u'-');
    for (const auto *other : {"cantonese", "yue", "hakka", "hak", "min nan", "nan", "wu"}) {
        if (name.startsWith(QLatin1String(other)) ||
            name.contains(QLatin1String("(") + QLatin1String(other)) ||
            code.startsWith(QLatin1String(other) + QLatin1Char('-')) ||
            code == QLatin1String(other))
            return 0;
    }
    int score = 0;
    if (code == QLatin1String("zh-cn"))
        score = 40;
    else if (code.startsWith(QLatin1String("zh")) || code.startsWith(QLatin1String("cmn")) ||
             name.contains(QLatin1String("mandarin")) || name == QLatin1String("cmn") ||
             name.startsWith(QLatin1String("zh")) || name.startsWith(QLatin1String("cmn")))
        score = 30;
    else if (name.contains(QLatin1String("chinese")))
        score = 20;
    if (score == 0)
        return 0;
    // espeak-ng's "latin as Pinyin" voice reads Chinese as Mandarin where its "latin as English"
    // one reads the pinyin with English rules (espeak-ng 1.51, Debian 12).
    if (name.contains(QLatin1String("pinyin")) || code.contains(QLatin1String("pinyin")))
        score += 10;
    // espeak-ng's variants ("…+Annie") after its plain voice.
    if (!name.contains(QLatin1Char('+')))
        score += 5;
    return score;
}

int mandarinVoiceRank(const QVoice &voice)
{
    const QLocale locale = voice.locale();
    QString language;
    if (locale.language() == QLocale::Chinese)
        language = locale.territory() == QLocale::China ? QStringLiteral("zh-CN")
                                                        : QStringLiteral("zh");
    return mandarinVoiceRank(voice.name(), language);
}

QString mandarinVoiceAdvice()
{
    return QCoreApplication::translate(
        "platform", "请安装软件包 speech-dispatcher 和 speech-dispatcher-espeak-ng（普通话语音）。");
}

} // namespace platform
