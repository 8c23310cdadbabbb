#include "platform/core/resourcestream.h"

#include "platform/core/exceptions.h"

#include <QResource>

namespace platform {

namespace {
// QResource tells a directory from a file only to its subclasses.
class Resource : public QResource
{
public:
    using QResource::QResource;
    using QResource::isDir;
};

QString &rootPath()
{
    static QString root = QStringLiteral(":/RCDATA");
    return root;
}
} // namespace

ResourceStream::ResourceStream(const QString &name)
{
    const Resource resource(rootPath() + u'/' + name.toUpper());
    // A directory under the root is not a resource.
    if (!resource.isValid() || resource.isDir())
        throw EResNotFound(name);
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
