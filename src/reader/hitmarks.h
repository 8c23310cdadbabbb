#pragma once

#include <QString>

namespace reader {

class PaneMarks;

// Marks every hit of `query` in the pane's text, in the hits' layer of its marks, and moves the
// caret to the first hit so that it is in view. An empty query takes the hits' marks away; the
// mark of the sentence being read stays either way.
void markHits(PaneMarks *marks, const QString &query);

} // namespace reader
