// How text is cut into the sentences read aloud one by one.
#include "speech/sentences.h"

#include <QTest>

class TestSentences : public QObject
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void positionsPointIntoTheText();
};

void TestSentences::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("sentences");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("blank lines only") << u"\n \n\u3000\n"_qs << QStringList();
    QTest::newRow("each terminator")
        << u"关门。关窗！为什么？先断电；再撤离"_qs
        << QStringList{u"关门。"_qs, u"关窗！"_qs, u"为什么？"_qs, u"先断电；"_qs, u"再撤离"_qs};
    QTest::newRow("line ends, blank lines skipped, space trimmed")
        << u"标题\n\n  第一行\r\n\u3000第二行。  \n"_qs
        << QStringList{u"标题"_qs, u"第一行"_qs, u"第二行。"_qs};
    QTest::newRow("terminator run and closing bracket stay")
        << u"真的吗？！（见上。）下一句。"_qs
        << QStringList{u"真的吗？！"_qs, u"（见上。）"_qs, u"下一句。"_qs};
    QTest::newRow("no split inside quotes")
        << u"他喊：“着火了！快跑”，大家撤离。然后报警。"_qs
        << QStringList{u"他喊：“着火了！快跑”，大家撤离。"_qs, u"然后报警。"_qs};
    QTest::newRow("quote that ends a sentence")
        << u"牌子上写着“禁止入内。”请绕行。"_qs
        << QStringList{u"牌子上写着“禁止入内。”"_qs, u"请绕行。"_qs};
    QTest::newRow("open quote ends at its line")
        << u"他说“快跑。\n下一行。"_qs << QStringList{u"他说“快跑。"_qs, u"下一行。"_qs};
    QTest::newRow("list numbers inside a line stay with their sentence")
        << u"（1）关闭门窗；（2）打开收音机。(3) 不要乘电梯。"_qs
        << QStringList{u"（1）关闭门窗；"_qs, u"（2）打开收音机。"_qs, u"(3) 不要乘电梯。"_qs};
    QTest::newRow("list number alone on its line joins the next")
        << u"（1）\n用湿毛巾捂住口鼻。\n(２)\n\n低姿撤离。"_qs
        << QStringList{u"（1）\n用湿毛巾捂住口鼻。"_qs, u"(２)\n\n低姿撤离。"_qs};
    QTest::newRow("ellipsis and commas do not split")
        << u"水、食物、药品……都要准备，别忘了。"_qs
        << QStringList{u"水、食物、药品……都要准备，别忘了。"_qs};
}

void TestSentences::split()
{
    QFETCH(QString, text);
    QFETCH(QStringList, sentences);
    QStringList got;
    for (const reader::Sentence &sentence : reader::splitSentences(text))
        got.append(text.mid(sentence.start, sentence.length));
    QCOMPARE(got, sentences);
}

void TestSentences::positionsPointIntoTheText()
{
    const QString text = u"  一。\n\n二！"_qs;
    const QList<reader::Sentence> expected{{2, 2}, {6, 2}};
    QCOMPARE(reader::splitSentences(text), expected);
}

QTEST_APPLESS_MAIN(TestSentences)
#include "tst_sentences.moc"
