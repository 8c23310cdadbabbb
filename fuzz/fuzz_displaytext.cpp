// Arbitrary stored bytes through the pipeline the window uses once a topic's resource is found
// (topics::displayTextFromBytes), checking what the reading pane relies on.
#include "topics/displaytext.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "display text property broken: %s\nresult (UTF-16 code units):", what);
    for (const QChar c : text)
        std::fprintf(stderr, " %04x", c.unicode());
    std::fprintf(stderr, "\n");
    std::abort();
}

void check(const QString &text)
{
    // Every line, the last included, ends in CR LF; none is left unterminated.
    if (!text.isEmpty() && !text.endsWith(u"\r\n"))
        fail("non-empty result does not end in CR LF", text);

    // No lone CR or LF: each CR is followed by an LF and each LF follows a CR.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))
            fail("CR without LF", text);
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            fail("LF without CR", text);
    }

    // A NUL ends the stored text, so none is ever shown.
    if (text.contains(QChar(u'\0')))
        fail("NUL in the result", text);

    // Every marker became a break; a replacement never forms a new one.
    if (text.contains(u"<br>"))
        fail("\"<br>\" left in the result", text);

    // Display text is a fixed point of the text step: its lines are re-joined as they are.
    if (topics::toDisplayText(text) != text)
        fail("display text changes when shown again", text);

    // Stored again as UTF-8 with a byte-order mark, it reads back unchanged. Only for well-formed
    // UTF-16: a stored UTF-16 text may hold unpaired surrogates, which pass through its decoder as
    // they are but have no UTF-8 form (Qt's encoder writes a substitute), so there the text must
    // legitimately differ.
    if (text.isValidUtf16()) {
        const QByteArray stored = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        if (topics::displayTextFromBytes(stored) != text)
            fail("UTF-8 round trip changes the result", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    check(topics::displayTextFromBytes(bytes));
    return 0;
}
