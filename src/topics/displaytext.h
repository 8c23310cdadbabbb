#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace topics {

// Stored bytes -> UTF-16. A byte-order mark chooses UTF-8, UTF-16 LE or UTF-16 BE and is skipped;
// text without one is code page 936 (GBK) on every system, whatever its locale. Malformed bytes
// become the decoder's substitute, an incomplete character at the end included.
// Throws platform::EPlatformMissing when the build has no code page 936 decoder.
QString decodeStoredText(QByteArrayView bytes);

// UTF-16 text -> display text: split into lines (CR LF, lone CR, lone LF; a NUL ends the text),
// every line followed by CR LF, then every "<br>" replaced by CR LF.
QString toDisplayText(QStringView text);

// Both steps: what the reading pane shows for a stored text.
inline QString displayTextFromBytes(QByteArrayView bytes)
{
    return toDisplayText(decodeStoredText(bytes));
}

} // namespace topics
