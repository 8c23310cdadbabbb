#include "codepage936encoder.h"

#include <windows.h>

namespace testlib {

std::optional<QByteArray> encodeCodePage936(QStringView text)
{
    if (text.isEmpty())
        return QByteArray();
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    const int length = static_cast<int>(text.size());
    // No best fit: a character without its own code must not pass as a look-alike.
    const DWORD flags = WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(936, flags, wide, length, nullptr, 0, nullptr, &usedDefault);
    if (size <= 0 || usedDefault)
        return std::nullopt;
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(936, flags, wide, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

} // namespace testlib
