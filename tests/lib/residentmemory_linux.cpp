#include "residentmemory.h"

#include <QFile>
#include <QList>

#include <unistd.h>

namespace testlib {

// The second field of /proc/self/statm, in pages.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return -1;
    return fields[1].toLongLong() * sysconf(_SC_PAGESIZE);
}

} // namespace testlib
