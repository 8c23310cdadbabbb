#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The raw data resources (RT_RCDATA) of the program's own module. They are Qt resources compiled
// into the executable under one root, stored with upper-case names, so a lookup ignores case.
class ResourceStream
{
public:
    // Opens the resource `name`; throws EResNotFound("Resource <name> not found") when there is none.
    explicit ResourceStream(const QString &name);

    // The resource's whole contents, byte for byte as stored.
    const QByteArray &bytes() const noexcept { return m_bytes; }

    // Where raw resources live; tests point this at a root of their own fixtures.
    static QString root();
    static void setRoot(const QString &root);

private:
    QByteArray m_bytes;
};

} // namespace platform
