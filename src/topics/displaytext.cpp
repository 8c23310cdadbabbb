#include "topics/displaytext.h"

#include "platform/core/codepage936.h"

#include <QStringDecoder>

namespace topics {

namespace {

constexpr QLatin1String kLineBreak("\r\n");

bool startsWith(QByteArrayView bytes, QByteArrayView prefix)
{
    return bytes.size() >= prefix.size() && bytes.first(prefix.size()) == prefix;
}

// Unicode decoders are Qt's own; Stateless makes an incomplete sequence at the end a substitute
// instead of state that is silently dropped, and ConvertInitialBom keeps a second mark as text.
QString decodeUnicode(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless |
                                         QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

} // namespace

QString decodeStoredText(QByteArrayView bytes)
{
    if (startsWith(bytes, "\xEF\xBB\xBF"))
        return decodeUnicode(QStringConverter::Utf8, bytes.sliced(3));
    if (startsWith(bytes, "\xFF\xFE"))
        return decodeUnicode(QStringConverter::Utf16LE, bytes.sliced(2));
    if (startsWith(bytes, "\xFE\xFF"))
        return decodeUnicode(QStringConverter::Utf16BE, bytes.sliced(2));
    return platform::decodeCodePage936(bytes);
}

QString toDisplayText(QStringView text)
{
    if (const qsizetype nul = text.indexOf(QChar(u'\0')); nul >= 0)
        text.truncate(nul);

    // One pass: a "<br>" ends a run of text with CR LF just as a stored line break does, which
    // is what splitting into lines, joining them and then replacing every "<br>" comes to.
    QString out;
    out.reserve(text.size() + text.size() / 16 + kLineBreak.size());
    constexpr QStringView br(u"<br>");
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        qsizetype skip = 0;
        if (c == u'\r')
            skip = (i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
        else if (c == u'\n')
            skip = 1;
        else if (c == u'<' && text.sliced(i).startsWith(br))
            skip = br.size();
        if (!skip) {
            ++i;
            continue;
        }
        out.append(text.sliced(runStart, i - runStart)).append(kLineBreak);
        i += skip;
        runStart = i;
    }
    // The last stored line gets its break too: unless the text ended with a stored break, which
    // ended that line already. A "<br>" at the very end was part of that last line.
    if (runStart < text.size() || text.endsWith(br))
        out.append(text.sliced(runStart)).append(kLineBreak);
    return out;
}

} // namespace topics
