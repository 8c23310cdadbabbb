#pragma once

#include <QByteArrayView>
#include <QString>

namespace platform {

// Code page 936 (GBK) bytes -> UTF-16, on every system whatever its own ANSI code page. Each
// build decodes with what its toolkit or system offers (cmake/Platform.cmake picks the source);
// all of them give the same text: every well-formed byte and pair maps as the Windows code page
// does, a lead byte without a valid trail byte (also at the very end) becomes one U+FFFD and the
// byte after it is read on its own.
// Throws EPlatformMissing when the build has no code page 936 decoder at all.
QString decodeCodePage936(QByteArrayView bytes);

} // namespace platform
