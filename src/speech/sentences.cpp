#include "speech/sentences.h"

#include <QRegularExpression>

namespace reader {

namespace {

bool isTerminator(QChar c)
{
    return c == u'。' || c == u'！' || c == u'？' || c == u'；';
}

// Closers that belong to the sentence a terminator ends: “快跑！” and （见上。）
bool isCloser(QChar c)
{
    return c == u'”' || c == u'’' || c == u'）' || c == u')' || c == u'」' || c == u'』' ||
           c == u'】' || c == u'》';
}

bool isSpace(QChar c)
{
    return c.isSpace() || c == u'\u3000';
}

// Trims space and keeps what is left, if anything.
void keep(QStringView text, qsizetype start, qsizetype end, QList<Sentence> &out)
{
    while (start < end && isSpace(text[start]))
        ++start;
    while (end > start && isSpace(text[end - 1]))
        --end;
    if (end > start)
        out.append({start, end - start});
}

bool isListNumber(QStringView sentence)
{
    static const QRegularExpression number(
        QStringLiteral("^[（(]\\s*[0-9０-９一二三四五六七八九十]+\\s*[）)]$"));
    return number.match(sentence.toString()).hasMatch();
}

} // namespace

QList<Sentence> splitSentences(QStringView text)
{
    QList<Sentence> pieces;
    qsizetype start = 0;
    int quoteDepth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n' || c == u'\r' || c == u'\u2029') {
            keep(text, start, i, pieces);
            start = i + 1;
            quoteDepth = 0;
        } else if (c == u'“') {
            ++quoteDepth;
        } else if (c == u'”') {
            quoteDepth = std::max(0, quoteDepth - 1);
            // “……。” closes the sentence it ends.
            if (quoteDepth == 0 && i > start && isTerminator(text[i - 1])) {
                qsizetype end = i + 1;
                while (end < text.size() && isCloser(text[end]))
                    ++end;
                keep(text, start, end, pieces);
                start = end;
                i = end - 1;
            }
        } else if (quoteDepth == 0 && isTerminator(c)) {
            qsizetype end = i + 1;
            while (end < text.size() && (isTerminator(text[end]) || isCloser(text[end])))
                ++end;
            keep(text, start, end, pieces);
            start = end;
            i = end - 1;
        }
    }
    keep(text, start, text.size(), pieces);

    // A list number standing alone is read with what follows it.
    QList<Sentence> sentences;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        Sentence sentence = pieces[i];
        while (i + 1 < pieces.size() &&
               isListNumber(text.sliced(sentence.start, sentence.length))) {
            const Sentence &next = pieces[++i];
            sentence.length = next.start + next.length - sentence.start;
        }
        sentences.append(sentence);
    }
    return sentences;
}

} // namespace reader
