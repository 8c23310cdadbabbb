#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// The folder holding the data files of kind NAME ("translations", "fonts") that the program
// carries for systems that lack them: inside the program as resources (":/bundled/NAME", the
// Windows builds), else a folder of that name beside the program. One place decides where such
// files come from; callers only list and load what is there.
QString bundledFolder(QStringView name);

} // namespace platform
