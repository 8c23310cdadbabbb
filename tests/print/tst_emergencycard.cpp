// The emergency card's text: how its content file is read, and that the words it shares with the
// topics read the same in both, so that neither is changed without the other.
#include "platform/core/exceptions.h"
#include "print/emergencycard.h"
#include "topics/topicstore.h"

#include <QTest>

using reader::CardSection;

// Qt Test runs each slot ending in _data first and feeds its rows to the slot named without that
// ending. The parsing tests use sources written here, while the quote tests read the shipped card.
class TestEmergencyCard : public QObject
{
    Q_OBJECT

private slots:
    void readsSectionsAndMarks();
    void refusesBrokenLines_data();
    void refusesBrokenLines();
    void quotesReadAsInTheirTopics_data();
    void quotesReadAsInTheirTopics();
    void sharedAdviceIsQuoted_data();
    void sharedAdviceIsQuoted();

private:
    // Loads and parses anew on every call, so no test depends on what another did with the card.
    static reader::EmergencyCard shippedCard()
    {
        return reader::parseEmergencyCard(reader::loadEmergencyCardText());
    }
};

void TestEmergencyCard::readsSectionsAndMarks()
{
    // A heading holds title, topics and layout between bars. The second heading leaves the layout
    // out and the third leaves its topics blank, so both defaults are covered along with CR LF
    // breaks, a note and an empty line.
    const reader::EmergencyCard card = reader::parseEmergencyCard(
        u"# a note\r\n卡\r\n第一行\r\n\r\n== 号码 | 34 | numbers\r\n*110* 报警\r\n"
        "== 步骤 | 27、28\r\n- 先{27|跑开，*110*}。\r\n12. 再躲\r\n不带标记\r\n"
        "== 填写 | | fill\r\n住址\r\n"_qs);
    QCOMPARE(card.title, u"卡"_qs);
    QCOMPARE(card.lead, u"第一行"_qs);
    QCOMPARE(card.sections.size(), 3);
    QCOMPARE(card.sections[0].layout, CardSection::Numbers);
    QCOMPARE(card.sections[0].topics, u"34"_qs);
    QCOMPARE(card.sections[0].items[0].text, u"110 报警"_qs);
    // Each pair is a start and a length in the text without its asterisks: 110 starts at 0 and
    // runs for 3.
    QCOMPARE(card.sections[0].items[0].numbers, (QList<std::pair<qsizetype, qsizetype>>{{0, 3}}));

    const CardSection &steps = card.sections[1];
    QCOMPARE(steps.layout, CardSection::Steps);
    QCOMPARE(steps.topics, u"27、28"_qs);
    QCOMPARE(steps.items.size(), 3);
    QCOMPARE(steps.items[0].label, u"•"_qs);
    QCOMPARE(steps.items[0].text, u"先跑开，110。"_qs);
    // Counted after braces, topic number and asterisks are gone: 先跑开， fills 0 to 3, so 110 starts
    // at 4.
    QCOMPARE(steps.items[0].numbers, (QList<std::pair<qsizetype, qsizetype>>{{4, 3}}));
    QCOMPARE(steps.items[0].quotes.size(), 1);
    QCOMPARE(steps.items[0].quotes[0].topic, 27);
    // The quote loses its asterisks too, and the full stop outside the braces is not part of it.
    QCOMPARE(steps.items[0].quotes[0].text, u"跑开，110"_qs);
    QCOMPARE(steps.items[1].label, u"12."_qs);
    QCOMPARE(steps.items[1].text, u"再躲"_qs);
    // A line with neither a dash nor a number is still an item, with an empty label.
    QCOMPARE(steps.items[2].label, QString());

    QCOMPARE(card.sections[2].layout, CardSection::FillIn);
    QCOMPARE(card.sections[2].topics, QString());
    QCOMPARE(card.sections[2].items[0].text, u"住址"_qs);
}

void TestEmergencyCard::refusesBrokenLines_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("message");
    QTest::newRow("unclosed number") << u"卡\n== 节\n拨打 *120"_qs << u"应急卡第 3 行"_qs;
    QTest::newRow("unclosed quote") << u"卡\n== 节\n{36|按压"_qs << u"应急卡第 3 行"_qs;
    QTest::newRow("quote without topic") << u"卡\n== 节\n{按压}"_qs << u"应急卡第 3 行"_qs;
    QTest::newRow("closing without opening") << u"卡\n== 节\n按压}"_qs << u"应急卡第 3 行"_qs;
    QTest::newRow("unknown layout") << u"卡\n== 节 | 1 | table\n"_qs << u"应急卡第 2 行"_qs;
    QTest::newRow("no sections") << u"卡\n第一行\n"_qs << u"应急卡没有"_qs;
}

void TestEmergencyCard::refusesBrokenLines()
{
    QFETCH(QString, source);
    QFETCH(QString, message);
    try {
        reader::parseEmergencyCard(source);
        // QFAIL records the failure and returns from the test, so a source that parses cannot
        // pass.
        QFAIL("read without complaint");
    } catch (const platform::Exception &error) {
        // Only the beginning is compared, which leaves the rest of the message free to change.
        QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
    }
}

void TestEmergencyCard::quotesReadAsInTheirTopics_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("quote");
    // The loop binds to a member of the returned card, which keeps the whole temporary alive until
    // the loop ends.
    for (const CardSection &section : shippedCard().sections) {
        for (const reader::CardItem &item : section.items) {
            for (const reader::CardQuote &quote : item.quotes)
                QTest::newRow(qPrintable(quote.text)) << quote.topic << quote.text;
        }
    }
}

// Every word the card shares with a topic stands in that topic exactly so.
void TestEmergencyCard::quotesReadAsInTheirTopics()
{
    QFETCH(int, topic);
    QFETCH(QString, quote);
    const QString text = topics::LoadTopicText(topic);
    // The match is exact, punctuation included, and the display text has CR LF at its line breaks,
    // so words the topic splits over two lines do not match a quote written on one.
    QVERIFY2(text.contains(quote),
             qPrintable(u"topic %1 does not say what the card quotes: %2"_qs.arg(topic).arg(quote)));
}

void TestEmergencyCard::sharedAdviceIsQuoted_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("texting 12110 with the area code")
        << 34 << QStringList{u"12110加本地区号的后三位"_qs};
    QTest::newRow("the address first") << 34 << QStringList{u"先说地址"_qs};
    QTest::newRow("what happened") << 34 << QStringList{u"讲明发生了什么"_qs};
    QTest::newRow("staying on the line") << 34 << QStringList{u"不要先挂电话"_qs};
    // Both phrases must be quoted from topic 36, though they may stand in different quotes.
    QTest::newRow("chest compressions") << 36 << QStringList{u"5到6厘米"_qs, u"100到120次"_qs};
    QTest::newRow("breathing that is not normal") << 36 << QStringList{u"不算正常呼吸"_qs};
    QTest::newRow("the defibrillator") << 36 << QStringList{u"AED"_qs};
    QTest::newRow("across the wind") << 30 << QStringList{u"先横着风走"_qs};
}

// Where the card gives the same advice as a topic, it quotes the topic: a card that words it
// anew (and could drift from the topic) fails here.
void TestEmergencyCard::sharedAdviceIsQuoted()
{
    QFETCH(int, topic);
    QFETCH(QStringList, words);
    QStringList quoted;
    for (const CardSection &section : shippedCard().sections) {
        for (const reader::CardItem &item : section.items) {
            for (const reader::CardQuote &quote : item.quotes) {
                // The same words quoted from another topic do not count.
                if (quote.topic == topic)
                    quoted.append(quote.text);
            }
        }
    }
    for (const QString &word : words) {
        // A phrase may be part of a longer quote but must lie within a single one. With no quotes
        // for the topic, any_of is false and the row fails.
        QVERIFY2(std::any_of(quoted.cbegin(), quoted.cend(),
                             [&](const QString &quote) { return quote.contains(word); }),
                 qPrintable(u"no quote of topic %1 holds %2: %3"_qs.arg(topic).arg(word).arg(
                     quoted.join(u" / "))));
    }
}

QTEST_APPLESS_MAIN(TestEmergencyCard)
#include "tst_emergencycard.moc"
