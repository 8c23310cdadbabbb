#include "print/plugin/printdialog.h"

#include <QPrintDialog>
#include <QPrinter>

#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
#include <QFileDialog>
#endif

namespace platform {

bool execPrintDialog(QPrinter *printer, QWidget *parent)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    // The native dialogs of these systems serve installed printers only and refuse a printer set
    // to write a file; there the file is chosen with the save dialog, which asks before replacing.
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        const QString file =
            QFileDialog::getSaveFileName(parent, QPrintDialog::tr("Print"),
                                         printer->outputFileName(), QStringLiteral("PDF (*.pdf)"));
        if (file.isEmpty())
            return false;
        printer->setOutputFileName(file);
        return true;
    }
#endif
    // Qt's own dialog elsewhere: with no printer installed it offers printing to a PDF file.
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace platform
