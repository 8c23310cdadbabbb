/*
 * Describes the print plugin by its label and two build-time strings, and leaves finding the
 * service to the shared programService template.
 */
#include "print/printservice.h"

#include "platform/core/programplugin.h"
#include "quillmere_settings.h"

namespace reader {

PrintService &printService()
{
    const platform::ProgramPlugin plugin{QStringLiteral("打印组件"),
                                         QStringLiteral(QUILLMERE_PRINT_PLUGIN_NAME),
                                         QStringLiteral(QUILLMERE_PRINT_PLUGIN_INSTALLED)};
    return platform::programService<PrintService>(plugin, QStringLiteral("无法打印："));
}

} // namespace reader
