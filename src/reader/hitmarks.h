#pragma once

#include <QList>
#include <QTextEdit>

class QPlainTextEdit;

namespace reader {

// Marks every hit of `query` in the pane's text with a highlight that lies over the text (the
// text itself is not changed), and moves the caret to the first hit so that it is in view.
// An empty query takes the marks away.
void markHits(QPlainTextEdit *pane, const QString &query);

} // namespace reader
