// The print font for texts the program prints and for text it does not carry characters for: the
// face chosen holds every character and reads each one back unchanged. The Windows program
// carries the print font cut down to the characters of its own texts, so there a character
// outside them must bring in a system face instead.
#include "print/plugin/printfont.h"
#include "topics/topicstore.h"

#include <QApplication>
#include <QFontDatabase>
#include <QRawFont>
#include <QTest>

class TestPrintFont : public QObject
{
    Q_OBJECT

private slots:
    void everyCharacterPrints_data();
    void everyCharacterPrints();
};

void TestPrintFont::everyCharacterPrints_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("topic 13") << topics::LoadTopicText(13);
    QTest::newRow("the last topic") << topics::LoadTopicText(39);
    // Characters no topic, heading or footer holds (typed into the pane, say).
    QTest::newRow("characters the topics lack") << QStringLiteral("鑫淼 Ω");
}

void TestPrintFont::everyCharacterPrints()
{
    QFETCH(QString, text);
    const QFont font = reader::printFont(text);
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
    for (const QChar character : std::as_const(text)) {
        if (!character.isSpace())
            QVERIFY2(raw.supportsCharacter(character),
                     qPrintable(font.family() + QStringLiteral(" lacks ") + character));
    }
    QVERIFY2(reader::readsBackUnchanged(raw, text), qPrintable(font.family()));
}

QTEST_MAIN(TestPrintFont)
#include "tst_printfont.moc"
