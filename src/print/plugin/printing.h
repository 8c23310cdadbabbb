#pragma once

#include "print/printjob.h"

#include <exception>
#include <functional>

class QPrinter;
class QWidget;

namespace reader {

// Sets a printer up for `job`: the job's name, the system's paper size (the default printer's;
// with none, Letter where the locale measures in US units and A4 elsewhere) and our margins. With
// no printer installed it writes a PDF file "<job name>.pdf" in the user's documents folder.
void setUpPrinter(QPrinter *printer, const PrintJob &job);

// Prints `job` as the printer is set up: on the printer, or into its PDF file. The file is
// written whole or not at all; a file it replaces stays as it was when writing fails.
// Throws platform::Exception with the reason when printing or writing fails.
void print(QPrinter *printer, const PrintJob &job);

// The print dialog for `job`, set up as above; prints when the user confirms it.
void printWithDialog(const PrintJob &job, QWidget *parent);

// The print preview dialog for `job`, from which the user may print it too. What goes wrong
// while it draws the pages goes to `showError`, and the dialog stays.
void previewWithDialog(const PrintJob &job, QWidget *parent,
                       const std::function<void(const std::exception &)> &showError);

} // namespace reader
