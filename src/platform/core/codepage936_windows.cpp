// Code page 936 through the Windows converter, for Qt builds without ICU (Qt for Windows).
#include "platform/core/codepage936.h"

#include <windows.h>

#include <limits>

namespace platform {

namespace {

constexpr UINT kCodePage936 = 936;

bool isLeadByte(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

bool isTrailByte(unsigned char byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE);
}

// Appends the conversion of bytes that hold no malformed lead byte.
void appendConverted(QString &text, QByteArrayView bytes)
{
    // The texts are small; anything beyond int is decoded in pieces that end on a character.
    while (!bytes.isEmpty()) {
        qsizetype size = qMin<qsizetype>(bytes.size(), std::numeric_limits<int>::max() / 2);
        if (size < bytes.size()) {
            qsizetype i = 0;
            while (i < size)
                i += isLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
            size = i;
        }
        const int length = static_cast<int>(size);
        const int wide = MultiByteToWideChar(kCodePage936, 0, bytes.data(), length, nullptr, 0);
        const qsizetype start = text.size();
        text.resize(start + wide);
        MultiByteToWideChar(kCodePage936, 0, bytes.data(), length,
                            reinterpret_cast<wchar_t *>(text.data() + start), wide);
        bytes = bytes.sliced(size);
    }
}

} // namespace

QString decodeCodePage936(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    // The converter itself turns a lead byte with a bad trail byte into one '?' and swallows the
    // trail byte with it (a line break too). So malformed lead bytes are found here and replaced
    // by U+FFFD, and only the well-formed runs between them go to the converter.
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (!isLeadByte(static_cast<unsigned char>(bytes[i]))) {
            ++i;
            continue;
        }
        if (i + 1 < bytes.size() && isTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
            i += 2;
            continue;
        }
        appendConverted(text, bytes.sliced(runStart, i - runStart));
        text.append(QChar::ReplacementCharacter);
        runStart = ++i;
    }
    appendConverted(text, bytes.sliced(runStart));
    return text;
}

} // namespace platform
