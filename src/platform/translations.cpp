/*
 * Tries two folders in order for a qtbase translation that fits the system locale and installs the
 * first that loads. The application object should exist beforehand, as it becomes the translator's
 * parent.
 */
#include "platform/translations.h"

#include "platform/core/bundledfolder.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool installTranslations()
{
    QCoreApplication *application = QCoreApplication::instance();
    const QString folders[] = {
        bundledFolder(u"translations"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
    };
    for (const QString &folder : folders) {
        auto *translator = new QTranslator(application);
        if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                             folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        // Freed here, or it would linger until the application ends.
        delete translator;
    }
    return false;
}

} // namespace platform
