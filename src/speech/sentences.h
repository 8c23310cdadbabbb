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
// or bracket right behind them) and at line ends. A terminator inside “…” does not end a
// sentence; a quote left open ends at its line's end. A line holding only a list number such
// as "（1）" or "(1)" is read with the sentence that follows it. Space around a sentence and
// empty lines are left out.
QList<Sentence> splitSentences(QStringView text);

} // namespace reader
