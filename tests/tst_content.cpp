// The shipped handbook: every rule a program can check of the 39 stored texts and of the
// introduction. Failures name the topic and the line.
#include "lib/codepage936encoder.h"
#include "platform/core/codepage936.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Reads the content files straight from the source tree and holds them to rules of encoding,
// layout, size and wording. The helpers below return raw bytes, decoded text or the list's rows,
// and the tests read through them afresh, so the tests share no state but this path and can run in
// any order. A function ending in _data fills a table, and Qt Test runs the test of the same name
// once for each of its rows. A topic that cannot be read comes back empty, which topic() rejects.
const QString kSourceDir = QStringLiteral(QUILLMERE_SOURCE_DIR);

// Opened without QIODevice::Text, so CR LF reaches the line-end checks unchanged. An unreadable
// file and an empty one give the same empty result; a caller that must not accept that checks for
// it.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file name pattern comes from the build and is used again in topicTextByIconv(), which keeps
// each stored topic paired with its UTF-8 copy.
QString topicPath(int n)
{
    return kSourceDir + u"/content/topics/"_qs + QString::asprintf(QUILLMERE_TOPIC_FILE_PATTERN, n);
}

// The topic as iconv decoded it when building, in UTF-8.
QString topicTextByIconv(int n)
{
    // A missing copy gives an empty string, which cannot equal the decoded text in topic(), since
    // the bytes there are already known not to be empty.
    const QString name = u'/' + QString::asprintf(QUILLMERE_TOPIC_FILE_PATTERN, n);
    return QString::fromUtf8(readFile(QStringLiteral(QUILLMERE_TOPICS_UTF8_DIR) + name));
}

// Line breaks stay CR LF in the result, so a phrase looked up in it is found only where it stands
// whole on one line.
QString topicText(int n)
{
    return platform::decodeCodePage936(readFile(topicPath(n)));
}

// The topic list's rows, as the window's form stores them.
QStringList storedRows()
{
    // A form that cannot be read yields no rows; topic_data() notices by the count.
    QXmlStreamReader xml(readFile(kSourceDir + u"/src/Unit1.ui.in"_qs));
    QStringList rows;
    int listDepth = 0; // element depth inside the list's widget element, 0 outside it
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // Every element opened inside the list adds one level: item is 2, property 3, string
            // 4. A string in a property of the list itself sits at depth 3 and is not taken for a
            // row.
            if (listDepth > 0)
                ++listDepth;
            else if (xml.name() == u"widget" && xml.attributes().value(u"name"_qs) == u"ListBox1")
                listDepth = 1;
            if (listDepth == 4 && xml.name() == u"string") { // widget > item > property > string
                rows.append(xml.readElementText()); // reads through the end element
                // The end element is already consumed, so the branch below never sees it and the
                // level must come off here. Otherwise the next row's string would be counted at
                // depth 5 and missed.
                --listDepth;
            }
        } else if (xml.isEndElement() && listDepth > 0) {
            // The list's own end element brings the depth back to 0, so the items of later widgets
            // are ignored.
            --listDepth;
        }
    }
    return rows;
}

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared; a
// function not declared there is not run.
class TestContent : public QObject
{
    Q_OBJECT

private slots:
    void topic_data();
    void topic();
    void sizes();
    void bothQuestionMarks();
    void introduction();
    void adviceKept_data();
    void adviceKept();
    void adviceGone_data();
    void adviceGone();
};

// Pairs topics and rows by position alone: topic n goes with the nth row of the list.
void TestContent::topic_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("row");
    const QStringList rows = storedRows();
    // A failed comparison leaves the function, so this also keeps rows[n - 1] within bounds in the
    // loop.
    QCOMPARE(rows.size(), 39);
    for (int n = 1; n <= 39; ++n)
        QTest::addRow("topic %d", n) << n << rows[n - 1];
}

// Goes from raw bytes to decoded text to single lines. Each failed check returns at once, so the
// later steps can rely on what the earlier ones established.
void TestContent::topic()
{
    QFETCH(int, number);
    QFETCH(QString, row);
    const QByteArray bytes = readFile(topicPath(number));
    QVERIFY2(!bytes.isEmpty(), qPrintable(topicPath(number)));

    // Code page 936 with no mark, every byte sequence valid: decoding and encoding again gives
    // the same bytes, and nothing decodes to a substitute.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF") && !bytes.startsWith("\xFF\xFE") &&
            !bytes.startsWith("\xFE\xFF"));
    // UTF-16 without a mark would be caught here: the ASCII digits and the blank of the heading
    // carry a zero byte in it.
    QVERIFY(!bytes.contains('\0'));
    const QString text = platform::decodeCodePage936(bytes);
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
    // Bytes outside the code page's assigned characters decode to private-use characters.
    QVERIFY(std::none_of(text.cbegin(), text.cend(),
                         [](QChar c) { return c.category() == QChar::Other_PrivateUse; }));
    // The encoder returns an optional; one without a value equals no byte array, so a character
    // that cannot be encoded fails here too.
    QCOMPARE(testlib::encodeCodePage936(text), bytes);
    // Another converter's reading of the same bytes: a mistake the decoder and the encoder above
    // share would pass the round trip, not this.
    QCOMPARE(text, topicTextByIconv(number));
    QVERIFY(!text.contains(u"<br>"_qs, Qt::CaseInsensitive));

    // Lines end in CR LF only.
    QCOMPARE(QString(text).remove(u"\r\n"_qs).count(u'\r'), 0);
    // With the pairs taken out, only strays are left: "a\r\nb\nc" becomes "ab\nc", and its one LF
    // fails.
    QCOMPARE(QString(text).remove(u"\r\n"_qs).count(u'\n'), 0);
    if (number == 34)
        QVERIFY2(text.endsWith(u"\r\n\r\n"_qs) && !text.endsWith(u"\r\n\r\n\r\n"_qs),
                 "must end with exactly two line breaks");
    else
        QVERIFY2(!text.endsWith(u"\r\n"_qs), "must end without a line break");

    // Splitting "a\r\n\r\n" gives "a", "" and "". Topic 34 drops the last of these, which stands
    // for no line of the text.
    QStringList lines = text.split(u"\r\n"_qs);
    if (number == 34)
        lines.removeLast(); // the split after the final break

    // Heading: the number, a blank, the row's question, a question mark.
    static const QRegularExpression heading(u"^(\\d+) (.+)[？?]$"_qs);
    // lines[0] is there even for a text without breaks, since a split returns at least one part.
    const auto match = heading.match(lines[0]);
    QVERIFY2(match.hasMatch(), qPrintable(u"line 1: "_qs + lines[0]));
    QCOMPARE(match.captured(1), QString::number(number));
    // The section is everything after the row's first dot, further dots included. The row has to
    // come without the closing question mark, which the heading's pattern leaves out of the
    // capture: "7.abc" agrees with "7 abc?".
    QCOMPARE(match.captured(2), row.section(u'.', 1));
    // The size is tested first, so lines[1] is not reached in a text of one line.
    QVERIFY2(lines.size() >= 3 && lines[1].isEmpty(), "line 2 must be empty");

    // Paragraphs separated by single empty lines; no trailing blanks.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString where = u"line %1"_qs.arg(i + 1);
        const bool finalEmptyLine = number == 34 && i == lines.size() - 1;
        QVERIFY2(!(lines[i].isEmpty() && lines[i - 1].isEmpty()) || finalEmptyLine,
                 qPrintable(where + u": two empty lines in a row"_qs));
        // trimmed() takes blanks off both ends and counts the full-width space as one, so a
        // paragraph indented in the Chinese manner fails too.
        QVERIFY2(lines[i] == lines[i].trimmed(), qPrintable(where + u": blanks at an end"_qs));
    }
}

// The total ties down all the topics together: an edit that changes any topic's length means new
// figures here.
void TestContent::sizes()
{
    // Sizes of the stored texts: 180 bytes (topic 38) to 2,862 (topic 36), 21,230 in all; only
    // topics 13 and 36 are above 1,000 bytes.
    qint64 total = 0;
    // Starting at the largest value makes topic 1 the first smallest, whatever its size.
    qint64 smallest = std::numeric_limits<qint64>::max();
    int smallestTopic = 0;
    for (int n = 1; n <= 39; ++n) {
        // A missing file has size 0, so it would become the smallest topic and fail below.
        const qint64 size = QFileInfo(topicPath(n)).size();
        total += size;
        // Strictly less, so the lower number wins a tie: an earlier topic of 180 bytes as well
        // would take the place of 38 and fail.
        if (size < smallest) {
            smallest = size;
            smallestTopic = n;
        }
        if (n != 13 && n != 36)
            QVERIFY2(size <= 1000, qPrintable(u"topic %1: %2 bytes"_qs.arg(n).arg(size)));
    }
    QCOMPARE(QFileInfo(topicPath(13)).size(), 2038);
    QCOMPARE(QFileInfo(topicPath(36)).size(), 2862);
    QCOMPARE(QFileInfo(topicPath(38)).size(), 180);
    QCOMPARE(smallestTopic, 38);
    QCOMPARE(total, 21230);
    // Catches a stray file left beside the topics, which the numbered loop would not see.
    QCOMPARE(QDir(kSourceDir + u"/content/topics"_qs).entryList(QDir::Files).size(), 39);
}

// topic() accepts either mark in a heading; this test makes sure that both forms really occur, so
// turning them all into one form fails.
void TestContent::bothQuestionMarks()
{
    int fullWidth = 0;
    int ascii = 0;
    for (int n = 1; n <= 39; ++n) {
        const QString firstLine = topicText(n).section(u"\r\n"_qs, 0, 0);
        fullWidth += firstLine.endsWith(u'？');
        ascii += firstLine.endsWith(u'?');
    }
    QVERIFY(fullWidth > 0);
    QVERIFY(ascii > 0);
}

void TestContent::introduction()
{
    // Unlike the topics, this file is stored in UTF-8 with plain LF line breaks.
    QString text = QString::fromUtf8(readFile(kSourceDir + u"/content/introduction.txt"_qs));
    QVERIFY(!text.isEmpty());
    // Though stored in UTF-8, the text may use only characters that code page 936 can hold.
    QVERIFY(testlib::encodeCodePage936(text).has_value());
    // Without this the final newline would add an empty 24th entry to the split. Only one is taken
    // off, so a second still fails the count.
    if (text.endsWith(u'\n'))
        text.chop(1);
    const QStringList lines = text.split(u'\n');
    QCOMPARE(lines.size(), 23);
    QList<qsizetype> empty;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) {
            empty.append(i);
            continue;
        }
        QVERIFY2(lines[i].size() <= 25, qPrintable(u"line %1 is too long"_qs.arg(i + 1)));
        // A line inside a paragraph must have 18 to 25 characters; the last one of a paragraph may
        // be shorter. The end of the list is tested first, so lines[i + 1] stays in range.
        const bool lastOfParagraph = i + 1 == lines.size() || lines[i + 1].isEmpty();
        QVERIFY2(lastOfParagraph || lines[i].size() >= 18,
                 qPrintable(u"line %1 is broken too early"_qs.arg(i + 1)));
    }
    // Three paragraphs, separated by single empty lines.
    QCOMPARE(empty.size(), 2);
    // Empty entries at 7 and 15 pass. At 7 and 8 they would be neighbours, and at 0 or 22 they
    // would open or close the text; both fail.
    QVERIFY(empty[0] > 0 && empty[1] > empty[0] + 1 && empty[1] < lines.size() - 1);
}

// Advice a first-aid and safety reading settled, held so that it stays: the topic says `word`,
// and where it also says `later`, only after `word` (what to do first, or what outweighs what).
void TestContent::adviceKept_data()
{
    // An empty `later` means that only the presence of `word` is checked. Row names begin with the
    // topic number, so a failure shows which text to open.
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("later");
    QTest::newRow("36: CPR before burns") << 36 << u"心肺复苏"_qs << u"烧伤"_qs;
    QTest::newRow("36: CPR before fractures") << 36 << u"心肺复苏"_qs << u"骨折"_qs;
    QTest::newRow("36: brush dry chemicals off before rinsing")
        << 36 << u"掸掉"_qs << u"大量流动清水"_qs;
    for (const int n : {14, 15, 17})
        QTest::addRow("%d: burning clothes, roll before undressing", n)
            << n << u"就地打滚"_qs << u"脱"_qs;
    for (const int n : {13, 14, 20})
        QTest::addRow("%d: trapped by fire, never a windowless corner", n)
            << n << u"没有窗户"_qs << QString();
    for (const int n : {25, 26})
        QTest::addRow("%d: seats stop no bullet", n) << n << u"座椅挡不住子弹"_qs << QString();
    QTest::newRow("34: traffic accidents") << 34 << u"122"_qs << QString();
    QTest::newRow("38: religion is no ground") << 38 << u"宗教"_qs << QString();
    QTest::newRow("36: compression depth") << 36 << u"5到6厘米"_qs << QString();
    QTest::newRow("36: compression rate") << 36 << u"每分钟100到120次"_qs << QString();
    QTest::newRow("36: untrained bystanders press too") << 36 << u"没学过的人也要按"_qs << QString();
    QTest::newRow("36: gasps are not breathing") << 36 << u"不算正常呼吸"_qs << QString();
    QTest::newRow("36: tourniquet 5 to 7 cm above the wound") << 36 << u"5到7厘米"_qs << QString();
    QTest::newRow("36: septic tanks") << 36 << u"化粪池"_qs << QString();
    for (const int n : {23, 34})
        QTest::addRow("%d: texting the police", n) << n << u"12110"_qs << QString();
    for (const int n : {29, 30})
        QTest::addRow("%d: across the wind, then into it", n) << n << u"横着风"_qs << u"迎着风"_qs;
    for (const int n : {30, 31, 33})
        QTest::addRow("%d: contaminated clothes, not over the head", n)
            << n << u"不要从头上脱"_qs << QString();
    QTest::newRow("30: eyes rinsed long enough") << 30 << u"至少十五分钟"_qs << QString();
    QTest::newRow("31: iodised salt does not protect") << 31 << u"碘盐"_qs << QString();
    for (const int n : {27, 28})
        QTest::addRow("%d: police see empty hands", n) << n << u"空着的双手"_qs << QString();
    QTest::newRow("12: injuries, an ambulance") << 12 << u"120"_qs << QString();
    QTest::newRow("18: underground, the fire-door stairwell") << 18 << u"防火门"_qs << QString();
    // A topic that never says 110 passes. The match is on plain text, so 12110 ahead of the first
    // 119 fails as well, because it contains 110.
    for (const int n : {13, 15, 16, 18, 20, 21, 22})
        QTest::addRow("%d: fire, 119 before 110", n) << n << u"119"_qs << u"110"_qs;
    for (const int n : {8, 22})
        QTest::addRow("%d: lifts, not escalators", n) << n << u"垂直电梯"_qs << QString();
    QTest::newRow("37: the alarm button and a call") << 37 << u"119"_qs << QString();
    QTest::newRow("37: the defibrillator") << 37 << u"自动体外除颤器"_qs << QString();
    QTest::newRow("37: the defibrillator once breathing is not normal")
        << 37 << u"没有正常呼吸"_qs << QString();
    QTest::newRow("36: CPR once breathing is not normal") << 36 << u"一旦不正常"_qs << QString();
    for (const QString &word :
         {u"拧紧到不再出血"_qs, u"不要自己松开"_qs, u"宽布条"_qs, u"不要用细绳或铁丝"_qs})
        QTest::addRow("36: tourniquet, %s", qPrintable(word)) << 36 << word << QString();
    for (const int n : {13, 36})
        QTest::addRow("%d: burns, warm while cooling", n)
            << n << u"冲水时要给身体其他地方保暖"_qs << QString();
    // Said one way wherever it appears, so that it can be quoted elsewhere word for word.
    for (const int n : {23, 27, 28, 34})
        QTest::addRow("%d: 12110 with the area code", n)
            << n << u"短信报警发到12110加本地区号的后三位，比如北京发到12110010。"_qs << QString();
    QTest::newRow("23: the phone silenced before texting") << 23 << u"静音"_qs << u"发短信"_qs;
    for (const int n : {11, 19, 28, 34})
        QTest::addRow("%d: the address first", n)
            << n << u"先说地址：哪条街几号，哪个小区或单位，几号楼，再说几层几号房。"_qs << QString();
    for (const int n : {8, 22})
        QTest::addRow("%d: the live rail", n) << n << u"供电轨带电"_qs << QString();
    QTest::newRow("18: on up from the stairwell") << 18 << u"往上走到地面"_qs << QString();
    QTest::newRow("35: trapped people, 119") << 35 << u"119"_qs << QString();
    QTest::newRow("30: poisoned people, 120") << 30 << u"120"_qs << QString();
    QTest::newRow("30: cleaned before hospital") << 30 << u"洗干净再去医院"_qs << QString();
    for (const int n : {8, 10, 11, 12})
        QTest::addRow("%d: a second blast", n) << n << u"可能还会再次爆炸"_qs << QString();
    for (const int n : {8, 9, 10, 11, 12})
        QTest::addRow("%d: hidden blast injuries", n) << n << u"没有伤口也要看医生"_qs << QString();
    QTest::newRow("36: bleeding before the breathing check")
        << 36 << u"止血"_qs << u"呼吸是否正常"_qs;
    // The row above is met by any early 止血; this one needs the longer wording of the step itself
    // ahead of 轻拍双肩.
    QTest::newRow("36: the bleeding step before the check step")
        << 36 << u"按压止住大出血"_qs << u"轻拍双肩"_qs;
    QTest::newRow("36: chest recoil") << 36 << u"完全弹回"_qs << QString();
    QTest::newRow("36: breaths for the trained") << 36 << u"每按30次"_qs << QString();
    QTest::newRow("36: moving casualties from a second blast") << 36 << u"再次爆炸"_qs << QString();
    QTest::newRow("29: no smell is no all-clear") << 29 << u"没有气味"_qs << QString();
    QTest::newRow("31: no conditioner") << 31 << u"不用护发素"_qs << QString();
    // The phrase holds both actions in their order, so it needs no `later`.
    QTest::newRow("33: a shower after the hands") << 33 << u"洗手，再洗澡"_qs << QString();
}

void TestContent::adviceKept()
{
    QFETCH(int, number);
    QFETCH(QString, word);
    QFETCH(QString, later);
    const QString text = topicText(number);
    // The first occurrence counts; repeats further down do not matter.
    const qsizetype at = text.indexOf(word);
    QVERIFY2(at >= 0, qPrintable(word + u" is missing"_qs));
    // Only the text ahead of `word` is searched: with `word` at 120, a `later` at 80 fails, while
    // one at 200 or none at all passes. The empty case must be tested first, since every string
    // contains the empty string.
    QVERIFY2(later.isEmpty() || !text.left(at).contains(later),
             qPrintable(later + u" comes before "_qs + word));
}

// Advice the same reading withdrew: no topic (0) or the given topic says it again.
void TestContent::adviceGone_data()
{
    // Only the exact wording is barred, so a phrase should be long enough to leave proper uses
    // alone: 或楼顶 fails in topic 19, but 楼顶 by itself does not.
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("word");
    QTest::newRow("blisters are spelled 水疱") << 0 << u"水泡"_qs;
    QTest::newRow("13: sheltering in a bathroom") << 13 << u"卫生间"_qs;
    QTest::newRow("26: the nearest exit, maybe towards the gunman") << 26 << u"最近的出口"_qs;
    QTest::newRow("33: leaving the scene, spreading what clings") << 33 << u"离开现场"_qs;
    QTest::newRow("36: going into gas with protection") << 36 << u"没有防护"_qs;
    QTest::newRow("a loose dressing instead of pressure") << 0 << u"简单包扎"_qs;
    QTest::newRow("one caller dialling two numbers at once") << 0 << u"同时拨打"_qs;
    QTest::newRow("the call-taker is 接线员") << 0 << u"接警员"_qs;
    QTest::newRow("19: the roof, often locked, as an equal choice") << 19 << u"或楼顶"_qs;
    // The counterpart in adviceKept_data() requires 横着风 in the same two topics, and no 迎着风 before
    // it.
    for (const int n : {29, 30})
        QTest::addRow("%d: 上风, walking straight upwind", n) << n << u"上风"_qs;
    QTest::newRow("37: the defibrillator only once breathing stops") << 37 << u"没了呼吸"_qs;
    QTest::newRow("36: CPR only once breathing stops") << 36 << u"一旦停止"_qs;
    QTest::newRow("11: a hotel's name, shared by a chain") << 11 << u"宾馆名称"_qs;
    QTest::newRow("19: a building's name first") << 19 << u"大楼名称"_qs;
    QTest::newRow("28: a hotel's name first") << 28 << u"宾馆名"_qs;
    QTest::newRow("22: keeping off the track, led along it") << 22 << u"远离轨道"_qs;
    QTest::newRow("18: waiting in the stairwell") << 18 << u"躲进防火门"_qs;
    QTest::newRow("35: trapped people, 110") << 35 << u"失踪或被困"_qs;
    QTest::newRow("30: to hospital unwashed") << 30 << u"有不适尽快就医"_qs;
    // Sentences that ran on, each broken where it now ends.
    QTest::newRow("33: powder sentence runs on") << 33 << u"也不要盖；"_qs;
    // The punctuation is part of the match: 救人，那里 fails, while 救人。那里 passes.
    QTest::newRow("36: septic-tank sentence runs on") << 36 << u"救人，那里"_qs;
    QTest::newRow("13: trapped-room sentence runs on") << 13 << u"窗户的房间，关紧门"_qs;
    for (const QString &word :
         {u"匍匐"_qs, u"洗消"_qs, u"接触史"_qs, u"承重柱"_qs, u"窨井"_qs, u"窥视"_qs, u"号牌"_qs,
          u"驾驶人"_qs, u"藏匿"_qs, u"按医嘱"_qs, u"玻璃幕墙"_qs, u"当地代码"_qs, u"病原体"_qs,
          u"对峙"_qs, u"低姿"_qs, u"疏散指示标志"_qs, u"必要时"_qs})
        QTest::addRow("plain words: no %s", qPrintable(word)) << 0 << word;
}

void TestContent::adviceGone()
{
    QFETCH(int, number);
    QFETCH(QString, word);
    for (int n = 1; n <= 39; ++n) {
        // Number 0 tests all 39 topics and stops at the first that has the phrase; 36 tests topic
        // 36 alone.
        if (number == 0 || number == n)
            QVERIFY2(!topicText(n).contains(word), qPrintable(u"topic %1"_qs.arg(n)));
    }
}

// No application object is created, so a test added here cannot depend on one or on its event
// loop.
QTEST_APPLESS_MAIN(TestContent)
#include "tst_content.moc"
