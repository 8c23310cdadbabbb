#pragma once

#include "platform/core/exceptions.h"

#include <QObject>
#include <QString>

#include <functional>

namespace platform {

// One of the program's own plugins, which hold what the window loads only when first used.
struct ProgramPlugin
{
    // What it is, for the user ("打印组件").
    QString title;
    // Its file name, and where it is once installed as a path from the program's folder.
    QString fileName;
    QString installedPath;
};

// Finds the plugin's instance: linked into the program (a static plugin), or else loaded from the
// plugin's file beside the program or where it is installed; nothing is looked for elsewhere.
// `wanted` tells the plugin's instance from others. On failure returns nullptr and sets `problem`
// to a sentence for the user: where the plugin was looked for, or which file would not load and
// why.
QObject *loadProgramPlugin(const ProgramPlugin &plugin,
                           const std::function<bool(QObject *)> &wanted, QString *problem);

// The same, for the plugin that implements `Interface` (declared with Q_DECLARE_INTERFACE).
template <class Interface>
Interface *loadProgramPlugin(const ProgramPlugin &plugin, QString *problem)
{
    return qobject_cast<Interface *>(loadProgramPlugin(
        plugin, [](QObject *instance) { return qobject_cast<Interface *>(instance) != nullptr; },
        problem));
}

// The program's one instance of the service a plugin of its own provides (the interface
// `Interface`), found as above on first use and kept for the rest of the run. Every such service
// is reached this way: when the plugin cannot be loaded this throws Exception, its message
// `failure` ("无法打印：") followed by why, which leaves the event handler that asked for the
// service for the application's error display, as every error the platform raises does.
template <class Interface>
Interface &programService(const ProgramPlugin &plugin, const QString &failure)
{
    static Interface *service = nullptr;
    if (!service) {
        QString problem;
        service = loadProgramPlugin<Interface>(plugin, &problem);
        if (!service)
            throw Exception(failure + problem);
    }
    return *service;
}

} // namespace platform
