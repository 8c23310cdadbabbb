/*
 * Prefers the resource folder when it exists; otherwise returns the path beside the program
 * without checking that it exists.
 */
#include "platform/core/bundledfolder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {

QString bundledFolder(QStringView name)
{
    QString inside = QStringLiteral(":/bundled/") + name.toString();
    if (QFileInfo(inside).isDir())
        return inside;
    return QCoreApplication::applicationDirPath() + u'/' + name.toString();
}

} // namespace platform
