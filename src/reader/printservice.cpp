/*
 * Finds the print service once and keeps it for later calls: first among plugins linked into the
 * program, then in a plugin file at one of two fixed places. A failure comes back as a null
 * pointer with a message, which printService() throws.
 */
#include "reader/printservice.h"

#include "platform/core/exceptions.h"
#include "quillmere_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace reader {

namespace {

PrintService *loadPrintService(QString *problem)
{
    for (QObject *instance : QPluginLoader::staticInstances()) {
        if (auto *service = qobject_cast<PrintService *>(instance))
            return service;
    }
    // Only where the program's own files are: beside it (the build tree, Windows), or where it is
    // installed to keep them.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString places[] = {
        programFolder.filePath(QStringLiteral(QUILLMERE_PRINT_PLUGIN_NAME)),
        QDir::cleanPath(programFolder.filePath(QStringLiteral(QUILLMERE_PRINT_PLUGIN_INSTALLED))),
    };
    for (const QString &file : places) {
        if (!QFileInfo::exists(file))
            continue;
        QPluginLoader loader(file);
        // The loader's destructor does not unload the library, so the service outlives this loop.
        if (auto *service = qobject_cast<PrintService *>(loader.instance()))
            return service;
        *problem = QStringLiteral("无法打印：打印组件“%1”无法载入（%2）")
                       .arg(QDir::toNativeSeparators(file), loader.errorString());
        // The first file that exists decides: if it fails to load, the second place is not tried
        // and the message names the faulty file.
        return nullptr;
    }
    *problem = QStringLiteral("无法打印：找不到打印组件“%1”")
                   .arg(QDir::toNativeSeparators(places[1]));
    return nullptr;
}

} // namespace

PrintService &printService()
{
    static PrintService *service = nullptr;
    if (!service) {
        QString problem;
        service = loadPrintService(&problem);
        // A failure leaves service null, so the next call searches again.
        if (!service)
            throw platform::Exception(problem);
    }
    return *service;
}

} // namespace reader
