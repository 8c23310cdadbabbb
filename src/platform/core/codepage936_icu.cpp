// Code page 936 through Qt's ICU-backed "GBK" decoder (Qt built with ICU, as on Debian).
#include "platform/core/codepage936.h"

#include "platform/core/exceptions.h"

#include <QStringDecoder>

namespace platform {

QString decodeCodePage936(QByteArrayView bytes)
{
    QStringDecoder decoder("GBK");
    if (!decoder.isValid())
        throw EPlatformMissing(QStringLiteral(
            "This build of Qt has no decoder for code page 936 (GBK); the handbook cannot be shown"));
    // ICU drops a lead byte left alone at the very end without substituting anything. A trailing
    // blank (never a GBK trail byte) makes such a byte malformed, so it gets a substitute too.
    QByteArray terminated;
    terminated.reserve(bytes.size() + 1);
    terminated.append(bytes.data(), bytes.size()).append(' ');
    QString text = decoder.decode(terminated);
    text.chop(1);
    return text;
}

} // namespace platform
