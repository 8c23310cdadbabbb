// How text is cut into the sentences read aloud one by one, and what the voice is given for each.
#include "speech/sentences.h"
#include "speech/spokentext.h"

#include <QTest>

// Two functions are tested: splitSentences() returns places in the text, and spokenText() rewrites
// one sentence for the voice. Both use tables, so a new rule usually needs just a new row.
class TestSentences : public QObject
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void positionsPointIntoTheText();
    void spoken_data();
    void spoken();
};

void TestSentences::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("sentences");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("blank lines only") << u"\n \n\u3000\n"_qs << QStringList();
    // The semicolon ends a sentence as well, and the last piece counts although nothing terminates
    // it.
    QTest::newRow("each terminator")
        << u"关门。关窗！为什么？先断电；再撤离"_qs
        << QStringList{u"关门。"_qs, u"关窗！"_qs, u"为什么？"_qs, u"先断电；"_qs, u"再撤离"_qs};
    QTest::newRow("line ends, blank lines skipped, space trimmed")
        << u"标题\n\n  第一行\r\n\u3000第二行。  \n"_qs
        << QStringList{u"标题"_qs, u"第一行"_qs, u"第二行。"_qs};
    // A cut right after the first terminator would leave ！ or ） at the head of the next sentence.
    QTest::newRow("terminator run and closing bracket stay")
        << u"真的吗？！（见上。）下一句。"_qs
        << QStringList{u"真的吗？！"_qs, u"（见上。）"_qs, u"下一句。"_qs};
    // The ！ inside the quotes does not cut, and the closing quote follows an ordinary character,
    // so the sentence runs on to the 。 after 撤离.
    QTest::newRow("no split inside quotes")
        << u"他喊：“着火了！快跑”，大家撤离。然后报警。"_qs
        << QStringList{u"他喊：“着火了！快跑”，大家撤离。"_qs, u"然后报警。"_qs};
    // Unlike the row above, the terminator stands directly before the closing quote, so the
    // sentence ends there and takes the quote mark with it.
    QTest::newRow("quote that ends a sentence")
        << u"牌子上写着“禁止入内。”请绕行。"_qs
        << QStringList{u"牌子上写着“禁止入内。”"_qs, u"请绕行。"_qs};
    // If an unclosed quote stayed open past its line, the text after it would go on being treated
    // as quoted.
    QTest::newRow("open quote ends at its line")
        << u"他说“快跑。\n下一行。"_qs << QStringList{u"他说“快跑。"_qs, u"下一行。"_qs};
    QTest::newRow("list numbers inside a line stay with their sentence")
        << u"（1）关闭门窗；（2）打开收音机。(3) 不要乘电梯。"_qs
        << QStringList{u"（1）关闭门窗；"_qs, u"（2）打开收音机。"_qs, u"(3) 不要乘电梯。"_qs};
    // The number and its item form one range of the text, so the line breaks between them, blank
    // line included, stay in the sentence.
    QTest::newRow("list number alone on its line joins the next")
        << u"（1）\n用湿毛巾捂住口鼻。\n(２)\n\n低姿撤离。"_qs
        << QStringList{u"（1）\n用湿毛巾捂住口鼻。"_qs, u"(２)\n\n低姿撤离。"_qs};
    // One break joins the lines, with LF or CR LF alike. The blank line does end a sentence, even
    // though 要先脱险 has no punctuation after it.
    QTest::newRow("a line break inside a sentence does not end it")
        << u"帮助大家掌握基本的\n应对方法。遇到险情时，\r\n要先脱险\n\n新段落"_qs
        << QStringList{u"帮助大家掌握基本的\n应对方法。"_qs, u"遇到险情时，\r\n要先脱险"_qs,
                       u"新段落"_qs};
    QTest::newRow("a list item on the next line begins a sentence")
        << u"准备物品\n（1）水\n(2) 食物"_qs
        << QStringList{u"准备物品"_qs, u"（1）水"_qs, u"(2) 食物"_qs};
    // 162 characters in all. The cut comes after the comma, giving two pieces of 81.
    QTest::newRow("a long sentence is cut after its last pause")
        << QString(u"很长"_qs.repeated(40) + u"，"_qs + u"很长"_qs.repeated(40) + u"。"_qs)
        << QStringList{u"很长"_qs.repeated(40) + u"，"_qs, u"很长"_qs.repeated(40) + u"。"_qs};
    // 133 characters without a pause. The number takes up characters 116 to 123, so the cut is
    // made before it, giving pieces of 115 and 18.
    QTest::newRow("no pause: cut, but not inside a number")
        << QString(u"字"_qs.repeated(115) + u"12110010"_qs + u"字"_qs.repeated(10))
        << QStringList{u"字"_qs.repeated(115), u"12110010"_qs + u"字"_qs.repeated(10)};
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
    // Start and length, in QString positions: two spaces put 一 at 2, and the two line breaks at 4
    // and 5 put 二 at 6. The window needs exact places to mark the sentence in the pane.
    const QList<reader::Sentence> expected{{2, 2}, {6, 2}};
    QCOMPARE(reader::splitSentences(text), expected);
}

void TestSentences::spoken_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("spoken");
    // Numbers one dials: digit by digit, 1 as 幺.
    QTest::newRow("emergency numbers")
        << u"犯罪拨打110，火灾拨打119，急救拨打120，交通事故拨打122。"_qs
        << u"犯罪拨打幺幺零，火灾拨打幺幺九，急救拨打幺二零，交通事故拨打幺二二。"_qs;
    QTest::newRow("hotlines, one with an area code")
        << u"发短信到12110或12110010，水上遇险拨打12395。"_qs
        << u"发短信到幺二幺幺零或幺二幺幺零零幺零，水上遇险拨打幺二三九五。"_qs;
    QTest::newRow("in brackets, in a list, alone")
        << u"尽快报警（110）；119、110都可以。12110"_qs
        << u"尽快报警（幺幺零）；幺幺九、幺幺零都可以。幺二幺幺零"_qs;
    // The word 拨打 makes any number one to dial, even with a space between them.
    QTest::newRow("any number after a dial word") << u"请拨打 5678 查询"_qs
                                                  << u"请拨打 五六七八 查询"_qs;
    QTest::newRow("full-width digits") << u"拨打１１０"_qs << u"拨打幺幺零"_qs;
    QTest::newRow("digits only") << u"13800138000"_qs << u"幺三八零零幺三八零零零"_qs;
    // Quantities stay quantities, even in the shape of a hotline.
    QTest::newRow("quantities")
        << u"下压5到6厘米，每分钟100到120次，等15分钟，最多看10秒。"_qs
        << u"下压5到6厘米，每分钟100到120次，等15分钟，最多看10秒。"_qs;
    // What follows decides: a measure word such as 条 or 人, or a range, keeps 120 and 110 as
    // quantities.
    QTest::newRow("hotline-shaped quantities")
        << u"第120条，110人，120-130次。"_qs << u"第120条，110人，120-130次。"_qs;
    QTest::newRow("a list number is not dialled") << u"（2）拨打110"_qs
                                                  << u"（2）拨打幺幺零"_qs;
    // The whole part stays in digits, the point becomes 点 and the decimals are read singly. A 1
    // there is 一, not the 幺 of dialled numbers: 3.14 gives 3点一四.
    QTest::newRow("decimals") << u"PM2.5超过3.14倍"_qs << u"P M 2点五超过3点一四倍"_qs;
    // Latin letters one by one, never an English word.
    QTest::newRow("letters") << u"用AED除颤，或者用ｃｐｒ。"_qs << u"用A E D除颤，或者用C P R。"_qs;
    // Lower case becomes capitals too, and the gap between words is the same single space as
    // between letters.
    QTest::newRow("letters beside Latin text") << u"see AED now"_qs << u"S E E A E D N O W"_qs;
    // A line break inside a sentence is no pause; the lines join.
    QTest::newRow("line break between Chinese")
        << u"掌握基本的\r\n应对方法。"_qs << u"掌握基本的应对方法。"_qs;
    QTest::newRow("line break with indent") << u"第一行\n\u3000第二行。"_qs
                                            << u"第一行第二行。"_qs;
    // Between Chinese characters the break vanishes; here it turns into a space, which keeps the
    // letters apart from the number.
    QTest::newRow("line break between Latin and digits")
        << u"AED\n3台"_qs << u"A E D 3台"_qs;
    // The lines are joined before the dial word is looked for, or at least with the same effect:
    // 110 is still read as dialled.
    QTest::newRow("dial number across a line break")
        << u"拨打\n110"_qs << u"拨打幺幺零"_qs;
}

void TestSentences::spoken()
{
    QFETCH(QString, sentence);
    QFETCH(QString, spoken);
    QCOMPARE(reader::spokenText(sentence), spoken);
}

// No application object is needed, as both functions work on strings alone.
QTEST_APPLESS_MAIN(TestSentences)
#include "tst_sentences.moc"
