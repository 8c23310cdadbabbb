// Stored bytes -> display text: decoding, line splitting and joining, and the "<br>" marker.
#include "platform/core/exceptions.h"
#include "topics/displaytext.h"

#include <QTest>

#include <iterator>

using topics::displayTextFromBytes;

class TestDisplayText : public QObject
{
    Q_OBJECT

private slots:
    void displayText_data();
    void displayText();
};

void TestDisplayText::displayText_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("expected");

    // A literal's bytes, NULs included, without the one that ends it. clang-tidy takes the
    // literals holding a NUL for truncated ones; they are not (NOLINT below).
    auto bytes = [](const auto &literal) { return QByteArray(literal, std::size(literal) - 1); };

    // Code page 936 without a mark, on every system: "你好" and "安全".
    QTest::newRow("cp936") << QByteArray("\xC4\xE3\xBA\xC3") << u"你好\r\n"_qs;
    QTest::newRow("cp936 heading, empty line, paragraph")
        << QByteArray("1 \xC4\xE3\xBA\xC3?\r\n\r\n\xB0\xB2\xC8\xAB")
        << u"1 你好?\r\n\r\n安全\r\n"_qs;
    // Byte-order marks choose the decoding and are skipped.
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF\xE4\xBD\xA0\xE5\xA5\xBD") << u"你好\r\n"_qs;
    QTest::newRow("UTF-16 LE mark") << bytes("\xFF\xFE`O}Y") << u"你好\r\n"_qs;
    QTest::newRow("UTF-16 BE mark") << bytes("\xFE\xFFO`Y}") << u"你好\r\n"_qs;
    QTest::newRow("UTF-8 mark twice keeps the second")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << u"\uFEFFx\r\n"_qs;
    // Line breaks.
    QTest::newRow("lone CR") << QByteArray("a\rb") << u"a\r\nb\r\n"_qs;
    QTest::newRow("lone LF") << QByteArray("a\nb") << u"a\r\nb\r\n"_qs;
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << u"a\r\n\r\nb\r\n"_qs;
    QTest::newRow("no final break gains one") << QByteArray("a\r\nb") << u"a\r\nb\r\n"_qs;
    QTest::newRow("one final break kept") << QByteArray("a\r\nb\r\n") << u"a\r\nb\r\n"_qs;
    QTest::newRow("two final breaks: last line empty")
        << QByteArray("a\r\n\r\n") << u"a\r\n\r\n"_qs;
    QTest::newRow("only a break") << QByteArray("\r\n") << u"\r\n"_qs;
    QTest::newRow("zero bytes") << QByteArray() << QString();
    // NOLINTNEXTLINE(bugprone-string-literal-with-embedded-nul)
    QTest::newRow("NUL ends the text") << bytes("ab\0cd\r\nef") << u"ab\r\n"_qs;
    // NOLINTNEXTLINE(bugprone-string-literal-with-embedded-nul)
    QTest::newRow("NUL first") << bytes("\0ab") << QString();
    // The marker.
    QTest::newRow("marker") << QByteArray("a<br>b") << u"a\r\nb\r\n"_qs;
    QTest::newRow("two markers") << QByteArray("a<br><br>b") << u"a\r\n\r\nb\r\n"_qs;
    QTest::newRow("upper-case marker unchanged") << QByteArray("a<BR>b") << u"a<BR>b\r\n"_qs;
    QTest::newRow("replaced text not scanned again") << QByteArray("<b<br>r>") << u"<b\r\nr>\r\n"_qs;
    QTest::newRow("marker at a line end") << QByteArray("a<br>\r\nb") << u"a\r\n\r\nb\r\n"_qs;
    // Malformed bytes become the decoder's substitute; nothing is lost silently.
    QTest::newRow("cp936 lead byte alone at the end") << QByteArray("A\xC4") << u"A\uFFFD\r\n"_qs;
    QTest::newRow("cp936 lead byte before a break") << QByteArray("A\xC4\r\nB")
                                                    << u"A\uFFFD\r\nB\r\n"_qs;
    QTest::newRow("cp936 invalid byte") << QByteArray("A\xFF") << u"A\uF8F5\r\n"_qs;
    QTest::newRow("UTF-8 incomplete at the end")
        << QByteArray("\xEF\xBB\xBF" "A\xE4\xBD") << u"A\uFFFD\uFFFD\r\n"_qs;
    // NOLINTNEXTLINE(bugprone-string-literal-with-embedded-nul)
    QTest::newRow("UTF-16 odd byte at the end") << bytes("\xFF\xFE" "A\0B") << u"A\uFFFD\r\n"_qs;
}

void TestDisplayText::displayText()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, expected);
    QCOMPARE(displayTextFromBytes(stored), expected);
}

QTEST_APPLESS_MAIN(TestDisplayText)
#include "tst_displaytext.moc"
