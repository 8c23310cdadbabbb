#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// The icon of a Windows icon file (.ico, a resource or a file): its best image of every size,
// the one with the most colours, as the toolkit's own .ico reader chooses. Uncompressed 32-bit
// images are read here, without the toolkit's image readers (any of them first scans the image
// format plugins' folder, and an .ico needs a plugin loaded: costs paid before the first frame);
// a file whose chosen image is of another kind is left to the toolkit's reader.
QIcon readIcon(const QString &path);

} // namespace platform
