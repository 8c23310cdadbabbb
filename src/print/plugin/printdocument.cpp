#include "print/plugin/printdocument.h"

#include "platform/core/exceptions.h"
#include "print/plugin/printcard.h"
#include "print/plugin/printfont.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <cmath>

namespace reader {

namespace {

constexpr qreal kBodyPoints = 12;
constexpr qreal kContentsPoints = 11;
constexpr qreal kHeadingPoints = 16;
constexpr qreal kCoverPoints = 32;
constexpr qreal kFooterPoints = 9;
constexpr qreal kFooterMillimetres = 10;
constexpr int kLineHeightPercent = 150;
constexpr int kContentsLineHeightPercent = 125;
// Rounds of layout before the contents' page numbers are taken as they are; one is enough
// unless a number changes how many pages come before a topic (it never has).
constexpr int kLayoutRounds = 4;

QString footerText(int page, int pages)
{
    return QStringLiteral("第 %1 页，共 %2 页").arg(page).arg(pages);
}

// The lines as the reading pane breaks them (CR LF, a lone CR or LF); empty lines at the end
// would only add an empty page.
QStringList paneLines(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

QTextBlockFormat lineFormat(int percent)
{
    QTextBlockFormat format;
    format.setLineHeight(percent, QTextBlockFormat::ProportionalHeight);
    return format;
}

// Adds blocks and tables one after another. The document starts with an empty block, and a table
// is followed by one: the next block fills it.
class BlockWriter
{
public:
    explicit BlockWriter(QTextDocument *document) : m_cursor(document) {}

    QTextBlock add(const QString &text, const QTextBlockFormat &format,
                   const QTextCharFormat &chars)
    {
        if (m_fill) {
            m_cursor.setBlockFormat(format);
            m_cursor.setBlockCharFormat(chars);
            m_fill = false;
        } else {
            m_cursor.insertBlock(format, chars);
        }
        m_cursor.insertText(text, chars);
        return m_cursor.block();
    }

    // Rows of text after the last block, in columns of the given shares of the width, the last
    // column set right; no borders, padding or spacing.
    void addTable(const QList<QStringList> &rows, const QList<int> &percents,
                  const QTextBlockFormat &format, const QTextCharFormat &chars)
    {
        QTextTableFormat table;
        table.setBorder(0);
        table.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        table.setCellPadding(0);
        table.setCellSpacing(0);
        table.setMargin(0);
        table.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        QList<QTextLength> widths;
        for (const int percent : percents)
            widths.append(QTextLength(QTextLength::PercentageLength, percent));
        table.setColumnWidthConstraints(widths);
        const int columns = int(percents.size());
        QTextTable *cells = m_cursor.insertTable(int(rows.size()), columns, table);
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < columns; ++column) {
                QTextCursor cell = cells->cellAt(row, column).firstCursorPosition();
                QTextBlockFormat cellFormat = format;
                if (column == columns - 1)
                    cellFormat.setAlignment(Qt::AlignRight);
                cell.setBlockFormat(cellFormat);
                cell.insertText(rows[row].value(column), chars);
            }
        }
        m_cursor.setPosition(cells->lastPosition() + 1);
        m_fill = true;
    }

    bool atStart() const { return m_cursor.position() == 0 && m_fill; }

private:
    QTextCursor m_cursor;
    bool m_fill = true;
};

} // namespace

PrintDocument::PrintDocument(const PrintJob &job, QPaintDevice *device)
    : m_job(job), m_device(device), m_font(printFont(job.allText() + footerText(1234567890, 0)))
{
    m_footerHeight = kFooterMillimetres / 25.4 * device->logicalDpiY();
    // Whole pixels: a part that starts a page then lies exactly at a multiple of the height.
    m_body = QSizeF(device->width(), std::floor(device->height() - m_footerHeight));

    qsizetype listedCount = 0;
    for (const PrintPart &part : std::as_const(m_job.parts))
        listedCount += part.listed ? 1 : 0;
    QList<int> pages(listedCount, 0);
    for (int round = 0; round < kLayoutRounds; ++round) {
        layOut(pages);
        const QList<int> found = listedPages();
        if (found == pages)
            break;
        pages = found;
    }
}

PrintDocument::~PrintDocument() = default;

QFont PrintDocument::font(qreal points, bool bold) const
{
    QFont font = m_font;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

bool PrintDocument::hasCover() const
{
    return !m_job.parts.isEmpty() && m_job.parts.constFirst().kind == PrintPart::Cover;
}

void PrintDocument::layOut(const QList<int> &listedPages)
{
    m_document = std::make_unique<QTextDocument>();
    // Point sizes become device pixels at the device's resolution.
    m_document->documentLayout()->setPaintDevice(m_device);
    m_document->setDocumentMargin(0);
    m_document->setPageSize(m_body);

    auto chars = [this](qreal points, bool bold) {
        QTextCharFormat format;
        format.setFont(font(points, bold));
        return format;
    };
    const QTextCharFormat body = chars(kBodyPoints, false);
    const QTextCharFormat heading = chars(kHeadingPoints, true);
    const QTextBlockFormat line = lineFormat(kLineHeightPercent);

    BlockWriter writer(m_document.get());
    m_listedBlocks.clear();
    for (const PrintPart &part : std::as_const(m_job.parts)) {
        // Every part starts a page.
        QTextBlockFormat first = line;
        if (!writer.atStart())
            first.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);

        switch (part.kind) {
        case PrintPart::Cover:
            // Painted over an empty page (see paintPage).
            writer.add(QString(), first, body);
            break;
        case PrintPart::Card:
            // A page of its own layout (printCard()), never part of a document of pages.
            break;
        case PrintPart::Contents: {
            writer.add(part.heading, first, heading);
            QList<QStringList> rows;
            for (const PrintPart &other : std::as_const(m_job.parts)) {
                if (other.listed)
                    rows.append({other.heading, QString::number(listedPages.value(rows.size()))});
            }
            writer.addTable(rows, {90, 10}, lineFormat(kContentsLineHeightPercent),
                            chars(kContentsPoints, false));
            break;
        }
        case PrintPart::Text: {
            QTextBlock start;
            if (!part.heading.isEmpty()) {
                start = writer.add(part.heading, first, heading);
                first = line;
            }
            for (const QString &text : paneLines(part.text)) {
                const QTextBlock block = writer.add(text, first, body);
                if (!start.isValid())
                    start = block;
                first = line;
            }
            if (part.listed)
                m_listedBlocks.append(start.blockNumber());
            break;
        }
        }
    }
}

int PrintDocument::pageCount() const
{
    return m_document->pageCount();
}

QList<int> PrintDocument::listedPages() const
{
    QList<int> pages;
    const auto *layout = m_document->documentLayout();
    for (const int number : m_listedBlocks) {
        const qreal top = layout->blockBoundingRect(m_document->findBlockByNumber(number)).top();
        pages.append(int(top / m_body.height()) + 1);
    }
    return pages;
}

void PrintDocument::paintPage(QPainter *painter, int page) const
{
    // The lines that start on this page, each drawn on its own. (The document layout's own
    // drawing also draws the line before its clip, hidden by clipping on paper but kept in a
    // PDF's text layer, where it would read twice.)
    const qreal top = (page - 1) * m_body.height();
    const qreal bottom = top + m_body.height();
    const auto *layout = m_document->documentLayout();
    painter->save();
    painter->setPen(Qt::black);
    painter->translate(0, -top);
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const QRectF bounds = layout->blockBoundingRect(block);
        if (bounds.bottom() < top || bounds.top() >= bottom)
            continue;
        // Where the block's lines are measured from: its layout's position in its frame, plus
        // the frame's in the document (a table cell's).
        const QTextLayout *lines = block.layout();
        const QPointF origin = bounds.topLeft() - lines->boundingRect().topLeft();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal y = origin.y() + line.y();
            if (y >= top && y < bottom)
                line.draw(painter, origin);
        }
    }
    painter->restore();

    painter->save();
    painter->setPen(Qt::black);
    if (page == 1 && hasCover()) {
        // The program's name a third of the way down, the version under it.
        const PrintPart &cover = m_job.parts.constFirst();
        const QFont title(font(kCoverPoints, true), m_device);
        const QFont version(font(kHeadingPoints, false), m_device);
        const qreal titleTop = m_body.height() * 0.3;
        const qreal titleHeight = QFontMetricsF(title, m_device).height();
        painter->setFont(title);
        painter->drawText(QRectF(0, titleTop, m_body.width(), titleHeight), Qt::AlignHCenter,
                          cover.heading);
        painter->setFont(version);
        painter->drawText(QRectF(0, titleTop + titleHeight * 1.5, m_body.width(), titleHeight),
                          Qt::AlignHCenter, cover.text);
    } else {
        painter->setFont(QFont(font(kFooterPoints, false), m_device));
        painter->setPen(QColor(0x44, 0x44, 0x44));
        painter->drawText(QRectF(0, m_body.height(), m_body.width(), m_footerHeight),
                          Qt::AlignHCenter | Qt::AlignBottom, footerText(page, pageCount()));
    }
    painter->restore();
}

void printPages(const PrintJob &job, QPagedPaintDevice *device, int fromPage, int toPage)
{
    if (isCardJob(job)) {
        printCard(job, device);
        return;
    }
    const PrintDocument document(job, device);
    const int first = qMax(1, fromPage);
    const int last = toPage > 0 ? qMin(toPage, document.pageCount()) : document.pageCount();
    QPainter painter;
    if (!painter.begin(device))
        throw platform::Exception(QStringLiteral("无法打印“%1”").arg(job.name));
    for (int page = first; page <= last; ++page) {
        if (page > first)
            device->newPage();
        document.paintPage(&painter, page);
    }
    painter.end();
}

} // namespace reader
