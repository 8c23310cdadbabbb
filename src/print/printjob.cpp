/*
 * Builds the three kinds of print job as plain lists of parts: what the pane shows, the whole
 * handbook, or the emergency card. Topic text goes through topicPart, which splits off the heading
 * line, and a pane job takes its name from that heading. Nothing is laid out here; parts stay in
 * the order they are appended.
 */
#include "print/printjob.h"

#include "print/emergencycard.h"
#include "topics/topicstore.h"

namespace reader {

namespace {

// A topic's text cut after its heading line.
PrintPart topicPart(const QString &text)
{
    qsizetype end = text.indexOf(u'\n');
    if (end < 0)
        end = text.size();
    PrintPart part;
    part.heading = text.left(end).trimmed();
    // Without a line break, end is the text's size and mid() past it gives an empty string: a
    // one-line topic is all heading.
    part.text = text.mid(end + 1);
    return part;
}

// What a heading contributes to a file name: no question mark, nothing a file system refuses.
QString nameOfHeading(QString heading)
{
    static const QString refused = QStringLiteral("\\/:*?\"<>|？");
    for (QChar &character : heading) {
        // Refused characters become spaces, which simplified() then trims and merges: "a/b?" ends
        // as "a b".
        if (refused.contains(character) || character.unicode() < 0x20)
            character = u' ';
    }
    return heading.simplified();
}

} // namespace

QString PrintJob::allText() const
{
    QString text;
    for (const PrintPart &part : parts)
        text += part.heading + part.text;
    return text;
}

PrintJob paneJob(const QString &program, const QString &paneText, bool showsTopic)
{
    PrintJob job;
    if (!showsTopic) {
        job.name = program + QStringLiteral(" - 简介");
        job.parts.append({PrintPart::Text, QString(), paneText, false});
        return job;
    }
    const PrintPart topic = topicPart(paneText);
    const QString heading = nameOfHeading(topic.heading);
    // A heading that is blank, or made only of refused characters, would leave a dangling dash, so
    // the program's name stands alone.
    job.name = heading.isEmpty() ? program : program + QStringLiteral(" - ") + heading;
    job.parts.append(topic);
    return job;
}

PrintJob handbookJob(const QString &program, const QString &version, int topicCount)
{
    PrintJob job;
    job.name = program + QStringLiteral(" - 手册");
    job.parts.append({PrintPart::Cover, program, version, false});
    job.parts.append({PrintPart::Text, QString(), topics::loadIntroduction(), false});
    job.parts.append({PrintPart::Contents, QStringLiteral("目录"), QString(), false});
    for (int number = 1; number <= topicCount; ++number) {
        PrintPart topic = topicPart(topics::LoadTopicText(number));
        topic.listed = true;
        job.parts.append(topic);
    }
    return job;
}

PrintJob cardJob(const QString &program, const QString &version)
{
    PrintJob job;
    job.name = program + QStringLiteral(" - 应急卡");
    job.parts.append({PrintPart::Card, program + u' ' + version, loadEmergencyCardText(), false});
    return job;
}

} // namespace reader
