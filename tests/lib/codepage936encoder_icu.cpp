/*
 * Encodes through Qt's GBK converter, giving nullopt when that converter is unavailable or reports
 * an error.
 */
#include "codepage936encoder.h"

#include <QStringEncoder>

namespace testlib {

std::optional<QByteArray> encodeCodePage936(QStringView text)
{
    QStringEncoder encoder("GBK");
    if (!encoder.isValid())
        return std::nullopt;
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

} // namespace testlib
