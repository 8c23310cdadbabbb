#include "reader/hitmarks.h"

#include "reader/panemarks.h"
#include "topics/topicsearch.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace reader {

void markHits(PaneMarks *marks, const QString &query)
{
    QPlainTextEdit *pane = marks->pane();
    QList<QTextEdit::ExtraSelection> hits;
    // The pane's plain text has one character per position of its document (a block break is
    // one), so a hit's place in the text is its place in the document.
    for (const qsizetype at : topics::TopicSearch::hitsIn(pane->toPlainText(), query))
        hits.append(
            marks->markOf(at, query.size(), QColor(0xff, 0xd5, 0x4f), QColor(0x1d, 0x27, 0x33)));
    marks->set(PaneMarks::Layer::Hits, hits);
    if (!hits.isEmpty()) {
        QTextCursor caret(pane->document());
        caret.setPosition(hits.first().cursor.selectionStart());
        pane->setTextCursor(caret);
        pane->ensureCursorVisible();
    }
}

} // namespace reader
