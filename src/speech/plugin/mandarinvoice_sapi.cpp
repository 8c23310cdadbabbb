// Windows' speech API. Its voices carry the system's locale: zh-CN for the Mandarin voices of
// Chinese editions (zh-TW voices speak Taiwanese Mandarin; zh-HK ones speak Cantonese).
#include "speech/plugin/mandarinvoice.h"

#include <QCoreApplication>

namespace platform {

int mandarinVoiceRank(const QVoice &voice)
{
    const QLocale locale = voice.locale();
    if (locale.language() != QLocale::Chinese)
        return 0;
    switch (locale.territory()) {
    case QLocale::China:
        return 3;
    case QLocale::Taiwan:
    case QLocale::Singapore:
        return 2;
    case QLocale::HongKong:
    case QLocale::Macao:
        return 0;
    default:
        return 1;
    }
}

QString mandarinVoiceAdvice()
{
    return QCoreApplication::translate(
        "platform", "请在 Windows 的“设置 > 时间和语言 > 语音”中添加中文（普通话）语音。");
}

} // namespace platform
