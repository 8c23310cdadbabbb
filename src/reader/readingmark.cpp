#include "reader/readingmark.h"

#include "reader/panemarks.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace reader {

namespace {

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

void markReading(PaneMarks *marks, qsizetype start, qsizetype length)
{
    QPlainTextEdit *pane = marks->pane();
    QList<QTextEdit::ExtraSelection> sentence;
    // A pale blue, apart from the find hits' amber, dark text on it.
    if (length > 0)
        sentence.append(
            marks->markOf(start, length, QColor(0xbb, 0xde, 0xfb), QColor(0x0d, 0x1b, 0x2a)));
    marks->set(PaneMarks::Layer::Reading, sentence);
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
