// The print service's plugin: printing.cpp behind the interface the window loads.
#include "print/plugin/printing.h"
#include "print/printservice.h"

#include <QObject>

// Keeps no state: each call goes to the free function of the same name. Q_INTERFACES lets
// qobject_cast find the service on the plugin object.
class QuillmerePrintPlugin : public QObject, public reader::PrintService
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUILLMERE_PRINT_SERVICE_IID)
    Q_INTERFACES(reader::PrintService)
    Q_DISABLE_COPY_MOVE(QuillmerePrintPlugin)

public:
    QuillmerePrintPlugin() = default;
    ~QuillmerePrintPlugin() override = default;

    void printWithDialog(const reader::PrintJob &job, QWidget *parent) override
    {
        // The qualifier matters: the bare name would find this member and call itself without end.
        reader::printWithDialog(job, parent);
    }
    void previewWithDialog(const reader::PrintJob &job, QWidget *parent,
                           const ErrorDisplay &showError) override
    {
        reader::previewWithDialog(job, parent, showError);
    }
};

#include "printplugin.moc"
