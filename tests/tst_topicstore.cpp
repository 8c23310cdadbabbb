// Topic number -> resource -> display text, against the shipped texts and a fixture store.
#include "platform/core/exceptions.h"
#include "platform/core/resourcestream.h"
#include "topics/topicstore.h"

#include <QFile>
#include <QTest>

using platform::ResourceStream;
using topics::LoadTopicText;

// Checks the lookup at two levels, raw bytes through ResourceStream and display text through
// LoadTopicText. Both read from a root shared by the whole process, so tests that need the small
// fixture store switch the root themselves and the others count on finding the shipped one.
class TestTopicStore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, which undoes a switch to the
    // fixture store made by the test before.
    void init() { ResourceStream::setRoot(m_shippedRoot); }

    void shippedTopic_data();
    void shippedTopic();
    void shippedBytesUnchanged();
    void notFound_data();
    void notFound();
    void lookupIgnoresCase_data();
    void lookupIgnoresCase();
    void fixtureTexts();

private:
    // Read while the test object is constructed, before any test can call setRoot(), so it holds
    // the root the program starts with.
    const QString m_shippedRoot = ResourceStream::root();
};

void TestTopicStore::shippedTopic_data()
{
    QTest::addColumn<int>("number");
    for (int n = 1; n <= 39; ++n)
        QTest::addRow("topic %d", n) << n;
}

void TestTopicStore::shippedTopic()
{
    QFETCH(int, number);
    const QString text = LoadTopicText(number);
    // The space after the number matters: without it, topic 1 would also accept a text starting
    // with 10.
    QVERIFY2(text.startsWith(QString::number(number) + u' '), qPrintable(text.left(20)));
    // Every text ends in exactly one line break, but topic 34, whose last line is empty.
    const QString ending = number == 34 ? u"\r\n\r\n"_qs : u"\r\n"_qs;
    QVERIFY(text.endsWith(ending));
    // One more line break before the expected ending would mean an extra blank line, so this pins
    // the exact count.
    QVERIFY(!text.endsWith(u"\r\n"_qs + ending));
    QCOMPARE(LoadTopicText(number), text); // nothing kept between calls changes the result
}

void TestTopicStore::shippedBytesUnchanged()
{
    QFile file(QStringLiteral(QUILLMERE_SOURCE_DIR "/content/topics/") +
               QString::asprintf(QUILLMERE_TOPIC_FILE_PATTERN, 36));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compares raw bytes with the source file, so a change of encoding or line endings on the way
    // into the resources shows up here.
    QCOMPARE(ResourceStream(u"Resource_36"_qs).bytes(), file.readAll());
}

void TestTopicStore::notFound_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("message");
    QTest::newRow("0") << 0 << u"Resource Resource_0 not found"_qs;
    // One past the last shipped topic, 39.
    QTest::newRow("40") << 40 << u"Resource Resource_40 not found"_qs;
    QTest::newRow("negative") << -3 << u"Resource Resource_-3 not found"_qs;
}

void TestTopicStore::notFound()
{
    QFETCH(int, number);
    QFETCH(QString, message);
    try {
        LoadTopicText(number);
        // Without this, a call that returns normally would let the test pass.
        QFAIL("no error raised");
    } catch (const platform::EResNotFound &error) {
        QCOMPARE(error.message(), message);
    }
}

void TestTopicStore::lookupIgnoresCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("as built") << u"Resource_1"_qs;
    QTest::newRow("lower") << u"resource_1"_qs;
    QTest::newRow("upper") << u"RESOURCE_1"_qs;
    QTest::newRow("mixed") << u"rEsOuRcE_1"_qs;
}

void TestTopicStore::lookupIgnoresCase()
{
    QFETCH(QString, name);
    // Stays in force until init() runs again.
    ResourceStream::setRoot(u":/fixtures/store"_qs);
    QCOMPARE(ResourceStream(name).bytes(), QByteArray("first\r\n"));
}

void TestTopicStore::fixtureTexts()
{
    ResourceStream::setRoot(u":/fixtures/store"_qs);
    QCOMPARE(LoadTopicText(1), u"first\r\n"_qs);
    // An empty resource is a valid topic with empty text, unlike topic 4 below, which is absent
    // and throws.
    QCOMPARE(LoadTopicText(2), QString()); // zero bytes: no lines
    QCOMPARE(LoadTopicText(3), u"third\r\nline\r\n"_qs);
    QVERIFY_THROWS_EXCEPTION(platform::EResNotFound, LoadTopicText(4));
    // A directory of the root is not a resource.
    QVERIFY_THROWS_EXCEPTION(platform::EResNotFound, ResourceStream(u"."_qs));
}

QTEST_APPLESS_MAIN(TestTopicStore)
#include "tst_topicstore.moc"
