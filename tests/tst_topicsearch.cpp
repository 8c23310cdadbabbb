// Finding text across every topic: hits, case, blanks, topics that fail to load.
#include "platform/core/exceptions.h"
#include "topics/topicsearch.h"

#include <QTest>

using topics::TopicSearch;
using Found = QList<std::pair<int, int>>; // topic number, number of hits

namespace {

// A small handbook of five topics; topic 3 has no text.
QString fixtureTopic(int number)
{
    // The hit counts in find_data() are tallied from these strings, and the snippet test relies on
    // an offset in topic 1, so editing a text means recounting. Topic 3 throws, and a search has
    // to carry on past it to reach topics 4 and 5.
    switch (number) {
    case 1: return u"1 Fire?\r\n\r\nCall 119 at once. fire, FIRE!\r\n"_qs;
    case 2: return u"2 电梯？\r\n\r\n不要乘电梯。电梯会停。\r\n"_qs;
    case 4: return u"4 Nothing here\r\n"_qs;
    case 5: return u"5 aaaa\r\n"_qs;
    default: throw platform::EResNotFound(u"Resource_%1"_qs.arg(number));
    }
}

} // namespace

class TestTopicSearch : public QObject
{
    Q_OBJECT

private slots:
    void find_data();
    void find();
    void snippetShowsTheFirstHitOnOneLine();
    void textsAreLoadedOnce();
};

void TestTopicSearch::find_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<Found>("found");
    QTest::newRow("Chinese word") << u"电梯"_qs << Found{{2, 3}};
    QTest::newRow("Latin, lower case") << u"fire"_qs << Found{{1, 3}};
    QTest::newRow("Latin, upper case") << u"FIRE"_qs << Found{{1, 3}};
    QTest::newRow("in one topic only") << u"nothing"_qs << Found{{4, 1}};
    QTest::newRow("digits") << u"119"_qs << Found{{1, 1}};
    // Four letters give two hits, at the first and third a; counting overlaps would give three.
    QTest::newRow("hits do not overlap") << u"aa"_qs << Found{{5, 2}};
    // Topic 1 has one e each in Fire, once, fire and FIRE; topic 4 has two in here. The lists are
    // compared in order, so lower topic numbers must come first.
    QTest::newRow("in several topics") << u"e"_qs << Found{{1, 4}, {4, 2}};
    QTest::newRow("no hit") << u"flood"_qs << Found{};
    QTest::newRow("blanks only") << u"   "_qs << Found{};
    QTest::newRow("empty") << QString() << Found{};
    // The later fire is followed by a comma, so only the title matches.
    QTest::newRow("across a line break") << u"Fire?\r\n"_qs << Found{{1, 1}};
}

void TestTopicSearch::find()
{
    QFETCH(QString, query);
    QFETCH(Found, found);
    TopicSearch search(&fixtureTopic, 5);
    Found actual;
    for (const auto &match : search.find(query))
        actual.append({match.number, int(match.positions.size())});
    QCOMPARE(actual, found);
}

void TestTopicSearch::snippetShowsTheFirstHitOnOneLine()
{
    TopicSearch search(&fixtureTopic, 5);
    const auto matches = search.find(u"119"_qs);
    QCOMPARE(matches.size(), 1);
    // Offsets count from zero over the whole text: the title and two line breaks take 11
    // characters, "Call " five more.
    QCOMPARE(matches[0].positions, QList<qsizetype>{16});
    const QString &snippet = matches[0].snippet;
    QVERIFY2(snippet.contains(u"Call 119 at once"_qs), qPrintable(snippet));
    QVERIFY(!snippet.contains(u'\r') && !snippet.contains(u'\n'));
    QVERIFY(snippet.startsWith(u'…') && snippet.endsWith(u'…'));
}

void TestTopicSearch::textsAreLoadedOnce()
{
    int loads = 0;
    TopicSearch search(
        [&](int number) {
            // Counted before the fixture can throw, so the failed load of topic 3 is included.
            ++loads;
            return fixtureTopic(number);
        },
        5);
    QCOMPARE(loads, 0); // nothing is loaded before the first search
    search.find(u"fire"_qs);
    search.find(u"电梯"_qs);
    // Loading afresh for each search would give ten; five also means that topic 3 is not tried
    // again after failing.
    QCOMPARE(loads, 5);
}

QTEST_APPLESS_MAIN(TestTopicSearch)
#include "tst_topicsearch.moc"
