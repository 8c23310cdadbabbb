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
    return number.match(sentence).hasMatch();
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\u2029';
}

// Where the line after the line break at `at` starts.
qsizetype afterLineBreak(QStringView text, qsizetype at)
{
    return text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n' ? at + 2 : at + 1;
}

// Whether the text up to `end` closes with a terminator, maybe behind closers.
bool endsWithTerminator(QStringView text, qsizetype start, qsizetype end)
{
    while (end > start && isSpace(text[end - 1]))
        --end;
    while (end > start && isCloser(text[end - 1]))
        --end;
    return end > start && isTerminator(text[end - 1]);
}

// Whether a line break ends the sentence: the stored texts break lines inside sentences, so only
// where a new paragraph or list item begins, or the line ended a sentence (a quote left open).
bool lineEndsSentence(QStringView text, qsizetype start, qsizetype lineBreak)
{
    if (endsWithTerminator(text, start, lineBreak))
        return true;
    const qsizetype next = afterLineBreak(text, lineBreak);
    qsizetype content = next;
    while (content < text.size() && isSpace(text[content]) && !isLineBreak(text[content]))
        ++content;
    if (content >= text.size() || isLineBreak(text[content]))
        return true; // a blank line or the end
    // An indented line begins a paragraph.
    if (text[next] == u'\u3000' || text[next] == u'\t' ||
        (text[next] == u' ' && next + 1 < text.size() && text[next + 1] == u' '))
        return true;
    static const QRegularExpression listItem(
        QStringLiteral("^[（(]\\s*[0-9０-９一二三四五六七八九十]+\\s*[）)]"));
    return listItem.match(text.sliced(content, std::min<qsizetype>(12, text.size() - content)))
        .hasMatch();
}

// Where a sentence too long to read in one piece may be cut: after a clause mark or at a space.
bool isPause(QChar c)
{
    return c == u'，' || c == u'、' || c == u'：' || c == u',' || c == u':' || isSpace(c);
}

// Letters and digits of a Latin word or a number, which are not cut apart.
bool isWordChar(QChar c)
{
    return c.unicode() < 0x2E80 ? c.isLetterOrNumber() : (c >= u'０' && c <= u'ｚ');
}

// Cuts a sentence longer than kLongest into pieces of at most that, each ended at its last pause,
// or else where no number or Latin word is cut in two.
void keepInPieces(QStringView text, Sentence sentence, QList<Sentence> &out)
{
    constexpr qsizetype kLongest = 120;
    while (sentence.length > kLongest) {
        const qsizetype start = sentence.start;
        const qsizetype earliest = start + kLongest / 2;
        qsizetype cut = start + kLongest;
        while (cut > earliest && !isPause(text[cut - 1]))
            --cut;
        if (cut == earliest) {
            cut = start + kLongest;
            while (cut > earliest && ((isWordChar(text[cut - 1]) && isWordChar(text[cut])) ||
                                      text[cut].isLowSurrogate()))
                --cut;
            if (cut == earliest)
                cut = text[start + kLongest].isLowSurrogate() ? start + kLongest - 1
                                                               : start + kLongest;
        }
        keep(text, start, cut, out);
        sentence = {cut, start + sentence.length - cut};
    }
    keep(text, sentence.start, sentence.start + sentence.length, out);
}

} // namespace

QList<Sentence> splitSentences(QStringView text)
{
    QList<Sentence> pieces;
    qsizetype start = 0;
    int quoteDepth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isLineBreak(c)) {
            quoteDepth = 0;
            if (lineEndsSentence(text, start, i)) {
                keep(text, start, i, pieces);
                start = afterLineBreak(text, i);
            }
            i = afterLineBreak(text, i) - 1;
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
        keepInPieces(text, sentence, sentences);
    }
    return sentences;
}

} // namespace reader
