#pragma once

#include <QtGlobal>

class QPlainTextEdit;

namespace reader {

// Shows the sentence being read aloud: a background over its text, kept in view by scrolling.
// It is a format laid over the text, not a selection, and the caret stays where it was, so a
// screen reader following the caret is not moved. Length 0 takes the mark away. Other marks on
// the pane (find hits) are kept.
void markReading(QPlainTextEdit *pane, qsizetype start, qsizetype length);

} // namespace reader
