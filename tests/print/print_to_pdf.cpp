// Prints to PDF files through the code the print dialog runs once the user confirms it (the
// printer set up for the job, then printed), with the dialog's file name given here instead:
//   print_to_pdf JOB FILE [JOB FILE ...]
// JOB is "topic:N" (topic N as the reading pane shows it), "introduction", "handbook" or "card"
// (the emergency card); "@A5" after it prints on A5, as when the paper is chosen in the dialog.
#include "platform/application.h"
#include "platform/core/exceptions.h"
#include "print/plugin/printing.h"
#include "print/printjob.h"
#include "topics/topicstore.h"

#include <QApplication>
#include <QPrinter>

#include <cstdio>

namespace {

reader::PrintJob jobNamed(const QString &name)
{
    const QString program = platform::Application::instance().title();
    if (name == u"handbook")
        return reader::handbookJob(program, QStringLiteral(QUILLMERE_VERSION), 39);
    if (name == u"card")
        return reader::cardJob(program, QStringLiteral(QUILLMERE_VERSION));
    if (name == u"introduction")
        return reader::paneJob(program, topics::loadIntroduction(), false);
    bool isNumber = false;
    const int number = name.startsWith(u"topic:") ? name.mid(6).toInt(&isNumber) : 0;
    if (!isNumber)
        throw platform::Exception(QStringLiteral("unknown job: ") + name);
    return reader::paneJob(program, topics::LoadTopicText(number), true);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication toolkit(argc, argv);
    auto &application = platform::Application::instance();
    application.Initialize();
    application.setTitle(QStringLiteral("Quillmere"));

    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty() || arguments.size() % 2 != 0) {
        std::fputs("usage: print_to_pdf JOB FILE [JOB FILE ...]\n", stderr);
        return 2;
    }
    try {
        for (qsizetype i = 0; i < arguments.size(); i += 2) {
            const QStringList nameAndPaper = arguments[i].split(u'@');
            const reader::PrintJob job = jobNamed(nameAndPaper.constFirst());
            QPrinter printer(QPrinter::HighResolution);
            reader::setUpPrinter(&printer, job);
            if (nameAndPaper.value(1) == u"A5")
                printer.setPageSize(QPageSize(QPageSize::A5));
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(arguments[i + 1]);
            reader::print(&printer, job);
            std::printf("%s\t%s\n", qUtf8Printable(job.name), qUtf8Printable(arguments[i + 1]));
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "print_to_pdf: %s\n", error.what());
        return 1;
    }
    return 0;
}
