/*
 * Asks Windows for this process's memory counters and returns the working set, or -1 on failure.
 */
#include "residentmemory.h"

#include <windows.h>
#include <psapi.h>

namespace testlib {

qint64 residentBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<qint64>(counters.WorkingSetSize);
}

} // namespace testlib
