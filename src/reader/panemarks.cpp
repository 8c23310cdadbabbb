/*
 * Builds highlights as cursor selections with a format, and keeps one list per layer.
 */
#include "reader/panemarks.h"

#include <QPlainTextEdit>

namespace reader {

PaneMarks::PaneMarks(QPlainTextEdit *pane) : QObject(pane), m_pane(pane)
{
}

QTextEdit::ExtraSelection PaneMarks::markOf(qsizetype start, qsizetype length,
                                            const QColor &background, const QColor &text) const
{
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(m_pane->document());
    mark.cursor.setPosition(int(start));
    // Keeping the anchor makes the selection: start 5 and length 3 cover positions 5 to 8.
    mark.cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
    mark.format.setBackground(background);
    mark.format.setForeground(text);
    return mark;
}

void PaneMarks::set(Layer layer, const QList<QTextEdit::ExtraSelection> &marks)
{
    (layer == Layer::Reading ? m_reading : m_hits) = marks;
    // The call replaces all extra selections, so both layers are passed each time.
    m_pane->setExtraSelections(m_reading + m_hits);
}

} // namespace reader
