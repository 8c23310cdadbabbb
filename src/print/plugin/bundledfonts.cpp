/*
 * Registers the .ttf, .ttc and .otf files of the bundled fonts folder with Qt, in name order.
 */
#include "print/plugin/bundledfonts.h"

#include "platform/core/bundledfolder.h"

#include <QDir>
#include <QFontDatabase>

namespace platform {

void addBundledFonts()
{
    // The static's initializer runs on the first call only, so later calls do not register the
    // fonts again.
    static const bool added = [] {
        const QDir folder(bundledFolder(u"fonts"));
        const QStringList files =
            folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.ttc"), QStringLiteral("*.otf")},
                             QDir::Files, QDir::Name);
        for (const QString &file : files)
            QFontDatabase::addApplicationFont(folder.filePath(file));
        return true;
    }();
    Q_UNUSED(added);
}

} // namespace platform
