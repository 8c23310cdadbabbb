/*
 * Parses the card's text line by line into a title, a lead and sections of items. Lines before the
 * first "==" heading feed the title and then the lead; later ones become items of the latest
 * section. Each item loses its marks while the positions they enclosed are recorded, and a
 * malformed line stops the parse with an exception. Loading the text is a separate step, so the
 * parser works on any string.
 */
#include "print/emergencycard.h"

#include "platform/core/exceptions.h"

#include <QFile>
#include <QRegularExpression>

namespace reader {

namespace {

platform::Exception unreadable(int lineNumber, const QString &why)
{
    return platform::Exception(QStringLiteral("应急卡第 %1 行：%2").arg(lineNumber).arg(why));
}

CardSection::Layout layoutNamed(const QString &name, int lineNumber)
{
    if (name.isEmpty())
        return CardSection::Steps;
    if (name == u"numbers")
        return CardSection::Numbers;
    if (name == u"fill")
        return CardSection::FillIn;
    throw unreadable(lineNumber, QStringLiteral("没有“%1”这种排法").arg(name));
}

// "*110*" marks a phone number, "{34|...}" words shared with topic 34; the marks are not printed.
CardItem parseItem(QString line, int lineNumber)
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d+\\.) "));
    CardItem item;
    if (line.startsWith(u"- ")) {
        item.label = QStringLiteral("•");
        line = line.mid(2);
    } else if (const QRegularExpressionMatch step = numbered.match(line); step.hasMatch()) {
        item.label = step.captured(1);
        // The match includes the space but the label does not: "1. Leave" gives "1." and "Leave".
        line = line.mid(step.capturedLength());
    }

    qsizetype numberStart = -1;
    qsizetype quoteStart = -1;
    int quoteTopic = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar character = line.at(i);
        if (character == u'*') {
            if (numberStart < 0) {
                numberStart = item.text.size();
            } else {
                // Positions count in the stripped text, not the source line: "Call *110* now"
                // becomes "Call 110 now" with {5, 3}.
                item.numbers.append({numberStart, item.text.size() - numberStart});
                numberStart = -1;
            }
        } else if (character == u'{') {
            const qsizetype bar = line.indexOf(u'|', i);
            bool isNumber = false;
            quoteTopic = bar < 0 ? 0 : line.mid(i + 1, bar - i - 1).toInt(&isNumber);
            // Quotes cannot nest. A missing "|" leaves isNumber false, so it is refused here
            // before bar is used as an index.
            if (quoteStart >= 0 || !isNumber)
                throw unreadable(lineNumber, QStringLiteral("“{”后面应是题号和“|”"));
            quoteStart = item.text.size();
            // Resumes after the bar, so the topic number stays out of the text.
            i = bar;
        } else if (character == u'}') {
            if (quoteStart < 0)
                throw unreadable(lineNumber, QStringLiteral("“}”前面没有“{”"));
            item.quotes.append({quoteTopic, item.text.mid(quoteStart)});
            quoteStart = -1;
        } else {
            item.text += character;
        }
    }
    // A mark must close on the line that opens it.
    if (numberStart >= 0 || quoteStart >= 0)
        throw unreadable(lineNumber, QStringLiteral("“*”或“{”没有结束"));
    return item;
}

} // namespace

EmergencyCard parseEmergencyCard(const QString &source)
{
    // "\r\n" comes first so that it counts as one break and line numbers stay right.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    EmergencyCard card;
    int lineNumber = 0;
    for (const QString &raw : source.split(lineBreak)) {
        ++lineNumber;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u"==")) {
            const QStringList fields = line.mid(2).split(u'|');
            if (fields.size() > 3 || fields.constFirst().trimmed().isEmpty())
                throw unreadable(lineNumber, QStringLiteral("一节的开头应是“== 标题 | 题号 | 排法”"));
            // value() gives an empty string for a field left out, so "== Fire | 27" has topics
            // "27" and the Steps layout.
            card.sections.append({fields.constFirst().trimmed(), fields.value(1).trimmed(),
                                  layoutNamed(fields.value(2).trimmed(), lineNumber),
                                  {}});
        } else if (!card.sections.isEmpty()) {
            card.sections.last().items.append(parseItem(line, lineNumber));
        } else if (card.title.isEmpty()) {
            card.title = line;
        } else {
            // Further lines are joined with no separator.
            card.lead += line;
        }
    }
    // A heading placed before the title also ends here, since the lines after it become items.
    if (card.title.isEmpty() || card.sections.isEmpty())
        throw platform::Exception(QStringLiteral("应急卡没有标题或没有内容"));
    return card;
}

QString loadEmergencyCardText()
{
    QFile file(QStringLiteral(":/text/card.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw platform::EResNotFound(QStringLiteral("card"));
    return QString::fromUtf8(file.readAll());
}

} // namespace reader
