/*
 * Reads a topic's stored bytes by resource name and converts them to display text; the
 * introduction comes from a Qt resource file instead.
 */
#include "topics/topicstore.h"

#include "platform/core/exceptions.h"
#include "platform/core/resourcestream.h"
#include "topics/displaytext.h"

#include <QFile>

namespace topics {

QString topicResourceName(int number)
{
    return QStringLiteral("Resource_") + QString::number(number);
}

QString LoadTopicText(int number)
{
    const platform::ResourceStream stream(topicResourceName(number));
    return displayTextFromBytes(stream.bytes());
}

QString loadIntroduction()
{
    QFile file(QStringLiteral(":/text/introduction.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw platform::EResNotFound(QStringLiteral("introduction"));
    // Decoded as UTF-8 only, so line breaks stay as stored.
    return QString::fromUtf8(file.readAll());
}

} // namespace topics
