// The start-up baseline: a bare Qt window with the reader's rows, introduction and fonts, made
// the way a minimal Qt program makes one. The first-frame probe comes in as in the program's
// probe build (startup_probe.cpp, linked in), so both stamp their steps at the same points.
#include "barewindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    bench::installBareFontSubstitutes();
    bench::BareWindow window;
    window.show();
    return QApplication::exec();
}
