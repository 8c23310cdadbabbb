/*
 * Looks a resource up by its upper-cased name under one shared root path and copies its bytes in
 * the constructor, so a change of root affects only streams built later.
 */
#include "platform/resourcestream.h"

#include "platform/exceptions.h"

#include <QFileInfo>
#include <QResource>

namespace platform {

namespace {
QString &rootPath()
{
    static QString root = QStringLiteral(":/RCDATA");
    return root;
}
} // namespace

ResourceStream::ResourceStream(const QString &name)
{
    const QResource resource(rootPath() + u'/' + name.toUpper());
    // A directory under the root is not a resource.
    if (!resource.isValid() || !QFileInfo(resource.absoluteFilePath()).isFile())
        throw EResNotFound(name);
    // Gives the plain bytes even when the resource is stored compressed.
    m_bytes = resource.uncompressedData();
}

QString ResourceStream::root()
{
    return rootPath();
}

void ResourceStream::setRoot(const QString &root)
{
    rootPath() = root;
}

} // namespace platform
