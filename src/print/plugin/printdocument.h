#pragma once

#include "print/printjob.h"

#include <QFont>
#include <QList>
#include <QSizeF>

#include <memory>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QTextDocument;

namespace reader {

// A print job laid out on the pages of one device (a printer, a PDF file, a preview): the parts
// as one text document cut into pages of the device's printable area less a footer, which reads
// "第 N 页，共 M 页" on every page but the cover, whose name and version are painted on. Headings
// are larger and bold; the lines keep the breaks they have in the reading pane. The contents page
// gives the page each listed part starts on: the layout is repeated until those numbers are the
// ones it was made with.
class PrintDocument
{
public:
    PrintDocument(const PrintJob &job, QPaintDevice *device);
    ~PrintDocument();

    int pageCount() const;
    // The page (from 1) on which each listed part starts, in the job's order.
    QList<int> listedPages() const;
    // Paints page `page` (from 1) and its footer; the painter is on the device, at its
    // printable area's top left corner.
    void paintPage(QPainter *painter, int page) const;

private:
    void layOut(const QList<int> &listedPages);
    QFont font(qreal points, bool bold) const;
    bool hasCover() const;

    PrintJob m_job;
    QPaintDevice *m_device;
    QFont m_font;
    QSizeF m_body;
    qreal m_footerHeight;
    std::unique_ptr<QTextDocument> m_document;
    QList<int> m_listedBlocks;
};

// Prints the pages from `fromPage` to `toPage` (from 1; 0 for all) of `job` on `device`; the
// emergency card always on its one page (printcard.h).
// Throws platform::Exception when the device cannot be painted on.
void printPages(const PrintJob &job, QPagedPaintDevice *device, int fromPage = 0, int toPage = 0);

} // namespace reader
