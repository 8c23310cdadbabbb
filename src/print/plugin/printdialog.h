#pragma once

class QPrinter;
class QWidget;

namespace platform {

// The system's print dialog for `printer`; true when the user confirms it, with the printer as
// the user set it up. A printer set to write a PDF file keeps the file name it was given as the
// dialog's choice, and replacing an existing file needs the user's confirmation.
bool execPrintDialog(QPrinter *printer, QWidget *parent);

} // namespace platform
