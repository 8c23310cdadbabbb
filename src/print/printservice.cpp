#include "print/printservice.h"

#include "platform/core/exceptions.h"
#include "platform/core/programplugin.h"
#include "quillmere_settings.h"

namespace reader {

PrintService &printService()
{
    static PrintService *service = nullptr;
    if (!service) {
        const platform::ProgramPlugin plugin{QStringLiteral("打印组件"),
                                             QStringLiteral(QUILLMERE_PRINT_PLUGIN_NAME),
                                             QStringLiteral(QUILLMERE_PRINT_PLUGIN_INSTALLED)};
        QString problem;
        service = platform::loadProgramPlugin<PrintService>(plugin, &problem);
        if (!service)
            throw platform::Exception(QStringLiteral("无法打印：") + problem);
    }
    return *service;
}

} // namespace reader
