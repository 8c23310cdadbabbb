// The start-up baseline: a bare Qt window with the reader's rows, introduction and fonts, made
// the way a minimal Qt program makes one, with the same first-frame probe as the program.
#include "barewindow.h"
#include "firstframe.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    bench::FirstFrameProbe::install();
    bench::installBareFontSubstitutes();
    bench::BareWindow window;
    window.show();
    return QApplication::exec();
}
