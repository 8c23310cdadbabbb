#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// The icon of a Windows icon file (.ico, a resource or a file): its best image of every size,
// the one with the most colours, as the toolkit's own .ico reader chooses. Uncompressed 32-bit
// and PNG images are read here, without the toolkit's image format plugins (finding those scans
// their folder and loads one, a cost paid before the first frame); a file holding any other
// kind of image at a size is left to the toolkit's reader.
QIcon ReadIcon(const QString &path);

} // namespace platform
