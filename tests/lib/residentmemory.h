#pragma once

#include <QtGlobal>

namespace testlib {

// The test process's resident memory (working set) in bytes, or -1 when it cannot be read.
qint64 residentBytes();

} // namespace testlib
