#pragma once

#include <QtGlobal>

namespace reader {

class PaneMarks;

// Shows the sentence being read aloud: a background over its text, in the reading layer of the
// pane's marks, kept in view by scrolling. It is a format laid over the text, not a selection,
// and the caret stays where it was, so a screen reader following the caret is not moved. Length
// 0 takes the mark away. The find hits are kept.
void markReading(PaneMarks *marks, qsizetype start, qsizetype length);

} // namespace reader
