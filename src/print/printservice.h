#pragma once

#include "print/printjob.h"

#include <QtPlugin>

#include <exception>
#include <functional>

class QWidget;

namespace reader {

// Printing as the window uses it. It comes as a plugin of its own, with the print system's
// library, loaded on the first print or preview: starting the program loads neither.
class PrintService
{
public:
    using ErrorDisplay = std::function<void(const std::exception &)>;

    PrintService() = default;
    virtual ~PrintService() = default;
    Q_DISABLE_COPY_MOVE(PrintService)

    // As printWithDialog() and previewWithDialog() in printing.h.
    virtual void printWithDialog(const PrintJob &job, QWidget *parent) = 0;
    virtual void previewWithDialog(const PrintJob &job, QWidget *parent,
                                   const ErrorDisplay &showError) = 0;
};

// The print service: linked into the program, or else loaded from its plugin file the first time.
// Throws platform::Exception when the plugin cannot be loaded.
PrintService &printService();

} // namespace reader

#define QUILLMERE_PRINT_SERVICE_IID "org.oskavel.Quillmere.PrintService/1"
Q_DECLARE_INTERFACE(reader::PrintService, QUILLMERE_PRINT_SERVICE_IID)
