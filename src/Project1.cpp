// Quillmere: a reader for one civil-defence handbook.
//
// Where to start reading: Unit1 is the window (its layout lives in Unit1.ui, its behaviour in its
// event handlers, the methods that take a Sender); topics/ turns a topic number into the text the
// window shows; reader/ holds the reading pane's helpers (find, zoom, its menu, its marks);
// speech/ and print/ read aloud and print, each through a plugin of its own (their plugin/
// folders) loaded on first use; platform/ is the small layer through which Qt stands in for the
// desktop platform the program was designed for (application object, stored form, skin,
// resources, shell).
#include "Unit1.h"
#include "platform/application.h"

int main(int, char *[])
{
    auto &Application = platform::Application::instance();
    Application.Initialize();
    Application.setMainFormOnTaskbar(true);
    Application.setTitle(QStringLiteral("Quillmere"));
    Application.CreateForm(Form1);
    return Application.Run();
}
