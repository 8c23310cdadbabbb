#include "reader/hitmarks.h"

#include "topics/topicsearch.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace reader {

void markHits(QPlainTextEdit *pane, const QString &query)
{
    QList<QTextEdit::ExtraSelection> marks;
    // The pane's plain text has one character per position of its document (a block break is
    // one), so a hit's place in the text is its place in the document.
    for (const qsizetype at : topics::TopicSearch::hitsIn(pane->toPlainText(), query)) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(pane->document());
        mark.cursor.setPosition(int(at));
        mark.cursor.setPosition(int(at + query.size()), QTextCursor::KeepAnchor);
        mark.format.setBackground(QColor(0xff, 0xd5, 0x4f));
        mark.format.setForeground(QColor(0x1d, 0x27, 0x33));
        marks.append(mark);
    }
    pane->setExtraSelections(marks);
    if (!marks.isEmpty()) {
        QTextCursor caret(pane->document());
        caret.setPosition(marks.first().cursor.selectionStart());
        pane->setTextCursor(caret);
        pane->ensureCursorVisible();
    }
}

} // namespace reader
