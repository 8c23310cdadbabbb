/*
 * Tries the statically linked instances first, then two files in order, and returns the first
 * instance `wanted` accepts; `problem` is written only on failure.
 */
#include "platform/core/programplugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace platform {

QObject *loadProgramPlugin(const ProgramPlugin &plugin,
                           const std::function<bool(QObject *)> &wanted, QString *problem)
{
    for (QObject *instance : QPluginLoader::staticInstances()) {
        if (wanted(instance))
            return instance;
    }
    // Beside the program (the build tree, Windows), or where it is installed.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString places[] = {
        programFolder.filePath(plugin.fileName),
        QDir::cleanPath(programFolder.filePath(plugin.installedPath)),
    };
    for (const QString &file : places) {
        // A missing file is no error yet; only when both are missing does the message name the
        // installed path.
        if (!QFileInfo::exists(file))
            continue;
        // Destroying the loader does not unload the library, so the returned instance outlives
        // this scope.
        QPluginLoader loader(file);
        QObject *instance = loader.instance();
        if (instance && wanted(instance))
            return instance;
        *problem = QStringLiteral("%1“%2”无法载入（%3）")
                       .arg(plugin.title, QDir::toNativeSeparators(file),
                            instance ? QStringLiteral("不是本程序的组件")
                                     : loader.errorString());
        // The first file found decides: a bad copy beside the program is reported and the
        // installed one is not tried.
        return nullptr;
    }
    *problem = QStringLiteral("找不到%1“%2”")
                   .arg(plugin.title, QDir::toNativeSeparators(places[1]));
    return nullptr;
}

} // namespace platform
