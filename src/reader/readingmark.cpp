#include "reader/readingmark.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace reader {

namespace {

// Tells our mark from the find hits among the pane's extra selections.
constexpr int kReadingMark = QTextFormat::UserProperty + 18;

// The pane scrolls by layout lines: the line that holds `position`, counted from the top.
int lineOf(QPlainTextEdit *pane, int position)
{
    const QTextBlock block = pane->document()->findBlock(position);
    int line = block.firstLineNumber();
    if (const QTextLayout *layout = block.layout(); layout && layout->lineCount() > 0) {
        const QTextLine inBlock = layout->lineForTextPosition(position - block.position());
        if (inBlock.isValid())
            line += inBlock.lineNumber();
    }
    return line;
}

} // namespace

void markReading(QPlainTextEdit *pane, qsizetype start, qsizetype length)
{
    QList<QTextEdit::ExtraSelection> marks;
    for (const QTextEdit::ExtraSelection &mark : pane->extraSelections()) {
        if (!mark.format.hasProperty(kReadingMark))
            marks.append(mark);
    }
    if (length > 0) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(pane->document());
        mark.cursor.setPosition(int(start));
        mark.cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
        // A pale blue, apart from the find hits' amber, dark text on it.
        mark.format.setBackground(QColor(0xbb, 0xde, 0xfb));
        mark.format.setForeground(QColor(0x0d, 0x1b, 0x2a));
        mark.format.setProperty(kReadingMark, true);
        // Find hits drawn after it stay visible inside the sentence.
        marks.prepend(mark);
    }
    pane->setExtraSelections(marks);
    if (length <= 0)
        return;

    // Scroll only when the sentence is not wholly in view; then put it near the top.
    const QRect view = pane->viewport()->rect();
    QTextCursor first(pane->document());
    first.setPosition(int(start));
    QTextCursor last(pane->document());
    last.setPosition(int(start + length));
    if (view.contains(pane->cursorRect(first)) && view.contains(pane->cursorRect(last)))
        return;
    pane->verticalScrollBar()->setValue(std::max(0, lineOf(pane, int(start)) - 1));
}

} // namespace reader
