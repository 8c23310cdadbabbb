#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace reader {

// Words the card shares with a topic; they must read the same in both.
struct CardQuote
{
    int topic = 0;
    QString text;
};

// One line of the card as printed, with the phone numbers in it (printed large) and the words it
// shares with the topics.
struct CardItem
{
    // What stands before a step: "•" for a point, "1." for a numbered step, or nothing.
    QString label;
    QString text;
    // Where the phone numbers are in `text`: start and length.
    QList<std::pair<qsizetype, qsizetype>> numbers;
    QList<CardQuote> quotes;
};

struct CardSection
{
    enum Layout
    {
        Steps,
        Numbers,
        FillIn
    };

    QString title;
    // The topics that say more, as written ("27、28"); may be empty.
    QString topics;
    Layout layout = Steps;
    QList<CardItem> items;
};

// The emergency card as its content file gives it (content/card.txt says how it is written).
struct EmergencyCard
{
    QString title;
    QString lead;
    QList<CardSection> sections;
};

// Reads the card from its text. Throws platform::Exception naming the line that cannot be read.
EmergencyCard parseEmergencyCard(const QString &source);

// The card's text as the program carries it. Throws platform::EResNotFound when it is missing.
QString loadEmergencyCardText();

} // namespace reader
