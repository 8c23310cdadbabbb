#pragma once

#include <QList>
#include <QString>

namespace reader {

// One part of a print job; every part starts on a page of its own.
struct PrintPart
{
    enum Kind
    {
        Cover,
        Contents,
        Text,
        Card
    };

    Kind kind = Text;
    // Cover: the program's name; Contents: the page's caption; Text: its heading line, or none;
    // Card: the program's name and version.
    QString heading;
    // Cover: the version; Text: the lines under the heading; Card: the card's content file.
    QString text;
    // Text: has a line on the contents page.
    bool listed = false;
};

// What is printed, and its name: the document's title and, with ".pdf", its file name.
struct PrintJob
{
    QString name;
    QList<PrintPart> parts;

    // Every text of the job, for choosing a font that holds it.
    QString allText() const;
};

// The text the reading pane shows. A topic's first line is its heading; the job is named after
// it: "<program> - 13 遇到纵火恐怖袭击怎么办" (its question mark left out). The introduction has
// no heading and is named "<program> - 简介".
PrintJob paneJob(const QString &program, const QString &paneText, bool showsTopic);

// The whole handbook as a booklet named "<program> - 手册": a cover with the program's name and
// version, the introduction, the contents, then topics 1 to `topicCount`.
// Throws platform::EResNotFound when a topic has no text.
PrintJob handbookJob(const QString &program, const QString &version, int topicCount);

// The emergency card, one page for the wall, named "<program> - 应急卡"; its footer names the
// program and `version`. Throws platform::EResNotFound when the card's text is missing.
PrintJob cardJob(const QString &program, const QString &version);

} // namespace reader
