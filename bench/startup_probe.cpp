// Linked into a second build of the program's entry (src/Project1.cpp), and into the bare
// window, for the start-up benchmark: when the application object is constructed, it installs
// the first-frame probe. The program itself is built without it.
#include "firstframe.h"

#include <QCoreApplication>

namespace {
void installFirstFrameProbe()
{
    bench::FirstFrameProbe::install();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstFrameProbe)
