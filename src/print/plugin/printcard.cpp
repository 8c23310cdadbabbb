#include "print/plugin/printcard.h"

#include "platform/core/exceptions.h"
#include "print/emergencycard.h"
#include "print/plugin/printfont.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <limits>
#include <numeric>

namespace reader {

namespace {

// Sizes in points: nothing smaller than the body, which is read from arm's length.
constexpr qreal kTitlePoints = 24;
constexpr qreal kSectionPoints = 13;
constexpr qreal kBodyPoints = 12;
constexpr qreal kNumberPoints = 22;
constexpr int kLineHeightPercent = 106;
// Distances in millimetres.
constexpr qreal kGap = 2.5;         // between boxes
constexpr qreal kPadding = 2;       // inside a box
constexpr qreal kItemSpacing = 0.7; // between the steps of a box
constexpr qreal kWritingLine = 9;   // the height of a line to write on by hand
constexpr qreal kBorder = 0.35;
constexpr qreal kTitleRule = 0.8;

const QString kBullet = QStringLiteral("•");
const QString kFooterLead = QStringLiteral("详见手册：");

struct Paragraph
{
    qreal height = 0;
    qreal firstBaseline = 0;
    int lines = 0;
    // The width of its longest line.
    qreal used = 0;
};

// The card laid out at a width: draw() measures it without a painter and paints it with one.
class CardLayout
{
public:
    CardLayout(const PrintJob &job, QPaintDevice *device)
        : m_card(parseEmergencyCard(job.parts.constFirst().text)),
          m_product(job.parts.constFirst().heading), m_device(device),
          m_face(printFont(job.allText() + kBullet + kFooterLead + footerTopics()))
    {}

    // Lays the card out `width` wide and, with a painter, paints it with its footer at the foot
    // of `pageHeight`. Returns the height it needs.
    qreal draw(QPainter *painter, qreal width, qreal pageHeight) const
    {
        qreal y = header(painter, width);
        // The numbers and the lines to write on across the page; the steps side by side between.
        QList<const CardSection *> inColumns;
        for (const CardSection &section : m_card.sections) {
            if (section.layout == CardSection::Steps) {
                inColumns.append(&section);
                continue;
            }
            y += columns(painter, inColumns, y, width);
            inColumns.clear();
            y += box(painter, section, QPointF(0, y), width) + mm(kGap);
        }
        y += columns(painter, inColumns, y, width);
        const qreal footerHeight = footer(nullptr, 0, width);
        if (painter)
            footer(painter, std::max(y, pageHeight - footerHeight), width);
        return y + footerHeight;
    }

private:
    qreal mm(qreal millimetres) const { return millimetres / 25.4 * m_device->logicalDpiY(); }

    QTextCharFormat chars(qreal points, bool bold) const
    {
        QFont font = m_face;
        font.setPointSizeF(points);
        font.setBold(bold);
        QTextCharFormat format;
        format.setFont(font);
        format.setForeground(Qt::black);
        return format;
    }

    QPen pen(qreal millimetres) const { return QPen(Qt::black, mm(millimetres)); }

    // A paragraph at `at`, `width` wide, its phone numbers large; painted with a painter.
    Paragraph paragraph(QPainter *painter, const CardItem &item, QPointF at, qreal width,
                        qreal points, bool bold = false,
                        Qt::Alignment alignment = Qt::AlignLeft) const
    {
        QTextDocument document;
        // Point sizes become device pixels at the device's resolution.
        document.documentLayout()->setPaintDevice(m_device);
        document.setDocumentMargin(0);
        document.setTextWidth(width);
        QTextBlockFormat block;
        block.setLineHeight(kLineHeightPercent, QTextBlockFormat::ProportionalHeight);
        block.setAlignment(alignment);
        QTextCursor cursor(&document);
        cursor.setBlockFormat(block);
        const QTextCharFormat text = chars(points, bold);
        const QTextCharFormat number = chars(std::max(points, kNumberPoints), true);
        qsizetype done = 0;
        for (const auto &[start, length] : item.numbers) {
            cursor.insertText(item.text.mid(done, start - done), text);
            cursor.insertText(item.text.mid(start, length), number);
            done = start + length;
        }
        cursor.insertText(item.text.mid(done), text);

        const QTextLayout *lines = document.begin().layout();
        const QTextLine first = lines->lineAt(0);
        const Paragraph laid{document.size().height(), first.y() + first.ascent(),
                             lines->lineCount(), document.idealWidth()};
        if (painter) {
            painter->save();
            painter->translate(at);
            QAbstractTextDocumentLayout::PaintContext context;
            context.palette.setColor(QPalette::Text, Qt::black);
            document.documentLayout()->draw(painter, context);
            painter->restore();
        }
        return laid;
    }

    Paragraph text(QPainter *painter, const QString &words, QPointF at, qreal width,
                   qreal points, bool bold = false, Qt::Alignment alignment = Qt::AlignLeft) const
    {
        return paragraph(painter, CardItem{{}, words, {}, {}}, at, width, points, bold, alignment);
    }

    // A step with its label ("•", "1.") hanging to its left, on its first line's baseline.
    Paragraph step(QPainter *painter, const CardItem &item, QPointF at, qreal width) const
    {
        if (item.label.isEmpty())
            return paragraph(painter, item, at, width, kBodyPoints);
        const qreal hang = QFontMetricsF(chars(kBodyPoints, false).font(), m_device)
                               .horizontalAdvance(QStringLiteral("8. "));
        const Paragraph laid =
            paragraph(painter, item, at + QPointF(hang, 0), width - hang, kBodyPoints);
        if (painter) {
            painter->save();
            painter->setFont(QFont(chars(kBodyPoints, false).font(), m_device));
            painter->setPen(Qt::black);
            painter->drawText(at + QPointF(0, laid.firstBaseline), item.label);
            painter->restore();
        }
        return laid;
    }

    // The card's title with the line under it set right on the same baseline (beside the title,
    // never over it), and a rule.
    qreal header(QPainter *painter, qreal width) const
    {
        const Paragraph title = text(nullptr, m_card.title, {}, width, kTitlePoints, true);
        const qreal leadLeft = title.used + 2 * mm(kGap);
        const qreal leadWidth = width - leadLeft;
        const Paragraph lead = text(nullptr, m_card.lead, {}, leadWidth, kBodyPoints);
        const qreal leadTop = title.firstBaseline - lead.firstBaseline;
        if (painter) {
            text(painter, m_card.title, {}, width, kTitlePoints, true);
            text(painter, m_card.lead, QPointF(leadLeft, leadTop), leadWidth, kBodyPoints, false,
                 Qt::AlignRight);
        }
        const qreal rule = std::max(title.height, leadTop + lead.height) + mm(1);
        if (painter) {
            painter->setPen(pen(kTitleRule));
            painter->drawLine(QPointF(0, rule), QPointF(width, rule));
        }
        return rule + mm(kGap);
    }

    // A section in a box: its title over a rule, then its items as its layout has them.
    qreal box(QPainter *painter, const CardSection &section, QPointF at, qreal width) const
    {
        const qreal padding = mm(kPadding);
        const qreal inner = width - 2 * padding;
        const qreal left = at.x() + padding;
        qreal y = at.y() + padding;
        y += text(painter, section.title, QPointF(left, y), inner, kSectionPoints, true).height;
        if (painter) {
            painter->setPen(pen(kBorder));
            painter->drawLine(QPointF(at.x(), y), QPointF(at.x() + width, y));
        }
        y += mm(1.5);
        switch (section.layout) {
        case CardSection::Steps:
            for (const CardItem &item : section.items)
                y += step(painter, item, QPointF(left, y), inner).height + mm(kItemSpacing);
            break;
        case CardSection::Numbers:
            y += numbers(painter, section.items, QPointF(left, y), inner);
            break;
        case CardSection::FillIn:
            // "家人电话 | 集合地点": two lines side by side.
            for (const CardItem &item : section.items) {
                const QStringList labels = item.text.split(u'|');
                const qreal gap = mm(kGap * 2);
                const qreal each = (inner - gap * qreal(labels.size() - 1)) / qreal(labels.size());
                for (qsizetype i = 0; i < labels.size(); ++i) {
                    writingLine(painter, labels[i].trimmed(),
                                QPointF(left + qreal(i) * (each + gap), y), each);
                }
                y += mm(kWritingLine);
            }
            break;
        }
        y += padding - mm(kItemSpacing);
        if (painter) {
            painter->setPen(pen(kBorder));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRectF(at, QSizeF(width, y - at.y())));
        }
        return y - at.y();
    }

    // Three to a row, each row as high as its highest; a number whose words take more than a
    // line there has a row of its own.
    qreal numbers(QPainter *painter, const QList<CardItem> &items, QPointF at, qreal width) const
    {
        constexpr int kPerRow = 3;
        const qreal gap = mm(kPadding);
        const qreal third = (width - (kPerRow - 1) * gap) / kPerRow;
        qreal y = at.y();
        QList<const CardItem *> row;
        auto endRow = [&] {
            qreal height = 0;
            for (qsizetype i = 0; i < row.size(); ++i) {
                const QPointF cell(at.x() + qreal(i) * (third + gap), y);
                height = std::max(height, step(painter, *row[i], cell, third).height);
            }
            if (!row.isEmpty())
                y += height + mm(kItemSpacing);
            row.clear();
        };
        for (const CardItem &item : items) {
            if (step(nullptr, item, {}, third).lines > 1) {
                endRow();
                y += step(painter, item, QPointF(at.x(), y), width).height + mm(kItemSpacing);
                continue;
            }
            row.append(&item);
            if (row.size() == kPerRow)
                endRow();
        }
        endRow();
        return y - at.y();
    }

    // A label and a line after it, to write on by hand.
    void writingLine(QPainter *painter, const QString &label, QPointF at, qreal width) const
    {
        const qreal height = mm(kWritingLine);
        if (painter) {
            const QFont font(chars(kBodyPoints, false).font(), m_device);
            const qreal baseline = at.y() + height - mm(2);
            const qreal lineStart =
                at.x() + QFontMetricsF(font, m_device).horizontalAdvance(label) + mm(2);
            painter->setFont(font);
            painter->setPen(Qt::black);
            painter->drawText(QPointF(at.x(), baseline), label);
            painter->setPen(pen(kBorder));
            painter->drawLine(QPointF(lineStart, baseline + mm(0.8)),
                              QPointF(at.x() + width, baseline + mm(0.8)));
        }
    }

    // Sections side by side in two columns, in reading order: the first ones down the left, the
    // rest down the right, cut where the taller column is shortest.
    qreal columns(QPainter *painter, const QList<const CardSection *> &sections, qreal top,
                  qreal width) const
    {
        if (sections.isEmpty())
            return 0;
        const qreal half = (width - mm(kGap)) / 2;
        QList<qreal> heights;
        for (const CardSection *section : sections)
            heights.append(box(nullptr, *section, {}, half) + mm(kGap));
        qsizetype cut = sections.size();
        qreal tallest = std::numeric_limits<qreal>::max();
        for (qsizetype split = 1; split <= sections.size(); ++split) {
            const qreal leftHeight = std::accumulate(heights.begin(), heights.begin() + split, 0.0);
            const qreal rightHeight = std::accumulate(heights.begin() + split, heights.end(), 0.0);
            if (std::max(leftHeight, rightHeight) < tallest) {
                tallest = std::max(leftHeight, rightHeight);
                cut = split;
            }
        }
        if (painter) {
            qreal y = top;
            for (qsizetype i = 0; i < sections.size(); ++i) {
                if (i == cut)
                    y = top;
                box(painter, *sections[i], QPointF(i < cut ? 0 : half + mm(kGap), y), half);
                y += heights[i];
            }
        }
        return tallest;
    }

    // "Topic 34" for each section that names its topics.
    QString footerTopics() const
    {
        QStringList topics;
        for (const CardSection &section : m_card.sections) {
            if (!section.topics.isEmpty())
                topics.append(QStringLiteral("%1 第%2题").arg(section.title, section.topics));
        }
        return topics.join(QStringLiteral("；"));
    }

    // A rule, then the program and its version, and the topics that say more about each section.
    qreal footer(QPainter *painter, qreal top, qreal width) const
    {
        if (painter) {
            painter->setPen(pen(kBorder));
            painter->drawLine(QPointF(0, top), QPointF(width, top));
        }
        const QString words = m_product + QStringLiteral("　") + kFooterLead + footerTopics();
        return mm(1.5) + text(painter, words, QPointF(0, top + mm(1.5)), width, kBodyPoints).height;
    }

    EmergencyCard m_card;
    QString m_product;
    QPaintDevice *m_device;
    QFont m_face;
};

} // namespace

bool isCardJob(const PrintJob &job)
{
    return !job.parts.isEmpty() && job.parts.constFirst().kind == PrintPart::Card;
}

void printCard(const PrintJob &job, QPagedPaintDevice *device)
{
    const CardLayout card(job, device);
    const qreal width = device->width();
    const qreal height = device->height();
    // On paper smaller than the card needs, all of it smaller, laid out as wide as the page is at
    // that scale: the largest scale at which it fits, found by halving. (A wider layout is never
    // taller, so the scale that fits its height at the page's width fits.)
    auto fits = [&](qreal scale) {
        return card.draw(nullptr, width / scale, height / scale) * scale <= height;
    };
    qreal scale = 1.0;
    if (!fits(scale)) {
        qreal low = height / card.draw(nullptr, width, height);
        qreal high = 1.0;
        for (int round = 0; round < 10; ++round) {
            const qreal middle = (low + high) / 2;
            (fits(middle) ? low : high) = middle;
        }
        scale = low;
    }
    QPainter painter;
    if (!painter.begin(device))
        throw platform::Exception(QStringLiteral("无法打印“%1”").arg(job.name));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    card.draw(&painter, width / scale, height / scale);
    painter.end();
}

} // namespace reader
