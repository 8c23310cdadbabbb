/*
 * Sends a print job to a printer or into a PDF file, behind a print dialog or a preview. Both
 * dialog functions take the same steps first: create a high-resolution printer, set it up for the
 * job, then make sure its output folder exists. An accepted print dialog leads to print(), which
 * picks the device by the printer's output format, while the preview draws on the printer its
 * dialog passes in. Layout and painting are left to printPages().
 */
#include "print/plugin/printing.h"

#include "platform/core/exceptions.h"
#include "print/plugin/printdialog.h"
#include "print/plugin/printdocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace reader {

namespace {

// Margins in millimetres; the footer sits inside the bottom one's edge of the printable area.
const QMarginsF kMargins(20, 20, 20, 12);

QPageSize systemPageSize()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // A default printer that reports no valid size counts as none, and the locale decides.
    if (!printer.isNull() && printer.defaultPageSize().isValid())
        return printer.defaultPageSize();
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                         ? QPageSize::Letter
                         : QPageSize::A4);
}

platform::Exception cannotSave(const QSaveFile &file)
{
    return platform::Exception(
        QStringLiteral("无法保存文件“%1”：%2")
            .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
}

// The folder a printer's PDF file goes into, made for a dialog if it is missing, and taken away
// again when the dialog leaves it empty (the user cancelled).
class OutputFolder
{
public:
    explicit OutputFolder(const QPrinter &printer)
    {
        if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
            return;
        const QDir folder = QFileInfo(printer.outputFileName()).absoluteDir();
        // Set only when the folder was made here, so one that already existed is never removed,
        // even if empty.
        if (!folder.exists() && QDir().mkpath(folder.absolutePath()))
            m_made = folder.absolutePath();
    }
    ~OutputFolder()
    {
        // rmdir() refuses a folder with anything in it, so a saved PDF keeps its folder.
        if (!m_made.isEmpty())
            QDir().rmdir(m_made);
    }
    OutputFolder(const OutputFolder &) = delete;
    OutputFolder &operator=(const OutputFolder &) = delete;

private:
    QString m_made;
};

} // namespace

void setUpPrinter(QPrinter *printer, const PrintJob &job)
{
    printer->setDocName(job.name);
    // The program's title: the application object is named by it.
    printer->setCreator(QCoreApplication::applicationName());
    printer->setPageSize(systemPageSize());
    printer->setPageMargins(kMargins, QPageLayout::Millimeter);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QDir(folder).filePath(job.name + QStringLiteral(".pdf")));
    }
}

void print(QPrinter *printer, const PrintJob &job)
{
    if (printer->outputFormat() != QPrinter::PdfFormat) {
        // A range of 2 to 4 prints pages 2, 3 and 4; a `toPage` of 0 runs to the last page.
        printPages(job, printer, printer->fromPage(), printer->toPage());
        return;
    }
    // If printPages() throws, `file` is destroyed without commit() and the existing file stays.
    QSaveFile file(printer->outputFileName());
    if (!file.open(QIODevice::WriteOnly))
        throw cannotSave(file);
    {
        // The block ends the writer's life before commit() puts the file in place.
        QPdfWriter writer(&file);
        writer.setPdfVersion(printer->pdfVersion());
        // Resolution and page layout must be set before printPages(), which measures its pages
        // from the device.
        writer.setResolution(printer->resolution());
        writer.setPageLayout(printer->pageLayout());
        writer.setTitle(job.name);
        writer.setCreator(printer->creator());
        printPages(job, &writer, printer->fromPage(), printer->toPage());
    }
    if (!file.commit())
        throw cannotSave(file);
}

void printWithDialog(const PrintJob &job, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(&printer, job);
    // Made before the dialog opens and destroyed after print() has written its file, so the
    // emptiness check comes last.
    const OutputFolder folder(printer);
    if (platform::execPrintDialog(&printer, parent))
        print(&printer, job);
}

void previewWithDialog(const PrintJob &job, QWidget *parent,
                       const std::function<void(const std::exception &)> &showError)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(&printer, job);
    const OutputFolder folder(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    // Capturing by reference holds because exec() returns only once the dialog is closed. Each
    // request lays the job out anew for `target`.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&job, &showError](QPrinter *target) {
                         // Nothing may be thrown through the dialog's signal code.
                         try {
                             printPages(job, target, target->fromPage(), target->toPage());
                         } catch (const std::exception &error) {
                             showError(error);
                         }
                     });
    dialog.exec();
}

} // namespace reader
