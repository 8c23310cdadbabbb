#pragma once

#include <QList>
#include <QStringView>

namespace reader {

// A sentence to be read aloud: where it lies in the text it was split from.
struct Sentence
{
    qsizetype start = 0;
    qsizetype length = 0;

    friend bool operator==(const Sentence &, const Sentence &) = default;
};

// Splits text into the sentences read aloud one by one: after 。！？； (with any closing quote
// or bracket right behind them). A terminator inside “…” does not end a sentence; a quote left
// open ends at its line's end. A line break inside a sentence does not end it (the handbook's
// texts are broken by hand mid-clause), but a blank line, an indented line or a line starting
// with a list number begins a new one. A line holding only a list number such as "（1）" or
// "(1)" is read with the sentence that follows it. A sentence longer than 120 characters is cut
// into pieces, each at its last pause (，、： or a space) where there is one. Space around a
// sentence and empty lines are left out.
QList<Sentence> splitSentences(QStringView text);

} // namespace reader
