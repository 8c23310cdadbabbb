/*
 * Parses the address strictly, so a malformed one is refused rather than repaired, and requires a
 * host too.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

bool ShellExecute(QWidget * /*owner*/, const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace platform
