#pragma once

#include <QByteArray>
#include <QStringView>

#include <optional>

namespace testlib {

// UTF-16 -> code page 936 bytes, for checking that stored texts round-trip; nullopt when some
// character has no code page 936 form. Each build encodes with what it decodes with.
std::optional<QByteArray> encodeCodePage936(QStringView text);

} // namespace testlib
